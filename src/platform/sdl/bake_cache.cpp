/*
 * Keeps finished bakes as files, each holding a header, the key's bytes, then the pixel rows from
 * the top without padding. A read starts only if header and key match the request and the source
 * picture as it is now; a write goes to a partial file that takes its final name once complete.
 * Bakes read or written whole are noted in a shared list, and finish() ends the service and
 * removes what is not on it.
 */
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
    // Written and read as raw memory, so field order and sizes are the file format: 8 + 8 + 8 + 8
    // + 4 + 4 = 40 bytes.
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
    // Raw clock ticks, only ever compared for equality. A source whose size or time can't be had
    // is neither read from the cache nor written to it.
    time = written.time_since_epoch().count();
    return true;
}

// FNV-1a: a file name that stays the same from run to run.
std::string hexHash(const std::string& key) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : key) h = (h ^ c) * 1099511628211ull;
    // Sixteen hex digits and the closing NUL.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

}  // namespace

fs::path BakeCache::fileFor(const std::string& key) const {
    return folder_ / (hexHash(key) + ".bake");
}

std::unique_ptr<BakeCache::Reading> BakeCache::beginReading(const std::string& key,
                                                            const fs::path& source, int width,
                                                            int height) {
    if (!serving_ || source.empty()) return nullptr;
    uint64_t bytes = 0;
    int64_t time = 0;
    if (!stampOf(source, bytes, time)) return nullptr;
    auto reading = std::make_unique<Reading>();
    reading->cache_ = this;
    reading->file_ = fileFor(key);
    std::ifstream& in = reading->in_;
    in.open(reading->file_, std::ios::binary);
    Header h{};
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return nullptr;
    // The key's length is checked against the caller's key before anything is read by it, so a
    // damaged length never sizes a buffer.
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.keyBytes != key.size() ||
        h.sourceBytes != bytes || h.sourceTime != time || h.width != width || h.height != height)
        return nullptr;
    std::string kept(key.size(), '\0');
    // Two keys can share a hash and so a file name; comparing the key itself keeps one from
    // getting the other's picture.
    if (!in.read(kept.data(), static_cast<std::streamsize>(kept.size())) || kept != key)
        return nullptr;
    return reading;
}

bool BakeCache::Reading::read(const PixelView& rows) {
    // The pitch counts pixels, not bytes, and may exceed the width: with width 3 and pitch 4, row
    // 2 starts at pixel 8 and takes 12 bytes. The gap between rows is left untouched.
    for (int y = 0; y < rows.height; ++y)
        if (!in_.read(reinterpret_cast<char*>(rows.pixels + static_cast<size_t>(y) * rows.pitch),
                      static_cast<std::streamsize>(rows.width) * 4))
            return false;
    return true;
}

bool BakeCache::Reading::end() {
    // Exactly that long: a longer file is not one this wrote.
    if (in_.peek() != std::ifstream::traits_type::eof()) return false;
    // Noted only here, after a whole read, so a bake that failed midway is not held back from
    // finish() unless it is written anew.
    cache_->used_.push_back(file_);
    return true;
}

// On false, `into` may already hold some rows, so the caller must fill it all again.
bool BakeCache::read(const std::string& key, const fs::path& source, const PixelView& into) {
    std::unique_ptr<Reading> reading = beginReading(key, source, into.width, into.height);
    return reading && reading->read(into) && reading->end();
}

std::unique_ptr<BakeCache::Writing> BakeCache::beginWriting(const std::string& key,
                                                            const fs::path& source, int width,
                                                            int height) {
    if (!serving_ || source.empty()) return nullptr;
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.keyBytes = key.size();
    if (!stampOf(source, h.sourceBytes, h.sourceTime)) return nullptr;
    h.width = width;
    h.height = height;
    std::error_code error;
    // An error here needs no check: the open below then fails, the writes do nothing, and end()
    // finds the stream failed.
    fs::create_directories(folder_, error);
    auto writing = std::make_unique<Writing>();
    writing->cache_ = this;
    writing->file_ = fileFor(key);
    // Written beside it and renamed over it, so a start cut short leaves no half file.
    writing->partial_ = writing->file_;
    writing->partial_ += ".part";
    writing->out_.open(writing->partial_, std::ios::binary | std::ios::trunc);
    writing->out_.write(reinterpret_cast<const char*>(&h), sizeof h);
    writing->out_.write(key.data(), static_cast<std::streamsize>(key.size()));
    return writing;
}

void BakeCache::Writing::write(const PixelView& rows) {
    for (int y = 0; y < rows.height; ++y)
        out_.write(reinterpret_cast<const char*>(rows.pixels + static_cast<size_t>(y) * rows.pitch),
                   static_cast<std::streamsize>(rows.width) * 4);
}

void BakeCache::Writing::end() {
    std::error_code error;
    // A stream stays failed after any failed open or write, so this one test covers the header,
    // the key and every row.
    const bool kept = static_cast<bool>(out_.flush());
    out_.close();
    // If finish() ran meanwhile, its clearing is over and a bake kept now would escape it, so it
    // is dropped.
    if (!kept || !cache_->serving_) {
        fs::remove(partial_, error);
        partial_.clear();
        return;
    }
    // Replaces an older bake of the same key, such as a stale one.
    fs::rename(partial_, file_, error);
    if (error) {
        fs::remove(partial_, error);
    } else {
        cache_->used_.push_back(file_);
    }
    // An empty partial path tells the destructor that nothing is left to remove.
    partial_.clear();
}

BakeCache::Writing::~Writing() {
    if (partial_.empty()) return;
    out_.close();
    std::error_code error;
    fs::remove(partial_, error);
}

void BakeCache::write(const std::string& key, const fs::path& source, const PixelView& pixels) {
    std::unique_ptr<Writing> writing = beginWriting(key, source, pixels.width, pixels.height);
    if (!writing) return;
    writing->write(pixels);
    writing->end();
}

void BakeCache::finish() {
    if (!serving_) return;
    // From here beginReading and beginWriting return null, and a second finish() does nothing.
    serving_ = false;
    std::error_code error;
    if (!fs::is_directory(folder_, error)) return;
    // Gathered first and removed afterwards, so that the folder does not change while it is being
    // walked. Partial files left by an earlier run are not in the list either, and go too.
    std::vector<fs::path> unused;
    for (const auto& entry : fs::directory_iterator(folder_, error))
        if (std::find(used_.begin(), used_.end(), entry.path()) == used_.end())
            unused.push_back(entry.path());
    for (const fs::path& p : unused) fs::remove(p, error);
    used_.clear();
}

}  // namespace sdl
