#include "platform/sdl/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace sdl {
namespace {

using engine::Affine;
using engine::Color;
using engine::Rect;
using engine::Vec2;

Uint8 channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

SDL_Color toSdl(Color c) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

Affine shifted(const Affine& m, Vec2 by) {
    return m * Affine{1, 0, 0, 1, by.x, by.y};
}

bool translationOnly(const Affine& m) {
    constexpr float e = 1e-5f;
    return std::fabs(m.a - 1) < e && std::fabs(m.d - 1) < e && std::fabs(m.b) < e &&
           std::fabs(m.c) < e;
}

// The four outline copies sit at the effect distance's corners, as in common UI toolkits.
constexpr Vec2 kOutlineSigns[4] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, engine::AssetFolder& assets, engine::Log& log)
    : renderer_(renderer), log_(log), pictures_(renderer, assets, log), texts_(renderer, log) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

bool SdlRenderer::openFonts(const std::filesystem::path& regular,
                            const std::filesystem::path& bold) {
    return texts_.openFonts(regular, bold);
}

void SdlRenderer::begin(Color background, Vec2 canvas) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    scaleX_ = canvas.x > 0 ? w / canvas.x : 1;
    scaleY_ = canvas.y > 0 ? h / canvas.y : 1;
    outputHeight_ = h;
    SDL_SetRenderDrawColor(renderer_, channel(background.r), channel(background.g),
                           channel(background.b), 255);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::drawQuads(SDL_Texture* texture, const Affine& m, const QuadList& list,
                            Color color) {
    if (color.a <= 0 || list.count == 0) return;
    SDL_Color c = toSdl(color);
    SDL_Vertex vertices[9 * 4];
    int indices[9 * 6];
    int nv = 0, ni = 0;
    auto toPixel = [&](Vec2 local) {
        Vec2 p = m.apply(local);
        return SDL_FPoint{p.x * scaleX_, outputHeight_ - p.y * scaleY_};
    };
    for (int i = 0; i < list.count; ++i) {
        const Quad& q = list.quads[i];
        Rect r = q.local;
        int base = nv;
        vertices[nv++] = {toPixel({r.x, r.y}), c, {q.uLeft, q.vBottom}};
        vertices[nv++] = {toPixel({r.x + r.width, r.y}), c, {q.uRight, q.vBottom}};
        vertices[nv++] = {toPixel({r.x + r.width, r.y + r.height}), c, {q.uRight, q.vTop}};
        vertices[nv++] = {toPixel({r.x, r.y + r.height}), c, {q.uLeft, q.vTop}};
        for (int k : {0, 1, 2, 0, 2, 3}) indices[ni++] = base + k;
    }
    SDL_RenderGeometry(renderer_, texture, vertices, nv, indices, ni);
}

// A label whose texture maps one to one onto output pixels lands on whole pixels, unblurred.
void SdlRenderer::drawPixelAligned(SDL_Texture* texture, const Affine& m, const Rect& local,
                                   Color color) {
    if (color.a <= 0) return;
    SDL_Color c = toSdl(color);
    float left = std::round((m.tx + local.x) * scaleX_);
    float top = std::round(outputHeight_ - (m.ty + local.y + local.height) * scaleY_);
    float right = left + std::round(local.width * scaleX_);
    float bottom = top + std::round(local.height * scaleY_);
    SDL_Vertex vertices[4] = {{{left, bottom}, c, {0, 1}},
                              {{right, bottom}, c, {1, 1}},
                              {{right, top}, c, {1, 0}},
                              {{left, top}, c, {0, 0}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, texture, vertices, 4, indices, 6);
}

void SdlRenderer::image(const engine::ImageDraw& d) {
    SDL_Texture* texture = nullptr;
    if (d.picture && *d.picture) {
        texture = pictures_.texture(d.picture->texture);
        if (!texture) return;
    }
    QuadList quads = imageQuads(d);
    if (d.outline) {
        Color effect = d.outline->effectColor;
        effect.a *= d.color.a;
        for (Vec2 sign : kOutlineSigns)
            drawQuads(texture, shifted(d.transform, d.outline->effectDistance * sign), quads,
                      effect);
    }
    drawQuads(texture, d.transform, quads, d.color);
}

void SdlRenderer::text(const engine::TextDraw& d) {
    const engine::Text& t = *d.text;
    LayoutRequest request;
    request.fontPx = std::max(1, static_cast<int>(std::lround(t.fontSize * scaleX_)));
    request.minFontPx = std::max(1, static_cast<int>(std::lround(t.minFontSize * scaleX_)));
    request.wrap = t.wrap;
    request.shrinkToFit = t.shrinkToFit;
    request.lineSpacing = t.lineSpacing;
    // Only the limits the label uses are part of its cache key.
    if (t.wrap || t.shrinkToFit)
        request.maxWidth = static_cast<int>(std::floor(d.rect.width * scaleX_ + 0.01f));
    if (t.shrinkToFit)
        request.maxHeight = static_cast<int>(std::floor(d.rect.height * scaleY_ + 0.01f));
    int column = horizontalColumn(t.alignment);
    const TextCache::Entry* entry = texts_.get(t.text, request, t.bold, column);
    if (!entry) return;

    Rect block = alignBlock(d.rect, entry->width / scaleX_, entry->height / scaleY_, t.alignment);
    auto draw = [&](const Affine& m, Color color) {
        if (translationOnly(m)) {
            drawPixelAligned(entry->texture, m, block, color);
        } else {
            QuadList one;
            one.add({block, 0, 1, 1, 0});
            drawQuads(entry->texture, m, one, color);
        }
    };
    if (d.outline) {
        Color effect = d.outline->effectColor;
        effect.a *= d.color.a;
        for (Vec2 sign : kOutlineSigns)
            draw(shifted(d.transform, d.outline->effectDistance * sign), effect);
    }
    draw(d.transform, d.color);
}

void SdlRenderer::end() {
    texts_.endFrame();
}

}  // namespace sdl
