#include "platform/analytics/jsonl_analytics.h"

#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/analytics/event_line.h"

namespace platform {

JsonlAnalytics::JsonlAnalytics(std::filesystem::path file, std::function<std::int32_t()> session,
                               engine::Log& log, Clock clock)
    : file_(std::move(file)), session_(std::move(session)), log_(log), clock_(std::move(clock)) {
    if (!clock_) clock_ = [] { return std::chrono::system_clock::now(); };
}

JsonlAnalytics::~JsonlAnalytics() {
    if (fd_ >= 0) ::close(fd_);
}

AnalyticsResult JsonlAnalytics::customEvent(std::string_view name) {
    return append(name, nullptr);
}

AnalyticsResult JsonlAnalytics::customEvent(std::string_view name, const EventValues& values) {
    return append(name, &values);
}

AnalyticsResult JsonlAnalytics::append(std::string_view name, const EventValues* values) {
    if (fd_ < 0 && !open()) return AnalyticsResult::failed;
    const std::int32_t session = session_ ? session_() : 0;
    const std::string line = eventLine(clock_(), session, name, values) + '\n';
    // Remember where the line starts so a half-written one can be cut off again.
    const off_t start = ::lseek(fd_, 0, SEEK_END);
    if (!writeAll(line) || ::fdatasync(fd_) != 0) {
        fail("cannot write");
        if (start >= 0 && ::ftruncate(fd_, start) == 0) ::fdatasync(fd_);
        ::close(fd_);
        fd_ = -1;
        return AnalyticsResult::failed;
    }
    warned_ = false;
    return AnalyticsResult::ok;
}

bool JsonlAnalytics::open() {
    fd_ = ::open(file_.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        fail("cannot open");
        return false;
    }
    // A line cut short by a crash must not swallow the next event (read access is for this).
    const off_t size = ::lseek(fd_, 0, SEEK_END);
    if (size > 0) {
        char last = '\n';
        if (::pread(fd_, &last, 1, size - 1) == 1 && last != '\n' && !writeAll("\n")) {
            fail("cannot write");
            ::close(fd_);
            fd_ = -1;
            return false;
        }
    }
    return true;
}

bool JsonlAnalytics::writeAll(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

void JsonlAnalytics::fail(std::string_view what) {
    if (warned_) return;
    warned_ = true;
    const int error = errno;
    log_.warning("analytics: " + std::string(what) + " " + file_.string() + ": " +
                 std::strerror(error) + "; events are dropped until it works again");
}

}  // namespace platform
