// One stretched copy of a tile-sized picture, as a tile popping or its glow is drawn, on a
// 1080 × 1920 frame: by SDL's software renderer and by ours, which gives the same pixels; and
// the stretch alone, SDL_SoftStretchLinear() beside ours.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <random>

#include "platform/sdl/stretched_copy.h"
#include "platform/sdl/texture_pixels.h"

namespace {

// The picture grows by a tenth, 230 to 253 pixels a side, so the linear filter has to mix
// neighbouring pixels. Drawn at (400, 800) it ends at (653, 1053), inside the frame, so nothing is
// clipped.
constexpr int kFrameWidth = 1080, kFrameHeight = 1920, kPicture = 230, kShown = 253;

// Owns the SDL objects one benchmark run uses. The renderer draws into frame, and the texture
// belongs to the renderer, so they are made in that order and released in reverse.
struct Scene {
    SDL_Surface* frame =
        SDL_CreateRGBSurfaceWithFormat(0, kFrameWidth, kFrameHeight, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Surface* picture =
        SDL_CreateRGBSurfaceWithFormat(0, kPicture, kPicture, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    Scene() {
        // A fixed seed gives every run the same pixels, with alpha as random as the colours, so
        // blending meets the whole range of alphas.
        std::mt19937 rng(3);
        for (int i = 0; i < kPicture * kPicture; ++i)
            static_cast<uint32_t*>(picture->pixels)[i] = rng();
        renderer = SDL_CreateSoftwareRenderer(frame);
        texture = sdl::textureFrom(renderer, picture);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    ~Scene() {
        // The texture goes before its renderer, since destroying a renderer also destroys its
        // textures.
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(picture);
        SDL_FreeSurface(frame);
    }
};

// Arguments: the alpha mod, and whether the copy blends.
void BM_SdlStretchedCopy(benchmark::State& state) {
    Scene scene;
    SDL_SetTextureAlphaMod(scene.texture, static_cast<Uint8>(state.range(0)));
    SDL_SetTextureBlendMode(scene.texture,
                            state.range(1) ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    const SDL_Rect to{400, 800, kShown, kShown};
    for (auto _ : state) {
        SDL_RenderCopy(scene.renderer, scene.texture, nullptr, &to);
        // SDL may only queue a copy, so the flush keeps the drawing itself inside the timed loop.
        SDL_RenderFlush(scene.renderer);
    }
}

void BM_OurStretchedCopy(benchmark::State& state) {
    Scene scene;
    // Built once outside the loop, so neither this object nor the source's pixel access adds its
    // setup to the timing.
    sdl::StretchedCopies copies;
    sdl::TexturePixels source(scene.texture);
    // SDL gives the pitch in bytes and the view counts in pixels: 4320 / 4 = 1080 for this frame.
    const sdl::PixelView frame{static_cast<uint32_t*>(scene.frame->pixels), kFrameWidth,
                               kFrameHeight, scene.frame->pitch / 4};
    const sdl::CopyMod mod{0xffffff, static_cast<uint32_t>(state.range(0))};
    for (auto _ : state)
        copies.copy(frame, {0, 0, kFrameWidth, kFrameHeight}, {16, 8, 0, false}, source.view(),
                    {400, 800, kShown, kShown}, mod, state.range(1) != 0);
}

void BM_SdlStretch(benchmark::State& state) {
    Scene scene;
    SDL_Surface* into =
        SDL_CreateRGBSurfaceWithFormat(0, kShown, kShown, 32, SDL_PIXELFORMAT_ARGB8888);
    // Null rectangles mean the whole of each surface, so this is the same 230 to 253 stretch as in
    // BM_OurStretch.
    for (auto _ : state) SDL_SoftStretchLinear(scene.picture, nullptr, into, nullptr);
    SDL_FreeSurface(into);
}

void BM_OurStretch(benchmark::State& state) {
    Scene scene;
    std::vector<uint32_t> into(kShown * kShown);
    const sdl::PixelView from{static_cast<uint32_t*>(scene.picture->pixels), kPicture, kPicture,
                              scene.picture->pitch / 4};
    for (auto _ : state)
        sdl::stretchLinear(from, {0, 0, kPicture, kPicture}, kShown, kShown, {0, 0, kShown, kShown},
                           {into.data(), kShown, kShown, kShown});
}

}  // namespace

// Keep this list the same as the next one, or the rows no longer compare. The cases are blending
// at full alpha, blending at 200/255, and a plain overwrite.
BENCHMARK(BM_SdlStretchedCopy)->Args({255, 1})->Args({200, 1})->Args({255, 0});
BENCHMARK(BM_OurStretchedCopy)->Args({255, 1})->Args({200, 1})->Args({255, 0});
BENCHMARK(BM_SdlStretch);
BENCHMARK(BM_OurStretch);

BENCHMARK_MAIN();
