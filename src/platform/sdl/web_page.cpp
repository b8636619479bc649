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
    std::function<bool()> frame;
    std::shared_ptr<void> keep;
};

void runPageFrame(void* arg) {
    auto* loop = static_cast<PageLoop*>(arg);
    if (loop->frame()) return;
    emscripten_cancel_main_loop();
    // The program stays loaded with the page; only its frames stop.
    delete loop;
    tellPage("pairs-end");
}

}  // namespace

bool inPage() {
    return true;
}

bool runInPage(std::function<bool()> frame, std::shared_ptr<void> keep) {
    // Frames come from the page's animation frames; run() returns to the page at once.
    emscripten_set_main_loop_arg(runPageFrame, new PageLoop{std::move(frame), std::move(keep)}, 0,
                                 false);
    return true;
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
}

#else

bool inPage() {
    return false;
}

bool runInPage(std::function<bool()>, std::shared_ptr<void>) {
    return false;
}

void tellPage(std::string_view) {}

void leaveUnloadToPage() {}

bool openInNewTab(const std::string&) {
    return false;
}

#endif

}  // namespace sdl
