#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "platform/engine/asset_folder.h"
#include "platform/engine/log.h"
#include "platform/engine/renderer.h"
#include "platform/sdl/draw_geometry.h"
#include "platform/sdl/picture_cache.h"
#include "platform/sdl/text_cache.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace sdl {

class BakedImages;
struct BakedImage;

// Draws the engine's tree with an SDL renderer: canvas units (y up) are scaled to the output's
// pixels; pictures and labels come from caches, so an unchanged frame renders no text. With
// `bake`, pictures that are not turned are scaled and tinted once to their drawn size and then
// only copied, which is what keeps the software renderer fast.
class SdlRenderer : public engine::Renderer {
public:
    SdlRenderer(SDL_Renderer* renderer, engine::AssetFolder& assets, engine::Log& log, bool bake);
    ~SdlRenderer() override;

    // Opens the label fonts; false when the regular face cannot be opened (labels then
    // draw nothing).
    bool openFonts(const std::filesystem::path& regular, const std::filesystem::path& bold);

    void begin(engine::Color background, engine::Vec2 canvas) override;
    void image(const engine::ImageDraw& draw) override;
    void text(const engine::TextDraw& draw) override;
    void end() override;

    // Output pixels per canvas unit, as of the last begin().
    float pixelsPerUnit() const { return scaleX_; }
    // Labels rendered so far; a label drawn again unchanged is not counted again.
    size_t textRenders() const { return texts_.renders(); }
    size_t cachedTexts() const { return texts_.size(); }
    size_t pictureLoads() const { return pictures_.loads(); }
    // Pictures scaled and tinted so far, and how many are kept.
    size_t pictureBakes() const;
    size_t cachedBakes() const;

private:
    struct PixelBox {
        int left, top, right, bottom;
    };
    PixelBox pixelBox(const engine::Affine& m, const engine::Rect& local) const;
    void drawOne(const engine::ImageDraw& draw, const QuadList& quads, engine::Vec2 offset,
                 engine::Color color);
    void drawBaked(const engine::ImageDraw& draw, const QuadList& quads, const engine::Affine& m,
                   engine::Color color);
    // The picture's quads scaled and tinted into one texture; `boxOf` says where each quad's
    // pixels go, `all` receives the box around them.
    const BakedImage* bake(const engine::ImageDraw& draw, const QuadList& quads,
                           const std::function<PixelBox(const engine::Rect&)>& boxOf,
                           engine::Color color, PixelBox& all);
    void drawQuads(SDL_Texture* texture, const engine::Affine& transform, const QuadList& quads,
                   engine::Color color);
    void fill(const PixelBox& box, engine::Color color);
    // A fill whose edges on the canvas's edges reach the output's edges.
    void fillToWindow(PixelBox box, engine::Color color);
    void copy(SDL_Texture* texture, const PixelBox& box, engine::Color color, bool opaque);

    SDL_Renderer* renderer_;
    engine::Log& log_;
    PictureCache pictures_;
    TextCache texts_;
    std::unique_ptr<BakedImages> baked_;
    float scaleX_ = 1, scaleY_ = 1;
    int outputHeight_ = 0;
};

}  // namespace sdl
