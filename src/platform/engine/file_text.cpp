#include "platform/engine/file_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

constexpr const char* kMissing = "it does not exist";

// An open descriptor, closed when it goes out of scope.
class OpenFile {
public:
    // Without blocking: opening a named pipe would wait for a writer for ever.
    OpenFile(const std::filesystem::path& file, Links links)
        : fd_(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC |
                                       (links == Links::refused ? O_NOFOLLOW : 0))) {}
    ~OpenFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

std::string errorText(int error) {
    if (error == ELOOP) return "it is a link, and links are not followed here";
    return error == ENOENT ? kMissing : std::strerror(error);
}

std::string sizeText(std::size_t bytes) {
    if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0)
        return std::to_string(bytes / (1024 * 1024)) + " MiB";
    return std::to_string(bytes) + " bytes";
}

// Appends up to `count` bytes read from `fd`; false, with `why`, on a read error.
bool readUpTo(int fd, std::size_t count, std::string& into, std::string& why) {
    char buffer[65536];
    while (count > 0) {
        const ssize_t got = ::read(fd, buffer, count < sizeof buffer ? count : sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            why = errorText(errno);
            return false;
        }
        if (got == 0) break;
        into.append(buffer, static_cast<std::size_t>(got));
        count -= static_cast<std::size_t>(got);
    }
    return true;
}

}  // namespace

std::optional<std::string> readFileText(const std::filesystem::path& file, std::size_t limit,
                                        std::string& why, Links links) {
    OpenFile in(file, links);
    if (in.fd() < 0) {
        why = errorText(errno);
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(in.fd(), &info) != 0) {
        why = errorText(errno);
        return std::nullopt;
    }
    if (S_ISDIR(info.st_mode)) {
        why = "it is a folder, not a file";
        return std::nullopt;
    }
    // A pipe or a device could keep the reader waiting, or give bytes for ever.
    if (!S_ISREG(info.st_mode)) {
        why = "it is not a regular file";
        return std::nullopt;
    }
    if (static_cast<std::size_t>(info.st_size) > limit) {
        why = "it is larger than " + sizeText(limit);
        return std::nullopt;
    }
    std::string text;
    // One byte past the limit tells a stream that is too long from one that just fits.
    if (!readUpTo(in.fd(), limit + 1, text, why)) return std::nullopt;
    if (text.size() > limit) {
        why = "it is larger than " + sizeText(limit);
        return std::nullopt;
    }
    return text;
}

std::optional<std::string> readFileStart(const std::filesystem::path& file, std::size_t count) {
    OpenFile in(file, Links::followed);
    struct stat info {};
    if (in.fd() < 0 || ::fstat(in.fd(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    std::string text, why;
    if (!readUpTo(in.fd(), count, text, why)) return std::nullopt;
    return text;
}

bool isMissingFile(const std::string& why) {
    return why == kMissing;
}

}  // namespace engine
