#pragma once

#include <SDL.h>

namespace sdl {

// Drops the entries of a texture cache that no frame used for more than `maxAge` frames.
// Entries carry `texture` (may be null) and `lastUsed` (the frame they were last drawn in).
template <class Map>
void dropUnusedTextures(Map& entries, long frame, long maxAge) {
    for (auto it = entries.begin(); it != entries.end();) {
        if (frame - it->second.lastUsed > maxAge) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace sdl
