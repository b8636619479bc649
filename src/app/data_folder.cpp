#include "app/data_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace app {

namespace fs = std::filesystem;

namespace {

// Why another user could change what the folder holds (swap a file for a link to one of ours,
// say), or "" when only this user can. A group that is this user's own is no one else.
std::string openToOthers(const struct stat& folder) {
    if (folder.st_uid != ::geteuid()) return "belongs to another user";
    if (folder.st_mode & S_IWOTH) return "can be written by every user";
    if ((folder.st_mode & S_IWGRP) && folder.st_gid != ::getegid())
        return "can be written by its group";
    return "";
}

}  // namespace

std::variant<DataFolder, std::string> DataFolder::take(const fs::path& path) {
    if (path.empty()) return std::string("No data folder: give one with --data-dir");
    std::error_code ec;
    // Relative names stay what they say even if the working folder changes, and a folder
    // called "file:..." is never read as a URI.
    fs::path absolute = fs::absolute(path, ec).lexically_normal();
    if (ec) absolute = path;
    ec.clear();
    // A folder the game makes is the player's alone, whatever the umask.
    if (fs::create_directories(absolute, ec))
        fs::permissions(absolute, fs::perms::owner_all, fs::perm_options::replace, ec);
    struct stat folder {};
    if (::stat(absolute.c_str(), &folder) == 0) {
        if (!S_ISDIR(folder.st_mode))
            return "The data folder " + absolute.string() + " is a file, not a folder";
        if (const std::string why = openToOthers(folder); !why.empty())
            return "The data folder " + absolute.string() + " " + why +
                   "; give the game a folder of your own with --data-dir";
    }
    const fs::path lockFile = absolute / "pairs.lock";
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno == ELOOP)
        return lockFile.string() + " is a link, not the game's lock file; remove it";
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
