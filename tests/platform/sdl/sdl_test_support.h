#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/ui.h"
#include "platform/sdl/png_file.h"
#include "platform/sdl/sdl_host.h"
#include "platform/sdl/sdl_renderer.h"

namespace sdltest {

struct TestLog : engine::Log {
    std::vector<std::pair<engine::LogLevel, std::string>> lines;
    void write(engine::LogLevel level, std::string_view text) override {
        lines.emplace_back(level, std::string(text));
    }
    int count(engine::LogLevel level) const {
        int n = 0;
        for (auto& l : lines) n += l.first == level;
        return n;
    }
};

// No display, no sound card: what CI has.
inline void useHeadlessDrivers() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// A PNG whose pixel at (x, y from the top) is `colorAt(x, y)` as 0xRRGGBBAA.
inline void writePng(const std::filesystem::path& file, int w, int h,
                     const std::function<uint32_t(int, int)>& colorAt) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int shift : {24, 16, 8, 0}) rgba.push_back((colorAt(x, y) >> shift) & 0xff);
    std::string error;
    ASSERT_TRUE(sdl::writePng(file, rgba.data(), w, h, error)) << error;
}

// A fresh folder of small pictures whose content the tests know.
inline std::filesystem::path makeTestAssets() {
    std::string templ = (std::filesystem::temp_directory_path() / "pairs_sdl_XXXXXX").string();
    std::filesystem::path root = mkdtemp(templ.data());
    std::filesystem::create_directories(root / "pictures");
    std::filesystem::create_directories(root / "sounds");
    auto pic = [&](const char* name) { return root / "pictures" / (std::string(name) + ".png"); };
    writePng(pic("white"), 8, 8, [](int, int) { return 0xffffffffu; });
    // Top half blue, bottom half red.
    writePng(pic("halves"), 20, 20, [](int, int y) { return y < 10 ? 0x0000ffffu : 0xff0000ffu; });
    // 10-pixel red corners, green edges, a blue middle.
    writePng(pic("frame"), 30, 30, [](int x, int y) {
        int edges = (x < 10 || x >= 20) + (y < 10 || y >= 20);
        return edges == 2 ? 0xff0000ffu : edges == 1 ? 0x00ff00ffu : 0x0000ffffu;
    });
    writePng(pic("wide"), 40, 20, [](int, int) { return 0x00ff00ffu; });
    // Left half blue, right half red.
    writePng(pic("sides"), 20, 20, [](int x, int) { return x < 10 ? 0x0000ffffu : 0xff0000ffu; });
    return root;
}

inline bool near(uint32_t rgb, uint32_t expected, int tolerance = 6) {
    for (int shift : {16, 8, 0}) {
        int a = (rgb >> shift) & 0xff, b = (expected >> shift) & 0xff;
        if (std::abs(a - b) > tolerance) return false;
    }
    return true;
}

// An offscreen window, an engine drawing into it and a stretched root to build scenes under.
class HostScene : public ::testing::Test {
protected:
    void SetUp() override {
        useHeadlessDrivers();
        assets = makeTestAssets();
        sdl::SdlOptions options;
        options.assets = assets;
        options.fitToDisplay = false;
        ASSERT_TRUE(host.open(options, log));
        engine::EngineServices services;
        services.log = &log;
        services.resources = &host.resources();
        services.audio = &host.audio();
        engine = std::make_unique<engine::Engine>(services);
        engine->setScreenSize(host.pixelWidth(), host.pixelHeight());
        root = &engine->createObject("Canvas");
        root->rect().stretch();
    }
    void TearDown() override {
        engine.reset();
        host.close();
        std::filesystem::remove_all(assets);
    }

    // An element whose lower-left corner is at (x, y) in canvas units.
    engine::Object& box(float x, float y, float w, float h, engine::Object* parent = nullptr) {
        engine::Object& o = engine->createObject("box", parent ? parent : root);
        o.rect().setAnchor({0, 0});
        o.rect().pivot = {0, 0};
        o.rect().anchoredPosition = {x, y};
        o.rect().sizeDelta = {w, h};
        return o;
    }
    engine::Image& image(engine::Object& o, const char* picture, engine::Color c = {}) {
        auto& img = o.addComponent<engine::Image>();
        if (picture) img.picture = engine->picture(picture);
        img.color = c;
        return img;
    }
    // A label in almost opaque white, at its size whatever its box.
    engine::Text& label(engine::Object& o, const char* text, float size) {
        auto& t = o.addComponent<engine::Text>();
        t.text = text;
        t.fontSize = size;
        t.color = {1, 1, 1, 0.9f};
        t.shrinkToFit = false;
        return t;
    }
    void drawFrame() {
        engine->frame(1.0 / 60, {}, &host.renderer());
        ASSERT_TRUE(host.readPixels(pixels));
    }
    // The drawn colour at a canvas point, as 0xRRGGBB.
    uint32_t at(float x, float y) const {
        float s = pixels.width / engine::Engine::kCanvasWidth;
        int px = static_cast<int>(x * s), py = static_cast<int>(pixels.height - y * s);
        return pixels.rgbAt(std::clamp(px, 0, pixels.width - 1),
                            std::clamp(py, 0, pixels.height - 1));
    }

    TestLog log;
    std::filesystem::path assets;
    sdl::SdlHost host;
    std::unique_ptr<engine::Engine> engine;
    engine::Object* root = nullptr;
    sdl::PixelBuffer pixels;
};

}  // namespace sdltest
