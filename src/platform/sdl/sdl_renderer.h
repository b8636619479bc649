#pragma once

#include <SDL_rect.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/asset_folder.h"
#include "platform/engine/log.h"
#include "platform/engine/renderer.h"
#include "platform/sdl/changed_tiles.h"
#include "platform/sdl/changing_sizes.h"
#include "platform/sdl/draw_geometry.h"
#include "platform/sdl/picture_cache.h"
#include "platform/sdl/pixel_blend.h"
#include "platform/sdl/prepare_budget.h"
#include "platform/sdl/stretched_copy.h"
#include "platform/sdl/text_cache.h"
#include "platform/sdl/turned_copies.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace sdl {

class BakedImages;
struct BakedImage;

// Draws the engine's tree with an SDL renderer: canvas units (y up) are scaled to the output's
// pixels; pictures and labels come from caches, so an unchanged frame renders no text. With
// `bake`, pictures that are not turned are scaled and tinted once to their drawn size and then
// only copied, which is what keeps the software renderer fast. The software renderer draws into
// the window's own pixels, which stay from frame to frame: it keeps its frame, and a frame
// that changed a few boxes redraws only those.
//
// A budget may limit the time a frame spends baking pictures and rendering labels: once it is
// spent, the frame shows nothing more and is incomplete (see Renderer::frameComplete()).
class SdlRenderer : public engine::Renderer {
public:
    SdlRenderer(SDL_Renderer* renderer, engine::AssetFolder& assets, engine::Log& log, bool bake);
    ~SdlRenderer() override;

    // Keeps the pictures of the first frame that shows any, baked, in `folder` for the next
    // start, and takes them from there when they are still what the pictures give.
    void keepOpeningBakes(const std::filesystem::path& folder);
    // Opens the label fonts; false when the regular face cannot be opened (labels then
    // draw nothing).
    bool openFonts(const std::filesystem::path& regular, const std::filesystem::path& bold);
    // Time a frame may spend preparing what it draws; none (the default): no limit.
    void setPrepareBudget(std::optional<PrepareBudget::Clock::duration> budget) {
        budget_.setLimit(budget);
    }
    std::optional<PrepareBudget::Clock::duration> prepareBudget() const { return budget_.limit(); }

    // Makes the window's pixels resident, once for each set the window has: a new window's
    // are fresh memory, which its first frame would otherwise take in a page at a time. Best
    // called once loading is done, so that they do not add to what loading holds.
    void readyWindow();

    void begin(engine::Color background, engine::Vec2 canvas) override;
    void image(const engine::ImageDraw& draw) override;
    void text(const engine::TextDraw& draw) override;
    void end() override;
    bool keepsFrame() const override { return keepsFrame_; }
    engine::Rect extent(const engine::ImageDraw& draw) override;
    engine::Rect extent(const engine::TextDraw& draw) override;
    engine::Rect reach(const engine::ImageDraw& draw) override;
    engine::Rect reach(const engine::TextDraw& draw) override;
    engine::Rect opaqueBox(const engine::ImageDraw& draw) override;
    bool cutsExactly(const engine::ImageDraw& draw) override;
    bool cutsExactly(const engine::TextDraw& draw) override;
    bool inPassing(const engine::ImageDraw& draw) override;
    void beginCoveredArea(engine::Color background, engine::Vec2 canvas,
                          const engine::Rect& area) override;
    void beginArea(engine::Color background, engine::Vec2 canvas,
                   const engine::Rect& area) override;
    void frameSkipped() override;
    bool frameComplete() const override { return frameComplete_; }
    void beginPreparing(engine::Vec2 canvas) override;
    bool endPreparing() override;
    // A frame drawn in parts may draw for as long as the budget for preparing.
    bool timeLeft() const override;
    void frameBegins() override { startClock(); }
    void holdFrame() override { heldBack_ = true; }
    void continueFrame(engine::Vec2 canvas) override;
    bool drawRefused() const override { return budget_.refused(); }
    Layer beginLayer() override;
    bool beginLayerFromFrame() override;
    void beginOver(engine::Color background, engine::Vec2 canvas) override;
    void endLayer() override;
    void drawLayer() override;

    // What the frame drawn last changed: the whole output, or these pixel boxes of it (in the
    // viewport's coordinates). Cleared by takeDrawn().
    bool drewWholeFrame() const { return wholeFrame_; }
    // Carries out every draw queued so far (SDL queues them until the frame is shown).
    void flush();
    const std::vector<SDL_Rect>& drawnAreas() const { return areas_; }
    void takeDrawn() {
        wholeFrame_ = false;
        areas_.clear();
    }

    // Output pixels per canvas unit, as of the last begin().
    float pixelsPerUnit() const { return scaleX_; }
    // Labels rendered so far; a label drawn again unchanged is not counted again.
    size_t textRenders() const { return texts_.renders(); }
    size_t cachedTexts() const { return texts_.size(); }
    size_t pictureLoads() const { return pictures_.loads(); }
    // Whole frames drawn over the layer so far.
    size_t layerDraws() const { return layerDraws_; }
    // Pictures scaled and tinted so far, and how many are kept.
    size_t pictureBakes() const;
    size_t cachedBakes() const;

private:
    struct PixelBox {
        int left, top, right, bottom;
    };
    PixelBox pixelBox(const engine::Affine& m, const engine::Rect& local) const;
    void setScale(engine::Vec2 canvas);
    // beginArea(), the area filled with the background when `fill`.
    void startArea(engine::Color background, engine::Vec2 canvas, const engine::Rect& area,
                   bool fill);
    // Whether draws reach the pixels: not while only preparing, nor once the budget refused.
    bool showing() const { return !preparing_ && !budget_.refused(); }
    // Ends a frame drawn or skipped, for the caches and the budget.
    void endFrame();
    // Notes when the frame's drawing started, for timeLeft().
    void startClock();
    // The label's rendered block and where it sits in the element's space; none when empty.
    const TextCache::Entry* layOut(const engine::TextDraw& draw, engine::Rect& block);
    // `box` grown by the margin that rounding and filtering may reach.
    engine::Rect padded(const engine::Rect& box) const;
    // `box` grown by the half pixel that rounding its edges may reach.
    engine::Rect rounded(const engine::Rect& box) const;
    // How a picture is drawn in this frame: its size in pixels, and whether that size is
    // changing (see ChangingSizes).
    struct Sizing {
        PixelSize size;
        bool changing = false;
    };
    Sizing sizing(const engine::ImageDraw& draw, const QuadList& quads) const;
    // The bounds of the quads, in the element's space.
    static engine::Rect bounds(const QuadList& quads);
    void drawOne(const engine::ImageDraw& draw, const QuadList& quads, engine::Vec2 offset,
                 engine::Color color, const Sizing& sizing);
    // `rest`: `m` without scales (see ImageDraw::unscaled).
    void drawBaked(const engine::ImageDraw& draw, const QuadList& quads, const engine::Affine& m,
                   const engine::Affine& rest, engine::Color color, const Sizing& sizing);
    // The picture's quads scaled and tinted into one image, kept `whole` or in pieces; `boxOf`
    // says where each quad's pixels go, `all` receives the box around them. While its size is
    // changing, the image may be of another size than `all`: `baked` receives its size.
    // `restBoxOf`, for an element scaled on its way to rest: where its quads' pixels go there.
    const BakedImage* bake(const engine::ImageDraw& draw, const QuadList& quads,
                           const std::function<PixelBox(const engine::Rect&)>& boxOf,
                           engine::Color color, bool whole, const Sizing& sizing, PixelBox& all,
                           PixelSize& baked, bool mirrorX = false, bool mirrorY = false,
                           const std::function<PixelBox(const engine::Rect&)>* restBoxOf = nullptr);
    // A bake of `baked` pixels over `all`, stretched when they differ.
    void drawEntry(const BakedImage& entry, const PixelBox& all, PixelSize baked,
                   engine::Color color);
    void drawQuads(SDL_Texture* texture, const engine::Affine& transform, const QuadList& quads,
                   engine::Color color);
    // One quad as drawQuads() gives it to SDL.
    TurnedQuad corners(const engine::Affine& transform, const Quad& quad, SDL_Color color) const;
    // A picture turned, drawn from the texels kept of it where it was drawn before.
    void drawTurned(SDL_Texture* texture, const engine::Affine& transform, const Quad& quad,
                    engine::Color color);
    void fill(const PixelBox& box, engine::Color color);
    void fill(const PixelBox& box, SDL_Color color);
    // A fill whose edges on the canvas's edges reach the output's edges.
    void fillToWindow(PixelBox box, engine::Color color);
    // `scaled`: the box is not the texture's size, and the copy is filtered.
    void copy(SDL_Texture* texture, const PixelBox& box, engine::Color color, bool opaque,
              bool scaled = false);
    // The window's own pixels, which the software renderer draws into; none for another.
    SDL_Surface* framePixels() const;
    // The frame's pixels, when draws can be made on them directly: where the viewport starts,
    // and the box that SDL would clip a draw to (empty when it would draw nothing), in the
    // window's pixels. What SDL has queued is carried out first.
    struct FrameTarget {
        PixelView pixels;
        PixelLayout layout;
        int left = 0, top = 0;
        PixelRect clip;
    };
    bool frameTarget(FrameTarget& target);
    // A translucent fill done on the frame's pixels directly; false when it cannot be.
    bool blendOnFrame(const SDL_Rect& rect, SDL_Color color);
    // An opaque fill done on the frame's pixels directly; false when it cannot be.
    bool paintOnFrame(const SDL_Rect& rect, SDL_Color color);
    // A copy of the whole texture over `rect`, of the texture's size, blended or not, done on
    // the frame's pixels directly; false when it cannot be.
    bool copyOnFrame(SDL_Texture* texture, const SDL_Rect& rect, SDL_Color color, bool blend);
    // The same for a copy of the whole texture stretched over `rect`.
    bool stretchOnFrame(SDL_Texture* texture, const SDL_Rect& rect, SDL_Color color, bool blend);
    // A turned rectangle `r` of the element's space in one colour, drawn on the frame's pixels
    // directly; false when it cannot be.
    bool fillOnFrame(const engine::Affine& m, const engine::Rect& r, SDL_Color color);
    // A plain colour turned: drawn on the frame's pixels, as SDL would draw it but many times
    // faster; false when it must be drawn by SDL.
    bool fillTurned(const engine::Affine& m, const engine::Rect& r, engine::Color color);
    // Notes the pixels a draw reached (in the viewport's coordinates, clipped as SDL clips):
    // in the layer, to be copied there at its end; elsewhere, where the frame now differs
    // from the layer.
    void drew(SDL_Rect rect);
    void drewAll();
    // The layer's pixels made, or made anew (`fresh`), for a window of `frame`'s size and
    // format; false when they cannot be.
    bool fitLayerPixels(const SDL_Surface& frame, bool& fresh);
    // Copies the layer onto the window where the window differs from it.
    void restoreLayer(SDL_Surface* frame);

    SDL_Renderer* renderer_;
    PictureCache pictures_;
    TextCache texts_;
    std::unique_ptr<BakedImages> baked_;
    TurnedCopies turned_;
    StretchedCopies stretched_;
    ChangingSizes sizes_;
    float scaleX_ = 1, scaleY_ = 1;
    int outputWidth_ = 0;
    int outputHeight_ = 0;
    bool keepsFrame_ = false;
    bool wholeFrame_ = false;
    std::vector<SDL_Rect> areas_;
    // The layer (see Renderer::beginLayer()): the window's size and pixel format, so that
    // what is drawn there is what drawing on the window gives. Where the window's pixels are
    // at hand the layer is a copy of them (`layerPixels_`): its draws are made on the window,
    // which then holds the layer, and are copied back; elsewhere it is a target texture.
    SDL_Texture* layer_ = nullptr;
    SDL_Surface* layerPixels_ = nullptr;
    int layerWidth_ = 0, layerHeight_ = 0;
    bool inLayer_ = false;
    bool layerSpoiled_ = false;
    bool drewInLayer_ = false;
    bool frameHoldsLayer_ = false;
    bool layerBlank_ = false;  // begun blank, and not yet drawn whole
    // Where draws reached since the layer began; where the window may differ from the layer,
    // valid while `frameMatched_` holds for the window's pixels at `matchedPixels_`.
    ChangedTiles layerDrawn_, offLayer_;
    bool frameMatched_ = false;
    const void* matchedPixels_ = nullptr;
    size_t layerDraws_ = 0;
    const void* readyPixels_ = nullptr;  // the window's pixels readyWindow() last saw
    PrepareBudget budget_;
    bool preparing_ = false;
    bool frameComplete_ = true;
    bool heldBack_ = false;  // see holdFrame()
    bool clockStarted_ = false;
    PrepareBudget::Clock::time_point frameStart_{};
};

}  // namespace sdl
