/*
 * Owns the window, the SDL renderer and the services built on them, and carries them from open()
 * to close(). Each turn, poll() drains SDL's events into window state and an input frame, the
 * renderer draws, and present() shows the result, sending only the changed areas where it can. The
 * event handlers leave flags behind (quit, minimised, background, content lost) that the caller
 * reads through small queries. Size changes pass through one function, so the drawing area and the
 * mapping of input to the canvas stay in step. Reading pixels back first completes a frame that
 * was held for lack of time.
 */
#include "platform/sdl/sdl_host.h"

#include <SDL.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/engine/asset_folder.h"
#include "platform/engine/engine.h"
#include "platform/sdl/font_library.h"
#include "platform/sdl/fresh_pages.h"
#include "platform/sdl/input_collector.h"
#include "platform/sdl/png_file.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_url_opener.h"
#include "platform/sdl/web_page.h"

namespace sdl {
namespace {

// The game takes no typed text, yet X's input method, opened as the video system starts, reads
// the locale's whole compose table: thousands of sequences, half a megabyte at every start. An
// empty table is asked for while the video system starts, unless the player chose one.
class NoComposeTable {
public:
    // The player's own choice is noted before anything is set, since the destructor could not tell
    // the two apart afterwards.
    NoComposeTable() : chosen_(std::getenv("XCOMPOSEFILE") != nullptr) {
        if (!chosen_) setenv("XCOMPOSEFILE", "/dev/null", 0);
    }
    // Programs the game starts (a browser for a link) keep the player's table.
    ~NoComposeTable() {
        if (!chosen_) unsetenv("XCOMPOSEFILE");
    }
    NoComposeTable(const NoComposeTable&) = delete;
    NoComposeTable& operator=(const NoComposeTable&) = delete;

private:
    bool chosen_;
};

// Forwards to the log handed to open(); silent before that.
class LogRelay : public engine::Log {
public:
    // Not owned: the log given to open() has to outlive its use here.
    engine::Log* target = nullptr;
    void write(engine::LogLevel level, std::string_view text) override {
        if (target) target->write(level, text);
    }
};

std::string sdlError(const char* what) {
    return std::string(what) + ": " + SDL_GetError();
}

std::string sizeText(int width, int height) {
    return std::to_string(width) + " × " + std::to_string(height);
}

struct WindowSize {
    int width, height;
};

// The requested size, made no smaller than the legible minimum, then shrunk, keeping its
// proportions, to fit the screen's usable area.
WindowSize windowSizeFor(const SdlOptions& options, engine::Log& log) {
    // A width or height of zero or less counts as 1, which also keeps the divisions below from
    // dividing by zero.
    int width = std::max(1, options.width), height = std::max(1, options.height);
    if (width < kMinWindowWidth || height < kMinWindowHeight) {
        // Each side is raised on its own, so the proportions may change here, unlike in the
        // shrinking below.
        const int w = std::max(width, kMinWindowWidth), h = std::max(height, kMinWindowHeight);
        log.info("A " + sizeText(width, height) + " window is too small to read; opening it at " +
                 sizeText(w, h));
        width = w;
        height = h;
    }
    SDL_Rect usable;
    if (options.fitToDisplay && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 &&
        usable.h > 0 && (width > usable.w || height > usable.h)) {
        // The tighter side decides: 2000 × 1000 on a usable 1600 × 900 gives min(0.8, 0.9) = 0.8,
        // so 1600 × 800. This comes after the minimum and wins over it, so on a small screen the
        // result may be below the legible size.
        const double shrink = std::min(double(usable.w) / width, double(usable.h) / height);
        const int w = std::max(1, static_cast<int>(std::lround(width * shrink)));
        const int h = std::max(1, static_cast<int>(std::lround(height * shrink)));
        log.info("A " + sizeText(width, height) + " window does not fit the screen (" +
                 sizeText(usable.w, usable.h) + " free); opening it at " + sizeText(w, h));
        width = w;
        height = h;
    }
    return {width, height};
}

}  // namespace

// Returns the first match in the order listed, or an empty path when no folder has the file;
// folders are not searched deeper.
std::filesystem::path findSystemFont(const std::string& fileName) {
    const char* folders[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu",
                             "/usr/share/fonts/TTF", "/usr/local/share/fonts",
                             "/usr/share/fonts/truetype"};
    for (const char* folder : folders) {
        std::filesystem::path candidate = std::filesystem::path(folder) / fileName;
        // With an error code given, a folder that is absent or unreadable counts as no match
        // instead of throwing.
        std::error_code ignored;
        if (std::filesystem::is_regular_file(candidate, ignored)) return candidate;
    }
    return {};
}

struct SdlHost::Impl {
    LogRelay log;
    // Declared before the audio, which keeps a reference to it: open() assigns a new folder into
    // this same object, so that reference stays good.
    engine::AssetFolder assets{""};
    SdlAudio audio{assets, log};
    SdlUrlOpener urls{log};
    InputCollector input;
    SDL_Window* window = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    std::function<void()> drawHeldFrame;
    bool vsync = false;
    bool started = false;
    bool quit = false;
    bool minimised = false;
    bool background = false;
    // Starts true, so that the first frame is taken as one to draw in full.
    bool contentLost = true;
    int pixelWidth = 1, pixelHeight = 1;
    std::string title;

    SDL_Rect area{0, 0, 1, 1};  // where the canvas is drawn, in output pixels: all of it

    engine::Vec2 canvas() const {
        return engine::canvasUnits(pixelWidth, pixelHeight, engine::Engine::kCanvasWidth);
    }
    void refreshSize() {
        int w = 0, h = 0;
        // On failure or an empty output the last good size stays, which keeps zero out of the
        // division below and out of the canvas size.
        if (SDL_GetRendererOutputSize(sdlRenderer, &w, &h) != 0 || w <= 0 || h <= 0) return;
        area = {0, 0, w, h};
        SDL_RenderSetViewport(sdlRenderer, &area);
        pixelWidth = area.w;
        pixelHeight = area.h;
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        // On a high-density screen the output has more pixels than the window has units: 2560
        // pixels across a window of 1280 give 0.5. Input comes in window units, so the drawn area
        // is scaled to them.
        const float toWindow = static_cast<float>(ww) / static_cast<float>(w);
        // The second value is the gap below the area, as the mapping counts from the bottom; it is
        // 0 while the area fills the output.
        input.setMapping({area.x * toWindow, (h - area.y - area.h) * toWindow, area.w * toWindow,
                          area.h * toWindow},
                         wh, canvas());
    }
    void handle(const SDL_Event& e);
    void toggleFullScreen();
    void setIcon(const std::string& picture);
};

void SdlHost::Impl::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            quit = true;
            return;
        case SDL_APP_WILLENTERBACKGROUND:
            background = true;
            // A touch or key held now may never report its release to the game once it is in the
            // background, so both are let go here.
            input.cancelTouches();
            input.loseFocus();
            return;
        case SDL_APP_DIDENTERFOREGROUND:
            background = false;
            return;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    minimised = true;
                    return;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    minimised = false;
                    // What the window showed may be gone after it was hidden, so the next frame
                    // cannot rely on the old pixels.
                    contentLost = true;
                    return;
                case SDL_WINDOWEVENT_EXPOSED:
                    contentLost = true;
                    return;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // The size is refreshed at once, so that input events later in the same queue
                    // are already mapped to the new one.
                    refreshSize();
                    contentLost = true;
                    return;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    input.loseFocus();
                    return;
                case SDL_WINDOWEVENT_CLOSE:
                    quit = true;
                    return;
                default:
                    return;
            }
        case SDL_KEYDOWN:
            // The window's own keys: they never reach the game (Alt+Enter is no Enter).
            if (!e.key.repeat &&
                (e.key.keysym.sym == SDLK_F11 ||
                 ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) &&
                  (e.key.keysym.mod & KMOD_ALT) != 0))) {
                // Key repeats are left out of the test above, or holding the key would switch back
                // and forth.
                toggleFullScreen();
                return;
            }
            input.handle(e);
            return;
        default:
            input.handle(e);
    }
}

void SdlHost::Impl::toggleFullScreen() {
    // The desktop flag includes the bit of plain full screen, so a window in either mode counts as
    // on.
    const bool on = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window, on ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        log.warning(sdlError("Cannot change to full screen"));
    contentLost = true;
}

void SdlHost::Impl::setIcon(const std::string& picture) {
    if (picture.empty()) return;
    std::string error;
    const std::filesystem::path file = assets.picturePath(picture);
    SDL_Surface* icon = readPng(file, error);
    if (!icon) {
        // A picture that cannot be read costs only the icon; the start goes on.
        log.warning("No window icon: " + error);
        return;
    }
    SDL_SetWindowIcon(window, icon);
    // SDL keeps a copy of its own for the window, so this surface is freed here.
    SDL_FreeSurface(icon);
}

SdlHost::SdlHost() : impl_(std::make_unique<Impl>()) {}

SdlHost::~SdlHost() {
    close();
}

bool SdlHost::open(const SdlOptions& options, engine::Log& log) {
    // Opening again starts from nothing: whatever an earlier open() made is let go first. On a
    // host not started this does nothing.
    close();
#if defined(__GLIBC__)
    // Decoded and baked pictures are large and short-lived: they go straight back to the
    // system when freed instead of raising the heap's high-water mark (0.5 MB at the menu).
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);
#endif
    populateSdlAllocations();
    Impl& m = *impl_;
    m.log.target = &log;
    m.assets = engine::AssetFolder(options.assets);
    // Any value but "accelerated" means software, an unknown one included, which is also warned
    // about.
    bool software = options.renderer != "accelerated";
    if (options.renderer != "software" && options.renderer != "accelerated")
        log.warning("Unknown renderer \"" + options.renderer + "\"; using software");
    // Without this the software renderer's window surface is backed by OpenGL anyway.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, software ? "0" : "1");
    // Hints are set before the video system, window and renderer they influence are made.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, options.vsync ? "1" : "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    bool videoStarted = false;
    {
        // The block ends right after the start, so the environment is changed for no longer than
        // SDL_Init() takes.
        NoComposeTable noCompose;
        videoStarted = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    }
    if (!videoStarted) {
        log.error(sdlError("Cannot start the video system"));
        SDL_Quit();
        return false;
    }
    // Set before the window is made, because close() does nothing without it: the failures below
    // rely on close() to undo what has been done so far.
    m.started = true;

    const WindowSize size = windowSizeFor(options, log);
    m.title = options.title;
    m.window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         size.width, size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m.window) {
        log.error(sdlError("Cannot open the window"));
        close();
        return false;
    }
    m.setIcon(options.icon);
    leaveUnloadToPage();
    // The window may have opened below the legible minimum to fit the screen; the smaller of the
    // two is used, so the limit does not push it back to a larger size.
    SDL_SetWindowMinimumSize(m.window, std::min(kMinWindowWidth, size.width),
                             std::min(kMinWindowHeight, size.height));
    Uint32 flags = (software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED) |
                   (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    m.sdlRenderer = SDL_CreateRenderer(m.window, -1, flags);
    if (!m.sdlRenderer && !software) {
        log.warning(sdlError("No accelerated renderer, using software"));
        m.sdlRenderer = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!m.sdlRenderer) {
        log.error(sdlError("Cannot create a renderer"));
        close();
        return false;
    }
    SDL_RendererInfo info{};
    // Taken from the renderer actually made, since the request may not have been granted or the
    // fallback may have been used.
    m.vsync = SDL_GetRendererInfo(m.sdlRenderer, &info) == 0 &&
              (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    bool softwareRenderer = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    m.renderer = std::make_unique<SdlRenderer>(m.sdlRenderer, m.assets, m.log, softwareRenderer);
    if (!options.bakeCache.empty()) m.renderer->keepOpeningBakes(options.bakeCache);
    auto regular = options.font.empty() ? findSystemFont("DejaVuSans.ttf") : options.font;
    auto bold = options.boldFont.empty() ? findSystemFont("DejaVuSans-Bold.ttf") : options.boldFont;
    // The font system loads only now, with the window already on screen.
    if (regular.empty())
        log.error("DejaVu Sans not found among the system's fonts; labels are not drawn");
    else if (!fontLibrary())
        log.error(sdlError("Cannot start the font system"));
    else
        m.renderer->openFonts(regular, bold);
    // The audio device opens when a scene first asks for a sound: the menu has none.
    m.refreshSize();
    m.quit = m.minimised = m.background = false;
    m.contentLost = true;
    return true;
}

void SdlHost::close() {
    Impl& m = *impl_;
    if (!m.started) return;
    // Cleared first, so a second call, such as the destructor's after an explicit close(), returns
    // at once.
    m.started = false;
    m.audio.close();
    // The drawing side goes before the SDL renderer it was built on, and that before its window;
    // SDL_Quit() comes last, when nothing is left that needs SDL.
    m.renderer.reset();
    if (m.sdlRenderer) SDL_DestroyRenderer(m.sdlRenderer);
    if (m.window) SDL_DestroyWindow(m.window);
    m.sdlRenderer = nullptr;
    m.window = nullptr;
    closeFontLibrary();
    SDL_Quit();
}

bool SdlHost::isOpen() const {
    return impl_->window != nullptr;
}

engine::ResourceProvider& SdlHost::resources() {
    return impl_->assets;
}

engine::AudioOut& SdlHost::audio() {
    return impl_->audio;
}

engine::UrlOpener& SdlHost::urls() {
    return impl_->urls;
}

SdlRenderer& SdlHost::renderer() {
    // Valid only between a successful open() and close(); outside that there is no renderer to
    // refer to.
    return *impl_->renderer;
}

bool SdlHost::poll(engine::InputFrame& out) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) impl_->handle(e);
    // The frame is handed over even when the answer is false, so input that came along with the
    // quit is not left behind.
    out = impl_->input.takeFrame();
    return !impl_->quit;
}

void SdlHost::setFullScreen(bool on) {
    // Toggling is the only switch there is, so the present state is compared first; asking for the
    // mode already on does nothing.
    if (impl_->window && fullScreen() != on) impl_->toggleFullScreen();
}

bool SdlHost::fullScreen() const {
    return impl_->window &&
           (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

bool SdlHost::paused() const {
    return impl_->minimised || impl_->background;
}

void SdlHost::waitForEvent(int milliseconds) {
    // With no event to fill in, SDL leaves the one that ended the wait in its queue, where the
    // next poll() finds it.
    SDL_WaitEventTimeout(nullptr, milliseconds);
}

bool SdlHost::takeContentLost() {
    // Reading clears the flag: a caller that takes true has to redraw, as it will not be told
    // again.
    return std::exchange(impl_->contentLost, false);
}

void SdlHost::setTitle(const std::string& title) {
    // The title is kept even without a window, and an unchanged one is not sent to the window
    // system.
    if (title == impl_->title) return;
    impl_->title = title;
    if (impl_->window) SDL_SetWindowTitle(impl_->window, title.c_str());
}

const std::string& SdlHost::title() const {
    return impl_->title;
}

int SdlHost::pixelWidth() const {
    return impl_->pixelWidth;
}

int SdlHost::pixelHeight() const {
    return impl_->pixelHeight;
}

engine::Vec2 SdlHost::windowPointOf(engine::Vec2 canvasPoint) const {
    return impl_->input.toWindowUnits(canvasPoint);
}

engine::Vec2 SdlHost::canvasSize() const {
    return impl_->canvas();
}

bool SdlHost::vsync() const {
    return impl_->vsync;
}

void SdlHost::setHeldFrameDrawer(std::function<void()> draw) {
    impl_->drawHeldFrame = std::move(draw);
}

bool SdlHost::readPixels(PixelBuffer& out) {
    Impl& m = *impl_;
    if (!m.sdlRenderer) return false;
    // An incomplete frame lacks pictures or labels that the budget put off, so it is drawn again
    // with no limit; the caller's budget is put back afterwards.
    if (!m.renderer->frameComplete() && m.drawHeldFrame) {
        const auto budget = m.renderer->prepareBudget();
        m.renderer->setPrepareBudget(std::nullopt);
        m.drawHeldFrame();
        m.renderer->setPrepareBudget(budget);
    }
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(m.sdlRenderer, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    out.width = w;
    out.height = h;
    // Four bytes a pixel with no padding between rows: 1280 × 720 takes 3,686,400 bytes, and a row
    // 5120, the pitch passed below.
    out.rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    // The whole window, whatever the viewport.
    SDL_RenderSetViewport(m.sdlRenderer, nullptr);
    bool read = SDL_RenderReadPixels(m.sdlRenderer, nullptr, SDL_PIXELFORMAT_RGBA32,
                                     out.rgba.data(), w * 4) == 0;
    // Put back whether or not the read worked, or later drawing would use the wrong viewport.
    SDL_RenderSetViewport(m.sdlRenderer, &m.area);
    if (!read) m.log.error(sdlError("Cannot read the frame"));
    return read;
}

bool SdlHost::screenshot(const std::string& pngPath) {
    PixelBuffer pixels;
    if (!readPixels(pixels)) return false;
    // The file holds no transparency: a screenshot is what the player sees.
    for (size_t i = 3; i < pixels.rgba.size(); i += 4) pixels.rgba[i] = 255;
    std::string error;
    bool saved = writePng(pngPath, pixels.rgba.data(), pixels.width, pixels.height, error);
    if (!saved) impl_->log.error("Cannot write screenshot " + pngPath + ": " + error);
    return saved;
}

void SdlHost::present() {
    Impl& m = *impl_;
    if (!m.sdlRenderer) return;
    SdlRenderer& r = *m.renderer;
    // Sending parts only works when the window's pixels still hold the last frame and the changes
    // are known; a whole redraw, or an empty list, goes through the ordinary present below.
    if (r.keepsFrame() && !r.drewWholeFrame() && !r.drawnAreas().empty()) {
        // The software renderer draws into the window's own pixels: send only what changed.
        std::vector<SDL_Rect> rects = r.drawnAreas();
        // The areas are relative to the canvas's place, while the window surface counts from its
        // own corner. The shift is made on a copy, leaving the renderer's list alone.
        for (SDL_Rect& rect : rects) {
            rect.x += m.area.x;
            rect.y += m.area.y;
        }
        // SDL may still be holding draw commands back in a batch; they must reach the surface
        // before its areas are sent.
        SDL_RenderFlush(m.sdlRenderer);
        if (SDL_UpdateWindowSurfaceRects(m.window, rects.data(), static_cast<int>(rects.size())) ==
            0) {
            // The list is emptied on both ways out, so the next frame gathers only its own
            // changes. If the partial update fails, control falls through to a full present.
            r.takeDrawn();
            return;
        }
    }
    r.takeDrawn();
    SDL_RenderPresent(m.sdlRenderer);
}

}  // namespace sdl
