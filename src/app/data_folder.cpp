#include "app/data_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace app {

namespace fs = std::filesystem;

std::variant<DataFolder, std::string> DataFolder::take(const fs::path& path) {
    if (path.empty()) return std::string("No data folder: give one with --data-dir");
    std::error_code ec;
    // Relative names stay what they say even if the working folder changes, and a folder
    // called "file:..." is never read as a URI.
    fs::path absolute = fs::absolute(path, ec).lexically_normal();
    if (ec) absolute = path;
    ec.clear();
    fs::create_directories(absolute, ec);
    const fs::path lockFile = absolute / "pairs.lock";
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return DataFolder(absolute, -1);
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0 && errno == EWOULDBLOCK) {
        ::close(fd);
        return "Another copy of the game is using the data folder " + absolute.string() +
               "; close it first, or give this one its own with --data-dir";
    }
    return DataFolder(absolute, fd);
}

DataFolder::DataFolder(DataFolder&& other) noexcept
    : path_(std::move(other.path_)), lock_(std::exchange(other.lock_, -1)) {}

DataFolder& DataFolder::operator=(DataFolder&& other) noexcept {
    if (this != &other) {
        if (lock_ >= 0) ::close(lock_);
        path_ = std::move(other.path_);
        lock_ = std::exchange(other.lock_, -1);
    }
    return *this;
}

DataFolder::~DataFolder() {
    // Closing the descriptor releases the lock; a killed process releases it the same way.
    if (lock_ >= 0) ::close(lock_);
}

}  // namespace app
