#include "platform/sdl/bake_cache.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace sdl {
namespace {

namespace fs = std::filesystem;

// The last byte is the baking's version: a change to how pictures are scaled or tinted
// raises it, so that bakes kept by an older game are made again.
constexpr char kMagic[8] = {'P', 'B', 'A', 'K', 'E', 0, 0, 1};

// What a bake was made from, and at which size.
struct Header {
    char magic[8];
    uint64_t keyBytes;
    uint64_t sourceBytes;
    int64_t sourceTime;
    int32_t width;
    int32_t height;
};

bool stampOf(const fs::path& source, uint64_t& bytes, int64_t& time) {
    std::error_code error;
    const auto size = fs::file_size(source, error);
    if (error) return false;
    const auto written = fs::last_write_time(source, error);
    if (error) return false;
    bytes = size;
    time = written.time_since_epoch().count();
    return true;
}

// FNV-1a: a file name that stays the same from run to run.
std::string hexHash(const std::string& key) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : key) h = (h ^ c) * 1099511628211ull;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

}  // namespace

fs::path BakeCache::fileFor(const std::string& key) const {
    return folder_ / (hexHash(key) + ".bake");
}

bool BakeCache::read(const std::string& key, const fs::path& source, const PixelView& into) {
    if (!serving_ || source.empty()) return false;
    uint64_t bytes = 0;
    int64_t time = 0;
    if (!stampOf(source, bytes, time)) return false;
    const fs::path file = fileFor(key);
    std::ifstream in(file, std::ios::binary);
    Header h{};
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return false;
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.keyBytes != key.size() ||
        h.sourceBytes != bytes || h.sourceTime != time || h.width != into.width ||
        h.height != into.height)
        return false;
    std::string kept(key.size(), '\0');
    if (!in.read(kept.data(), static_cast<std::streamsize>(kept.size())) || kept != key)
        return false;
    for (int y = 0; y < into.height; ++y)
        if (!in.read(reinterpret_cast<char*>(into.pixels + static_cast<size_t>(y) * into.pitch),
                     static_cast<std::streamsize>(into.width) * 4))
            return false;
    // Exactly that long: a longer file is not one this wrote.
    if (in.peek() != std::ifstream::traits_type::eof()) return false;
    used_.push_back(file);
    return true;
}

void BakeCache::write(const std::string& key, const fs::path& source, const PixelView& pixels) {
    if (!serving_ || source.empty()) return;
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.keyBytes = key.size();
    if (!stampOf(source, h.sourceBytes, h.sourceTime)) return;
    h.width = pixels.width;
    h.height = pixels.height;
    std::error_code error;
    fs::create_directories(folder_, error);
    const fs::path file = fileFor(key);
    // Written beside it and renamed over it, so a start cut short leaves no half file.
    fs::path partial = file;
    partial += ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(key.data(), static_cast<std::streamsize>(key.size()));
        for (int y = 0; y < pixels.height; ++y)
            out.write(reinterpret_cast<const char*>(pixels.pixels +
                                                    static_cast<size_t>(y) * pixels.pitch),
                      static_cast<std::streamsize>(pixels.width) * 4);
        if (!out.flush()) {
            out.close();
            fs::remove(partial, error);
            return;
        }
    }
    fs::rename(partial, file, error);
    if (error) {
        fs::remove(partial, error);
        return;
    }
    used_.push_back(file);
}

void BakeCache::finish() {
    if (!serving_) return;
    serving_ = false;
    std::error_code error;
    if (!fs::is_directory(folder_, error)) return;
    std::vector<fs::path> unused;
    for (const auto& entry : fs::directory_iterator(folder_, error))
        if (std::find(used_.begin(), used_.end(), entry.path()) == used_.end())
            unused.push_back(entry.path());
    for (const fs::path& p : unused) fs::remove(p, error);
    used_.clear();
}

}  // namespace sdl
