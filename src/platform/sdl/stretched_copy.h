#pragma once

#include <cstdint>
#include <vector>

#include "platform/sdl/pixel_blend.h"

namespace sdl {

// How SDL's software renderer lays out a picture copied stretched: which part of the picture
// it stretches, to what size, where the stretch's top-left pixel lands on the frame, and the
// part of the stretch that is shown (empty when the copy draws nothing).
struct StretchPlan {
    PixelRect from;
    int width = 0, height = 0;
    int x = 0, y = 0;
    PixelRect shown;
};

// The plan for a `width` × `height` picture stretched over `to` (frame pixels) of a frame
// `frameWidth` × `frameHeight` whose draws are clipped to `clip`. A copy reaching outside the
// frame is stretched whole and then cut; one inside it is cut first, its source cut to match
// in SDL's floating point, so that the stretch itself differs.
StretchPlan planStretch(int width, int height, const PixelRect& to, int frameWidth, int frameHeight,
                        const PixelRect& clip);

// The pixels `part` of `from` (a part of `source`, ARGB8888 or any 32-bit layout) stretched
// to `width` × `height` with SDL's bilinear arithmetic (SDL_SoftStretchLinear() built with
// SSE2), written to `target` (of `part`'s size). Sides up to 32767 pixels.
void stretchLinear(const PixelView& source, const PixelRect& from, int width, int height,
                   const PixelRect& part, const PixelView& target);

// Whether stretchLinear() gives exactly the pixels of this SDL's SDL_SoftStretchLinear(),
// which has one way per machine; found once.
bool stretchesAsSdl();

// Whether copies are stretched by stretchLinear() where it gives SDL's pixels (the default);
// off, always by SDL's own stretch. The same pixels either way.
void useOwnStretch(bool on);

// Copies of pictures stretched over frame pixels, as SDL's software renderer draws them
// (see StretchPlan), blended with blendCopy() or copied with copyOpaque(); the stretched
// pixels go through a buffer kept from one copy to the next.
class StretchedCopies {
public:
    // `source` stretched over `to` on `frame`, clipped to `clip` (which lies inside `frame`),
    // blended with `mod` or copied plain; false, with nothing drawn, for a copy too large
    // to be done here.
    bool copy(const PixelView& frame, const PixelRect& clip, const PixelLayout& layout,
              const PixelView& source, const PixelRect& to, CopyMod mod, bool blend);

private:
    // The shown part of `plan` of `source` stretched into scratch_, by SDL's own stretch
    // where stretchLinear() differs from it; false when SDL's fails.
    bool stretch(const PixelView& source, const StretchPlan& plan, PixelView& stretched);
    std::vector<uint32_t> scratch_;
};

}  // namespace sdl
