#include "platform/sdl/web_page.h"

#include <SDL.h>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

namespace sdl {

#if defined(__EMSCRIPTEN__)

namespace {

struct PageLoop {
    std::function<int()> frame;
    std::shared_ptr<void> keep;
    long timer = 0;
    bool waiting = false;
};

PageLoop* pageLoop = nullptr;

void wake(void* = nullptr) {
    PageLoop* loop = pageLoop;
    if (!loop || !loop->waiting) return;
    if (loop->timer) emscripten_clear_timeout(loop->timer);
    loop->timer = 0;
    loop->waiting = false;
    emscripten_resume_main_loop();
}

void runPageFrame(void* arg) {
    auto* loop = static_cast<PageLoop*>(arg);
    const int waitMs = loop->frame();
    if (waitMs > 0) {
        // A still screen asks for no animation frames (and the browser draws none) until
        // input or its next timer.
        loop->waiting = true;
        emscripten_pause_main_loop();
        loop->timer = emscripten_set_timeout(wake, waitMs, nullptr);
        return;
    }
    if (waitMs == 0) return;
    emscripten_cancel_main_loop();
    // The program stays loaded with the page; only its frames stop.
    pageLoop = nullptr;
    delete loop;
    tellPage("pairs-end");
}

}  // namespace

bool inPage() {
    return true;
}

bool runInPage(std::function<int()> frame, std::shared_ptr<void> keep) {
    // Frames come from the page's animation frames; run() returns to the page at once.
    pageLoop = new PageLoop{std::move(frame), std::move(keep)};
    emscripten_set_main_loop_arg(runPageFrame, pageLoop, 0, false);
    return true;
}

// The page saw input (or a resize, or the tab shown): a waiting loop runs its next frame now.
extern "C" EMSCRIPTEN_KEEPALIVE void pairs_wake() {
    wake();
}

void tellPage(std::string_view line) {
    const std::string text(line);
    EM_ASM({ Module.pairsHear(UTF8ToString($0)); }, text.c_str());
}

void leaveUnloadToPage() {
    // A page that starts to navigate away still runs frames until the next one arrives, and
    // may stay after all: the game plays on, and the page saves when it is hidden.
    emscripten_set_beforeunload_callback(nullptr, nullptr);
}

bool openInNewTab(const std::string& url) {
    // The page opened is not handed this one (no window.opener).
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener,noreferrer"); }, url.c_str());
    return true;
}

// The page's back gesture: a press of the back key, as a phone's back button gives.
extern "C" EMSCRIPTEN_KEEPALIVE void pairs_back() {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event event{};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
        event.key.keysym.sym = SDLK_AC_BACK;
        SDL_PushEvent(&event);
    }
    wake();
}

#else

bool inPage() {
    return false;
}

bool runInPage(std::function<int()>, std::shared_ptr<void>) {
    return false;
}

void tellPage(std::string_view) {}

void leaveUnloadToPage() {}

bool openInNewTab(const std::string&) {
    return false;
}

#endif

}  // namespace sdl
