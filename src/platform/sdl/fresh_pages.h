#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace sdl {

// Memory new to the process costs a page fault per page where it is first written: thousands
// for a window's worth of pixels, each with its page to find, clear and account for. These
// make such memory resident in one call instead, and take large blocks as huge pages (one
// page for 512), where the system can; elsewhere they do nothing more than allocate, and the
// pages come in as they are written.

// The whole pages within `bytes` at `start`, made resident and writable; what they hold is
// left as it is. Small blocks are left alone: their pages are likely resident already.
void populatePages(void* start, size_t bytes);

// A block of `bytes` to be written whole soon after (pixels): from 2 MB up, aligned so that
// its whole 2 MB blocks come in as huge pages. Not cleared; freed with std::free. Null when
// there is no memory.
void* allocatePixels(size_t bytes);

struct FreeBlock {
    void operator()(void* block) const { std::free(block); }
};
using PixelBlock = std::unique_ptr<uint32_t[], FreeBlock>;
// allocatePixels() for `count` pixels, owned.
PixelBlock allocatePixelBlock(size_t count);

// From now on, the large blocks SDL allocates (surfaces, textures), which it clears or fills
// at once, come as allocatePixels() gives them, resident. Blocks it frees are freed as before.
void populateSdlAllocations();
// A block for SDL to free that comes in page by page as it is written, for pixels written a
// few rows at a time over several frames.
void* sdlMallocUnpopulated(size_t bytes);

}  // namespace sdl
