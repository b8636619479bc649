// A label for an element new to the screen is rendered a step at a time (a line, a band of its
// pixels) while the frame's budget lasts, over as many frames as that takes, into the label
// rendered at once.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "platform/sdl/font_face.h"
#include "platform/sdl/sdl_host.h"
#include "platform/sdl/text_cache.h"
#include "sdl_test_support.h"

namespace {

using namespace std::chrono_literals;

struct Labels {
    SDL_Surface* window = SDL_CreateRGBSurfaceWithFormat(0, 600, 400, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(window);
    sdltest::TestLog log;
    sdl::PrepareBudget budget;
    sdl::TextCache cache{renderer, log};
    int element = 0;

    Labels() {
        const auto font = sdl::findSystemFont("DejaVuSans.ttf");
        EXPECT_TRUE(cache.openFonts(font, {}));
    }
    ~Labels() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(window);
    }
    const sdl::TextCache::Entry* ask(const std::string& text) {
        sdl::LayoutRequest request;
        request.fontPx = 28;
        request.maxWidth = 560;
        return cache.get(text, request, false, 1, &element);
    }
    void endFrame() {
        const bool held = budget.refused();
        cache.endFrame(!held);
        budget.nextFrame(held);
    }
    // The label's pixels, copied unblended onto the window.
    std::vector<uint32_t> pixelsOf(const sdl::TextCache::Entry& label) {
        SDL_FillRect(window, nullptr, 0);
        SDL_SetTextureBlendMode(label.texture, SDL_BLENDMODE_NONE);
        SDL_Rect at{0, 0, label.width, label.textureHeight};
        SDL_RenderCopy(renderer, label.texture, nullptr, &at);
        SDL_RenderFlush(renderer);
        const auto* p = static_cast<const uint32_t*>(window->pixels);
        return {p, p + static_cast<size_t>(window->pitch / 4) * window->h};
    }
};

const char* const kText =
    "Four lines of text, wrapped at the width of the box, each one rendered in a frame of its "
    "own when the budget leaves room for no more than one piece of work.";

TEST(TextCache, ALongLabelNewToTheScreenIsRenderedALineAFrame) {
    Labels atOnce, held;
    const sdl::TextCache::Entry* whole = atOnce.ask(kText);
    ASSERT_NE(whole, nullptr);
    held.budget.setLimit(0s);
    held.cache.useBudget(&held.budget);
    const sdl::TextCache::Entry* made = nullptr;
    int frames = 0;
    for (; !made && frames < 60; ++frames) {
        made = held.ask(kText);
        if (!made) {
            EXPECT_TRUE(held.budget.refused()) << "the frame is incomplete";
        }
        held.endFrame();
    }
    ASSERT_NE(made, nullptr);
    EXPECT_GE(frames, 4) << "a line a frame on a budget of nothing";
    EXPECT_EQ(held.cache.renders(), 1u);
    EXPECT_EQ(made->textureHeight, whole->textureHeight);
    EXPECT_EQ(held.pixelsOf(*made), atOnce.pixelsOf(*whole));
}

// Lines taller than the step between them (tight spacing, large glyphs) overlap, and are put on
// the label a band of rows at a time: the label is its lines blended whole, one after another.
TEST(TextCache, LinesPutOnInBandsAreTheLinesBlendedWhole) {
    Labels labels;
    sdl::LayoutRequest request;
    request.fontPx = 90;
    request.maxWidth = 560;
    request.lineSpacing = 0.7f;
    const char* text = "Tall glyphs; quite tight lines";
    const sdl::TextCache::Entry* made = labels.cache.get(text, request, false, 1, &labels.element);
    ASSERT_NE(made, nullptr);

    sdl::FontFace face;
    std::string error;
    ASSERT_TRUE(face.open(sdl::findSystemFont("DejaVuSans.ttf"), error)) << error;
    const sdl::TextBlock block = sdl::layoutText(text, request, face.metrics());
    ASSERT_GE(block.lines.size(), 2u);
    std::vector<SDL_Surface*> lines;
    int rows = block.height;
    for (size_t i = 0; i < block.lines.size(); ++i) {
        lines.push_back(face.renderLine(block.lines[i], block.fontPx));
        ASSERT_NE(lines.back(), nullptr);
        rows = std::max(rows, static_cast<int>(i) * block.lineStep + lines.back()->h);
    }
    ASSERT_GT(lines[0]->h, block.lineStep) << "the lines overlap";
    ASSERT_EQ(made->textureHeight, rows);
    SDL_Surface* whole =
        SDL_CreateRGBSurfaceWithFormat(0, block.width, rows, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(whole, nullptr, SDL_MapRGBA(whole->format, 255, 255, 255, 0));
    for (size_t i = 0; i < lines.size(); ++i) {
        SDL_Rect at{(block.width - lines[i]->w) / 2, static_cast<int>(i) * block.lineStep,
                    lines[i]->w, lines[i]->h};
        SDL_SetSurfaceBlendMode(lines[i], SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(lines[i], nullptr, whole, &at);
        SDL_FreeSurface(lines[i]);
    }
    const std::vector<uint32_t> shown = labels.pixelsOf(*made);
    int differing = 0;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < block.width; ++x)
            differing += shown[static_cast<size_t>(y) * labels.window->pitch / 4 + x] !=
                         static_cast<const uint32_t*>(whole->pixels)[y * whole->pitch / 4 + x];
    EXPECT_EQ(differing, 0);
    SDL_FreeSurface(whole);
}

// A label of a screen left before it showed is dropped half rendered; asked for again, it
// starts afresh and comes out whole.
TEST(TextCache, ALabelNoLongerAskedForIsDropped) {
    Labels atOnce, labels;
    labels.budget.setLimit(0s);
    labels.cache.useBudget(&labels.budget);
    EXPECT_EQ(labels.ask(kText), nullptr);
    labels.endFrame();
    EXPECT_EQ(labels.ask(kText), nullptr);
    labels.endFrame();
    labels.endFrame();  // the screen was left
    const sdl::TextCache::Entry* made = nullptr;
    for (int i = 0; !made && i < 60; ++i) {
        made = labels.ask(kText);
        labels.endFrame();
    }
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(labels.pixelsOf(*made), atOnce.pixelsOf(*atOnce.ask(kText)));
}

}  // namespace
