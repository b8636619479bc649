#pragma once

#include <string>

#include "platform/engine/math.h"
#include "platform/engine/resources.h"
#include "platform/engine/ui.h"

namespace engine {

// An outline's colour and offset, as drawn.
struct OutlineLook {
    Color effectColor;
    Vec2 effectDistance;
    friend bool operator==(const OutlineLook&, const OutlineLook&) = default;
};

// What a label shows and how it is laid out, as drawn.
struct TextLook {
    std::string text;
    float fontSize = 40;
    TextAlign alignment = TextAlign::middleCenter;
    bool bold = false;
    bool wrap = true;
    bool shrinkToFit = true;
    float minFontSize = 12;
    float lineSpacing = 1.0f;
    friend bool operator==(const TextLook&, const TextLook&) = default;
};

// One image to draw: `rect` in the element's space, mapped to canvas space by `transform`.
struct ImageDraw {
    Affine transform;
    Rect rect;
    const Picture* picture = nullptr;  // none: a plain colour
    Color color;
    float sliceBorder = 0;
    float sliceScale = 1;
    bool preserveAspect = false;
    const OutlineLook* outline = nullptr;
    bool coversWindow = false;  // see Image::coversWindow
    // `transform` with every scale of the element and its parents left out, and whether any
    // was not 1: where an element popping in (growing or shrinking to its size) comes to rest.
    Affine unscaled;
    bool scaled = false;
    // The element drawn: the same from frame to frame while it stays.
    const void* element = nullptr;
};

struct TextDraw {
    Affine transform;
    Rect rect;
    const TextLook* text = nullptr;
    Color color;
    const OutlineLook* outline = nullptr;
    const void* element = nullptr;
};

// A backend that puts the scene on screen. The engine walks the tree in drawing order
// (later draws cover earlier ones) between begin() and end().
//
// A backend that keeps the frame it drew last (keepsFrame()) is asked to draw again only what
// changed: the engine measures each draw (extent()), and for a frame that changed only some
// boxes it calls beginArea() for each box, then only the draws that reach into that box. A
// frame that changed nothing draws nothing at all (frameSkipped()).
class Renderer {
public:
    virtual ~Renderer() = default;
    // `canvas` is the size of the canvas in canvas units.
    virtual void begin(Color background, Vec2 canvas) = 0;
    virtual void image(const ImageDraw& draw) = 0;
    virtual void text(const TextDraw& draw) = 0;
    virtual void end() = 0;

    virtual bool keepsFrame() const { return false; }
    // The canvas box that `draw` may change, margins for rounding included.
    virtual Rect extent(const ImageDraw& draw);
    virtual Rect extent(const TextDraw& draw);
    // The canvas box that holds every pixel `draw` changes, as tight as the backend can tell
    // (at most extent()): two draws whose reaches do not meet give the same pixels in either
    // order.
    virtual Rect reach(const ImageDraw& draw) { return extent(draw); }
    virtual Rect reach(const TextDraw& draw) { return extent(draw); }
    // A canvas box that `draw` covers with opaque pixels, hiding what was drawn there before;
    // empty when the backend cannot tell.
    virtual Rect opaqueBox(const ImageDraw&) { return {}; }
    // Whether `draw` cut at an area's edge gives inside it exactly the pixels it gives drawn
    // whole; an area that reaches into a draw that does not is grown to hold all of it.
    virtual bool cutsExactly(const ImageDraw&) { return true; }
    virtual bool cutsExactly(const TextDraw&) { return true; }
    // Whether `draw` shows only in passing in this frame (its size changing, drawn from a
    // picture of another size): drawn unchanged in the next frame, it is drawn again, at rest.
    virtual bool inPassing(const ImageDraw&) { return false; }
    // Starts (or goes on with) a frame that draws only inside `area` of the frame kept: the
    // area is filled with the background, and the draws up to the next beginArea() or end()
    // change nothing outside it.
    virtual void beginArea(Color background, Vec2 canvas, const Rect& area);
    // As beginArea(), for an area that the draws up to the next one cover with opaque pixels:
    // it need not be filled first.
    virtual void beginCoveredArea(Color background, Vec2 canvas, const Rect& area) {
        beginArea(background, canvas, area);
    }
    // A frame went by in which nothing on screen changed.
    virtual void frameSkipped() {}

    // A backend may limit the time a frame spends preparing what it draws (pictures scaled,
    // labels rendered). A frame that ran out of it before all was ready is incomplete: it is
    // not shown, what it drew into the frame is not to be kept, and the next frame
    // is drawn whole once what it lacks is prepared: its draws go once between
    // beginPreparing() and endPreparing(), where they show nothing; a frame that prepared
    // anything there is incomplete too.
    virtual bool frameComplete() const { return true; }
    virtual void beginPreparing(Vec2 /*canvas*/) {}
    // Whether all that was drawn since beginPreparing() is ready.
    virtual bool endPreparing() { return true; }

    // A backend that keeps its frame may draw a whole frame over several frames, so that none
    // takes long: timeLeft() says whether this frame may draw more; holdFrame() ends it
    // unshown (incomplete, see frameComplete()) with what it drew kept for the next, which goes
    // on with continueFrame(): nothing is cleared, and draws reach all of the frame again.
    // drawRefused() says whether draws stopped reaching the frame (it ran out of budget).
    virtual bool timeLeft() const { return true; }
    // The frame's work (input, updates) starts now: a backend that limits a frame's time
    // counts it from here, not from the first draw.
    virtual void frameBegins() {}
    virtual void holdFrame() {}
    virtual void continueFrame(Vec2 canvas) { (void)canvas; }
    virtual bool drawRefused() const { return false; }

    // A backend that keeps its frame may also keep a layer: a picture the size of the frame
    // holding the draws that stay from frame to frame, so that a whole frame is that picture and
    // the few draws that move over it. Between beginLayer() and endLayer() (inside a frame,
    // after begin()), begin(), beginArea() and the draws go into the layer, which is
    // `blank` when it was made anew or what it held is lost (an incomplete frame drew there);
    // drawLayer() then copies it onto the frame.
    enum class Layer { none, blank, kept };
    virtual Layer beginLayer() { return Layer::none; }
    // Inside a frame begun with beginOver(), begins the layer (or makes a blank one, just
    // begun) as what the frame holds, for the draws to go over; false when it cannot.
    virtual bool beginLayerFromFrame() { return false; }
    // Begins a whole frame over what the frame holds, clearing nothing: for a frame that the
    // layer may cover, begin() following when it does not.
    virtual void beginOver(Color background, Vec2 canvas) { begin(background, canvas); }
    virtual void endLayer() {}
    virtual void drawLayer() {}
};

// The canvas box around `local` (in the element's space) mapped by `transform`, grown by an
// outline's offset when there is one.
Rect canvasBox(const Affine& transform, const Rect& local, const OutlineLook* outline);

}  // namespace engine
