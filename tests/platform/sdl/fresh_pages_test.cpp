// Fresh memory is made resident in bulk: that may not change what the memory holds, nor leave
// SDL unable to free what it allocated, before or after its allocations are taken over.
#include "platform/sdl/fresh_pages.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

uint8_t patternAt(size_t i) {
    return static_cast<uint8_t>(i * 131 + 7);
}

TEST(FreshPages, PopulatingLeavesWhatEveryByteHolds) {
    constexpr size_t kBlock = 5 << 20;
    std::vector<uint8_t> block(kBlock);
    uint8_t* bytes = block.data();
    for (size_t i = 0; i < kBlock; ++i) bytes[i] = patternAt(i);
    struct Range {
        size_t offset, size;
    };
    // Small, unaligned at either end, less than a page past a page, and the whole block.
    const Range ranges[] = {{0, 100},        {13, 70000},     {4095, 4098},
                            {1000, 3 << 20}, {4096, 1 << 20}, {0, kBlock}};
    for (const Range& r : ranges) {
        SCOPED_TRACE(testing::Message() << r.offset << " + " << r.size);
        sdl::populatePages(bytes + r.offset, r.size);
        size_t differing = 0;
        for (size_t i = 0; i < kBlock; ++i) differing += bytes[i] != patternAt(i);
        EXPECT_EQ(differing, 0u);
    }
    sdl::populatePages(nullptr, 1 << 20);
}

TEST(FreshPages, SdlFreesWhatItAllocatedBeforeAndAfterItsAllocationsAreTakenOver) {
    SDL_malloc_func allocate = nullptr;
    SDL_calloc_func allocateZeroed = nullptr;
    SDL_realloc_func reallocate = nullptr;
    SDL_free_func release = nullptr;
    SDL_GetMemoryFunctions(&allocate, &allocateZeroed, &reallocate, &release);
    void* before = SDL_malloc(3 << 20);
    ASSERT_NE(before, nullptr);
    // Taken over twice: the second must not wrap the first.
    sdl::populateSdlAllocations();
    sdl::populateSdlAllocations();
    for (size_t size : {size_t{16}, size_t{100 * 1024}, size_t{5 << 20}}) {
        SCOPED_TRACE(size);
        auto* block = static_cast<uint8_t*>(SDL_malloc(size));
        ASSERT_NE(block, nullptr);
        std::memset(block, 1, size);
        SDL_free(block);
    }
    SDL_free(before);
    // A new surface's pixels are cleared, as SDL makes them.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 1100, 1100, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    const auto* pixels = static_cast<const uint32_t*>(surface->pixels);
    size_t set = 0;
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x) set += pixels[y * surface->pitch / 4 + x] != 0;
    EXPECT_EQ(set, 0u);
    SDL_FreeSurface(surface);
    void* unpopulated = sdl::sdlMallocUnpopulated(3 << 20);
    ASSERT_NE(unpopulated, nullptr);
    SDL_free(unpopulated);
    SDL_SetMemoryFunctions(allocate, allocateZeroed, reallocate, release);
}

}  // namespace
