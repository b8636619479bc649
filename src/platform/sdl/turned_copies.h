#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/sdl/pixel_blend.h"

namespace sdl {

// A texture drawn as one turned quad: its corners in the order SDL_RenderGeometry is given
// them (triangles 0 1 2 and 0 2 3), in pixels of the viewport, with their texture coordinates
// and one colour that tints and fades it.
using TurnedQuad = std::array<SDL_Vertex, 4>;

// Turned pictures at rest (a tilted decoration) drawn without SDL's triangles on every frame:
// the texels SDL's rasteriser picks for each pixel are kept, once a quad is drawn a second time
// in the same place, and blended again as SDL blends them. The pixels are SDL's own.
class TurnedCopies {
public:
    explicit TurnedCopies(SDL_Renderer* renderer) : renderer_(renderer) {}
    TurnedCopies(const TurnedCopies&) = delete;
    TurnedCopies& operator=(const TurnedCopies&) = delete;

    // `quad` of `texture` blended over `target`, whose viewport starts at (left, top), inside
    // `clip` (within `target`), as SDL's software renderer would blend it; the renderer must
    // be drawing into the window then. False when it is not kept (yet): the caller draws it.
    bool draw(SDL_Texture* texture, const TurnedQuad& quad, const PixelView& target,
              const PixelLayout& layout, int left, int top, const PixelRect& clip);
    // Quads not drawn for a while are forgotten.
    void endFrame();

private:
    // Where SDL puts a quad: its corners on whole pixels, and the texels they map to.
    struct Key {
        std::array<int, 8> corners{};  // from (x, y), the top left of their bounds
        std::array<int, 8> texels{};
        bool operator==(const Key&) const = default;
    };
    // A kept quad's texels ready to blend in one colour over pixels of one layout: what each
    // adds, what each keeps of the pixel under it, and each row's texels that are not clear.
    struct Blend {
        SDL_Color colour{};
        PixelLayout layout;
        std::vector<uint32_t> adds, keeps;
        std::vector<std::pair<int, int>> spans;
    };
    struct Kept {
        Key key;
        int width = 0, height = 0;
        std::vector<uint32_t> texels;  // ARGB; none until it is seen again
        long lastUsed = 0;
        std::unique_ptr<Blend> blend;
    };
    // The quads of one texture. The texture's user data points here: a texture made anew
    // where an old one was freed is not taken for it.
    struct OfTexture {
        std::vector<Kept> quads;
    };
    bool rasterise(SDL_Texture* texture, const TurnedQuad& quad, Kept& kept);
    // Into `blend`, made anew or over what it held.
    static void prepare(const Kept& kept, SDL_Color colour, const PixelLayout& layout,
                        std::unique_ptr<Blend>& blend);

    SDL_Renderer* renderer_;
    std::unordered_map<SDL_Texture*, std::unique_ptr<OfTexture>> textures_;
    long frame_ = 0;
};

}  // namespace sdl
