/*
 * Turns resource names into files under one root folder and answers what is there. pictureSize(),
 * hasSound() and text() check the name before they build a path from it; picturePath() and
 * soundPath() join it as given. Picture sizes are kept in sizes_, filled from the index at the
 * first question and then picture by picture from the PNG headers.
 */
#include "platform/engine/asset_folder.h"

#include <sstream>

#include "platform/engine/file_text.h"

namespace engine {

bool safeResourceName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}

std::optional<std::pair<int, int>> pngSize(const std::filesystem::path& file) {
    const auto start = readFileStart(file, 24);
    if (!start || start->size() < 24) return {};
    // Plain char may be signed, and the signature's 0x89 would then never match.
    const auto* header = reinterpret_cast<const unsigned char*>(start->data());
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (int i = 0; i < 8; ++i)
        if (header[i] != signature[i]) return {};
    // PNG stores its numbers with the highest byte first: 00 00 01 40 is 256 + 64 = 320. The width
    // is at byte 16 and the height at byte 20.
    auto big = [&](int at) {
        return int(header[at]) << 24 | int(header[at + 1]) << 16 | int(header[at + 2]) << 8 |
               int(header[at + 3]);
    };
    return std::pair{big(16), big(20)};
}

std::filesystem::path AssetFolder::picturePath(std::string_view name) const {
    return root_ / "pictures" / (std::string(name) + ".png");
}

std::filesystem::path AssetFolder::soundPath(std::string_view name) const {
    return root_ / "sounds" / (std::string(name) + ".wav");
}

void AssetFolder::readSizeIndex() {
    indexRead_ = true;
    // A picture added, removed or put in place by a rename since it was written changes the
    // folder: the index is then not trusted.
    const std::filesystem::path folder = root_ / "pictures", index = folder / kPictureSizes;
    std::error_code error;
    const auto written = std::filesystem::last_write_time(index, error);
    if (error) return;
    const auto changed = std::filesystem::last_write_time(folder, error);
    // Equal times pass, because creating the index also stamps the folder it lies in.
    if (error || changed > written) return;
    constexpr std::size_t kLimit = 1024 * 1024;
    std::string why;
    const auto text = readFileText(index, kLimit, why);
    if (!text) return;
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string name;
        int width = 0, height = 0;
        // A line that does not parse is skipped, and that picture's size then comes from its
        // header. If a name is listed twice, the first line wins.
        if (fields >> name >> width >> height && safeResourceName(name) && width > 0 && height > 0)
            sizes_.emplace(name, std::pair{width, height});
    }
}

std::optional<std::pair<int, int>> AssetFolder::pictureSize(std::string_view name) {
    if (!safeResourceName(name)) return {};
    if (!indexRead_) readSizeIndex();
    auto it = sizes_.find(name);
    // A failed read is kept as none, so a missing picture costs one look at the disk; one added
    // later is not noticed by this AssetFolder.
    if (it == sizes_.end())
        it = sizes_.emplace(std::string(name), pngSize(picturePath(name))).first;
    return it->second;
}

bool AssetFolder::hasSound(std::string_view name) {
    return safeResourceName(name) && std::filesystem::is_regular_file(soundPath(name));
}

std::optional<std::string> AssetFolder::text(std::string_view name) {
    if (!safeResourceName(name)) return {};
    // Word lists and the face list are small; anything past this is not one of ours.
    constexpr std::size_t kLimit = 16 * 1024 * 1024;
    std::string why;
    return readFileText(root_ / "texts" / (std::string(name) + ".txt"), kLimit, why);
}

}  // namespace engine
