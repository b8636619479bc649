/*
 * Checks a cache that keeps drawn pixels on disk between program starts, each stored under a key
 * and tied to the picture it came from. A start is played by constructing a BakeCache over the
 * same folder, so nothing passes from one to the next except through files. Pixels go in and out
 * either whole, with write and read, or in bands of rows, with beginWriting and beginReading. The
 * tests expect a miss whenever the key, the size, the picture or the kept file no longer matches,
 * and a folder that cannot be used is a miss as well.
 */
#include "platform/sdl/bake_cache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Pixels {
    int width, height;
    std::vector<uint32_t> data;
    Pixels(int w, int h, uint32_t fill = 0) : width(w), height(h), data(w * h, fill) {}
    // Points into `data` without owning it, so the view is good only while this Pixels lives. The
    // width is given twice because the rows follow each other without padding.
    sdl::PixelView view() { return {data.data(), width, height, width}; }
};

class BakeCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folders.
        root_ = fs::temp_directory_path() / ("pairs_bake_cache_" + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        std::ofstream(source()) << "a picture's bytes";
        // Gives each of the 35 pixels a different value, 0x01020304, then 0x02040608 and so on, so
        // a shifted or swapped row cannot pass for the right one.
        for (size_t i = 0; i < baked_.data.size(); ++i) baked_.data[i] = 0x01020304u * (i + 1);
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path source() const { return root_ / "picture.png"; }
    fs::path folder() const { return root_ / "bakes"; }
    // Returns an empty list when the folder does not exist, as before the first bake.
    std::vector<fs::path> files() const {
        std::vector<fs::path> found;
        if (fs::is_directory(folder()))
            for (const auto& e : fs::directory_iterator(folder())) found.push_back(e.path());
        return found;
    }
    // A second start: a cache over the same folder.
    bool readBack(const std::string& key, Pixels& into) {
        sdl::BakeCache cache(folder());
        return cache.read(key, source(), into.view());
    }

    fs::path root_;
    // Unequal sides, so that mixing up width and height would show.
    Pixels baked_{7, 5};
};

TEST_F(BakeCacheTest, ANextStartGetsThePixelsBakedBefore) {
    sdl::BakeCache(folder()).write("circle at 7 × 5", source(), baked_.view());
    Pixels into(7, 5);
    ASSERT_TRUE(readBack("circle at 7 × 5", into));
    EXPECT_EQ(into.data, baked_.data);
}

// What changed since the bake was kept, and what the next start finds.
struct Change {
    const char* what;
    std::function<void(const fs::path& picture, const fs::path& kept)> make;
};

TEST_F(BakeCacheTest, AStaleOrDamagedBakeIsBakedAgain) {
    const Change changes[] = {
        {"the picture rewritten, longer",
         [](const fs::path& picture, const fs::path&) {
             std::ofstream(picture) << "other bytes, more";
         }},
        {"the picture touched",
         [](const fs::path& picture, const fs::path&) {
             // The bytes and the length stay the same here, so only the time tells; five seconds
             // is more than even a coarse file clock rounds away.
             fs::last_write_time(picture, fs::last_write_time(picture) + std::chrono::seconds(5));
         }},
        {"the picture gone", [](const fs::path& picture, const fs::path&) { fs::remove(picture); }},
        {"the file cut short",
         [](const fs::path&, const fs::path& kept) {
             // Three bytes are less than one pixel of four, so a check that counted whole rows or
             // rounded would be put to the test.
             fs::resize_file(kept, fs::file_size(kept) - 3);
         }},
        {"the file grown",
         [](const fs::path&, const fs::path& kept) { std::ofstream(kept, std::ios::app) << "x"; }},
        {"the file empty", [](const fs::path&, const fs::path& kept) { fs::resize_file(kept, 0); }},
        {"the file overwritten",
         [](const fs::path&, const fs::path& kept) {
             const auto size = fs::file_size(kept);
             // Keeps the exact length, so a check of the size alone would let this through.
             std::ofstream(kept, std::ios::trunc) << std::string(size, '\x5a');
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        // GoogleTest prepares the fixture once per test and not per loop pass, so the folder is
        // rebuilt by hand; otherwise one change would carry over into the next.
        TearDown();
        SetUp();
        sdl::BakeCache(folder()).write("circle", source(), baked_.view());
        // Exactly one kept file must exist, since the change below is applied to the first one
        // found.
        ASSERT_EQ(files().size(), 1u);
        change.make(source(), files().front());
        Pixels into(7, 5, 0xabcdef01u);
        EXPECT_FALSE(readBack("circle", into));
    }
}

TEST_F(BakeCacheTest, AnotherPictureOrSizeIsNotServed) {
    sdl::BakeCache(folder()).write("circle", source(), baked_.view());
    Pixels other(7, 5), larger(8, 5);
    EXPECT_FALSE(readBack("square", other));
    // The same key with 8 columns asked for where 7 were kept: the key alone must not be enough to
    // serve a bake.
    EXPECT_FALSE(readBack("circle", larger));
}

TEST_F(BakeCacheTest, OnceTheOpeningScreenIsDrawnOnlyItsBakesStay) {
    // A start at another size kept other bakes; this one uses one of them and adds one.
    sdl::BakeCache(folder()).write("old size", source(), baked_.view());
    sdl::BakeCache(folder()).write("kept", source(), baked_.view());
    // This cache reads "kept" and writes "new" before finish(), and those two are what it counts
    // as in use. Of the three files present by then, "old size" is the one removed.
    sdl::BakeCache cache(folder());
    Pixels into(7, 5);
    ASSERT_TRUE(cache.read("kept", source(), into.view()));
    cache.write("new", source(), baked_.view());
    cache.finish();
    EXPECT_EQ(files().size(), 2u);
    EXPECT_FALSE(readBack("old size", into));
    EXPECT_TRUE(readBack("kept", into));
    EXPECT_TRUE(readBack("new", into));
    // Later screens bake without it.
    EXPECT_FALSE(cache.serving());
    // After finish() a read misses even for a bake that is still on disk, and a write adds no
    // file, so the count stays at two.
    EXPECT_FALSE(cache.read("kept", source(), into.view()));
    cache.write("later", source(), baked_.view());
    EXPECT_EQ(files().size(), 2u);
}

TEST_F(BakeCacheTest, AFolderThatCannotBeWrittenOnlyMeansNoCache) {
    std::ofstream(root_ / "taken") << "a file where the folder would go";
    sdl::BakeCache cache(root_ / "taken");
    cache.write("circle", source(), baked_.view());
    Pixels into(7, 5);
    // Neither the write nor the read may throw or crash; the caller sees an ordinary miss and the
    // file in the way stays as it was.
    EXPECT_FALSE(cache.read("circle", source(), into.view()));
    cache.finish();
    EXPECT_TRUE(fs::is_regular_file(root_ / "taken"));
}

}  // namespace

namespace {

// A view of `rows` full rows starting at row y: with 7 columns, row 2 begins at element 14. The
// caller must keep y + rows within the height, as nothing checks it here.
sdl::PixelView rowsOf(Pixels& p, int y, int rows) {
    return {p.data.data() + static_cast<size_t>(y) * p.width, p.width, rows, p.width};
}

// A bake is written and read a band of rows at a time, over frames; one left half written
// (its screen left first) leaves nothing a next start would read.
TEST_F(BakeCacheTest, ABakeWrittenInBandsReadsBackInBandsAndOneLeftHalfWrittenIsNotKept) {
    {
        sdl::BakeCache cache(folder());
        auto writing = cache.beginWriting("circle", source(), 7, 5);
        ASSERT_NE(writing, nullptr);
        // Five rows in bands of two: rows 0 and 1, rows 2 and 3, then row 4 alone, where the
        // minimum cuts the band to one.
        for (int y = 0; y < 5; y += 2) writing->write(rowsOf(baked_, y, std::min(2, 5 - y)));
        writing->end();
        auto left = cache.beginWriting("square", source(), 7, 5);
        ASSERT_NE(left, nullptr);
        // Three of five rows and no end(): the block closes and destroys the writer as it is, the
        // way a screen left early would.
        left->write(rowsOf(baked_, 0, 3));
    }
    EXPECT_EQ(files().size(), 1u);
    sdl::BakeCache cache(folder());
    EXPECT_EQ(cache.beginReading("square", source(), 7, 5), nullptr);
    auto reading = cache.beginReading("circle", source(), 7, 5);
    ASSERT_NE(reading, nullptr);
    Pixels into(7, 5);
    // Reads single rows although pairs were written, so the bands of the two sides need not match.
    for (int y = 0; y < 5; ++y) ASSERT_TRUE(reading->read(rowsOf(into, y, 1)));
    EXPECT_TRUE(reading->end());
    EXPECT_EQ(into.data, baked_.data);
}

}  // namespace
