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

#if PAIRS_POPULATES_PAGES
// Below this a block is a few pages, and likely taken from what the heap holds already.
constexpr size_t kSmallestPopulated = 64 * 1024;

// An older kernel does not know the advice: it is not asked again.
std::atomic<bool> unknownAdvice{false};

SDL_malloc_func sdlMalloc = nullptr;

void* populatedMalloc(size_t size) {
    void* block = sdlMalloc(size);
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
