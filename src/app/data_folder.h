#pragma once

#include <filesystem>
#include <string>
#include <variant>

namespace app {

// The folder a run keeps its settings, records and events in, held by this process alone
// while the object lives: a second copy of the game on the same folder would interleave its
// read-modify-write counts with ours and lose some.
class DataFolder {
public:
    // Takes `path` for this run, made absolute and created; an error is a line for the player
    // (another copy holds it). A folder that cannot be made or locked is still handed back:
    // the store then says what it can and cannot keep.
    static std::variant<DataFolder, std::string> take(const std::filesystem::path& path);

    DataFolder(DataFolder&& other) noexcept;
    DataFolder& operator=(DataFolder&& other) noexcept;
    ~DataFolder();

    const std::filesystem::path& path() const { return path_; }

private:
    DataFolder(std::filesystem::path path, int lock) : path_(std::move(path)), lock_(lock) {}

    std::filesystem::path path_;
    int lock_ = -1;
};

}  // namespace app
