#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/pixel_resample.h"

namespace sdl {

// The pictures of the opening screen as baked last time, kept in a folder of the player's data
// so that the next start copies them instead of decoding and scaling them again. Each file
// holds one bake and the size and time of the picture file it came from: a stale one is baked
// again, and one that cannot be read whole (damaged, cut short) only makes that start slower.
// It serves the opening screen, prepared over one frame or a few; after it, files that screen
// did not use go. A bake is written as it is made: a copy waiting to be written would cost as
// much memory again.
class BakeCache {
public:
    // A bake read or written a band of rows at a time, from the top down.
    class Reading {
    public:
        // The next rows of the bake into `rows`; false when the file gives out.
        bool read(const PixelView& rows);
        // Whether the file held exactly the bake, once all its rows are read.
        bool end();

    private:
        friend class BakeCache;
        BakeCache* cache_ = nullptr;
        std::filesystem::path file_;
        std::ifstream in_;
    };
    class Writing {
    public:
        Writing() = default;
        Writing(const Writing&) = delete;
        Writing& operator=(const Writing&) = delete;
        ~Writing();  // one never ended leaves no file
        void write(const PixelView& rows);
        // Keeps the bake, all its rows written, while the cache still serves.
        void end();

    private:
        friend class BakeCache;
        BakeCache* cache_ = nullptr;
        std::filesystem::path file_, partial_;
        std::ofstream out_;
    };

    explicit BakeCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // The bake kept for `key` from `source`, `width` × `height`, to be read; none when none is
    // kept, or it is stale or damaged. The cache outlives it.
    std::unique_ptr<Reading> beginReading(const std::string& key,
                                          const std::filesystem::path& source, int width,
                                          int height);
    // A bake for `key` from `source` to be kept; none when the cache no longer serves.
    std::unique_ptr<Writing> beginWriting(const std::string& key,
                                          const std::filesystem::path& source, int width,
                                          int height);

    // Whether it still serves: until finish().
    bool serving() const { return serving_; }
    // Fills `into` with the bake kept for `key` from `source`; false when none is kept, or it
    // is stale or damaged.
    bool read(const std::string& key, const std::filesystem::path& source, const PixelView& into);
    // Keeps `pixels` as the bake for `key` from `source`.
    void write(const std::string& key, const std::filesystem::path& source,
               const PixelView& pixels);
    // The opening screen is drawn: no more reads or writes, and the files it did not use go.
    void finish();

private:
    std::filesystem::path fileFor(const std::string& key) const;

    std::filesystem::path folder_;
    bool serving_ = true;
    std::vector<std::filesystem::path> used_;
};

}  // namespace sdl
