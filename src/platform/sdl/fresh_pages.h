#pragma once

#include <cstddef>

namespace sdl {

// Memory new to the process costs a page fault per page where it is first written: thousands
// for a window's worth of pixels. These make such memory resident in one call instead, where
// the system can; elsewhere they do nothing, and the pages come in as they are written.

// The whole pages within `bytes` at `start`, made resident and writable; what they hold is
// left as it is. Small blocks are left alone: their pages are likely resident already.
void populatePages(void* start, size_t bytes);

// From now on, the large blocks SDL allocates (surfaces, textures), which it clears or fills
// at once, come resident. Blocks it frees are freed as before.
void populateSdlAllocations();
// A block for SDL to free that comes in page by page as it is written, for pixels written a
// few rows at a time over several frames.
void* sdlMallocUnpopulated(size_t bytes);

}  // namespace sdl
