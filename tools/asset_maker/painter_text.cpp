// The text steps: fitted labels and bouncing title letters.
#include <algorithm>
#include <cmath>

#include "painter.h"
#include "step_reader.h"

namespace {

constexpr float kPi = 3.14159265f;

}  // namespace

// Fits one line of text into a box by rendering, measuring and shrinking, then moves the final
// masks into place and blends them. The loop works in the text's own coordinates; only tx and ty
// relate them to the canvas.
bool Painter::text(const Step& s, Context& ctx, Image& canvas) {
    Reader r(s);
    std::string str = r.word(0);
    float bx = r.arg(1) + ctx.dx, by = r.arg(2) + ctx.dy, bw = r.arg(3), bh = r.arg(4);
    std::string role = r.str("font", "bold");
    int size = static_cast<int>(r.num("size", bh));
    int minSize = static_cast<int>(r.num("min", 10));
    std::string align = r.str("align", "center");
    Outlines o = readOutlines(r);
    float opacity = r.num("opacity", 1);
    if (!r.ok()) return false;
    bool byCaps = r.str("valign", "caps") == "caps";
    int ow = static_cast<int>(std::lround(o.outer()));
    Mask fill, outer;
    Box ink;
    float ty = 0;
    // Shrinks the size until the text, outline included, fits the box.
    while (true) {
        fill = fonts_.text(role, size, str);
        if (fill.empty()) return false;
        // The outlined rendering is shifted back by its outline width so that it lines up with the
        // plain fill.
        outer = ow > 0 ? moved(fonts_.text(role, size, str, ow), -ow, -ow) : fill;
        ink = inkBox(outer);
        // Centring the capital letters keeps accents from pushing a word down.
        Box caps = byCaps ? inkBox(fonts_.text(role, size, "H")) : ink;
        // With capitals spanning rows 10 to 50 and a box from 100 to 180, ty is 140 - 30 = 110,
        // which puts the capitals at 120 to 160.
        ty = by + bh / 2 - (caps.y0 + caps.y1) / 2.0f;
        // The larger overflow past the top or bottom edge, or zero when the ink lies inside. Up to
        // half a pixel is tolerated below.
        float over = std::max({0.0f, by - (ink.y0 + ty), ink.y1 + ty - (by + bh)});
        if (ink.width() <= bw && over <= 0.5f) break;
        // The overflow counts twice because centred text loses height on both sides. A box 60 high
        // with 6 over gives 48 / 60 = 0.8, so size 50 drops to 40.
        float k = std::min(bw / ink.width(), (bh - 2 * over) / std::max(1.0f, bh));
        // Going down by at least 1 guarantees that the loop ends, and the floor of 0.5 keeps one
        // poor estimate from shrinking the text too far.
        int next = std::min(size - 1, static_cast<int>(size * std::max(k, 0.5f)));
        if (next < minSize) {
            r.fail("\"" + str + "\" does not fit " + std::to_string(int(bw)) + "x" +
                   std::to_string(int(bh)) + " even at size " + std::to_string(minSize));
            return false;
        }
        size = next;
    }
    // Subtracting ink.x0 allows for ink that does not start at column 0: ink from 3 to 43 in a
    // 60-wide box at 100 gets tx = 107 and lands on 110 to 150. An align value other than left or
    // right keeps this centring.
    float tx = bx + (bw - ink.width()) / 2 - ink.x0;
    if (align == "left") tx = bx - ink.x0;
    if (align == "right") tx = bx + bw - ink.x1;
    int dx = static_cast<int>(std::lround(tx)), dy = static_cast<int>(std::lround(ty));
    fill = moved(fill, dx, dy);
    // Measured after the move, so the paint's box is in canvas coordinates and spans the fill
    // without its outline.
    Box fillInk = inkBox(fill);
    drawShadow(r, canvas, moved(outer, dx, dy), ctx.clip, opacity);
    // The second outline goes down first so that the first one and the fill cover its inner part.
    if (o.w2 > 0) {
        int w = static_cast<int>(std::lround(o.w2));
        blend(canvas, moved(fonts_.text(role, size, str, w), dx - w, dy - w), ctx.clip,
              solid(o.c2, opacity));
    }
    if (o.w1 > 0) {
        int w = static_cast<int>(std::lround(o.w1));
        blend(canvas, moved(fonts_.text(role, size, str, w), dx - w, dy - w), ctx.clip,
              solid(o.c1, opacity));
    }
    Paint paint = readPaint(r, Color{1, 1, 1, 1}, float(fillInk.x0), float(fillInk.y0),
                            float(fillInk.x1), float(fillInk.y1), opacity);
    blend(canvas, fill, ctx.clip, paint);
    return r.ok();
}

// Lays out each letter as its own mask so that it can be turned, lifted and coloured separately,
// then fits and centres the word as a whole.
bool Painter::letters(const Step& s, Context& ctx, Image& canvas) {
    Reader r(s);
    std::string str = r.word(0);
    float bx = r.arg(1) + ctx.dx, by = r.arg(2) + ctx.dy, bw = r.arg(3), bh = r.arg(4);
    std::string role = r.str("font", "bold");
    int size = static_cast<int>(r.num("size", bh));
    float tilt = r.num("tilt", 0), archH = r.num("arch", 0), bounce = r.num("bounce", 0);
    float spacing = r.num("spacing", 0), shine = r.num("shine", 0);
    Outlines o = readOutlines(r);
    std::vector<Color> palette;
    std::string list = r.str("colors", "white");
    // Colours are separated by ";" because resolve has already treated "|" as a choice between
    // whole values.
    for (size_t start = 0;;) {
        size_t semi = list.find(';', start);
        palette.push_back(r.colorOf(list.substr(start, semi - start), "colors"));
        if (semi == std::string::npos) break;
        start = semi + 1;
    }
    if (!r.ok()) return false;
    std::vector<char32_t> cps = codePoints(str);
    int n = static_cast<int>(cps.size());

    struct Letter {
        Mask fill, ring1, ring2;
        size_t colour = 0;
    };
    std::vector<Letter> laid;
    Box ink;
    // Lays out every letter at `size`, turned and lifted; shrinks until the word fits.
    while (true) {
        laid.clear();
        ink = {};
        // Counts drawn letters only, so a space does not use up a colour, although it still counts
        // in k for the tilt, bounce and arch.
        size_t colour = 0;
        for (int k = 0; k < n; ++k) {
            std::string glyph = toUtf8({cps[k]});
            if (cps[k] == U' ') continue;
            // The position is the measured advance of the whole text before this letter, plus one
            // spacing for each character passed.
            float x =
                fonts_.advance(role, size, toUtf8({cps.begin(), cps.begin() + k})) + k * spacing;
            // The half step samples the arch at the middle of each letter: with n = 3, the first
            // letter rises by half of archH and the second by all of it. Bounce raises even
            // letters and lowers odd ones; the sign flips below because rows grow downwards.
            float lift = archH * std::sin(kPi * (k + 0.5f) / n) + (k % 2 ? -bounce : bounce);
            float turn = (k % 2 ? -tilt : tilt);
            int ix = static_cast<int>(std::lround(x)), iy = static_cast<int>(std::lround(-lift));
            Letter l;
            l.colour = colour++ % palette.size();
            l.fill = moved(rotated(fonts_.text(role, size, glyph), turn), ix, iy);
            if (l.fill.empty()) return false;
            // The outline is rendered before turning, so it follows the tilted letter, and is
            // shifted back by its width to line up with the fill.
            auto ring = [&](float w) {
                int iw = static_cast<int>(std::lround(w));
                return moved(rotated(fonts_.text(role, size, glyph, iw), turn), ix - iw, iy - iw);
            };
            if (o.w1 > 0) l.ring1 = ring(o.w1);
            if (o.w2 > 0) l.ring2 = ring(o.w2);
            const Mask& outer = o.w2 > o.w1 ? l.ring2 : o.w1 > 0 ? l.ring1 : l.fill;
            ink = unite(ink, inkBox(outer));
            laid.push_back(std::move(l));
        }
        if (ink.width() <= bw && ink.height() <= bh) break;
        // Scales by the tighter side: size 80 with ink 200 wide in a box of 150 gives 60. The cap
        // of size - 1 makes sure the loop makes progress.
        int next = std::min(size - 1,
                            static_cast<int>(size * std::min(bw / ink.width(), bh / ink.height())));
        if (next < 10) {
            r.fail("\"" + str + "\" does not fit its box");
            return false;
        }
        size = next;
    }
    int dx = static_cast<int>(std::lround(bx + (bw - ink.width()) / 2 - ink.x0));
    int dy = static_cast<int>(std::lround(by + (bh - ink.height()) / 2 - ink.y0));
    // Outlines of all letters are merged by maximum and blended once, beneath all the fills. Drawn
    // letter by letter, an outline would cover its neighbour's fill and overlapping soft edges
    // would add up.
    Mask ring1(0, 0, canvas.w, canvas.h), ring2(0, 0, canvas.w, canvas.h);
    Mask outer(0, 0, canvas.w, canvas.h);
    for (Letter& l : laid) {
        // Stored back in place, because the colouring loop below needs the fill in canvas
        // coordinates.
        l.fill = moved(l.fill, dx, dy);
        if (o.w1 > 0) maxInto(ring1, moved(l.ring1, dx, dy));
        if (o.w2 > 0) maxInto(ring2, moved(l.ring2, dx, dy));
        maxInto(outer, o.w2 > o.w1 ? moved(l.ring2, dx, dy)
                       : o.w1 > 0  ? moved(l.ring1, dx, dy)
                                   : l.fill);
    }
    drawShadow(r, canvas, outer, ctx.clip, 1);
    if (o.w2 > 0) blend(canvas, ring2, ctx.clip, solid(o.c2, 1));
    if (o.w1 > 0) blend(canvas, ring1, ctx.clip, solid(o.c1, 1));
    for (const Letter& l : laid) {
        Box b = inkBox(l.fill);
        Paint p;
        // A shine of 40 mixes in white with a weight of 0.4 for the top colour. The palette's own
        // alpha is put back afterwards, since the white is opaque.
        p.a = mix(palette[l.colour], Color{1, 1, 1, 1}, shine / 100);
        p.a.a = palette[l.colour].a;
        p.b = palette[l.colour];
        p.kind = Paint::Vertical;
        p.x0 = float(b.x0), p.y0 = float(b.y0), p.x1 = float(b.x1), p.y1 = float(b.y1);
        blend(canvas, l.fill, ctx.clip, p);
    }
    return r.ok();
}
