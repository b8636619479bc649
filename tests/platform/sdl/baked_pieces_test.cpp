/*
 * Images made in memory are drawn twice over the same noise, once as a single texture and once as
 * the pieces or row-by-row texture under test, and the two results must match in every pixel. Each
 * drawing has its own software renderer and target, so a run paints the background, draws, flushes
 * and only then reads the pixels back. Other checks look at the pieces themselves: how many pixels
 * they keep, whether they overlap, and which images are not cut at all.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/sdl/baked_images.h"
#include "platform/sdl/banded_texture.h"
#include "platform/sdl/texture_pixels.h"

namespace {

// An image of `width` × `height` pixels with its own renderer target to draw it into.
struct Scene {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 320, 320, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    // The renderer draws into the surface, so it has to go first.
    ~Scene() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }
    void paintBackground() {
        // The fixed seed gives every scene the same noise, without which two targets could not be
        // compared. The noise is written straight into the surface, past the renderer, so it must
        // come before any draw.
        std::srand(7);
        auto* p = static_cast<uint32_t*>(target->pixels);
        for (int i = 0; i < target->w * target->h; ++i) p[i] = std::rand() & 0xffffff;
    }
    std::vector<uint32_t> pixels() const {
        auto* p = static_cast<const uint32_t*>(target->pixels);
        std::vector<uint32_t> out(p, p + target->w * target->h);
        // The target's format leaves the top byte unused, so whatever a draw puts there must not
        // count as a difference.
        for (uint32_t& v : out) v &= 0xffffff;
        return out;
    }
};

struct Image {
    int width, height;
    std::vector<uint32_t> data;
    // The view borrows `data`, so the image must outlive it. The last value is the row pitch,
    // counted in pixels and not bytes.
    sdl::PixelView view() { return {data.data(), width, height, width}; }
};

// A disc of `colour` with a soft edge on transparent white, as the game's spots are.
Image disc(int size, uint32_t colour) {
    Image image{size, size, std::vector<uint32_t>(static_cast<size_t>(size * size), 0x00ffffffu)};
    const float r = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance from the pixel's centre to the disc's centre; alpha falls from 1 to 0 over
            // the last pixel of the radius. With size 200, pixel (0, 100) is about 99.5 away from
            // the centre, so a is about 0.499 and its alpha 127.
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            float a = std::clamp(r - d, 0.0f, 1.0f);
            if (a > 0)
                image.data[static_cast<size_t>(y * size + x)] =
                    static_cast<uint32_t>(std::lround(a * 255)) << 24 | colour;
        }
    return image;
}

void copy(SDL_Renderer* r, SDL_Texture* t, SDL_Rect at, Uint8 alpha, bool opaque) {
    SDL_SetTextureAlphaMod(t, alpha);
    // Unblended copying ignores alpha, so it is right only for an opaque texture at full alpha; at
    // 128 even an opaque piece must mix with the background.
    SDL_SetTextureBlendMode(t, opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(r, t, nullptr, &at);
}

// The image drawn whole at (x, y), then in its pieces: the two must not differ by a bit.
void expectPiecesDrawAsTheWhole(Image& image, Uint8 alpha, SDL_Rect clip) {
    Scene whole, split;
    SDL_Texture* all = nullptr;
    {
        SDL_Surface* s =
            SDL_CreateRGBSurfaceWithFormatFrom(image.data.data(), image.width, image.height, 32,
                                               image.width * 4, SDL_PIXELFORMAT_ARGB8888);
        all = SDL_CreateTextureFromSurface(whole.renderer, s);
        // The surface only borrowed the image's data, and the texture has its own copy by now.
        SDL_FreeSurface(s);
    }
    std::vector<sdl::BakedPiece> pieces = sdl::opaquePieces(split.renderer, image.view());
    // No pieces means the image is to be drawn whole, which would leave nothing to compare here.
    ASSERT_FALSE(pieces.empty());
    for (Scene* s : {&whole, &split}) {
        s->paintBackground();
        // The clip holds back the draws but not the noise already written, so a piece that spilled
        // past it would show in the comparison.
        SDL_RenderSetClipRect(s->renderer, &clip);
    }
    const int x = 13, y = 9;
    copy(whole.renderer, all, {x, y, image.width, image.height}, alpha, false);
    for (const sdl::BakedPiece& p : pieces) {
        // Pieces are placed relative to the image's corner, so the image's own position is added.
        SDL_Rect at{x + p.at.x, y + p.at.y, p.at.width, p.at.height};
        if (p.texture) {
            copy(split.renderer, p.texture, at, alpha, p.opaque);
        } else {
            // A piece without a texture is one flat colour, filled under the same rule as a copy:
            // blended unless alpha is 255.
            SDL_SetRenderDrawBlendMode(split.renderer,
                                       alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(split.renderer, p.colour.r, p.colour.g, p.colour.b, alpha);
            SDL_RenderFillRect(split.renderer, &at);
        }
    }
    // SDL may queue draws; they must reach the surface before its pixels are read.
    SDL_RenderFlush(whole.renderer);
    SDL_RenderFlush(split.renderer);
    EXPECT_EQ(whole.pixels(), split.pixels()) << "alpha " << int(alpha);
    // Textures go while their renderers are still alive, as destroying a renderer frees its
    // textures too.
    SDL_DestroyTexture(all);
    for (sdl::BakedPiece& p : pieces)
        if (p.texture) SDL_DestroyTexture(p.texture);
}

TEST(BakedPieces, ADiscDrawnInPiecesIsTheDiscDrawnWhole) {
    for (int size : {200, 257, 300}) {
        Image white = disc(size, 0xffffff), purple = disc(size, 0x4b2a7b);
        for (Uint8 alpha : {20, 46, 128, 255}) {
            SCOPED_TRACE(size);
            expectPiecesDrawAsTheWhole(white, alpha, {0, 0, 320, 320});
            expectPiecesDrawAsTheWhole(purple, alpha, {0, 0, 320, 320});
            // A partial redraw: only a box of the screen is drawn again.
            expectPiecesDrawAsTheWhole(white, alpha, {40, 70, 90, 33});
        }
    }
}

TEST(BakedPieces, PiecesKeepFarFewerPixelsAndCoverEveryVisibleOne) {
    Image image = disc(300, 0xffffff);
    Scene scene;
    std::vector<sdl::BakedPiece> pieces = sdl::opaquePieces(scene.renderer, image.view());
    std::vector<int> covered(image.data.size(), 0);
    long kept = 0;
    for (const sdl::BakedPiece& p : pieces) {
        // Only textured pieces hold pixels; flat ones cost none. The limit below is a quarter of
        // the image, 22500 of 90000.
        if (p.texture) kept += static_cast<long>(p.at.width) * p.at.height;
        for (int y = p.at.y; y < p.at.y + p.at.height; ++y)
            for (int x = p.at.x; x < p.at.x + p.at.width; ++x) ++covered[y * image.width + x];
        if (p.texture) SDL_DestroyTexture(p.texture);
    }
    EXPECT_LT(kept * 4, 300L * 300);
    for (size_t i = 0; i < image.data.size(); ++i) {
        EXPECT_LE(covered[i], 1) << "pixel " << i << " drawn twice";
        // A visible pixel is needed exactly once, since blending it twice would change its colour.
        // A fully transparent one may be left out.
        if (image.data[i] >> 24) {
            EXPECT_EQ(covered[i], 1) << "pixel " << i << " left out";
        }
    }
}

// A tile: an opaque, shaded inside with rounded, soft corners.
Image tile(int width, int height) {
    Image image{width, height, std::vector<uint32_t>(static_cast<size_t>(width * height))};
    const float r = 18;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The nearest point of the rectangle set in by r on every side. Pixel (0, 0) is about
            // 24.7 from it and gets alpha 0; halfway down the left edge the distance is 17.5, so
            // the outermost column gets alpha 128.
            float cx = std::clamp(x + 0.5f, r, width - r), cy = std::clamp(y + 0.5f, r, height - r);
            float a = std::clamp(r - std::hypot(x + 0.5f - cx, y + 0.5f - cy), 0.0f, 1.0f);
            // Green follows x and blue follows y, so neighbouring pixels differ and the inside
            // cannot pass as a flat fill.
            image.data[static_cast<size_t>(y * width + x)] =
                static_cast<uint32_t>(std::lround(a * 255)) << 24 | (x % 256) << 8 | y % 256;
        }
    return image;
}

TEST(BakedPieces, AnOpaqueInsideIsCopiedWithoutBlending) {
    Image image = tile(150, 190);
    Scene scene;
    std::vector<sdl::BakedPiece> pieces = sdl::opaquePieces(scene.renderer, image.view());
    long opaque = 0;
    for (sdl::BakedPiece& p : pieces) {
        if (p.texture && p.opaque) opaque += static_cast<long>(p.at.width) * p.at.height;
        if (p.texture) SDL_DestroyTexture(p.texture);
    }
    // More than 80% of the tile, 22800 of 28500 pixels, must be in opaque textures.
    EXPECT_GT(opaque * 10, 150L * 190 * 8);
    // Few pieces: the bands between the corners are one.
    EXPECT_LE(pieces.size(), 20u);
    // At 90 even the opaque pieces are blended; at 255 they are copied as they are.
    for (Uint8 alpha : {90, 255}) expectPiecesDrawAsTheWhole(image, alpha, {0, 0, 320, 320});
}

TEST(BakedPieces, ImagesWithoutAWideOpaqueInsideStayWhole) {
    Scene scene;
    // One even colour, but half transparent throughout, so it has no opaque inside.
    Image faint{300, 300, std::vector<uint32_t>(300 * 300, 0x80ffffffu)};
    EXPECT_TRUE(sdl::opaquePieces(scene.renderer, faint.view()).empty());
    Image small = disc(60, 0xffffff);
    EXPECT_TRUE(sdl::opaquePieces(scene.renderer, small.view()).empty());
}

// A texture made a few rows at a time holds the pixels, draws as the one SDL makes of them at
// once, blended as it is, and tells whether they are all opaque.
TEST(BandedTexture, MadeRowsAtATimeItDrawsAsTheTextureMadeAtOnce) {
    Image spot = disc(200, 0x3366cc);
    Image plain{120, 90, std::vector<uint32_t>(120 * 90, 0xff204080u)};
    for (Image* image : {&spot, &plain}) {
        Scene banded, atOnce;
        sdl::BandedTexture made(banded.renderer, image->view());
        int steps = 0;
        // At seven rows a step, 200 rows take 29 steps and 90 rows take 13. The cap ends the loop
        // if the texture is never done.
        for (; !made.done() && steps < 1000; ++steps) made.step(image->width * 7);
        EXPECT_GT(steps, 10) << "seven rows a step";
        EXPECT_EQ(made.opaque(), image == &plain);
        SDL_Texture* texture = made.take();
        ASSERT_NE(texture, nullptr);
        {
            // Readable, as the software renderer's other textures are.
            sdl::TexturePixels readable(texture);
            ASSERT_TRUE(readable);
            // Compared row by row because the texture's pitch may be wider than the image.
            for (int y = 0; y < image->height; ++y)
                ASSERT_TRUE(std::equal(image->data.begin() + y * image->width,
                                       image->data.begin() + (y + 1) * image->width,
                                       readable.view().pixels + y * readable.view().pitch))
                    << "row " << y;
        }
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormatFrom(image->data.data(), image->width, image->height, 32,
                                               image->width * 4, SDL_PIXELFORMAT_ARGB8888);
        SDL_Texture* whole = SDL_CreateTextureFromSurface(atOnce.renderer, surface);
        SDL_FreeSurface(surface);
        const SDL_Rect at{10, 20, image->width, image->height};
        banded.paintBackground();
        atOnce.paintBackground();
        // No blend mode is set on either texture, so the one each was made with is compared as
        // well.
        SDL_RenderCopy(banded.renderer, texture, nullptr, &at);
        SDL_RenderCopy(atOnce.renderer, whole, nullptr, &at);
        SDL_RenderFlush(banded.renderer);
        SDL_RenderFlush(atOnce.renderer);
        EXPECT_EQ(banded.pixels(), atOnce.pixels());
        SDL_DestroyTexture(texture);
        SDL_DestroyTexture(whole);
    }
}

}  // namespace
