/*
 * Holds sdl::PngRows, which hands out a picture's rows one at a time, against sdl::readPng, which
 * loads it whole. Both must give the same bytes, read directly or through sdl::resample. The
 * remaining tests pin down which rows can still be asked for, and how files that are grey, cut
 * short or missing are turned down.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/sdl/png_file.h"

namespace {

namespace fs = std::filesystem;

const fs::path kPictures = fs::path(PAIRS_TEST_ASSETS_DIR) / "pictures";

// SDL counts the pitch in bytes and the view in pixels, hence the division by 4. The view borrows
// the surface's memory.
sdl::PixelView viewOf(SDL_Surface* s) {
    return {static_cast<uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4};
}

// Frees the surface even when an ASSERT leaves the test early. The error text is dropped, so a
// failed read shows only as a null surface, which the tests check before using it.
struct Whole {
    SDL_Surface* surface = nullptr;
    explicit Whole(const fs::path& file) {
        std::string error;
        surface = sdl::readPng(file, error);
    }
    ~Whole() { SDL_FreeSurface(surface); }
};

TEST(PngRows, EveryPackagedPictureReadsRowByRowAsItDoesWhole) {
    int pictures = 0;
    for (const auto& entry : fs::directory_iterator(kPictures)) {
        if (entry.path().extension() != ".png") continue;
        SCOPED_TRACE(entry.path().filename().string());
        Whole whole(entry.path());
        ASSERT_NE(whole.surface, nullptr);
        sdl::PngRows rows;
        std::string error;
        ASSERT_TRUE(rows.open(entry.path(), error)) << error;
        ASSERT_EQ(rows.width(), whole.surface->w);
        ASSERT_EQ(rows.height(), whole.surface->h);
        sdl::PixelView view = viewOf(whole.surface);
        for (int y = 0; y < rows.height(); ++y) {
            // The second argument is the first row still wanted; passing y for both lets go of all
            // the rows above.
            const uint32_t* line = rows.row(y, y);
            ASSERT_NE(line, nullptr);
            ASSERT_EQ(std::memcmp(line, view.pixels + static_cast<size_t>(y) * view.pitch,
                                  static_cast<size_t>(view.width) * 4),
                      0)
                << "row " << y;
        }
        ++pictures;
    }
    // Without this, an empty folder would pass, as the loop would compare nothing.
    EXPECT_GT(pictures, 100);
}

// A bake reads rows from the top down and keeps only those still wanted: the result must be
// the one the whole picture gives, shrunk or enlarged, from any part of it.
TEST(PngRows, ABakeFromRowsEqualsOneFromTheWholePicture) {
    const fs::path file = kPictures / "titulo_en.png";
    Whole whole(file);
    ASSERT_NE(whole.surface, nullptr);
    struct Case {
        sdl::SourceRect from;
        int width, height;
    };
    // The third case enlarges by 1.5 from a cut that starts between pixels. The last starts at row
    // 300, shrinking 25 to 1 across while doubling down.
    for (Case c : {Case{{0, 0, 1000, 320}, 500, 160}, Case{{0, 0, 1000, 320}, 333, 107},
                   Case{{120.5f, 40.25f, 600, 200}, 900, 300}, Case{{0, 300, 1000, 20}, 40, 40}}) {
        std::vector<uint32_t> a(static_cast<size_t>(c.width * c.height)), b(a.size());
        sdl::resample(viewOf(whole.surface), c.from, {a.data(), c.width, c.height, c.width},
                      {0, 0, c.width, c.height});
        // Opened afresh for each case, because a bake lets go of rows that the next one needs.
        sdl::PngRows rows;
        std::string error;
        ASSERT_TRUE(rows.open(file, error)) << error;
        sdl::resample(rows, c.from, {b.data(), c.width, c.height, c.width},
                      {0, 0, c.width, c.height});
        EXPECT_EQ(a, b) << c.width << " x " << c.height;
    }
}

TEST(PngRows, RowsAlreadyLetGoOrPastTheEndAreNone) {
    sdl::PngRows rows;
    std::string error;
    ASSERT_TRUE(rows.open(kPictures / "circle.png", error)) << error;
    // Reading down to row 10 while keeping from 5 leaves row 5 available and row 4 gone. Asking
    // for row 20 with nothing earlier wanted then lets go of row 10 too.
    EXPECT_NE(rows.row(10, 5), nullptr);
    EXPECT_NE(rows.row(5, 5), nullptr);
    EXPECT_EQ(rows.row(4, 5), nullptr);
    EXPECT_NE(rows.row(20, 20), nullptr);
    EXPECT_EQ(rows.row(10, 20), nullptr);
    EXPECT_EQ(rows.row(rows.height(), rows.height()), nullptr);
}

TEST(PngRows, OtherKindsOfFileAreLeftToTheWholeReader) {
    // The process id keeps test runs going on at the same time out of each other's files.
    const fs::path dir = fs::temp_directory_path() / ("pairs_png_rows_" + std::to_string(getpid()));
    fs::create_directories(dir);
    // A grey picture: readable whole, not row by row.
    png_image image;
    // libpng's simplified interface wants the structure zeroed and its version set before use.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = image.height = 4;
    image.format = PNG_FORMAT_GRAY;
    std::vector<uint8_t> grey(16, 200);
    ASSERT_TRUE(
        png_image_write_to_file(&image, (dir / "grey.png").c_str(), 0, grey.data(), 4, nullptr));
    std::string error;
    sdl::PngRows rows;
    EXPECT_FALSE(rows.open(dir / "grey.png", error));
    EXPECT_FALSE(error.empty());
    Whole whole(dir / "grey.png");
    EXPECT_NE(whole.surface, nullptr);
    // A picture cut short: its rows stop where the file does.
    const fs::path circle = kPictures / "circle.png";
    std::ifstream in(circle, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // The unnamed stream closes at the end of this statement, so the half file is fully written
    // before it is opened. Its header survives, so open succeeds and the cut shows only in the
    // rows.
    std::ofstream(dir / "short.png", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    sdl::PngRows cut;
    ASSERT_TRUE(cut.open(dir / "short.png", error)) << error;
    // Ends null only if some row could not be read; otherwise it would hold the last row.
    const uint32_t* last = nullptr;
    for (int y = 0; y < cut.height(); ++y)
        if (!(last = cut.row(y, y))) break;
    EXPECT_EQ(last, nullptr);
    // Emptied so that text left by the grey picture cannot pass for this failure's message.
    error.clear();
    EXPECT_FALSE(cut.open(dir / "missing.png", error));
    EXPECT_FALSE(error.empty());
    fs::remove_all(dir);
}

}  // namespace
