#pragma once

#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sdl/pixel_resample.h"

namespace sdl {

// The pictures of the opening screen as baked last time, kept in a folder of the player's data
// so that the next start copies them instead of decoding and scaling them again. Each file
// holds one bake and the size and time of the picture file it came from: a stale one is baked
// again, and one that cannot be read whole (damaged, cut short) only makes that start slower.
// It serves the opening screen; after it, files that screen did not use go, and its new bakes
// are written a slice at a time (writeSome()), so that no frame waits for the whole.
class BakeCache {
public:
    explicit BakeCache(std::filesystem::path folder) : folder_(std::move(folder)) {}
    BakeCache(const BakeCache&) = delete;
    BakeCache& operator=(const BakeCache&) = delete;
    // Writes what is still to be written.
    ~BakeCache();

    // Whether it still serves: until finish().
    bool serving() const { return serving_; }
    // Fills `into` with the bake kept for `key` from `source`; false when none is kept, or it
    // is stale or damaged.
    bool read(const std::string& key, const std::filesystem::path& source, const PixelView& into);
    // Keeps `pixels` as the bake for `key` from `source`: a copy waits to be written.
    void write(const std::string& key, const std::filesystem::path& source,
               const PixelView& pixels);
    // The opening screen is drawn: no more reads or writes, and the files it did not use go.
    void finish();
    // Writes up to `bytes` of what waits to be written; false once nothing waits.
    bool writeSome(size_t bytes);

private:
    // A file on its way: all its bytes, and how many are written beside it.
    struct Pending {
        std::filesystem::path file;
        std::string bytes;
        size_t written = 0;
        std::ofstream out;
    };
    std::filesystem::path fileFor(const std::string& key) const;
    // Puts the file in place once it is written whole, or drops it.
    void close(Pending& pending);

    std::filesystem::path folder_;
    bool serving_ = true;
    std::vector<std::filesystem::path> used_;
    std::deque<Pending> pending_;
};

}  // namespace sdl
