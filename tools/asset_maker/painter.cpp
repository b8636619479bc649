/*
 * Turns recipe steps into pixels on a canvas. A step first has its "$" parameters and "|" choices
 * filled in from the current Context, and is then sent to the function for its operation. Block
 * steps copy the Context, alter the copy and send their body back through the same loop, so
 * offsets, clip masks and parameters build up inwards without leaking to later siblings. Shapes
 * and emoji become masks that are blended back to front: shadow, wider outline, inner outline,
 * then the body. The first failure stops the run and leaves what was already blended on the
 * canvas.
 */
#include "painter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "shapes.h"
#include "step_reader.h"

namespace {

// The cast is needed because std::isalnum is undefined for negative char values, which bytes of
// UTF-8 text can be.
bool isName(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

}  // namespace

// Both arguments are kept as references, and the map holds plain pointers, so the font book, the
// map and its steps must outlive the painter.
Painter::Painter(FontBook& fonts, const std::map<std::string, const Step*>& styles)
    : fonts_(fonts), styles_(styles) {}

// Replaces the whole of `out` before overlaying, so `params` must not be the same map as `out`.
// For an unknown name `out` is left as it was.
bool Painter::styleParams(const std::string& name, const Params& params, Params& out) const {
    auto it = styles_.find(name);
    if (it == styles_.end()) return false;
    out = it->second->opts;
    for (const auto& [k, v] : params) out[k] = v;
    return true;
}

// Starts from a fresh Context: no offset, no clip and cell 0, so a "|" list outside a repeat
// yields its first choice.
bool Painter::draw(const std::vector<Step>& steps, const Params& params, Image& canvas) {
    Context ctx;
    ctx.params = params;
    return runAll(steps, ctx, canvas);
}

bool Painter::runAll(const std::vector<Step>& steps, Context& ctx, Image& canvas) {
    for (const Step& s : steps) {
        if (!run(s, ctx, canvas)) return false;
    }
    return true;
}

// Produces a copy with arguments and option values filled in. The operation name is not
// substituted, and the body is left out because its lines need the values of the inner Context,
// which does not exist yet.
bool Painter::resolve(const Step& raw, const Context& ctx, Step& out) const {
    out.op = raw.op;
    out.where = raw.where;
    out.args = raw.args;
    out.opts = raw.opts;
    // Parameters go in before the split at "|", so a parameter may itself carry a list of choices.
    // Inserted text is not scanned again for "$". The string is overwritten only on success.
    auto substitute = [&](std::string& t) {
        std::string r;
        for (size_t i = 0; i < t.size(); ++i) {
            if (t[i] != '$') {
                r += t[i];
                continue;
            }
            // The name is the longest run of name characters, so "$w,$h" finds w and h, while
            // "$wide" looks up wide and not w.
            size_t j = i + 1;
            while (j < t.size() && isName(t[j])) ++j;
            std::string name = t.substr(i + 1, j - i - 1);
            auto it = ctx.params.find(name);
            if (it == ctx.params.end()) {
                report(raw.where, "unknown parameter $" + name);
                return false;
            }
            r += it->second;
            // The loop's own increment then lands on j, the first character after the name.
            i = j - 1;
        }
        if (r.find('|') != std::string::npos) {
            std::vector<std::string> choices;
            size_t start = 0;
            for (size_t bar; (bar = r.find('|', start)) != std::string::npos; start = bar + 1)
                choices.push_back(r.substr(start, bar - start));
            choices.push_back(r.substr(start));
            // The cell number wraps round the list: with "red|green|blue", cell 4 gives 4 % 3 = 1,
            // so green.
            r = choices[static_cast<size_t>(ctx.index) % choices.size()];
        }
        t = r;
        return true;
    };
    for (auto& a : out.args) {
        if (!substitute(a)) return false;
    }
    for (auto& [k, v] : out.opts) {
        if (!substitute(v)) return false;
    }
    return true;
}

// Works on a resolved copy, so the raw step stays reusable for the next cell of a repeat or the
// next use of a style.
bool Painter::run(const Step& raw, Context& ctx, Image& canvas) {
    Step s;
    if (!resolve(raw, ctx, s)) return false;
    const std::string& op = s.op;
    if (op == "rect" || op == "circle" || op == "ellipse" || op == "line" || op == "arc" ||
        op == "poly" || op == "star")
        return shape(s, ctx, canvas);
    if (op == "text") return text(s, ctx, canvas);
    if (op == "letters") return letters(s, ctx, canvas);
    if (op == "emoji") return emoji(s, ctx, canvas);
    if (op == "use") return use(s, ctx, canvas);
    if (op == "repeat" || op == "clip" || op == "move") {
        s.body = raw.body;  // the block's own lines resolve later, in the inner context
        if (op == "move") return move(s, ctx, canvas);
        return op == "repeat" ? repeat(s, ctx, canvas) : clip(s, ctx, canvas);
    }
    report(s.where, "unknown drawing step '" + op + "'");
    return false;
}

// Builds a distance shape from the arguments, then applies growth, rotation, blur and outlines in
// that order. Reader errors are collected and tested at a few points, so drawing starts only once
// the geometry and main options have been read.
bool Painter::shape(const Step& s, Context& ctx, Image& canvas) {
    Reader r(s);
    const std::string& op = s.op;
    float ox = ctx.dx, oy = ctx.dy;
    float width = r.num("width", 8);
    Shape sh;
    if (op == "rect") {
        sh = roundedRect(r.arg(0) + ox, r.arg(1) + oy, r.arg(2), r.arg(3), r.num("radius", 0));
    } else if (op == "circle") {
        float rad = r.arg(2);
        sh = ellipse(r.arg(0) + ox, r.arg(1) + oy, rad, rad);
    } else if (op == "ellipse") {
        sh = ellipse(r.arg(0) + ox, r.arg(1) + oy, r.arg(2), r.arg(3));
    } else if (op == "line") {
        sh = capsule({r.arg(0) + ox, r.arg(1) + oy}, {r.arg(2) + ox, r.arg(3) + oy}, width);
    } else if (op == "arc") {
        sh = arc({r.arg(0) + ox, r.arg(1) + oy}, r.arg(2), r.arg(3), r.arg(4), width);
    } else if (op == "star") {
        sh = star({r.arg(0) + ox, r.arg(1) + oy}, r.arg(2), r.arg(3), static_cast<int>(r.arg(4)));
    } else {
        // Only poly reaches this branch, because run sends no other operation here. With an offset
        // of 5,0 the word "10,20" becomes the point 15,20.
        std::vector<Vec> pts;
        for (size_t k = 0; k < r.count(); ++k) {
            std::string w = r.word(k);
            size_t comma = w.find(',');
            if (comma == std::string::npos) {
                r.fail("points are written X,Y: " + w);
                break;
            }
            pts.push_back(
                {r.number(w.substr(0, comma), "x") + ox, r.number(w.substr(comma + 1), "y") + oy});
        }
        if (pts.size() < 3) r.fail("a polygon needs three points");
        sh = polygon(pts);
    }
    if (!r.ok()) return false;
    // The bounds are saved before growing and turning, so the pivot is the centre of the shape as
    // written and the paint is laid out over that same box.
    float bx0 = sh.x0, by0 = sh.y0, bx1 = sh.x1, by1 = sh.y1;
    if (r.has("grow")) sh = grownShape(sh, r.num("grow", 0));
    if (r.has("rot")) {
        Vec pivot{(bx0 + bx1) / 2, (by0 + by1) / 2};
        sh = rotatedShape(sh, pivot, r.num("rot", 0));
    }
    float opacity = r.num("opacity", 1);
    Paint paint = readPaint(r, Color{1, 1, 1, 1}, bx0, by0, bx1, by1, opacity);
    Outlines o = readOutlines(r);
    float blur = r.num("blur", 0);
    if (!r.ok()) return false;
    // Blur softens only the body mask; the outlines below are made from the sharp shape.
    Mask body = coverage(sh);
    if (blur > 0) body = blurred(body, blur);
    // Both widths are measured from the shape's edge, not stacked. With w1 = 4 and w2 = 10, the
    // second colour shows as a band 6 wide outside the first.
    Mask ring1 = o.w1 > 0 ? coverage(grownShape(sh, o.w1)) : Mask{};
    Mask ring2 = o.w2 > 0 ? coverage(grownShape(sh, o.w2)) : Mask{};
    // The shadow takes the widest silhouette, so it falls from the outline when there is one.
    const Mask& outer = o.w2 > o.w1 ? ring2 : o.w1 > 0 ? ring1 : body;
    drawShadow(r, canvas, outer, ctx.clip, opacity);
    if (o.w2 > 0) blend(canvas, ring2, ctx.clip, solid(o.c2, opacity));
    if (o.w1 > 0) blend(canvas, ring1, ctx.clip, solid(o.c1, opacity));
    blend(canvas, body, ctx.clip, paint);
    float edge[1];
    Color edgeColor;
    // For a width of 6 the outline is pulled in by 3 and stroked 3 to each side, which covers
    // distances from -6 to 0.
    if (r.numbersThenColor("edge", 1, edge, edgeColor)) {
        // The band lies just inside the edge, so the shape keeps its size.
        blend(canvas, coverage(grownShape(sh, -edge[0] / 2), edge[0]), ctx.clip,
              solid(edgeColor, opacity));
    }
    return r.ok();
}

// Returns the emoji cropped to its ink, or null after reporting. The pointer refers into a
// std::map, whose entries do not move when others are added. Failures are not cached, so they are
// tried and reported again.
const Image* Painter::emojiPicture(const std::string& codes, const Step& s) {
    auto it = emojiCache_.find(codes);
    if (it != emojiCache_.end()) return &it->second;
    std::vector<char32_t> cps;
    for (size_t start = 0;;) {
        size_t plus = codes.find('+', start);
        // "1F1E6+1F1E7" yields two code points. When no "+" remains, plus is npos and the huge
        // count makes substr take the rest.
        std::string hex = codes.substr(start, plus - start);
        char* end = nullptr;
        unsigned long v = std::strtoul(hex.c_str(), &end, 16);
        // An empty piece comes from a doubled or trailing "+"; a non-zero *end means strtoul
        // stopped before the end of the piece.
        if (hex.empty() || *end != '\0') {
            report(s.where, "emoji: not hexadecimal code points joined by '+': " + codes);
            return nullptr;
        }
        cps.push_back(static_cast<char32_t>(v));
        if (plus == std::string::npos) break;
        start = plus + 1;
    }
    Image full = fonts_.emoji(toUtf8(cps));
    if (full.empty()) {
        report(s.where, "emoji " + codes + " could not be drawn");
        return nullptr;
    }
    // Cropping makes the requested size and centre apply to the visible pixels and not to the
    // font's margins.
    Box b = inkBox(alphaOf(full));
    if (b.empty()) {
        report(s.where, "emoji " + codes + " is blank in the emoji font");
        return nullptr;
    }
    Image crop(0, 0, b.width(), b.height());
    for (int j = 0; j < crop.h; ++j) {
        for (int i = 0; i < crop.w; ++i) crop.at(i, j) = full.at(b.x0 + i, b.y0 + j);
    }
    return &(emojiCache_[codes] = std::move(crop));
}

bool Painter::emoji(const Step& s, Context& ctx, Image& canvas) {
    Reader r(s);
    std::string codes = r.word(0);
    float cx = r.arg(1) + ctx.dx, cy = r.arg(2) + ctx.dy, size = r.arg(3);
    float turn = r.num("rot", 0), opacity = r.num("opacity", 1);
    Outlines o = readOutlines(r);
    if (!r.ok()) return false;
    const Image* src = emojiPicture(codes, s);
    if (!src) return false;
    // The larger side of the emoji's ink becomes `size`.
    float k = size / std::max(src->w, src->h);
    // A 100x50 picture at size 40 has k = 0.4 and becomes 40x20. The lower limit of 1 keeps a very
    // thin emoji from losing a whole dimension.
    Image img = resized(*src, std::max(1, int(std::lround(src->w * k))),
                        std::max(1, int(std::lround(src->h * k))));
    img = rotated(img, turn);
    // The position is worked out after turning, because rotation can change the picture's width
    // and height.
    img.x = static_cast<int>(std::lround(cx - img.w / 2.0f));
    img.y = static_cast<int>(std::lround(cy - img.h / 2.0f));
    Mask alpha = alphaOf(img);
    Mask ring1 = o.w1 > 0 ? dilated(alpha, o.w1) : Mask{};
    Mask ring2 = o.w2 > 0 ? dilated(alpha, o.w2) : Mask{};
    drawShadow(r, canvas, o.w2 > o.w1 ? ring2 : o.w1 > 0 ? ring1 : alpha, ctx.clip, opacity);
    if (o.w2 > 0) blend(canvas, ring2, ctx.clip, solid(o.c2, opacity));
    if (o.w1 > 0) blend(canvas, ring1, ctx.clip, solid(o.c1, opacity));
    blendImage(canvas, img, opacity, ctx.clip);
    return r.ok();
}

// Runs the body once per cell, row by row. A count of zero or less draws nothing and still
// succeeds.
bool Painter::repeat(const Step& s, Context& ctx, Image& canvas) {
    Reader r(s);
    int nx = static_cast<int>(r.arg(0)), ny = static_cast<int>(r.arg(1));
    float stepX = r.arg(2), stepY = r.arg(3);
    float x = r.num("x", 0), y = r.num("y", 0), stagger = r.num("stagger", 0);
    if (!r.ok()) return false;
    for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i) {
            Context inner = ctx;
            // Offsets add to those of enclosing blocks, and stagger shifts the odd rows only.
            inner.dx += x + i * stepX + (j % 2 ? stagger : 0);
            inner.dy += y + j * stepY;
            // Numbers the cells across rows: with nx = 3, column 2 of row 1 is cell 5. An inner
            // repeat hides the outer i, j and n along with the index.
            inner.index = j * nx + i;
            inner.params["i"] = std::to_string(i);
            inner.params["j"] = std::to_string(j);
            inner.params["n"] = std::to_string(inner.index);
            if (!runAll(s.body, inner, canvas)) return false;
        }
    }
    return true;
}

bool Painter::move(const Step& s, Context& ctx, Image& canvas) {
    Reader r(s);
    Context inner = ctx;
    inner.dx += r.arg(0);
    inner.dy += r.arg(1);
    return r.ok() && runAll(s.body, inner, canvas);
}

bool Painter::clip(const Step& s, Context& ctx, Image& canvas) {
    Reader r(s);
    Shape sh =
        roundedRect(r.arg(0) + ctx.dx, r.arg(1) + ctx.dy, r.arg(2), r.arg(3), r.num("radius", 0));
    if (!r.ok()) return false;
    Mask area = coverage(sh);
    // Clip masks have the size of the canvas, so a nested clip can be combined with its parent
    // using the same pixel coordinates.
    Mask full(0, 0, canvas.w, canvas.h);
    maxInto(full, area);
    if (ctx.clip) {
        for (int j = 0; j < full.h; ++j) {
            // Multiplying intersects the two clips and keeps soft edges: two half-covered pixels
            // give 0.25.
            for (int i = 0; i < full.w; ++i) full.at(i, j) *= ctx.clip->at(i, j);
        }
    }
    Context inner = ctx;
    // The pointer refers to a local mask, which lives until the body has been drawn.
    inner.clip = &full;
    return runAll(s.body, inner, canvas);
}

bool Painter::use(const Step& s, Context& ctx, Image& canvas) {
    Reader r(s);
    std::string name = r.word(0);
    if (!r.ok()) return false;
    auto it = styles_.find(name);
    if (it == styles_.end()) {
        r.fail("no style named '" + name + "'");
        return false;
    }
    // Offset, clip and cell index carry over into the style, but the parameters are replaced by
    // its defaults plus this step's options. A caller's $i must therefore be passed on as an
    // option, where it has already been resolved.
    Context inner = ctx;
    styleParams(name, s.opts, inner.params);
    return runAll(it->second->body, inner, canvas);
}
