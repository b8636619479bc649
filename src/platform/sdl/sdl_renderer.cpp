/*
 * Draws plain boxes, pictures and text through an SDL renderer, turning canvas units, whose y
 * grows upwards, into output pixels, whose y grows downwards. A draw is first tried by hand on the
 * pixels of the window's surface; where those cannot be reached, or a check on the copy fails, it
 * goes to SDL's own calls. One of the begin calls sets the scale and starts the frame's clock, the
 * draws follow, and endFrame() settles the budget and tells the caches whether the frame was
 * complete. Between beginLayer() and endLayer() the draws also make up a layer that later frames
 * can put back, and two sets of changed tiles record where window and layer differ. With baking
 * on, pictures are drawn from copies prepared at the size they show, or stretched from one of a
 * nearby size.
 */
#include "platform/sdl/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/baked_images.h"
#include "platform/sdl/blend_check.h"
#include "platform/sdl/changed_tiles.h"
#include "platform/sdl/fresh_pages.h"
#include "platform/sdl/pixel_blend.h"
#include "platform/sdl/stretch_check.h"
#include "platform/sdl/texture_pixels.h"
#include "platform/sdl/turned_fill.h"

namespace sdl {
namespace {

using engine::Affine;
using engine::Color;
using engine::Rect;
using engine::Vec2;

Uint8 channel(float v) {
    // Clamped first, so a value outside 0 to 1 saturates instead of wrapping round in eight bits:
    // 1.2 gives 255, and 0.5 gives 127.5, rounded to 128.
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

SDL_Color toSdl(Color c) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// Red sits in the top byte and alpha in the lowest: 1, 2, 3, 4 give 0x01020304. Callers that need
// the colour apart from its alpha shift this right by 8.
uint32_t rgbaOf(SDL_Color c) {
    return uint32_t{c.r} << 24 | uint32_t{c.g} << 16 | uint32_t{c.b} << 8 | c.a;
}

Affine shifted(const Affine& m, Vec2 by) {
    return m * Affine{1, 0, 0, 1, by.x, by.y};
}

// Neither turned nor mirrored: the element is an upright rectangle on screen.
bool upright(const Affine& m) {
    // The scales must be positive, not merely non-zero. An element squeezed to nothing along one
    // axis is therefore neither upright nor mirrored and takes the path of turned ones.
    constexpr float e = 1e-5f;
    return std::fabs(m.b) < e && std::fabs(m.c) < e && m.a > e && m.d > e;
}

// On false `rect` is left as it was, so a caller has to stop there instead of drawing with it.
bool intersect(SDL_Rect& rect, const SDL_Rect& with) {
    SDL_Rect both;
    if (!SDL_IntersectRect(&rect, &with, &both)) return false;
    rect = both;
    return true;
}

// How `format` holds 8-bit channels in 32 bits; none for any other format.
bool layoutOf(const SDL_PixelFormat& format, PixelLayout& layout) {
    // A loss of zero means that the channel keeps its full eight bits.
    if (format.BytesPerPixel != 4 || format.Rloss || format.Gloss || format.Bloss) return false;
    // `layout` is written before the masks are judged, so it counts for something only when the
    // answer is true.
    layout = {format.Rshift, format.Gshift, format.Bshift, format.Amask != 0};
    // The colours must fill the three low or the three high bytes, in whichever order, and alpha,
    // if there is one, exactly the byte that is left.
    const uint32_t colours = format.Rmask | format.Gmask | format.Bmask;
    return (colours == 0x00ffffffu || colours == 0xffffff00u) &&
           (format.Amask == 0 || format.Amask == ~colours);
}

void copyPixels(SDL_Surface* from, SDL_Surface* to, const PixelRect& box) {
    // The box must lie inside both surfaces, and both must hold 4 bytes a pixel in one format:
    // nothing is clipped or converted here. The row starts use each surface's own pitch, as rows
    // may be padded.
    const size_t row = static_cast<size_t>(box.width) * 4;
    const size_t left = static_cast<size_t>(box.x) * 4;
    for (int y = box.y; y < box.y + box.height; ++y)
        std::memcpy(
            static_cast<char*>(to->pixels) + static_cast<size_t>(y) * to->pitch + left,
            static_cast<const char*>(from->pixels) + static_cast<size_t>(y) * from->pitch + left,
            row);
}

void copyPixels(SDL_Surface* from, SDL_Surface* to) {
    // The smaller of the two sizes, so that the copy stays inside both surfaces even when they
    // differ.
    copyPixels(from, to, {0, 0, std::min(from->w, to->w), std::min(from->h, to->h)});
}

// Only the boxes of `tiles`, which are of both surfaces' size.
void copyPixels(SDL_Surface* from, SDL_Surface* to, const ChangedTiles& tiles) {
    if (tiles.all()) return copyPixels(from, to);
    for (const PixelRect& box : tiles.boxes()) copyPixels(from, to, box);
}

// The whole pixels that a shape within these edges may reach.
SDL_Rect boundsOf(float left, float top, float right, float bottom) {
    // One more pixel is taken on every side beyond rounding outwards: edges at 3.2 and 7.5 give x
    // = 2 and a width of 7, which is pixels 2 to 8.
    const int x = static_cast<int>(std::floor(left)) - 1, y = static_cast<int>(std::floor(top)) - 1;
    return {x, y, static_cast<int>(std::ceil(right)) + 1 - x,
            static_cast<int>(std::ceil(bottom)) + 1 - y};
}

// Mirrored, and not turned otherwise: still a rectangle on screen.
bool mirrored(const Affine& m) {
    // What passes here but not upright() has two non-zero scales of which at least one is
    // negative.
    constexpr float e = 1e-5f;
    return std::fabs(m.b) < e && std::fabs(m.c) < e && std::fabs(m.a) > e && std::fabs(m.d) > e &&
           !upright(m);
}

// What makes bakes of a picture alike but for their size: the picture, its parts and tint.
std::string lookOf(const std::string& name, const std::vector<BakedPart>& parts, SDL_Color tint,
                   bool whole) {
    // The zero byte ends the name, so that it cannot run on into the raw bytes that follow and
    // make two different looks equal.
    std::string look = name;
    look.push_back('\0');
    const auto add = [&](const auto& value) {
        look.append(reinterpret_cast<const char*>(&value), sizeof value);
    };
    // Alpha is left out: fading is applied when the bake is drawn, so one bake serves an element
    // at any opacity.
    add(tint.r);
    add(tint.g);
    add(tint.b);
    add(whole);
    // Where a part lands (`to`) stays out of the key, as it depends on the size; that is what lets
    // bakes of several sizes be found under one look.
    for (const BakedPart& p : parts) {
        add(p.from);
        add(p.mirrorX);
        add(p.mirrorY);
    }
    return look;
}

// `parts` laid out in an image of `from` pixels, laid out alike in one of `to`; edges shared
// stay shared.
std::vector<BakedPart> scaledParts(std::vector<BakedPart> parts, PixelSize from, PixelSize to) {
    // Multiplied as doubles, so large sizes do not overflow; `size` must not be zero.
    auto at = [](int v, int size, int scaled) {
        return static_cast<int>(std::lround(static_cast<double>(v) * scaled / size));
    };
    // The two edges are scaled and the width taken between them, not scaled itself. Parts 0 to 5
    // and 5 to 10 of a width of 10, scaled to 7, get the edges 0, 4 and 7 and the widths 4 and 3;
    // scaled widths would come to 4 and 4, one too many.
    for (BakedPart& p : parts) {
        const int x = at(p.to.x, from.width, to.width), y = at(p.to.y, from.height, to.height);
        p.to = {x, y, at(p.to.x + p.to.width, from.width, to.width) - x,
                at(p.to.y + p.to.height, from.height, to.height) - y};
    }
    // In a much smaller image thin parts can shrink to nothing, and an empty part has no pixels to
    // bake.
    std::erase_if(parts, [](const BakedPart& p) { return p.to.width <= 0 || p.to.height <= 0; });
    return parts;
}

// The four outline copies sit at the effect distance's corners, as in common UI toolkits.
constexpr Vec2 kOutlineSigns[4] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, engine::AssetFolder& assets, engine::Log& log,
                         bool bake)
    : renderer_(renderer),
      pictures_(renderer, assets, log),
      texts_(renderer, log),
      baked_(bake ? std::make_unique<BakedImages>(renderer) : nullptr),
      turned_(renderer),
      keepsFrame_(bake) {
    // Text and bakes are handed the same budget, the one whose refused() decides in endFrame()
    // whether the frame was complete.
    texts_.useBudget(&budget_);
    if (baked_) baked_->useBudget(&budget_);
}

// The layer may be held as a texture or as a surface, depending on whether the window's pixels
// could be reached. Freeing the surface frees its pixels too, since fitLayerPixels() made them
// SDL's.
SdlRenderer::~SdlRenderer() {
    if (layer_) SDL_DestroyTexture(layer_);
    if (layerPixels_) SDL_FreeSurface(layerPixels_);
}

// Null means that drawing by hand is off and SDL has to draw. The surface is asked for anew on
// each call because SDL replaces it when the window is resized; a pointer kept from an earlier
// frame could point at freed memory.
SDL_Surface* SdlRenderer::framePixels() const {
    if (!keepsFrame_) return nullptr;
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    SDL_Surface* pixels = window ? SDL_GetWindowSurface(window) : nullptr;
    PixelLayout layout;
    return pixels && !SDL_MUSTLOCK(pixels) && layoutOf(*pixels->format, layout) ? pixels : nullptr;
}

// False leaves the draw to SDL. True with an empty clip means that nothing of it can show, and
// then `pixels` and `layout` have not been filled in, so callers look at the clip's width before
// they draw.
bool SdlRenderer::frameTarget(FrameTarget& target) {
    if (layer_) return false;  // drawing into a target texture
    SDL_Surface* frame = framePixels();
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    // Under a render scale other than 1, the rectangles passed to SDL would not be output pixels,
    // and drawing by hand would put them in the wrong place.
    if (!frame || sx != 1 || sy != 1) return false;
    // Where SDL would draw: inside the viewport, and the clip rectangle, which is the
    // viewport's.
    SDL_Rect viewport, clip;
    SDL_RenderGetViewport(renderer_, &viewport);
    target.left = viewport.x;
    target.top = viewport.y;
    // Set empty first, so that both early returns below report that there is nothing to draw.
    target.clip = {0, 0, 0, 0};
    if (!intersect(viewport, SDL_Rect{0, 0, frame->w, frame->h})) return true;
    clip = viewport;
    if (SDL_RenderIsClipEnabled(renderer_)) {
        // SDL keeps the clip rectangle relative to the viewport; it is moved to the window's
        // pixels before the two are cut against each other.
        SDL_Rect inside;
        SDL_RenderGetClipRect(renderer_, &inside);
        inside.x += target.left;
        inside.y += target.top;
        if (!intersect(clip, inside)) return true;
    }
    target.clip = {clip.x, clip.y, clip.w, clip.h};
    // The pitch is counted in pixels here, not in bytes.
    target.pixels = {static_cast<uint32_t*>(frame->pixels), frame->w, frame->h, frame->pitch / 4};
    // The answer can be ignored, as framePixels() returns only surfaces whose layout passed.
    layoutOf(*frame->format, target.layout);
    SDL_RenderFlush(renderer_);  // what SDL still holds goes under what is drawn here
    return true;
}

// True means the fill is settled, also when it was clipped away entirely; the caller must not draw
// it again. `rect` is relative to the viewport, as for SDL's own calls.
bool SdlRenderer::blendOnFrame(const SDL_Rect& rect, SDL_Color c) {
    FrameTarget target;
    if (!frameTarget(target)) return false;
    SDL_Rect at{rect.x + target.left, rect.y + target.top, rect.w, rect.h};
    const SDL_Rect clip{target.clip.x, target.clip.y, target.clip.width, target.clip.height};
    if (target.clip.width > 0 && intersect(at, clip))
        blendFill(target.pixels, {at.x, at.y, at.w, at.h}, rgbaOf(c), target.layout);
    return true;
}

bool SdlRenderer::paintOnFrame(const SDL_Rect& rect, SDL_Color c) {
    FrameTarget target;
    // The surface itself is needed besides the target, for the format in which SDL_MapRGBA() packs
    // the colour.
    SDL_Surface* frame = framePixels();
    if (!frame || !frameTarget(target)) return false;
    SDL_Rect at{rect.x + target.left, rect.y + target.top, rect.w, rect.h};
    const SDL_Rect clip{target.clip.x, target.clip.y, target.clip.width, target.clip.height};
    if (target.clip.width <= 0 || !intersect(at, clip)) return true;
    // The pixel SDL's fill writes, a row at a time.
    static_assert(sizeof(wchar_t) == sizeof(uint32_t));
    const uint32_t pixel = SDL_MapRGBA(frame->format, c.r, c.g, c.b, c.a);
    // wmemset() stores one value of wchar_t's width over a run, which is why that width has to
    // match a pixel's.
    for (int y = at.y; y < at.y + at.h; ++y)
        std::wmemset(
            reinterpret_cast<wchar_t*>(target.pixels.pixels +
                                       static_cast<size_t>(y) * target.pixels.pitch + at.x),
            static_cast<wchar_t>(pixel), static_cast<size_t>(at.w));
    return true;
}

// For copies of one texture pixel to one output pixel. False hands the copy to SDL; true means it
// is done or shows nowhere.
bool SdlRenderer::copyOnFrame(SDL_Texture* texture, const SDL_Rect& rect, SDL_Color c, bool blend) {
    // A plain copy with a colour mod is left to SDL: nothing draws one.
    if (!blend && (c.r & c.g & c.b) != 255) return false;
    FrameTarget target;
    if (!frameTarget(target) || !copiesBlendAsSdl()) return false;
    if (target.clip.width <= 0) return true;
    TexturePixels source(texture);
    // A texture of another size than the box would need filtering, which this path does not do.
    if (!source || !copiesOnto(target.layout) || source.view().width != rect.w ||
        source.view().height != rect.h)
        return false;
    SDL_Rect at{rect.x + target.left, rect.y + target.top, rect.w, rect.h};
    const SDL_Rect clip{target.clip.x, target.clip.y, target.clip.width, target.clip.height};
    if (!intersect(at, clip)) return true;
    // What the clip cut off at the left and top is skipped in the source as well. With the box at
    // x = -3 and the clip starting at 0, the copy starts at the source's column 3.
    PixelView from = source.view();
    from.pixels += static_cast<size_t>(at.y - rect.y - target.top) * from.pitch +
                   (at.x - rect.x - target.left);
    from.width = at.w;
    from.height = at.h;
    // The shift leaves the colour as 0xRRGGBB, and alpha goes beside it. An opaque copy needs
    // neither, as a plain one was let through above only with a white colour.
    if (blend)
        blendCopy(target.pixels, at.x, at.y, from, {rgbaOf(c) >> 8, c.a}, target.layout);
    else
        copyOpaque(target.pixels, at.x, at.y, from, target.layout);
    return true;
}

bool SdlRenderer::stretchOnFrame(SDL_Texture* texture, const SDL_Rect& rect, SDL_Color c,
                                 bool blend) {
    // The bitwise "and" is 255 only when all three channels are: 255, 255 and 254 give 254, and
    // SDL takes the draw.
    if (!blend && (c.r & c.g & c.b) != 255) return false;
    FrameTarget target;
    if (!frameTarget(target) || !copiesBlendAsSdl() || !copiesStretchAsSdl()) return false;
    TexturePixels source(texture);
    if (!source || !copiesOnto(target.layout)) return false;
    // The whole box and the clip are passed separately, while copyOnFrame() cuts its source: a
    // stretched source has no whole pixel to be cut at for every edge of the clip.
    return stretched_.copy(target.pixels, target.clip, target.layout, source.view(),
                           {rect.x + target.left, rect.y + target.top, rect.w, rect.h},
                           {rgbaOf(c) >> 8, c.a}, blend);
}

bool SdlRenderer::fillOnFrame(const Affine& m, const Rect& r, SDL_Color c) {
    FrameTarget target;
    if (!frameTarget(target)) return false;
    if (target.clip.width <= 0) return true;
    // Corners stay fractions of a pixel, without the rounding that upright boxes get; y is
    // flipped, and the viewport's offset leads to window pixels.
    auto corner = [&](float x, float y) {
        const Vec2 p = m.apply({x, y});
        return PixelPoint{p.x * scaleX_ + static_cast<float>(target.left),
                          outputHeight_ - p.y * scaleY_ + static_cast<float>(target.top)};
    };
    fillConvexQuad(target.pixels,
                   {corner(r.x, r.y + r.height), corner(r.x + r.width, r.y + r.height),
                    corner(r.x + r.width, r.y), corner(r.x, r.y)},
                   target.clip, rgbaOf(c), target.layout);
    return true;
}

size_t SdlRenderer::pictureBakes() const {
    return baked_ ? baked_->bakes() : 0;
}

size_t SdlRenderer::cachedBakes() const {
    return baked_ ? baked_->size() : 0;
}

void SdlRenderer::keepOpeningBakes(const std::filesystem::path& folder) {
    // Without baking there is nothing to keep, and the call does nothing.
    if (baked_) baked_->keepOpeningBakes(std::make_unique<BakeCache>(folder));
}

bool SdlRenderer::openFonts(const std::filesystem::path& regular,
                            const std::filesystem::path& bold) {
    return texts_.openFonts(regular, bold);
}

void SdlRenderer::setScale(Vec2 canvas) {
    // The host may draw the canvas in a part of the window (a landscape window's middle).
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer_, &viewport);
    int w = viewport.w, h = viewport.h;
    // An empty viewport gives no scale, so the whole output stands in for it.
    if (w <= 0 || h <= 0) SDL_GetRendererOutputSize(renderer_, &w, &h);
    // A viewport of 540 pixels for a canvas of 1080 units gives 0.5 pixels to the unit. A canvas
    // without a size gets 1 instead of a division by zero.
    scaleX_ = canvas.x > 0 ? w / canvas.x : 1;
    scaleY_ = canvas.y > 0 ? h / canvas.y : 1;
    outputWidth_ = w;
    outputHeight_ = h;
}

void SdlRenderer::startClock() {
    // Just the first call in a frame sets the time. When beginPreparing() comes before begin(),
    // the time spent preparing thus counts against the same frame; endFrame() lets the next call
    // start anew.
    if (std::exchange(clockStarted_, true)) return;
    frameStart_ = PrepareBudget::Clock::now();
    budget_.frameBegan(frameStart_);
}

bool SdlRenderer::timeLeft() const {
    // Without a limit, or with the budget lifted, there is time left however long the frame has
    // taken.
    const auto limit = budget_.limit();
    return !limit || budget_.lifted() || PrepareBudget::Clock::now() - frameStart_ < *limit;
}

// Takes up the scale again and drops the clip, but leaves `wholeFrame_` and `areas_` alone, so
// what the frame has redrawn so far still counts.
void SdlRenderer::continueFrame(Vec2 canvas) {
    startClock();
    setScale(canvas);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

// The colour goes unused, since nothing is cleared. Unlike begin(), this does not make the text
// and bake caches forget what is shown, because it is still on the window.
void SdlRenderer::beginOver(Color, Vec2 canvas) {
    startClock();
    setScale(canvas);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // What the frame holds stays shown until the frame is cleared or covered.
    wholeFrame_ = true;
    areas_.clear();
}

bool SdlRenderer::fitLayerPixels(const SDL_Surface& frame, bool& fresh) {
    // A change of size or of pixel format makes the old pixels useless. `fresh` stays true when
    // the allocation below fails, so callers go by the returned value first.
    fresh = !layerPixels_ || layerPixels_->w != frame.w || layerPixels_->h != frame.h ||
            layerPixels_->format->format != frame.format->format;
    if (!fresh) return true;
    if (layerPixels_) SDL_FreeSurface(layerPixels_);
    layerPixels_ = nullptr;
    // Not cleared, as SDL would clear it: a fresh layer is blank until drawn or copied whole
    // (see beginLayer()), and clearing a window's worth of pixels costs a millisecond or two.
    const int pitch = frame.w * 4;
    // SDL_malloc(), because the surface is to release these pixels with SDL's own free. If no
    // surface can be made around them, they have no owner and are freed at once.
    if (void* pixels = SDL_malloc(static_cast<size_t>(pitch) * frame.h)) {
        layerPixels_ = SDL_CreateRGBSurfaceWithFormatFrom(pixels, frame.w, frame.h, 32, pitch,
                                                          frame.format->format);
        if (layerPixels_)
            layerPixels_->flags &= ~static_cast<Uint32>(SDL_PREALLOC);  // SDL's to free
        else
            SDL_free(pixels);
    }
    // The tile sets must have the layer's size. With `frameMatched_` off, the next restoreLayer()
    // copies the whole frame instead of trusting tiles that described the old layer.
    layerDrawn_.reset(frame.w, frame.h);
    offLayer_.reset(frame.w, frame.h);
    frameMatched_ = false;
    return layerPixels_ != nullptr;
}

void SdlRenderer::restoreLayer(SDL_Surface* frame) {
    // Draws that SDL still holds back would otherwise land on top of the restored pixels.
    SDL_RenderFlush(renderer_);
    // `offLayer_` lists where the window was drawn on since the two were last alike, so copying
    // those boxes is enough. That holds only for the same pixel memory: when SDL has handed out
    // another surface, everything is copied.
    if (frameMatched_ && matchedPixels_ == frame->pixels)
        copyPixels(layerPixels_, frame, offLayer_);
    else
        copyPixels(layerPixels_, frame);
    // From here the window and the layer are alike, and the tiles start empty again.
    offLayer_.clear();
    frameMatched_ = true;
    matchedPixels_ = frame->pixels;
}

// Records where the window changed. A draw that is missing here leaves stale pixels behind later,
// because restoreLayer() and endLayer() copy only the recorded tiles.
void SdlRenderer::drew(SDL_Rect rect) {
    if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(renderer_, &clip);
        // A draw wholly outside the clip changed nothing and is not recorded.
        if (!intersect(rect, clip)) return;
    }
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer_, &viewport);
    // The tiles count from the output's corner while draws count from the viewport's: x = 10 in a
    // viewport that starts at 100 is marked at 110. Inside a layer the mark means "copy to the
    // layer", outside it "differs from the layer".
    const int left = rect.x + viewport.x, top = rect.y + viewport.y;
    (inLayer_ ? layerDrawn_ : offLayer_).mark(left, top, left + rect.w, top + rect.h);
}

// For SDL_RenderClear(), which fills the whole target and heeds neither viewport nor clip, so no
// box would describe it.
void SdlRenderer::drewAll() {
    (inLayer_ ? layerDrawn_ : offLayer_).markAll();
}

// Makes a layer of what the window shows now. No pixels move yet: the tiles marked here are copied
// by endLayer(), which has to follow when this returns true.
bool SdlRenderer::beginLayerFromFrame() {
    // Drawn on the window, the layer is what the window holds.
    SDL_Surface* frame = framePixels();
    bool fresh = false;
    if (!frame || layer_ || !showing() || !fitLayerPixels(*frame, fresh)) return false;
    // The window already holds a full picture, so the layer counts as whole even if nothing more
    // is drawn into it.
    layerSpoiled_ = false;
    layerBlank_ = false;
    inLayer_ = true;
    drewInLayer_ = true;
    // What the window holds goes into the layer: where it differs from what the layer holds.
    layerDrawn_.clear();
    if (frameMatched_ && matchedPixels_ == frame->pixels)
        layerDrawn_.add(offLayer_);
    else
        layerDrawn_.markAll();
    texts_.drawInLayer(true);
    if (baked_) baked_->drawInLayer(true);
    texts_.shownToLayer();
    if (baked_) baked_->shownToLayer();
    return true;
}

void SdlRenderer::readyWindow() {
    SDL_Surface* frame = framePixels();
    // The address is remembered, so the buffer is prepared once and again only when SDL hands out
    // another one.
    if (!frame || frame->pixels == readyPixels_) return;
    readyPixels_ = frame->pixels;
    populatePages(frame->pixels, static_cast<size_t>(frame->pitch) * frame->h);
}

void SdlRenderer::begin(Color background, Vec2 canvas) {
    startClock();
    // Comes before the clear, which would otherwise be the first to touch the new buffer.
    if (showing()) readyWindow();
    setScale(canvas);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Without blending, the background replaces what was there.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, channel(background.r), channel(background.g),
                           channel(background.b), 255);
    if (showing()) {
        SDL_RenderClear(renderer_);
        drewAll();
    }
    // The background covers what text and bakes had on the window, so none of it counts as shown
    // any longer.
    texts_.forgetShown();
    if (baked_) baked_->forgetShown();
    // A clear makes a blank layer whole. `wholeFrame_` and `areas_` describe the window's frame
    // and stay untouched while a layer is drawn.
    if (inLayer_) {
        drewInLayer_ = true;
        layerBlank_ = false;
        return;
    }
    wholeFrame_ = true;
    areas_.clear();
}

void SdlRenderer::beginArea(Color background, Vec2 canvas, const Rect& area) {
    startArea(background, canvas, area, true);
}

// Clips to the area as beginArea() does but leaves its pixels alone. The draws that follow have to
// cover the box, or what it held before shows through.
void SdlRenderer::beginCoveredArea(Color background, Vec2 canvas, const Rect& area) {
    startArea(background, canvas, area, false);
}

void SdlRenderer::startArea(Color background, Vec2 canvas, const Rect& area, bool fill) {
    startClock();
    setScale(canvas);
    // The edges are rounded outwards, so that no partly covered pixel is missed, and kept within
    // the output. The area's upper edge gives the smaller y: with 960 pixels, a scale of 0.5, y =
    // 100 and a height of 50, the box runs from 885 to 910.
    const int left = std::max(0, static_cast<int>(std::floor(area.x * scaleX_)));
    const int right =
        std::min(outputWidth_, static_cast<int>(std::ceil((area.x + area.width) * scaleX_)));
    const int top =
        std::max(0, static_cast<int>(std::floor(outputHeight_ - (area.y + area.height) * scaleY_)));
    const int bottom =
        std::min(outputHeight_, static_cast<int>(std::ceil(outputHeight_ - area.y * scaleY_)));
    if (right <= left || bottom <= top) return;
    SDL_Rect box{left, top, right - left, bottom - top};
    SDL_RenderSetClipRect(renderer_, &box);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, channel(background.r), channel(background.g),
                           channel(background.b), 255);
    if (showing()) {
        if (fill) SDL_RenderFillRect(renderer_, &box);
        // Marked even when it was not filled, as the draws that follow will change it.
        drew(box);
    }
    if (inLayer_) drewInLayer_ = true;
    // Once the whole frame counts as redrawn, single boxes add nothing. Boxes drawn into a layer
    // are not the window's.
    if (!wholeFrame_ && !inLayer_) areas_.push_back(box);
}

// `kept` means the layer still holds its last picture and may be drawn over, `blank` that it has
// to be drawn whole, and `none` that no layer was begun, so the caller draws straight into the
// frame.
SdlRenderer::Layer SdlRenderer::beginLayer() {
    if (!keepsFrame_) return Layer::none;
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer_, &viewport);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // What a frame out of budget drew there is not what the layer was meant to hold.
    Layer state = std::exchange(layerSpoiled_, false) ? Layer::blank : Layer::kept;
    // With the window's pixels in reach, the layer is drawn on the window itself and copied aside
    // by endLayer(). Otherwise it is a texture set as the render target. Once that texture exists,
    // it goes on being used.
    if (SDL_Surface* frame = framePixels(); frame && !layer_) {
        bool fresh = false;
        if (!fitLayerPixels(*frame, fresh)) return Layer::none;
        if (fresh) state = Layer::blank;
        // The layer's draws go over what it holds, on the window: where the frame differs
        // from it, it is copied back there.
        if (state == Layer::kept && showing()) restoreLayer(frame);
    } else {
        // The layer covers the whole output, so another output size needs another texture, and a
        // new one holds nothing.
        if (!layer_ || w != layerWidth_ || h != layerHeight_) {
            if (layer_) SDL_DestroyTexture(layer_);
            SDL_Window* window = SDL_RenderGetWindow(renderer_);
            SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
            // The window's own format saves converting pixels when the layer is copied; without a
            // surface to ask, a common 32-bit format is used.
            const Uint32 format =
                surface ? surface->format->format : Uint32{SDL_PIXELFORMAT_RGB888};
            layer_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h);
            layerWidth_ = w;
            layerHeight_ = h;
            state = Layer::blank;
        }
        if (!layer_ || SDL_SetRenderTarget(renderer_, layer_) != 0) return Layer::none;
        // The same viewport as on the window: what fills the window's margins fills the
        // layer's.
        SDL_RenderSetViewport(renderer_, &viewport);
    }
    // Set only now, after the last return that reports a failure, so that draws are not booked to
    // a layer that was never begun.
    inLayer_ = true;
    layerBlank_ = state == Layer::blank;
    drewInLayer_ = false;
    layerDrawn_.clear();
    texts_.drawInLayer(true);
    if (baked_) baked_->drawInLayer(true);
    return state;
}

// `layerSpoiled_` is read by the next beginLayer(), which then answers `blank` and so has an
// unfinished layer drawn anew.
void SdlRenderer::endLayer() {
    // A blank layer that nothing drew whole holds nothing yet.
    if (budget_.refused() || layerBlank_) layerSpoiled_ = true;
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (layer_) {
        SDL_SetRenderTarget(renderer_, nullptr);
    } else if (SDL_Surface* frame = framePixels(); frame && layerPixels_) {
        // The copy reads the surface directly, so the draws that SDL still queues must reach it
        // first.
        SDL_RenderFlush(renderer_);
        if (layerDrawn_.any()) copyPixels(frame, layerPixels_, layerDrawn_);
        // Where it was copied, the window and the layer are alike.
        if (layerDrawn_.all()) {
            offLayer_.clear();
            frameMatched_ = true;
            matchedPixels_ = frame->pixels;
        } else {
            // Only the copied tiles have become alike. Others that differed before still do and
            // stay listed for restoreLayer().
            offLayer_.remove(layerDrawn_);
        }
        layerDrawn_.clear();
        // Lets the next drawLayer() skip copying back what the window already shows, unless the
        // layer was left blank.
        frameHoldsLayer_ = !layerBlank_;
    }
    inLayer_ = false;
    texts_.drawInLayer(false);
    if (baked_) baked_->drawInLayer(false);
}

void SdlRenderer::drawLayer() {
    // Nothing may change on the window now, and the shortcut is dropped, so the next drawLayer()
    // that shows copies the layer for certain.
    if (!showing()) {
        frameHoldsLayer_ = false;
        return;
    }
    // The layer covers what a frame begun over the one before still showed.
    texts_.forgetShown();
    if (baked_) baked_->forgetShown();
    if (layerPixels_ && !layer_) {
        // Just drawn, the window already shows it.
        if (!std::exchange(frameHoldsLayer_, false)) {
            if (SDL_Surface* frame = framePixels()) restoreLayer(frame);
        }
        ++layerDraws_;
        return;
    }
    if (!layer_) return;
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer_, &viewport);
    // The texture is as large as the whole output, margins included, so the viewport is lifted for
    // the copy and put back after it. Without blending the layer replaces what it covers.
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, layer_, nullptr, nullptr);
    SDL_RenderSetViewport(renderer_, &viewport);
    ++layerDraws_;
}

Rect SdlRenderer::padded(const Rect& box) const {
    // Two pixels: edges are rounded to whole pixels, and filtered copies bleed one more.
    const float px = scaleX_ > 0 ? 2 / scaleX_ : 2, py = scaleY_ > 0 ? 2 / scaleY_ : 2;
    // At a scale of 0.5 two pixels are 4 canvas units, so the box grows by 8 in width and in
    // height. A scale not set yet counts as 1.
    return {box.x - px, box.y - py, box.width + 2 * px, box.height + 2 * py};
}

Rect SdlRenderer::rounded(const Rect& box) const {
    // A little over half a pixel: edges land on the nearest whole pixel.
    constexpr float kHalf = 0.55f;
    const float px = scaleX_ > 0 ? kHalf / scaleX_ : kHalf,
                py = scaleY_ > 0 ? kHalf / scaleY_ : kHalf;
    // At a scale of 0.5 this adds 1.1 canvas units on each side, against the 4 of padded().
    return {box.x - px, box.y - py, box.width + 2 * px, box.height + 2 * py};
}

Rect SdlRenderer::reach(const engine::ImageDraw& d) {
    // A draw that cuts exactly is copied or filled on whole pixels, its edges rounded; one
    // that covers the window goes on into the margins beyond the canvas.
    if (d.coversWindow || !cutsExactly(d)) return extent(d);
    return rounded(engine::canvasBox(d.transform, d.rect, d.outline));
}

Rect SdlRenderer::reach(const engine::TextDraw& d) {
    Rect block;
    // A text without a layout goes on to extent(), which gives an empty box for it.
    if (!cutsExactly(d) || !layOut(d, block)) return extent(d);
    return rounded(engine::canvasBox(d.transform, block, d.outline));
}

Rect SdlRenderer::opaqueBox(const engine::ImageDraw& d) {
    // A plain opaque colour, upright, replaces the pixels of its box, its edges rounded.
    if ((d.picture && *d.picture) || !upright(d.transform) || toSdl(d.color).a != 255) return {};
    // The outline is left out on purpose: its copies are drawn with a colour of their own, which
    // need not be opaque.
    const Rect box = engine::canvasBox(d.transform, d.rect, nullptr);
    const Rect out = rounded(box);
    // Moves the edges inwards by as much as rounded() moves them outwards, so that just surely
    // covered pixels are claimed. At a scale of 0.5, a box from 10 to 110 becomes 11.1 to 108.9.
    const Rect in{2 * box.x - out.x, 2 * box.y - out.y, 2 * box.width - out.width,
                  2 * box.height - out.height};
    // A box too small to be sure of even one pixel gives an empty answer.
    return in.width > 0 && in.height > 0 ? in : Rect{};
}

Rect SdlRenderer::extent(const engine::ImageDraw& d) {
    return padded(engine::canvasBox(d.transform, d.rect, d.outline));
}

Rect SdlRenderer::extent(const engine::TextDraw& d) {
    Rect block;
    if (!layOut(d, block)) return {};
    return padded(engine::canvasBox(d.transform, block, d.outline));
}

bool SdlRenderer::cutsExactly(const engine::ImageDraw& d) {
    // Copies of whole pixels and plain fills cut exactly; scaled and turned ones are filtered
    // from where they start.
    return baked_ && upright(d.transform) && !inPassing(d);
}

bool SdlRenderer::cutsExactly(const engine::TextDraw& d) {
    const Affine& m = d.transform;
    // The same test by which text() chooses its pixel-for-pixel copy. The two have to stay alike,
    // or reach() would give a tight box to a filtered draw.
    return std::fabs(m.a - 1) < 1e-5f && std::fabs(m.d - 1) < 1e-5f && upright(m);
}

void SdlRenderer::flush() {
    SDL_RenderFlush(renderer_);
}

void SdlRenderer::frameSkipped() {
    // A frame that draws nothing still has to settle the budget, the caches and the clock.
    endFrame();
}

// While `preparing_` is set, the frame's clock already runs, so this work uses up the same frame's
// time. endPreparing() clears the flag, and so does endFrame().
void SdlRenderer::beginPreparing(Vec2 canvas) {
    startClock();
    setScale(canvas);
    preparing_ = true;
}

bool SdlRenderer::endPreparing() {
    preparing_ = false;
    budget_.endPreparing();
    // True when nothing that was asked for was put off for lack of time.
    return !budget_.refused();
}

void SdlRenderer::endFrame() {
    preparing_ = false;
    // Has to be known before the calls below: the caches are told whether the frame was complete,
    // and the budget moves on to the next one.
    frameComplete_ = !budget_.refused() && !std::exchange(heldBack_, false);
    clockStarted_ = false;
    texts_.endFrame(frameComplete_);
    if (baked_) baked_->endFrame(frameComplete_);
    turned_.endFrame();
    budget_.nextFrame(!frameComplete_);
    sizes_.endFrame();
}

// For upright transforms: only the scales and the shift are used. Edges are rounded, not widths,
// so neighbours meet: at a scale of 0.5, a box from 3 to 7 covers pixels 2 to 4, and one that
// starts at 7 starts at pixel 4.
SdlRenderer::PixelBox SdlRenderer::pixelBox(const Affine& m, const Rect& r) const {
    auto x = [&](float v) { return static_cast<int>(std::lround((m.a * v + m.tx) * scaleX_)); };
    auto y = [&](float v) {
        return static_cast<int>(std::lround(outputHeight_ - (m.d * v + m.ty) * scaleY_));
    };
    // y points up on the canvas, so the top pixel comes from the box's far edge.
    return {x(r.x), y(r.y + r.height), x(r.x + r.width), y(r.y)};
}

void SdlRenderer::fill(const PixelBox& box, Color color) {
    fill(box, toSdl(color));
}

void SdlRenderer::fill(const PixelBox& box, SDL_Color c) {
    if (!showing()) return;
    SDL_Rect rect{box.left, box.top, box.right - box.left, box.bottom - box.top};
    if (inLayer_) drewInLayer_ = true;
    drew(rect);
    // Partly clear colours are blended by hand and opaque ones painted. What those two turn down
    // goes to SDL, as does an alpha of 0, which changes nothing there.
    if (c.a < 255 && c.a > 0 && blendOnFrame(rect, c)) return;
    if (c.a == 255 && paintOnFrame(rect, c)) return;
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(renderer_, &rect);
}

bool SdlRenderer::fillTurned(const Affine& m, const Rect& r, Color color) {
    // True, as there is nothing left for the caller to draw; false would send it on to
    // drawQuads().
    if (!showing()) return true;
    if (!fillOnFrame(m, r, toSdl(color))) return false;
    if (inLayer_) drewInLayer_ = true;
    // Starts inside out, so that the first corner sets all four edges. Marked only after the fill
    // succeeded, since drawQuads() marks its own draw.
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    for (Vec2 corner : {Vec2{r.x, r.y}, Vec2{r.x + r.width, r.y}, Vec2{r.x, r.y + r.height},
                        Vec2{r.x + r.width, r.y + r.height}}) {
        const Vec2 p = m.apply(corner);
        left = std::min(left, p.x * scaleX_);
        right = std::max(right, p.x * scaleX_);
        top = std::min(top, outputHeight_ - p.y * scaleY_);
        bottom = std::max(bottom, outputHeight_ - p.y * scaleY_);
    }
    drew(boundsOf(left, top, right, bottom));
    return true;
}

void SdlRenderer::fillToWindow(PixelBox box, Color color) {
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer_, &viewport);
    // The whole output's size is needed besides the viewport's. With a viewport 480 wide at x =
    // 300 in an output of 1080, a box from 0 to 480 becomes 0 to 1080, while a left edge at 20
    // moves to 320.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // Edges on the canvas's edges go on to the output's; the box moves to output pixels.
    box = {box.left <= 0 ? 0 : box.left + viewport.x, box.top <= 0 ? 0 : box.top + viewport.y,
           box.right >= viewport.w ? w : box.right + viewport.x,
           box.bottom >= viewport.h ? h : box.bottom + viewport.y};
    // The box is in output pixels now. With the viewport lifted, neither the fill nor its mark in
    // drew() adds the offset a second time.
    SDL_RenderSetViewport(renderer_, nullptr);
    fill(box, color);
    SDL_RenderSetViewport(renderer_, &viewport);
}

void SdlRenderer::copy(SDL_Texture* texture, const PixelBox& box, Color color, bool opaque,
                       bool scaled) {
    if (!showing()) return;
    if (inLayer_) drewInLayer_ = true;
    SDL_Color c = toSdl(color);
    // An opaque texture at full alpha can replace the pixels, which saves reading and blending
    // them.
    const bool blend = !opaque || c.a != 255;
    SDL_Rect rect{box.left, box.top, box.right - box.left, box.bottom - box.top};
    drew(rect);
    if (scaled ? stretchOnFrame(texture, rect, c, blend) : copyOnFrame(texture, rect, c, blend))
        return;
    if (scaled) SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    // These settings stay on the texture, and other draws share it, so they are set before every
    // copy and not just when they differ from the defaults.
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, texture, nullptr, &rect);
}

void SdlRenderer::drawQuads(SDL_Texture* texture, const Affine& m, const QuadList& list,
                            Color color) {
    if (list.count == 0 || !showing()) return;
    SDL_Color c = toSdl(color);
    // Room for nine quads, the most a sliced picture has; a longer list would write past both
    // arrays.
    SDL_Vertex vertices[9 * 4];
    int indices[9 * 6];
    int nv = 0, ni = 0;
    for (int i = 0; i < list.count; ++i) {
        int base = nv;
        for (const SDL_Vertex& v : corners(m, list.quads[i], c)) vertices[nv++] = v;
        // Two triangles that share the diagonal from corner 0 to corner 2. The second quad starts
        // at vertex 4 and gets 4, 5, 6 and 4, 6, 7.
        for (int k : {0, 1, 2, 0, 2, 3}) indices[ni++] = base + k;
    }
    if (inLayer_) drewInLayer_ = true;
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    for (int i = 0; i < nv; ++i) {
        left = std::min(left, vertices[i].position.x);
        right = std::max(right, vertices[i].position.x);
        top = std::min(top, vertices[i].position.y);
        bottom = std::max(bottom, vertices[i].position.y);
    }
    drew(boundsOf(left, top, right, bottom));
    // Applies to geometry without a texture; with one, SDL goes by the texture's own blend mode.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, texture, vertices, nv, indices, ni);
}

TurnedQuad SdlRenderer::corners(const Affine& m, const Quad& q, SDL_Color c) const {
    auto toPixel = [&](Vec2 local) {
        Vec2 p = m.apply(local);
        return SDL_FPoint{p.x * scaleX_, outputHeight_ - p.y * scaleY_};
    };
    const Rect& r = q.local;
    // Clockwise from the top left: the order SDL's software renderer copies as a rectangle.
    return {SDL_Vertex{toPixel({r.x, r.y + r.height}), c, {q.uLeft, q.vTop}},
            SDL_Vertex{toPixel({r.x + r.width, r.y + r.height}), c, {q.uRight, q.vTop}},
            SDL_Vertex{toPixel({r.x + r.width, r.y}), c, {q.uRight, q.vBottom}},
            SDL_Vertex{toPixel({r.x, r.y}), c, {q.uLeft, q.vBottom}}};
}

void SdlRenderer::drawTurned(SDL_Texture* texture, const Affine& m, const Quad& quad, Color color) {
    if (!showing()) return;
    FrameTarget target;
    const TurnedQuad quadCorners = corners(m, quad, toSdl(color));
    // Marks the draw itself only when it was done by hand. Otherwise drawQuads() takes the quad,
    // and marks it.
    if (frameTarget(target) && turned_.draw(texture, quadCorners, target.pixels, target.layout,
                                            target.left, target.top, target.clip)) {
        if (inLayer_) drewInLayer_ = true;
        float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
        for (const SDL_Vertex& v : quadCorners) {
            left = std::min(left, v.position.x);
            right = std::max(right, v.position.x);
            top = std::min(top, v.position.y);
            bottom = std::max(bottom, v.position.y);
        }
        drew(boundsOf(left, top, right, bottom));
        return;
    }
    QuadList one;
    one.add(quad);
    drawQuads(texture, m, one, color);
}

Rect SdlRenderer::bounds(const QuadList& quads) {
    // There must be at least one quad, as the first is read without asking.
    Rect b = quads.quads[0].local;
    for (int i = 1; i < quads.count; ++i) {
        const Rect& r = quads.quads[i].local;
        // The far edges are taken before b.x and b.y move. Joining 0 to 10 with -5 to 3 gives 10
        // first, then x = -5 and a width of 15; with x moved first, the far edge would come out at
        // 5.
        float x1 = std::max(b.x + b.width, r.x + r.width);
        float y1 = std::max(b.y + b.height, r.y + r.height);
        b.x = std::min(b.x, r.x);
        b.y = std::min(b.y, r.y);
        b.width = x1 - b.x;
        b.height = y1 - b.y;
    }
    return b;
}

SdlRenderer::Sizing SdlRenderer::sizing(const engine::ImageDraw& d, const QuadList& quads) const {
    // Sizes are followed by element and matter only for baked pictures; anything else gets an
    // empty size.
    if (!baked_ || !d.element || !d.picture || !*d.picture) return {};
    const Affine& m = d.transform;
    const Rect b = bounds(quads);
    Sizing s;
    if (upright(m)) {
        // The rounded box that will really be drawn, so that the size agrees with the bake's to
        // the pixel.
        const PixelBox box = pixelBox(m, b);
        s.size = {box.right - box.left, box.bottom - box.top};
    } else {
        // The length of each turned axis, so turning alone does not change the size: at a quarter
        // turn a is 0 and b is 1, which still gives 1.
        s.size = {static_cast<int>(std::lround(b.width * std::hypot(m.a, m.b) * scaleX_)),
                  static_cast<int>(std::lround(b.height * std::hypot(m.c, m.d) * scaleY_))};
    }
    s.changing = sizes_.changing(d.element, s.size);
    return s;
}

bool SdlRenderer::inPassing(const engine::ImageDraw& d) {
    return sizing(d, imageQuads(d)).changing;
}

// Finds or makes the picture's bake. `all` is set to the box it shows in now and `baked` to the
// size of the bake returned; where the two differ, the caller stretches. Null means an empty box
// or no bake to be had, and then nothing is drawn.
const BakedImage* SdlRenderer::bake(const engine::ImageDraw& d, const QuadList& quads,
                                    const std::function<PixelBox(const Rect&)>& boxOf, Color color,
                                    bool whole, const Sizing& sizing, PixelBox& all,
                                    PixelSize& baked, bool mirrorX, bool mirrorY,
                                    const std::function<PixelBox(const Rect&)>* restBoxOf) {
    const std::string& name = d.picture->texture;
    const float tw = static_cast<float>(d.picture->textureWidth);
    const float th = static_cast<float>(d.picture->textureHeight);
    // The quads' pixels placed by `place`: the box around them, and each part in it.
    auto layOut = [&](const std::function<PixelBox(const Rect&)>& place, PixelBox& around,
                      std::vector<BakedPart>& parts) {
        PixelBox boxes[9];
        around = place(quads.quads[0].local);
        for (int i = 0; i < quads.count; ++i) {
            PixelBox b = boxes[i] = place(quads.quads[i].local);
            around = {std::min(around.left, b.left), std::min(around.top, b.top),
                      std::max(around.right, b.right), std::max(around.bottom, b.bottom)};
        }
        const PixelSize size{around.right - around.left, around.bottom - around.top};
        for (int i = 0; i < quads.count; ++i) {
            const Quad& q = quads.quads[i];
            const PixelBox& b = boxes[i];
            // `from` is in texture pixels: a uLeft of 0.25 in a texture 200 wide is column 50.
            // `to` counts from the corner of the box around all the quads.
            parts.push_back(
                {{q.uLeft * tw, q.vTop * th, (q.uRight - q.uLeft) * tw, (q.vBottom - q.vTop) * th},
                 {b.left - around.left, b.top - around.top, b.right - b.left, b.bottom - b.top}});
            BakedPart& p = parts.back();
            // Mirrored within the whole box: a part 10 wide at 0 in a box of 100 goes to 90.
            if (mirrorX) p.to.x = size.width - p.to.x - p.to.width;
            if (mirrorY) p.to.y = size.height - p.to.y - p.to.height;
            p.mirrorX = mirrorX;
            p.mirrorY = mirrorY;
        }
        return size;
    };
    std::vector<BakedPart> parts;
    const PixelSize size = layOut(boxOf, all, parts);
    if (size.width <= 0 || size.height <= 0) return nullptr;
    const SDL_Color tint = toSdl(color);
    // The exact size unless one of the choices below replaces it; without an element there is no
    // history to choose from.
    baked = size;
    // `canWait` is true where something else can be shown should the bake not be ready; with false
    // the caller has no other picture to fall back on.
    auto get = [&](const std::vector<BakedPart>& p, PixelSize s, bool canWait) {
        return baked_->get(
            name, pictures_.fileOf(name),
            [&](bool oneArea) { return pictures_.rowsForBake(name, oneArea); }, p, s.width,
            s.height, tint, whole, d.element, canWait);
    };
    // A new bake for an element changing size: what it was drawn from lately shows meanwhile.
    std::optional<ElementBake> meanwhile;
    if (d.element) {
        // The look carries no size, so that bakes of this picture at other sizes can be found by
        // it.
        const std::string look = lookOf(name, parts, tint, whole);
        // Coming to rest at a size it has no bake of: that bake is made in spare time while
        // it is drawn as before, so that little of it is left for the frame that shows it.
        if (sizing.changing && budget_.limit() && sizes_.holding(d.element, sizing.size) &&
            !baked_->has(name, parts, size.width, size.height, tint, whole))
            get(parts, size, true);
        // The nearest earlier bake is a stand-by only if the cache still holds it, since the
        // record of sizes and the cache are kept apart.
        if (sizing.changing)
            if (const ElementBake* c = sizes_.closestBake(d.element, look, sizing.size);
                c && baked_->has(name, c->parts, c->size.width, c->size.height, tint, whole))
                meanwhile = *c;
        // The size to bake at is chosen here, and the first that fits wins: the exact size, a bake
        // that already serves this size, the closest one when time is spent, the size at rest, and
        // last a new size.
        PixelBox restAll;
        std::vector<BakedPart> restParts;
        PixelSize rest;
        // A bake of the exact size that is there already costs nothing.
        if (!sizing.changing || baked_->has(name, parts, size.width, size.height, tint, whole)) {
            sizes_.keep(d.element, {look, size, parts});
        } else if (const ElementBake* b = sizes_.bakeFor(d.element, look, sizing.size)) {
            // Size and parts are replaced together, as the parts are laid out for that very size
            // and both go into the cache's lookup.
            baked = b->size;
            parts = b->parts;
        } else if (const ElementBake* c = budget_.spent()
                                              ? sizes_.closestBake(d.element, look, sizing.size)
                                              : nullptr) {
            // The frame's time for bakes is spent (a card and its shadow popping in): drawn
            // from the bake it has for a frame more, baked anew in a frame with time left.
            baked = c->size;
            // The closest bake is itself the choice now, so the stand-by is dropped and the call
            // at the end asks for this one outright.
            parts = c->parts;
            meanwhile.reset();
        } else if (restBoxOf && (rest = layOut(*restBoxOf, restAll, restParts)).width > 0 &&
                   rest.height > 0 && ChangingSizes::serves(rest, sizing.size)) {
            // Growing or shrinking to its size (a card popping in): baked at the size it comes
            // to rest at, which then serves it on the way and exactly once there.
            baked = rest;
            parts = std::move(restParts);
            sizes_.keep(d.element, {look, baked, parts});
        } else {
            baked = sizes_.newBakeSize(d.element, look, sizing.size);
            // The parts were laid out for the size on screen and have to be brought to the size
            // that is baked.
            parts = scaledParts(parts, size, baked);
            sizes_.keep(d.element, {look, baked, parts});
        }
    }
    // The new bake is asked for first but may wait. Until it is there the stand-by is returned,
    // with `baked` set to its size, or the caller would stretch its pieces by the wrong factor.
    if (meanwhile) {
        if (const BakedImage* entry = get(parts, baked, true)) return entry;
        baked = meanwhile->size;
        return get(meanwhile->parts, baked, false);
    }
    return get(parts, baked, false);
}

void SdlRenderer::drawBaked(const engine::ImageDraw& d, const QuadList& quads, const Affine& m,
                            const Affine& rest, Color color, const Sizing& sizing) {
    PixelBox all;
    PixelSize baked;
    if (upright(m)) {
        // Edges rounded where they land on screen, so that slices meet without seams.
        const std::function<PixelBox(const Rect&)> onScreen = [&](const Rect& r) {
            return pixelBox(m, r);
        };
        const std::function<PixelBox(const Rect&)> atRest = [&](const Rect& r) {
            return pixelBox(rest, r);
        };
        // The resting size is worth baking only while a scaled element is still changing, and only
        // if it rests upright, as pixelBox() cannot measure a turned one.
        const bool scaledToRest = d.scaled && sizing.changing && upright(rest);
        if (const BakedImage* entry = bake(d, quads, onScreen, color, false, sizing, all, baked,
                                           false, false, scaledToRest ? &atRest : nullptr))
            drawEntry(*entry, all, baked, color);
        return;
    }
    if (mirrored(m)) {
        // A tile turned over, or turning: baked mirrored and copied. SDL's own mirrored copy
        // costs far more and reads one texel off on one half of the picture.
        const Rect outer = bounds(quads);
        // Sizes without their sign: the parts are laid out unmirrored, and bake() mirrors them as
        // the two flags say.
        const float sx = std::fabs(m.a) * scaleX_, sy = std::fabs(m.d) * scaleY_;
        const float top = outer.y + outer.height;
        auto inBake = [&](const Rect& r) {
            return PixelBox{static_cast<int>(std::lround((r.x - outer.x) * sx)),
                            static_cast<int>(std::lround((top - r.y - r.height) * sy)),
                            static_cast<int>(std::lround((r.x + r.width - outer.x) * sx)),
                            static_cast<int>(std::lround((top - r.y) * sy))};
        };
        const BakedImage* entry =
            bake(d, quads, inBake, color, false, sizing, all, baked, m.a < 0, m.d < 0);
        if (!entry) return;
        // Mirroring swaps the corners, so the smaller x is the left edge whichever corner it came
        // from, and the larger canvas y is the top.
        const Vec2 p0 = m.apply({outer.x, outer.y}), p1 = m.apply({outer.x + outer.width, top});
        auto px = [&](float x) { return static_cast<int>(std::lround(x * scaleX_)); };
        auto py = [&](float y) {
            return static_cast<int>(std::lround(outputHeight_ - y * scaleY_));
        };
        const PixelBox onScreen{px(std::min(p0.x, p1.x)), py(std::max(p0.y, p1.y)),
                                px(std::max(p0.x, p1.x)), py(std::min(p0.y, p1.y))};
        // Halfway through turning over, the box can be less than a pixel wide, and then there is
        // nothing to copy.
        if (onScreen.right > onScreen.left && onScreen.bottom > onScreen.top)
            drawEntry(*entry, onScreen, baked, color);
        return;
    }
    // Turned: baked at the size it shows, then turned as one textured quad.
    float sx = std::hypot(m.a, m.b) * scaleX_, sy = std::hypot(m.c, m.d) * scaleY_;
    const Rect outer = bounds(quads);
    float top = outer.y + outer.height;
    // Laid out from the picture's own top left corner and not from the screen: the bake stays
    // upright, and the turn is applied to the finished texture.
    auto scaled = [&](const Rect& r) {
        return PixelBox{static_cast<int>(std::lround((r.x - outer.x) * sx)),
                        static_cast<int>(std::lround((top - r.y - r.height) * sy)),
                        static_cast<int>(std::lround((r.x + r.width - outer.x) * sx)),
                        static_cast<int>(std::lround((top - r.y) * sy))};
    };
    // Asked for as one whole texture, because just entry->texture is turned below; separate pieces
    // would not be drawn.
    if (auto* entry = bake(d, quads, scaled, color, true, sizing, all, baked)) {
        const bool stretched =
            baked.width != all.right - all.left || baked.height != all.bottom - all.top;
        SDL_SetTextureScaleMode(entry->texture,
                                stretched ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        // The tint's colour is already in the bake, so white is passed and only the fade remains.
        drawTurned(entry->texture, m, {outer, 0, 1, 1, 0}, {1, 1, 1, color.a});
    }
}

void SdlRenderer::drawEntry(const BakedImage& entry, const PixelBox& all, PixelSize baked,
                            Color color) {
    const int width = all.right - all.left, height = all.bottom - all.top;
    // A bake 100 wide shown at 150 puts a piece from 30 to 60 at 45 to 90. At equal sizes the
    // positions are used as they are, without rounding.
    const bool scaled = baked.width != width || baked.height != height;
    // A bake of another size is stretched over the box; its pieces' edges are stretched alike,
    // so that neighbours still meet.
    auto x = [&](int at) {
        return all.left +
               (scaled
                    ? static_cast<int>(std::lround(static_cast<double>(at) * width / baked.width))
                    : at);
    };
    auto y = [&](int at) {
        return all.top +
               (scaled
                    ? static_cast<int>(std::lround(static_cast<double>(at) * height / baked.height))
                    : at);
    };
    const Color fade{1, 1, 1, color.a};
    if (entry.texture) copy(entry.texture, all, fade, entry.opaque, scaled);
    // A fill blends exactly as a copy of the same opaque colour, faded alike.
    const Uint8 alpha = toSdl(fade).a;
    // Pieces are textures or plain colours. Both are placed by their scaled edges, not by scaled
    // widths, and a piece that shrinks to nothing is passed over.
    for (const BakedPiece& p : entry.pieces) {
        const PixelBox box{x(p.at.x), y(p.at.y), x(p.at.x + p.at.width), y(p.at.y + p.at.height)};
        if (box.right <= box.left || box.bottom <= box.top) continue;
        if (p.texture)
            copy(p.texture, box, fade, p.opaque, scaled);
        else
            fill(box, SDL_Color{p.colour.r, p.colour.g, p.colour.b, alpha});
    }
}

void SdlRenderer::drawOne(const engine::ImageDraw& d, const QuadList& quads, Vec2 offset,
                          Color color, const Sizing& sizing) {
    // A fully faded draw changes no pixel, so no bake or texture is asked for on its account.
    if (color.a <= 0) return;
    Affine m = shifted(d.transform, offset);
    bool picture = d.picture && *d.picture;
    // Plain upright boxes land on whole pixels. Only here can a draw that covers the window run on
    // into the margins.
    if (!picture && upright(m)) {
        const PixelBox box = pixelBox(m, quads.quads[0].local);
        return d.coversWindow ? fillToWindow(box, color) : fill(box, color);
    }
    // When a turned fill cannot be done by hand, it falls through to drawQuads() below with no
    // texture.
    if (!picture && fillTurned(m, quads.quads[0].local, color)) return;
    if (picture && baked_)
        return drawBaked(d, quads, m, shifted(d.unscaled, offset), color, sizing);
    SDL_Texture* texture = picture ? pictures_.texture(d.picture->texture) : nullptr;
    // Has to stop here: a null texture would make drawQuads() paint a plain box where the picture
    // belongs.
    if (picture && !texture) return;
    drawQuads(texture, m, quads, color);
}

void SdlRenderer::image(const engine::ImageDraw& d) {
    QuadList quads = imageQuads(d);
    // The outline's copies are drawn from the bake the element is drawn from.
    const Sizing how = sizing(d, quads);
    // Recorded after sizing() has asked whether the size is changing; the other way round, that
    // question would meet a history that already holds this draw.
    if (d.element && baked_) sizes_.drawn(d.element, how.size);
    if (d.outline) {
        Color effect = d.outline->effectColor;
        // The outline fades with its element: an effect alpha of 0.5 on an element at 0.5 gives
        // 0.25.
        effect.a *= d.color.a;
        for (Vec2 sign : kOutlineSigns)
            drawOne(d, quads, d.outline->effectDistance * sign, effect, how);
    }
    // Drawn last, so that it lies over the four copies of its outline.
    drawOne(d, quads, {}, d.color, how);
}

const TextCache::Entry* SdlRenderer::layOut(const engine::TextDraw& d, Rect& block) {
    const engine::TextLook& t = *d.text;
    // Only the limits the label uses are part of its cache key.
    const LayoutRequest request = labelRequest(t, d.rect.width, d.rect.height, scaleX_, scaleY_);
    int column = horizontalColumn(t.alignment);
    const TextCache::Entry* entry = texts_.get(t.text, request, t.bold, column, d.element);
    if (entry) {
        block = alignBlock(d.rect, entry->width / scaleX_, entry->height / scaleY_, t.alignment);
        // The texture may reach below the height the text is aligned by. The block grows downwards
        // by that much and its top stays: 40 rows in a texture of 46 at a scale of 0.5 add 12
        // units.
        const float below = static_cast<float>(entry->textureHeight - entry->height) / scaleY_;
        block.y -= below;
        block.height += below;
    }
    return entry;
}

void SdlRenderer::text(const engine::TextDraw& d) {
    Rect block;
    const TextCache::Entry* entry = layOut(d, block);
    if (!entry) return;
    auto draw = [&](const Affine& m, Color color) {
        if (color.a <= 0) return;
        if (std::fabs(m.a - 1) < 1e-5f && std::fabs(m.d - 1) < 1e-5f && upright(m)) {
            // One texture pixel on one output pixel, on whole pixels: sharp glyphs.
            PixelBox b = pixelBox(m, block);
            // pixelBox() gives only the corner. A width from rounded edges could be one pixel off
            // the texture's, and the copy would no longer be pixel for pixel.
            b.right = b.left + entry->width;
            b.bottom = b.top + entry->textureHeight;
            copy(entry->texture, b, color, false);
        } else {
            QuadList one;
            one.add({block, 0, 1, 1, 0});
            drawQuads(entry->texture, m, one, color);
        }
    };
    // As in image(), the outline's copies go first and the text is laid over them.
    if (d.outline) {
        Color effect = d.outline->effectColor;
        effect.a *= d.color.a;
        for (Vec2 sign : kOutlineSigns)
            draw(shifted(d.transform, d.outline->effectDistance * sign), effect);
    }
    draw(d.transform, d.color);
}

void SdlRenderer::end() {
    // An area's clip would otherwise stay set on the renderer and cut whatever is drawn next.
    SDL_RenderSetClipRect(renderer_, nullptr);
    endFrame();
}

}  // namespace sdl
