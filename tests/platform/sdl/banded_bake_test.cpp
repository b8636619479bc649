// A large bake is made a band of rows at a time, over as many frames as it takes; what it makes
// must be what a bake in one go makes, bit for bit, however it is banded.
#include "platform/sdl/banded_bake.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "platform/engine/asset_folder.h"
#include "platform/sdl/baked_images.h"
#include "platform/sdl/picture_cache.h"
#include "platform/sdl/png_file.h"
#include "platform/sdl/prepare_budget.h"
#include "sdl_test_support.h"

namespace {

namespace fs = std::filesystem;
using sdl::BakedPart;
using sdl::PixelView;

const fs::path kPictures = fs::path(PAIRS_TEST_ASSETS_DIR) / "pictures";

struct Pixels {
    int width, height;
    std::vector<uint32_t> data;
    Pixels(int w, int h, uint32_t fill = 0) : width(w), height(h), data(size_t(w) * h, fill) {}
    PixelView view() { return {data.data(), width, height, width}; }
};

// Noise with soft and hard edges of alpha, the cases that round differently when mixed.
Pixels noise(int width, int height) {
    Pixels p(width, height);
    std::mt19937 random(11);
    for (uint32_t& v : p.data) {
        const uint32_t a = std::array<uint32_t, 4>{0, 0x40, 0xc0, 0xff}[random() % 4];
        v = a << 24 | (random() & 0xffffff);
    }
    return p;
}

// The bake as made in one go: cleared, each part scaled and turned over, then tinted.
Pixels inOneGo(const PixelView& source, const std::vector<BakedPart>& parts, SDL_Color tint,
               int width, int height) {
    Pixels out(width, height, 0x00ffffffu);
    for (const BakedPart& p : parts) {
        sdl::resample(source, p.from, out.view(), p.to);
        for (int y = 0; p.mirrorX && y < p.to.height; ++y) {
            uint32_t* row = out.data.data() + size_t(p.to.y + y) * width + p.to.x;
            std::reverse(row, row + p.to.width);
        }
    }
    sdl::tintPixels(out.view(), tint.r, tint.g, tint.b);
    return out;
}

Pixels inBands(std::unique_ptr<sdl::PixelRows> source, const std::vector<BakedPart>& parts,
               SDL_Color tint, int width, int height, int bandRows, int* steps = nullptr) {
    Pixels out(width, height, 0x12345678u);  // what the canvas held before: cleared first
    sdl::BandedBake bake(std::move(source), parts, tint, out.view(), bandRows * width);
    int count = 0;
    for (; !bake.done() && count < 1000000; ++count) bake.step();
    if (steps) *steps = count;
    return out;
}

struct Case {
    const char* what;
    int width, height;  // of the bake
    int bandRows;       // rows a step works on, about
    bool nineParts;     // a sliced panel, else one part
    SDL_Color tint;
};

const Case kCases[] = {
    {"shrunk, one row a band", 37, 29, 1, false, {255, 255, 255, 255}},
    {"shrunk, tinted, bands of 7", 53, 41, 7, false, {200, 120, 40, 255}},
    {"enlarged, bands of 3", 190, 170, 3, false, {255, 255, 255, 255}},
    {"sliced, tinted, one row a band", 120, 90, 1, true, {90, 255, 160, 255}},
    {"sliced, bands of 16", 150, 133, 16, true, {255, 255, 255, 255}},
    {"smaller than one band, source and all", 12, 9, 4096, true, {255, 128, 255, 255}},
};

// Nine parts of the source (corners, edges, middle), the middle stretched, one turned over.
std::vector<BakedPart> partsFor(const Case& c, int sw, int sh) {
    if (!c.nineParts) return {{{2.5f, 1.25f, sw - 5.0f, sh - 3.0f}, {0, 0, c.width, c.height}}};
    const float e = 10;
    const int ex = std::min(c.width / 3, 8), ey = std::min(c.height / 3, 8);
    const float xs[] = {0, e, sw - e, float(sw)}, ys[] = {0, e, sh - e, float(sh)};
    const int tx[] = {0, ex, c.width - ex, c.width}, ty[] = {0, ey, c.height - ey, c.height};
    std::vector<BakedPart> parts;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            parts.push_back({{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                             {tx[i], ty[j], tx[i + 1] - tx[i], ty[j + 1] - ty[j]},
                             i == 1 && j == 1});
    return parts;
}

TEST(BandedBake, EveryBandingMakesTheBakeMadeInOneGo) {
    Pixels source = noise(97, 83);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const auto parts = partsFor(c, source.width, source.height);
        const Pixels expected = inOneGo(source.view(), parts, c.tint, c.width, c.height);
        int steps = 0;
        const Pixels banded = inBands(std::make_unique<sdl::ViewRows>(source.view()), parts, c.tint,
                                      c.width, c.height, c.bandRows, &steps);
        EXPECT_EQ(banded.data, expected.data);
        if (c.bandRows == 1) {
            EXPECT_GE(steps, c.height);  // a row a step: truly banded
        }
        if (c.bandRows * c.width > 4 * (c.width * c.height + source.width * source.height)) {
            EXPECT_EQ(steps, 1);
        }
    }
}

// Pictures decoded as they are read, streamed or kept whole, give the rows a decoded
// picture gives, however far ahead each step decodes.
TEST(BandedBake, PicturesDecodedAsTheyAreReadBakeAsDecodedOnes) {
    const fs::path file = kPictures / "puzzle_1.png";
    std::string error;
    SDL_Surface* whole = sdl::readPng(file, error);
    ASSERT_NE(whole, nullptr) << error;
    const PixelView view{static_cast<uint32_t*>(whole->pixels), whole->w, whole->h,
                         whole->pitch / 4};
    // A tile from the bottom of the picture: the rows above it are decoded only to pass them.
    const float tw = whole->w / 5.0f, th = whole->h / 5.0f;
    const std::vector<BakedPart> tile{{{3 * tw, 4 * th, tw, th}, {0, 0, 61, 59}}};
    const std::vector<BakedPart> all{{{0, 0, float(whole->w), float(whole->h)}, {0, 0, 90, 90}}};
    for (int bandRows : {1, 5, 1000}) {
        SCOPED_TRACE(bandRows);
        for (const auto* parts : {&tile, &all}) {
            const int w = parts->front().to.width, h = parts->front().to.height;
            const Pixels expected = inOneGo(view, *parts, {255, 255, 255, 255}, w, h);
            auto streamed = std::make_unique<sdl::PngRows>();
            ASSERT_TRUE(streamed->open(file, error)) << error;
            EXPECT_EQ(
                inBands(std::move(streamed), *parts, {255, 255, 255, 255}, w, h, bandRows).data,
                expected.data);
            auto kept = std::make_unique<sdl::PngPicture>();
            ASSERT_TRUE(kept->open(file, error)) << error;
            int steps = 0;
            Pixels banded =
                inBands(std::move(kept), *parts, {255, 255, 255, 255}, w, h, bandRows, &steps);
            EXPECT_EQ(banded.data, expected.data);
            if (bandRows == 1) {
                EXPECT_GT(steps, 4 * h) << "the decoding is spread too";
            }
        }
    }
    SDL_FreeSurface(whole);
}

TEST(BandedBake, APictureReadWholeAPartAtATimeIsTheDecodedPicture) {
    const fs::path file = kPictures / "puzzle_1.png";
    std::string error;
    SDL_Surface* whole = sdl::readPng(file, error);
    ASSERT_NE(whole, nullptr) << error;
    sdl::PngPicture picture;
    ASSERT_TRUE(picture.open(file, error)) << error;
    EXPECT_FALSE(picture.readAhead(whole->h - 1, 0, 3));
    EXPECT_FALSE(picture.complete());
    while (!picture.readAhead(whole->h - 1, 0, 17)) {
    }
    ASSERT_TRUE(picture.complete());
    SDL_Surface* kept = picture.takeSurface();
    ASSERT_NE(kept, nullptr);
    for (int y = 0; y < whole->h; ++y)
        ASSERT_EQ(std::memcmp(static_cast<uint8_t*>(kept->pixels) + y * kept->pitch,
                              static_cast<uint8_t*>(whole->pixels) + y * whole->pitch,
                              size_t(whole->w) * 4),
                  0)
            << "row " << y;
    SDL_FreeSurface(kept);
    SDL_FreeSurface(whole);
}

// The frames of a screen that asks for one large picture: its bake goes on over frames while
// it is asked for, and is dropped when a frame no longer asks.
struct Frames {
    SDL_Surface* window = SDL_CreateRGBSurfaceWithFormat(0, 64, 640, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(window);
    sdl::PrepareBudget budget;
    std::unique_ptr<sdl::BakedImages> images = std::make_unique<sdl::BakedImages>(renderer);
    Pixels source = noise(97, 83);
    int element = 0;

    ~Frames() {
        images.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(window);
    }
    // `margin`: pixels around the picture that no part covers.
    const sdl::BakedImage* ask(int width, int height, const void* by = nullptr, int margin = 0,
                               bool canWait = false) {
        return images->get(
            "noise", {}, [&](bool) { return std::make_unique<sdl::ViewRows>(source.view()); },
            {{{0, 0, 97, 83}, {margin, margin, width - 2 * margin, height - 2 * margin}}}, width,
            height, {200, 150, 255, 255}, true, by ? by : &element, canWait);
    }
    void endFrame() {
        const bool held = budget.refused();
        images->endFrame(!held);
        budget.nextFrame(held);
    }
};

// The pixels of a bake's texture, read back by drawing it unblended onto a surface.
std::vector<uint32_t> pixelsOf(SDL_Renderer* renderer, SDL_Surface* window,
                               const sdl::BakedImage& image, int width, int height) {
    SDL_FillRect(window, nullptr, 0);
    SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_NONE);
    SDL_Rect at{0, 0, width, height};
    SDL_RenderCopy(renderer, image.texture, nullptr, &at);
    SDL_RenderFlush(renderer);
    const auto* p = static_cast<const uint32_t*>(window->pixels);
    std::vector<uint32_t> out;
    for (int y = 0; y < height; ++y)
        out.insert(out.end(), p + y * window->pitch / 4, p + y * window->pitch / 4 + width);
    return out;
}

TEST(BandedBake, ABakeOutOfBudgetGoesOnOverFramesAndIsTheBakeMadeAtOnce) {
    using namespace std::chrono_literals;
    Frames unlimited, held;
    held.budget.setLimit(0s);
    held.images->useBudget(&held.budget);
    const sdl::BakedImage* atOnce = unlimited.ask(60, 600);
    ASSERT_NE(atOnce, nullptr);
    const sdl::BakedImage* made = nullptr;
    int frames = 0;
    for (; !made && frames < 59; ++frames) {
        made = held.ask(60, 600);
        if (!made) {
            EXPECT_TRUE(held.budget.refused()) << "the frame is incomplete";
            EXPECT_EQ(held.images->unfinished(), 1u);
        }
        held.endFrame();
    }
    ASSERT_NE(made, nullptr);
    EXPECT_GT(frames, 3) << "a step a frame on a budget of nothing";
    EXPECT_EQ(held.images->unfinished(), 0u);
    EXPECT_EQ(held.images->bakes(), 1u);
    EXPECT_EQ(pixelsOf(held.renderer, held.window, *made, 60, 600),
              pixelsOf(unlimited.renderer, unlimited.window, *atOnce, 60, 600));
}

// An element is on screen, and its new sizes baked whatever the budget, only once a frame that
// drew it was shown: held frames show nothing of a new screen.
TEST(BandedBake, AnElementOfAScreenNotYetShownWaitsForTheBudgetWhateverItsSizeDoes) {
    using namespace std::chrono_literals;
    struct Case {
        const char* what;
        bool shownFirst;  // the small element's first bake went to the screen
        int changes;      // the large one's size changes in this many frames in a row
        bool atOnce;      // the large one's last size is baked in the frame that asks for it
    };
    const Case cases[] = {
        {"the size of a bake under way changes once", false, 1, false},
        {"twice", false, 2, false},
        {"in every frame: baked at once in the end, or it would never be whole", false,
         sdl::BakedImages::kMostChanges + 1, true},
        {"an element on screen changes size", true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Frames frames;
        frames.budget.setLimit(0s);
        frames.images->useBudget(&frames.budget);
        const int small = 0;
        // A large bake begun, then a small one made whole while the large one waits, or alone.
        if (!c.shownFirst) {
            EXPECT_EQ(frames.ask(60, 600), nullptr);
            frames.endFrame();
        }
        const sdl::BakedImage* made = nullptr;
        for (int i = 0; !made && i < 10; ++i) {
            made = frames.ask(8, 8, &small);
            if (!c.shownFirst) frames.ask(60, 600);
            frames.endFrame();
        }
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(frames.ask(12, 12, &small) != nullptr, c.shownFirst)
            << "grown on screen, or new to it";
        if (!c.shownFirst) frames.ask(60, 600);
        frames.endFrame();
        if (c.shownFirst) continue;
        const sdl::BakedImage* large = nullptr;
        for (int i = 1; i <= c.changes; ++i) {
            frames.ask(12, 12, &small);
            large = frames.ask(60, 600 - 10 * i);
            frames.endFrame();
        }
        EXPECT_EQ(large != nullptr, c.atOnce);
    }
}

// An element on screen that has a bake to show meanwhile (its size changing) gets its new one
// only while frames have time to spare: a step a frame on a budget of nothing, and every frame
// complete, unlike the element on screen without one, baked at once.
TEST(BandedBake, ABakeThatCanWaitGoesOnOverCompleteFrames) {
    using namespace std::chrono_literals;
    Frames unlimited, frames;
    frames.budget.setLimit(0s);
    frames.images->useBudget(&frames.budget);
    const sdl::BakedImage* shown = nullptr;
    for (int i = 0; !shown && i < 10; ++i) {
        shown = frames.ask(8, 8);
        frames.endFrame();
    }
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(frames.ask(8, 8), nullptr);
    frames.endFrame();
    const sdl::BakedImage* made = nullptr;
    int steps = 0;
    for (; !made && steps < 59; ++steps) {
        made = frames.ask(60, 600, nullptr, 0, true);
        // A second one that can wait gets nothing of a frame whose time is spent.
        EXPECT_EQ(frames.ask(50, 500, nullptr, 0, true), nullptr);
        if (!made) frames.ask(8, 8);
        EXPECT_FALSE(frames.budget.refused()) << "the frame is complete";
        frames.endFrame();
    }
    ASSERT_NE(made, nullptr);
    EXPECT_GT(steps, 3);
    const sdl::BakedImage* atOnce = unlimited.ask(60, 600);
    ASSERT_NE(atOnce, nullptr);
    EXPECT_EQ(pixelsOf(frames.renderer, frames.window, *made, 60, 600),
              pixelsOf(unlimited.renderer, unlimited.window, *atOnce, 60, 600));
    EXPECT_NE(frames.ask(40, 400), nullptr) << "on screen, with nothing else to show";
}

// The pixels of a bake done are kept for the next one, which must not show what they held.
TEST(BandedBake, ABakeOnTheCanvasOfOneBeforeIsTheBakeMadeOnAFreshOne) {
    Frames reused, fresh;
    ASSERT_NE(reused.ask(60, 600), nullptr);
    const int other = 0;
    const sdl::BakedImage* again = reused.ask(50, 500, &other, 5);
    const sdl::BakedImage* first = fresh.ask(50, 500, nullptr, 5);
    ASSERT_NE(again, nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(pixelsOf(reused.renderer, reused.window, *again, 50, 500),
              pixelsOf(fresh.renderer, fresh.window, *first, 50, 500));
}

TEST(BandedBake, ABakeNoLongerAskedForIsDropped) {
    using namespace std::chrono_literals;
    Frames frames;
    frames.budget.setLimit(0s);
    frames.images->useBudget(&frames.budget);
    EXPECT_EQ(frames.ask(60, 600), nullptr);
    frames.endFrame();
    EXPECT_EQ(frames.images->unfinished(), 1u);
    frames.endFrame();  // the screen was left
    EXPECT_EQ(frames.images->unfinished(), 0u);
    EXPECT_EQ(frames.images->bakes(), 0u);
}

// The pieces of a sliding picture are baked one after another, each over a few frames: the
// picture is read from its file for the first piece and decoded once for all the others, and
// each piece is the one the decoded picture gives.
TEST(BandedBake, PiecesOfOnePictureBakedInTurnDecodeItOnce) {
    sdltest::TestLog log;
    engine::AssetFolder assets(PAIRS_TEST_ASSETS_DIR);
    sdl::PictureCache pictures(nullptr, assets, log);
    std::string error;
    SDL_Surface* whole = sdl::readPng(kPictures / "puzzle_1.png", error);
    ASSERT_NE(whole, nullptr) << error;
    const PixelView view{static_cast<uint32_t*>(whole->pixels), whole->w, whole->h,
                         whole->pitch / 4};
    const float tw = whole->w / 3.0f, th = whole->h / 3.0f;
    // Bottom row first, then the top: each asks for rows the ones before did not decode.
    const int order[] = {7, 8, 0, 4, 2};
    std::vector<std::vector<BakedPart>> parts;
    std::vector<Pixels> out;
    std::vector<std::unique_ptr<sdl::BandedBake>> bakes;
    for (int piece : order) {
        parts.push_back({{{(piece % 3) * tw, (piece / 3) * th, tw, th}, {0, 0, 40, 40}}});
        out.emplace_back(40, 40);
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        bakes.push_back(std::make_unique<sdl::BandedBake>(pictures.rowsForBake("puzzle_1", true),
                                                          parts[i], SDL_Color{255, 255, 255, 255},
                                                          out[i].view(), 40));
        // Two pieces under way at once, a step each in turn, as frames would make them.
        if (i == 0) continue;
        while (!bakes[i - 1]->done() || !bakes[i]->done()) {
            bakes[i - 1]->step();
            bakes[i]->step();
        }
    }
    for (size_t i = 0; i < parts.size(); ++i)
        EXPECT_EQ(out[i].data, inOneGo(view, parts[i], {255, 255, 255, 255}, 40, 40).data)
            << "piece " << order[i];
    EXPECT_EQ(pictures.loads(), 2u) << "the file streamed once, then decoded once";
    EXPECT_EQ(log.count(engine::LogLevel::warning), 0);
    SDL_FreeSurface(whole);
}

}  // namespace
