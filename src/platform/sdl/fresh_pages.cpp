#include "platform/sdl/fresh_pages.h"

#include <SDL.h>

#include <atomic>
#include <cstdint>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif
#define PAIRS_POPULATES_PAGES 1
#endif

namespace sdl {
namespace {

// Below this a block is a few pages, and likely taken from what the heap holds already.
constexpr size_t kSmallestPopulated = 64 * 1024;
constexpr size_t kHugePage = 2 << 20;

#if PAIRS_POPULATES_PAGES
// An older kernel does not know the advice: it is not asked again.
std::atomic<bool> unknownAdvice{false};

// The whole huge pages within the block taken as such when first written. Without huge pages
// (or with them never used) the advice is refused, and nothing changes.
void preferHugePages(void* start, size_t bytes) {
    const uintptr_t at = reinterpret_cast<uintptr_t>(start);
    const uintptr_t from = (at + kHugePage - 1) / kHugePage * kHugePage;
    const uintptr_t to = (at + bytes) / kHugePage * kHugePage;
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

SDL_malloc_func sdlMalloc = nullptr;
bool sdlFreesWithLibc = false;

void* populatedMalloc(size_t size) {
    // SDL's blocks are freed with its own free: they come from its malloc unless that is the
    // C library's, which also frees what allocatePixels() gives.
    void* block = sdlFreesWithLibc ? allocatePixels(size) : sdlMalloc(size);
    if (block) populatePages(block, size);
    return block;
}
#endif

}  // namespace

void populatePages(void* start, size_t bytes) {
#if PAIRS_POPULATES_PAGES
    if (!start || bytes < kSmallestPopulated || unknownAdvice.load(std::memory_order_relaxed))
        return;
    static const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    // Only pages wholly inside the block: the ones it shares with others are left to fault.
    const uintptr_t at = reinterpret_cast<uintptr_t>(start);
    const uintptr_t from = (at + page - 1) / page * page, to = (at + bytes) / page * page;
    if (to <= from) return;
    if (madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE) != 0 &&
        errno == EINVAL)
        unknownAdvice.store(true, std::memory_order_relaxed);
#else
    (void)start;
    (void)bytes;
#endif
}

void* allocatePixels(size_t bytes) {
#if PAIRS_POPULATES_PAGES
    if (bytes >= kHugePage) {
        // The pages before the aligned block are never written, so never resident.
        void* block = nullptr;
        if (posix_memalign(&block, kHugePage, bytes) != 0) return nullptr;
        preferHugePages(block, bytes);
        return block;
    }
#endif
    return std::malloc(bytes);
}

PixelBlock allocatePixelBlock(size_t count) {
    if (count > SIZE_MAX / sizeof(uint32_t)) return nullptr;
    return PixelBlock(static_cast<uint32_t*>(allocatePixels(count * sizeof(uint32_t))));
}

void populateSdlAllocations() {
#if PAIRS_POPULATES_PAGES
    SDL_malloc_func allocate = nullptr;
    SDL_calloc_func allocateZeroed = nullptr;
    SDL_realloc_func reallocate = nullptr;
    SDL_free_func release = nullptr;
    SDL_GetMemoryFunctions(&allocate, &allocateZeroed, &reallocate, &release);
    if (allocate == populatedMalloc) return;
    // Only malloc: a calloc'ed block may be zero pages never written, and a realloc'ed one
    // keeps what it holds. free stays SDL's, so blocks allocated before are freed alike.
    sdlMalloc = allocate;
    sdlFreesWithLibc = release == &std::free;
    SDL_SetMemoryFunctions(populatedMalloc, allocateZeroed, reallocate, release);
#endif
}

void* sdlMallocUnpopulated(size_t bytes) {
#if PAIRS_POPULATES_PAGES
    if (sdlMalloc) return sdlMalloc(bytes);
#endif
    return SDL_malloc(bytes);
}

}  // namespace sdl
