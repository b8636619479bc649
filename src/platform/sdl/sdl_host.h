#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/play_area.h"
#include "platform/engine/renderer.h"
#include "platform/engine/resources.h"
#include "platform/engine/services.h"

namespace sdl {

class SdlRenderer;

// The smallest window, in window units, in which every screen's words still read; the player
// cannot make it smaller, and a smaller request opens at this size.
inline constexpr int kMinWindowWidth = 360;
inline constexpr int kMinWindowHeight = 560;

struct SdlOptions {
    int width = 540;  // window units; high-DPI screens get more pixels
    int height = 960;
    std::string title = "Pairs";
    // "software" (the default; lean on memory) or "accelerated".
    std::string renderer = "software";
    bool vsync = true;
    // Shrinks a window larger than the screen, keeping its proportions (and says so in the log).
    bool fitToDisplay = true;
    std::filesystem::path assets;  // pictures/, sounds/, texts/
    // The window's icon among the assets' pictures; none keeps the system's.
    std::string icon;
    // Empty: DejaVu Sans and DejaVu Sans Bold from the system's font folders.
    std::filesystem::path font;
    std::filesystem::path boldFont;
    // Where the opening screen's baked pictures are kept between runs; empty: not kept.
    std::filesystem::path bakeCache;
};

// The pixels of the frame drawn last: rows from the top, 4 bytes each (red, green, blue, alpha).
struct PixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    // The pixel at column x, row y from the top, as 0xRRGGBB.
    uint32_t rgbAt(int x, int y) const {
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
};

// The window, its renderer, sound, web links and input: what the engine reaches on a desktop
// or a phone. resources(), audio() and urls() exist from construction; the rest after open().
class SdlHost {
public:
    SdlHost();
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;
    ~SdlHost();

    // Opens the window and its renderer; false (with an error line) when there is no display.
    // A missing audio device is only a warning.
    bool open(const SdlOptions& options, engine::Log& log);
    // Closes the window and shuts SDL down; open() may be called again.
    void close();
    bool isOpen() const;

    // Pictures, sounds and texts by name from the assets folder.
    engine::ResourceProvider& resources();
    // One-shot clips; silent without a device.
    engine::AudioOut& audio();
    // Web pages in the system's browser.
    engine::UrlOpener& urls();
    // What draws the engine's tree into the window.
    SdlRenderer& renderer();

    // Drains the pending events into one frame of input; false once the window was closed or
    // the application asked to quit.
    bool poll(engine::InputFrame& out);
    // Full screen on the desktop, or back to the window it was (F11 and Alt+Enter toggle it).
    void setFullScreen(bool on);
    bool fullScreen() const;
    // Minimised or in the background: no frames should run.
    bool paused() const;
    // Waits up to `milliseconds` for an event, leaving it for the next poll().
    void waitForEvent(int milliseconds);
    // True once after the window lost what it showed or showed it elsewhere (it was resized,
    // uncovered or restored): the next frame must draw everything.
    bool takeContentLost();

    // The window's title, as the desktop's task bar shows it.
    void setTitle(const std::string& title);
    const std::string& title() const;

    // The output's size in pixels; the canvas is 1080 units wide and as tall as these make it.
    int pixelWidth() const;
    int pixelHeight() const;
    engine::Vec2 canvasSize() const;
    // Where a canvas point is in the window, in window units from its top-left corner (the
    // page's CSS pixels in a browser).
    engine::Vec2 windowPointOf(engine::Vec2 canvasPoint) const;
    // Whether present() waits for the display's refresh.
    bool vsync() const;

    // Draws the frame whole when the last one was incomplete (Renderer::frameComplete()); it
    // runs with the renderer's budget lifted, so that what is read is a whole frame.
    void setHeldFrameDrawer(std::function<void()> draw);
    // Reads the frame drawn last (drawn whole first if it was incomplete); call it before
    // present().
    bool readPixels(PixelBuffer& out);
    // Writes the frame drawn last as a PNG, as readPixels() reads it; call it before present().
    // False on failure (logged).
    bool screenshot(const std::string& pngPath);
    // Shows the frame drawn since the last present(); of a frame that redrew only some boxes,
    // only those are sent to the screen.
    void present();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The first existing file among the usual system font folders, or empty.
std::filesystem::path findSystemFont(const std::string& fileName);

// Where a landscape window shows the portrait column of screens (the engine's rule, so headless
// runs lay out the same board).
using engine::kWidestCanvas;
using engine::PixelArea;
using engine::playArea;

}  // namespace sdl
