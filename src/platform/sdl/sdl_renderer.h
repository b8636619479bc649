#pragma once

#include <filesystem>

#include "platform/engine/asset_folder.h"
#include "platform/engine/log.h"
#include "platform/engine/renderer.h"
#include "platform/sdl/draw_geometry.h"
#include "platform/sdl/picture_cache.h"
#include "platform/sdl/text_cache.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace sdl {

// Draws the engine's tree with an SDL renderer: canvas units (y up) are scaled to the output's
// pixels; pictures and labels come from caches, so an unchanged frame renders no text.
class SdlRenderer : public engine::Renderer {
public:
    SdlRenderer(SDL_Renderer* renderer, engine::AssetFolder& assets, engine::Log& log);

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

private:
    void drawQuads(SDL_Texture* texture, const engine::Affine& transform, const QuadList& quads,
                   engine::Color color);
    void drawPixelAligned(SDL_Texture* texture, const engine::Affine& transform,
                          const engine::Rect& local, engine::Color color);

    SDL_Renderer* renderer_;
    engine::Log& log_;
    PictureCache pictures_;
    TextCache texts_;
    float scaleX_ = 1, scaleY_ = 1;
    int outputHeight_ = 0;
};

}  // namespace sdl
