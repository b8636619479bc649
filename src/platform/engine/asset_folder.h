#pragma once

#include <filesystem>
#include <map>

#include "platform/engine/resources.h"

namespace engine {

// Packaged resources in a folder: pictures/<name>.png, sounds/<name>.wav, texts/<name>.txt.
// Picture sizes come from the folder's size index (kPictureSizes) where it has one written
// since the folder last changed, else from each picture's header.
class AssetFolder : public ResourceProvider {
public:
    explicit AssetFolder(std::filesystem::path root) : root_(std::move(root)) {}

    std::optional<std::pair<int, int>> pictureSize(std::string_view name) override;
    bool hasSound(std::string_view name) override;
    std::optional<std::string> text(std::string_view name) override;

    std::filesystem::path picturePath(std::string_view name) const;
    std::filesystem::path soundPath(std::string_view name) const;
    const std::filesystem::path& root() const { return root_; }

private:
    void readSizeIndex();

    std::filesystem::path root_;
    std::map<std::string, std::optional<std::pair<int, int>>, std::less<>> sizes_;
    bool indexRead_ = false;
};

// The size index, in the pictures folder: "name width height" a line.
inline constexpr const char* kPictureSizes = "sizes.txt";

// Width and height from a PNG file's header, or none when it is not a PNG.
std::optional<std::pair<int, int>> pngSize(const std::filesystem::path& file);

// A name that stays inside the folder: no path separators, no "..", not empty.
bool safeResourceName(std::string_view name);

}  // namespace engine
