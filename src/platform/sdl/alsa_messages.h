#pragma once

namespace sdl {

// Stops ALSA's library from printing its own error lines (a machine without a sound card
// gets a dozen "ALSA lib ... Unknown PCM default" lines): the game says once, in its log,
// that it plays without sound. Does nothing where ALSA is not installed.
void silenceAlsaMessages();

}  // namespace sdl
