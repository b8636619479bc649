#include "platform/analytics/jsonl_analytics.h"

#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/analytics/event_line.h"

namespace platform {
namespace {

// An outbox far past its limits (from elsewhere) is read only this far back from its end.
constexpr std::size_t kLongestRead = 64 * 1024 * 1024;

// Reads `count` bytes from `offset`; false on a read error.
bool readAt(int fd, off_t offset, std::size_t count, std::string& into) {
    into.resize(count);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got =
            ::pread(fd, into.data() + done, count - done, offset + static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<std::size_t>(got);
    }
    into.resize(done);
    return done == count;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes a rename into `folder` survive a power cut.
void syncFolder(const std::filesystem::path& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

JsonlAnalytics::JsonlAnalytics(std::filesystem::path file, std::function<std::int32_t()> session,
                               engine::Log& log, Clock clock, OutboxLimits limits)
    : file_(std::move(file)),
      session_(std::move(session)),
      clock_(std::move(clock)),
      limits_(limits),
      writer_(log, [this] { writeQueued(); }) {
    if (!clock_) clock_ = [] { return std::chrono::system_clock::now(); };
    writer_.start();
}

JsonlAnalytics::~JsonlAnalytics() {
    writer_.stop();
    writer_.passOn();
    if (fd_ >= 0) ::close(fd_);
}

AnalyticsResult JsonlAnalytics::customEvent(std::string_view name) {
    return append(name, nullptr);
}

AnalyticsResult JsonlAnalytics::customEvent(std::string_view name, const EventValues& values) {
    return append(name, &values);
}

AnalyticsResult JsonlAnalytics::append(std::string_view name, const EventValues* values) {
    // The time and the session are the moment's, read here on the caller's thread.
    const std::int32_t session = session_ ? session_() : 0;
    std::string line = eventLine(clock_(), session, name, values) + '\n';
    {
        std::lock_guard lock(mutex_);
        queued_.push_back(std::move(line));
    }
    writer_.ask();
    writer_.passOn();
    return failing_ ? AnalyticsResult::failed : AnalyticsResult::ok;
}

void JsonlAnalytics::writeQueued() {
    std::vector<std::string> lines;
    {
        std::lock_guard lock(mutex_);
        lines.swap(queued_);
    }
    for (const std::string& line : lines) failing_ = !writeLine(line);
}

bool JsonlAnalytics::writeLine(const std::string& line) {
    if (fd_ < 0 && !open()) return false;
    if ((lines_ + 1 > limits_.events || bytes_ + line.size() > limits_.bytes) && !trim(line.size()))
        return false;
    // Remember where the line starts so a half-written one can be cut off again.
    const off_t start = ::lseek(fd_, 0, SEEK_END);
    if (!writeAll(fd_, line) || ::fdatasync(fd_) != 0) {
        fail("cannot write");
        if (start >= 0 && ::ftruncate(fd_, start) == 0) ::fdatasync(fd_);
        ::close(fd_);
        fd_ = -1;
        return false;
    }
    ++lines_;
    bytes_ += line.size();
    warned_ = false;
    return true;
}

bool JsonlAnalytics::open() {
    fd_ = ::open(file_.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        fail("cannot open");
        return false;
    }
    // A line cut short by a crash must not swallow the next event (read access is for this).
    const off_t size = ::lseek(fd_, 0, SEEK_END);
    if (size > 0) {
        char last = '\n';
        if (::pread(fd_, &last, 1, size - 1) == 1 && last != '\n' && !writeAll(fd_, "\n")) {
            fail("cannot write");
            ::close(fd_);
            fd_ = -1;
            return false;
        }
    }
    if (!measure()) {
        fail("cannot read");
        ::close(fd_);
        fd_ = -1;
        return false;
    }
    return true;
}

bool JsonlAnalytics::measure() {
    const off_t size = ::lseek(fd_, 0, SEEK_END);
    if (size < 0) return false;
    bytes_ = static_cast<std::size_t>(size);
    lines_ = 0;
    // A file past the byte limit is trimmed at the next event anyway.
    if (bytes_ > limits_.bytes) return true;
    std::string text;
    if (!readAt(fd_, 0, bytes_, text)) return false;
    lines_ = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    return true;
}

bool JsonlAnalytics::trim(std::size_t incoming) {
    const std::size_t from = bytes_ > kLongestRead ? bytes_ - kLongestRead : 0;
    std::string text;
    if (!readAt(fd_, static_cast<off_t>(from), bytes_ - from, text)) {
        fail("cannot read");
        return false;
    }
    // Reading from the middle starts inside a line: that part goes.
    if (from > 0) text.erase(0, std::min(text.size(), text.find('\n') + 1));
    const TrimmedOutbox trimmed = trimOutbox(text, incoming, limits_);

    // The kept events go to a new file that replaces the old one whole, so a kill during the
    // trim leaves one or the other.
    std::filesystem::path fresh = file_;
    fresh += ".new";
    // Whatever stands at that name (a trim cut short, a link) goes first: only a file made
    // here and now is written and renamed into place.
    ::unlink(fresh.c_str());
    const int out =
        ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    bool ok = out >= 0 && writeAll(out, trimmed.kept) && ::fdatasync(out) == 0;
    if (out >= 0) ::close(out);
    if (!ok || ::rename(fresh.c_str(), file_.c_str()) != 0) {
        fail("cannot trim");
        ::unlink(fresh.c_str());
        return false;
    }
    syncFolder(file_.parent_path());
    ::close(fd_);
    fd_ = ::open(file_.c_str(), O_RDWR | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        fail("cannot open");
        return false;
    }
    lines_ = static_cast<std::size_t>(std::count(trimmed.kept.begin(), trimmed.kept.end(), '\n'));
    bytes_ = trimmed.kept.size();
    droppedInAll_ += trimmed.dropped;
    writer_.log().warning("analytics: " + file_.string() + " is full (at most " +
                          std::to_string(limits_.events) + " events or " +
                          std::to_string(limits_.bytes) + " bytes); dropped its " +
                          std::to_string(trimmed.dropped) + " oldest events, " +
                          std::to_string(droppedInAll_) + " in all this session");
    return true;
}

void JsonlAnalytics::fail(std::string_view what) {
    if (warned_) return;
    warned_ = true;
    const int error = errno;
    writer_.log().warning("analytics: " + std::string(what) + " " + file_.string() + ": " +
                          std::strerror(error) + "; events are dropped until it works again");
}

}  // namespace platform
