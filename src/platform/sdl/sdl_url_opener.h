#pragma once

#include "platform/engine/log.h"
#include "platform/engine/services.h"

namespace sdl {

// Opens web addresses with SDL_OpenURL, which starts the system's browser without a shell.
class SdlUrlOpener : public engine::UrlOpener {
public:
    explicit SdlUrlOpener(engine::Log& log) : log_(log) {}
    // Only http, https and mailto addresses are handed on; others are a warning line.
    bool open(std::string_view url) override;

private:
    engine::Log& log_;
};

}  // namespace sdl
