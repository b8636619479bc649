#include "painter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "shapes.h"

namespace {

constexpr float kPi = 3.14159265f;

// Reads the words of one resolved step; the first bad word is reported and turns ok() false.
class Reader {
public:
    explicit Reader(const Step& s) : s_(s) {}

    bool ok() const { return ok_; }
    void fail(const std::string& message) {
        if (ok_) report(s_.where, s_.op + ": " + message);
        ok_ = false;
    }
    size_t count() const { return s_.args.size(); }
    bool has(const std::string& key) const { return s_.opts.count(key) > 0; }

    std::string word(size_t k) {
        if (k < s_.args.size()) return s_.args[k];
        fail("missing word " + std::to_string(k + 1));
        return {};
    }
    float arg(size_t k) { return number(word(k), "word " + std::to_string(k + 1)); }
    std::string str(const std::string& key, const std::string& def) const {
        return has(key) ? s_.opts.at(key) : def;
    }
    float num(const std::string& key, float def) {
        return has(key) ? number(s_.opts.at(key), key) : def;
    }
    Color color(const std::string& key, Color def) {
        return has(key) ? colorOf(s_.opts.at(key), key) : def;
    }
    Color colorOf(const std::string& text, const std::string& what) {
        auto c = parseColor(text);
        if (!c) fail(what + ": not a colour: " + text);
        return c.value_or(Color{});
    }
    float number(const std::string& text, const std::string& what) {
        char* end = nullptr;
        float v = std::strtof(text.c_str(), &end);
        if (text.empty() || end != text.c_str() + text.size())
            fail(what + ": not a number: " + text);
        return v;
    }
    // "N1,…,Nn,COLOUR" (for shadow= and outline=); false when the option is absent.
    bool numbersThenColor(const std::string& key, int n, float* nums, Color& c) {
        if (!has(key)) return false;
        std::string rest = s_.opts.at(key);
        for (int k = 0; k < n; ++k) {
            size_t comma = rest.find(',');
            if (comma == std::string::npos) {
                fail(key + ": expected " + std::to_string(n) + " numbers and a colour");
                return false;
            }
            nums[k] = number(rest.substr(0, comma), key);
            rest = rest.substr(comma + 1);
        }
        c = colorOf(rest, key);
        return ok_;
    }

private:
    const Step& s_;
    bool ok_ = true;
};

// A solid colour or a two-colour gradient over a box, scaled by an opacity.
struct Paint {
    enum Kind { Solid, Vertical, Horizontal, Radial };
    Color a, b;
    Kind kind = Solid;
    float x0 = 0, y0 = 0, x1 = 1, y1 = 1;
    float opacity = 1;

    Color operator()(float x, float y) const {
        Color c = a;
        if (kind != Solid) {
            float t = 0;
            if (kind == Vertical) t = (y - y0) / std::max(1.0f, y1 - y0);
            if (kind == Horizontal) t = (x - x0) / std::max(1.0f, x1 - x0);
            if (kind == Radial) {
                float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
                float r = std::max(1.0f, std::max(x1 - x0, y1 - y0) / 2);
                t = std::hypot(x - cx, y - cy) / r;
            }
            c = mix(a, b, std::clamp(t, 0.0f, 1.0f));
        }
        c.a *= opacity;
        return c;
    }
};

Paint solid(Color c, float opacity) {
    Paint p;
    p.a = c;
    p.opacity = opacity;
    return p;
}

// fill= and optional fill2= / grad= of a step, spread over the given box.
Paint readPaint(Reader& r, Color def, float x0, float y0, float x1, float y1, float opacity) {
    Paint p;
    p.a = r.color("fill", def);
    p.opacity = opacity;
    p.x0 = x0, p.y0 = y0, p.x1 = x1, p.y1 = y1;
    if (r.has("fill2")) {
        p.b = r.color("fill2", p.a);
        std::string g = r.str("grad", "v");
        p.kind = g == "h" ? Paint::Horizontal : g == "radial" ? Paint::Radial : Paint::Vertical;
        if (g != "v" && g != "h" && g != "radial") r.fail("grad: expected v, h or radial");
    }
    return p;
}

void blend(Image& canvas, const Mask& m, const Mask* clip, const Paint& p) {
    blendMask(canvas, m, clip, p);
}

Mask moved(Mask m, int dx, int dy) {
    m.x += dx;
    m.y += dy;
    return m;
}

void drawShadow(Reader& r, Image& canvas, const Mask& silhouette, const Mask* clip, float opacity) {
    float n[3];
    Color c;
    if (!r.numbersThenColor("shadow", 3, n, c)) return;
    Mask m = moved(blurred(silhouette, n[2]), static_cast<int>(std::lround(n[0])),
                   static_cast<int>(std::lround(n[1])));
    blend(canvas, m, clip, solid(c, opacity));
}

// Keeps, per pixel, the larger coverage of `dst` and `src` (dst spans the canvas).
void maxInto(Mask& dst, const Mask& src) {
    for (int j = 0; j < src.h; ++j) {
        int y = src.y + j - dst.y;
        if (y < 0 || y >= dst.h) continue;
        for (int i = 0; i < src.w; ++i) {
            int x = src.x + i - dst.x;
            if (x < 0 || x >= dst.w) continue;
            dst.at(x, y) = std::max(dst.at(x, y), src.at(i, j));
        }
    }
}

Box unite(Box a, Box b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Outline bands of a step: outline= (inner ring) and outline2= (outer ring), widths and colours.
struct Outlines {
    float w1 = 0, w2 = 0;
    Color c1, c2;
    float outer() const { return std::max(w1, w2); }
};

Outlines readOutlines(Reader& r) {
    Outlines o;
    r.numbersThenColor("outline", 1, &o.w1, o.c1);
    r.numbersThenColor("outline2", 1, &o.w2, o.c2);
    return o;
}

bool isName(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

}  // namespace

Painter::Painter(FontBook& fonts, const std::map<std::string, const Step*>& styles)
    : fonts_(fonts), styles_(styles) {}

bool Painter::styleParams(const std::string& name, const Params& params, Params& out) const {
    auto it = styles_.find(name);
    if (it == styles_.end()) return false;
    out = it->second->opts;
    for (const auto& [k, v] : params) out[k] = v;
    return true;
}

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

bool Painter::resolve(const Step& raw, const Context& ctx, Step& out) const {
    out.op = raw.op;
    out.where = raw.where;
    out.args = raw.args;
    out.opts = raw.opts;
    auto substitute = [&](std::string& t) {
        std::string r;
        for (size_t i = 0; i < t.size(); ++i) {
            if (t[i] != '$') {
                r += t[i];
                continue;
            }
            size_t j = i + 1;
            while (j < t.size() && isName(t[j])) ++j;
            std::string name = t.substr(i + 1, j - i - 1);
            auto it = ctx.params.find(name);
            if (it == ctx.params.end()) {
                report(raw.where, "unknown parameter $" + name);
                return false;
            }
            r += it->second;
            i = j - 1;
        }
        if (r.find('|') != std::string::npos) {
            std::vector<std::string> choices;
            size_t start = 0;
            for (size_t bar; (bar = r.find('|', start)) != std::string::npos; start = bar + 1)
                choices.push_back(r.substr(start, bar - start));
            choices.push_back(r.substr(start));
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
    Mask body = coverage(sh);
    if (blur > 0) body = blurred(body, blur);
    Mask ring1 = o.w1 > 0 ? coverage(grownShape(sh, o.w1)) : Mask{};
    Mask ring2 = o.w2 > 0 ? coverage(grownShape(sh, o.w2)) : Mask{};
    const Mask& outer = o.w2 > o.w1 ? ring2 : o.w1 > 0 ? ring1 : body;
    drawShadow(r, canvas, outer, ctx.clip, opacity);
    if (o.w2 > 0) blend(canvas, ring2, ctx.clip, solid(o.c2, opacity));
    if (o.w1 > 0) blend(canvas, ring1, ctx.clip, solid(o.c1, opacity));
    blend(canvas, body, ctx.clip, paint);
    float edge[1];
    Color edgeColor;
    if (r.numbersThenColor("edge", 1, edge, edgeColor)) {
        // The band lies just inside the edge, so the shape keeps its size.
        blend(canvas, coverage(grownShape(sh, -edge[0] / 2), edge[0]), ctx.clip,
              solid(edgeColor, opacity));
    }
    return r.ok();
}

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
        outer = ow > 0 ? moved(fonts_.text(role, size, str, ow), -ow, -ow) : fill;
        ink = inkBox(outer);
        // Centring the capital letters keeps accents from pushing a word down.
        Box caps = byCaps ? inkBox(fonts_.text(role, size, "H")) : ink;
        ty = by + bh / 2 - (caps.y0 + caps.y1) / 2.0f;
        float over = std::max({0.0f, by - (ink.y0 + ty), ink.y1 + ty - (by + bh)});
        if (ink.width() <= bw && over <= 0.5f) break;
        float k = std::min(bw / ink.width(), (bh - 2 * over) / std::max(1.0f, bh));
        int next = std::min(size - 1, static_cast<int>(size * std::max(k, 0.5f)));
        if (next < minSize) {
            r.fail("\"" + str + "\" does not fit " + std::to_string(int(bw)) + "x" +
                   std::to_string(int(bh)) + " even at size " + std::to_string(minSize));
            return false;
        }
        size = next;
    }
    float tx = bx + (bw - ink.width()) / 2 - ink.x0;
    if (align == "left") tx = bx - ink.x0;
    if (align == "right") tx = bx + bw - ink.x1;
    int dx = static_cast<int>(std::lround(tx)), dy = static_cast<int>(std::lround(ty));
    fill = moved(fill, dx, dy);
    Box fillInk = inkBox(fill);
    drawShadow(r, canvas, moved(outer, dx, dy), ctx.clip, opacity);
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
        size_t colour = 0;
        for (int k = 0; k < n; ++k) {
            std::string glyph = toUtf8({cps[k]});
            if (cps[k] == U' ') continue;
            float x =
                fonts_.advance(role, size, toUtf8({cps.begin(), cps.begin() + k})) + k * spacing;
            float lift = archH * std::sin(kPi * (k + 0.5f) / n) + (k % 2 ? -bounce : bounce);
            float turn = (k % 2 ? -tilt : tilt);
            int ix = static_cast<int>(std::lround(x)), iy = static_cast<int>(std::lround(-lift));
            Letter l;
            l.colour = colour++ % palette.size();
            l.fill = moved(rotated(fonts_.text(role, size, glyph), turn), ix, iy);
            if (l.fill.empty()) return false;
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
    Mask ring1(0, 0, canvas.w, canvas.h), ring2(0, 0, canvas.w, canvas.h);
    Mask outer(0, 0, canvas.w, canvas.h);
    for (Letter& l : laid) {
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
        p.a = mix(palette[l.colour], Color{1, 1, 1, 1}, shine / 100);
        p.a.a = palette[l.colour].a;
        p.b = palette[l.colour];
        p.kind = Paint::Vertical;
        p.x0 = float(b.x0), p.y0 = float(b.y0), p.x1 = float(b.x1), p.y1 = float(b.y1);
        blend(canvas, l.fill, ctx.clip, p);
    }
    return r.ok();
}

const Image* Painter::emojiPicture(const std::string& codes, const Step& s) {
    auto it = emojiCache_.find(codes);
    if (it != emojiCache_.end()) return &it->second;
    std::vector<char32_t> cps;
    for (size_t start = 0;;) {
        size_t plus = codes.find('+', start);
        std::string hex = codes.substr(start, plus - start);
        char* end = nullptr;
        unsigned long v = std::strtoul(hex.c_str(), &end, 16);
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
    Image img = resized(*src, std::max(1, int(std::lround(src->w * k))),
                        std::max(1, int(std::lround(src->h * k))));
    img = rotated(img, turn);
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

bool Painter::repeat(const Step& s, Context& ctx, Image& canvas) {
    Reader r(s);
    int nx = static_cast<int>(r.arg(0)), ny = static_cast<int>(r.arg(1));
    float stepX = r.arg(2), stepY = r.arg(3);
    float x = r.num("x", 0), y = r.num("y", 0), stagger = r.num("stagger", 0);
    if (!r.ok()) return false;
    for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i) {
            Context inner = ctx;
            inner.dx += x + i * stepX + (j % 2 ? stagger : 0);
            inner.dy += y + j * stepY;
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
    Mask full(0, 0, canvas.w, canvas.h);
    maxInto(full, area);
    if (ctx.clip) {
        for (int j = 0; j < full.h; ++j) {
            for (int i = 0; i < full.w; ++i) full.at(i, j) *= ctx.clip->at(i, j);
        }
    }
    Context inner = ctx;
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
    Context inner = ctx;
    styleParams(name, s.opts, inner.params);
    return runAll(it->second->body, inner, canvas);
}
