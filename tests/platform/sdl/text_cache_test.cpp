// A label for an element new to the screen is rendered a line at a time while the frame's
// budget lasts, over as many frames as that takes, into the label rendered at once.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <vector>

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
    for (; !made && frames < 20; ++frames) {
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
    for (int i = 0; !made && i < 20; ++i) {
        made = labels.ask(kText);
        labels.endFrame();
    }
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(labels.pixelsOf(*made), atOnce.pixelsOf(*atOnce.ask(kText)));
}

}  // namespace
