#include "platform/sdl/baked_images.h"
#include "platform/sdl/unused_textures.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace sdl {
namespace {

template <class T>
void append(std::string& key, const T& value) {
    char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    key.append(bytes, sizeof value);
}

PixelView viewOf(SDL_Surface* s) {
    return {static_cast<uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4};
}

// Rows a band of pieces spans, and the narrowest opaque run worth a piece of its own.
constexpr int kBandRows = 16;
constexpr int kLeastRun = 32;
// Smaller images are kept whole: their pieces would gain little.
constexpr int kLeastPixels = 64 * 64;

SDL_Texture* textureOf(SDL_Renderer* renderer, const PixelView& image, const PixelRect& r) {
    SDL_Surface* part = SDL_CreateRGBSurfaceWithFormatFrom(
        image.pixels + static_cast<size_t>(r.y) * image.pitch + r.x, r.width, r.height, 32,
        image.pitch * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!part) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, part);
    SDL_FreeSurface(part);
    return texture;
}

// Columns [x0, x1) of rows [y0, y1), less the columns at either end with nothing to show.
PixelRect trimmed(const PixelView& image, int x0, int x1, int y0, int y1) {
    auto empty = [&](int x) {
        for (int y = y0; y < y1; ++y)
            if (image.pixels[static_cast<size_t>(y) * image.pitch + x] >> 24) return false;
        return true;
    };
    while (x0 < x1 && empty(x0)) ++x0;
    while (x1 > x0 && empty(x1 - 1)) --x1;
    return {x0, y0, x1 - x0, y1 - y0};
}

std::string keyOf(const std::string& name, const std::vector<BakedPart>& parts, int width,
                  int height, SDL_Color tint, bool whole) {
    std::string key = name;
    key.push_back('\0');
    append(key, width);
    append(key, height);
    append(key, tint.r);
    append(key, tint.g);
    append(key, tint.b);
    append(key, whole);
    for (const BakedPart& p : parts) {
        append(key, p.from);
        append(key, p.to);
        // Only then: the keys of the bakes kept from an earlier start stay as they were.
        if (p.mirrorX || p.mirrorY) key.push_back(static_cast<char>(1 + p.mirrorX + 2 * p.mirrorY));
    }
    return key;
}

}  // namespace

void destroyTextures(BakedImage& image) {
    if (image.texture) SDL_DestroyTexture(image.texture);
    for (BakedPiece& p : image.pieces)
        if (p.texture) SDL_DestroyTexture(p.texture);
    image.texture = nullptr;
    image.pieces.clear();
}

std::vector<BakedPiece> opaquePieces(SDL_Renderer* renderer, const PixelView& image) {
    if (image.width * image.height < kLeastPixels) return {};
    // Each band: its edges, blended, and between them its widest opaque run, filled when it is
    // one colour. A band like the one above it grows that band's pieces instead.
    struct Plan {
        PixelRect at;
        bool fill = false;
        uint32_t colour = 0;
    };
    std::vector<Plan> plans;
    std::vector<size_t> previous;  // the plans of the band above
    long opaquePixels = 0;
    for (int y0 = 0; y0 < image.height; y0 += kBandRows) {
        const int y1 = std::min(image.height, y0 + kBandRows);
        auto pixel = [&](int x, int y) {
            return image.pixels[static_cast<size_t>(y) * image.pitch + x];
        };
        auto opaqueColumn = [&](int x) {
            for (int y = y0; y < y1; ++y)
                if ((pixel(x, y) >> 24) != 0xff) return false;
            return true;
        };
        int best = 0, bestLength = 0;
        for (int x = 0; x < image.width;) {
            if (!opaqueColumn(x)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < image.width && opaqueColumn(x)) ++x;
            if (x - start > bestLength) {
                best = start;
                bestLength = x - start;
            }
        }
        std::vector<Plan> band;
        if (bestLength >= kLeastRun) {
            const uint32_t c = pixel(best, y0);
            bool uniform = true;
            for (int y = y0; uniform && y < y1; ++y)
                for (int x = best; uniform && x < best + bestLength; ++x)
                    uniform = pixel(x, y) == c;
            band = {{trimmed(image, 0, best, y0, y1)},
                    {{best, y0, bestLength, y1 - y0}, uniform, c},
                    {trimmed(image, best + bestLength, image.width, y0, y1)}};
            opaquePixels += static_cast<long>(bestLength) * (y1 - y0);
        } else {
            band = {{trimmed(image, 0, image.width, y0, y1)}};
        }
        std::erase_if(band, [](const Plan& p) { return p.at.width <= 0; });
        bool same = band.size() == previous.size();
        for (size_t i = 0; same && i < band.size(); ++i) {
            const Plan& above = plans[previous[i]];
            same = above.at.x == band[i].at.x && above.at.width == band[i].at.width &&
                   above.fill == band[i].fill && (!above.fill || above.colour == band[i].colour);
        }
        if (same) {
            for (size_t i : previous) plans[i].at.height += y1 - y0;
            continue;
        }
        previous.clear();
        for (const Plan& p : band) {
            previous.push_back(plans.size());
            plans.push_back(p);
        }
    }
    if (opaquePixels * 2 < static_cast<long>(image.width) * image.height) return {};
    std::vector<BakedPiece> pieces;
    for (const Plan& p : plans) {
        if (p.fill) {
            pieces.push_back(
                {nullptr,
                 {static_cast<Uint8>(p.colour >> 16), static_cast<Uint8>(p.colour >> 8),
                  static_cast<Uint8>(p.colour), 255},
                 p.at,
                 true});
            continue;
        }
        SDL_Texture* texture = textureOf(renderer, image, p.at);
        if (!texture) {
            for (BakedPiece& q : pieces)
                if (q.texture) SDL_DestroyTexture(q.texture);
            return {};
        }
        PixelView part{image.pixels + static_cast<size_t>(p.at.y) * image.pitch + p.at.x,
                       p.at.width, p.at.height, image.pitch};
        pieces.push_back({texture, {}, p.at, allOpaque(part)});
    }
    return pieces;
}

BakedImages::~BakedImages() {
    for (auto& [key, entry] : entries_) destroyTextures(entry);
}

BakedImages::Unfinished::~Unfinished() {
    reading.reset();
    bake.reset();
    writing.reset();
    if (canvas) SDL_FreeSurface(canvas);
}

bool BakedImages::step(Unfinished& u, const Request& request) {
    const PixelView canvas = viewOf(u.canvas);
    // Copying rows to or from a file is far cheaper than baking them.
    const int copyRows = std::max(1, BandedBake::kBandPixels * 8 / canvas.width);
    auto band = [&] {
        const int rows = std::min(canvas.height - u.row, copyRows);
        return PixelView{canvas.pixels + static_cast<size_t>(u.row) * canvas.pitch, canvas.width,
                         rows, canvas.pitch};
    };
    if (u.reading) {
        const PixelView rows = band();
        if (u.reading->read(rows)) {
            u.row += rows.height;
            if (u.row < canvas.height) return true;
            u.read = u.reading->end();
        }
        // What cannot be read whole is baked again.
        u.reading.reset();
        u.row = 0;
        return true;
    }
    if (!u.read && !u.bake) {
        std::unique_ptr<PixelRows> source = request.source(request.parts.size() == 1);
        if (!source) return false;
        u.bake =
            std::make_unique<BandedBake>(std::move(source), request.parts, request.tint, canvas);
        if (cache_)
            u.writing =
                cache_->beginWriting(request.key, request.file, canvas.width, canvas.height);
        return true;
    }
    if (u.bake && !u.bake->done()) {
        u.bake->step();
        return true;
    }
    if (u.writing) {
        const PixelView rows = band();
        u.writing->write(rows);
        u.row += rows.height;
        if (u.row >= canvas.height) {
            u.writing->end();
            u.writing.reset();
        }
    }
    return true;
}

BakedImage BakedImages::finish(Unfinished& bake, bool whole) {
    BakedImage entry;
    const PixelView target = viewOf(bake.canvas);
    entry.opaque = allOpaque(target);
    if (!whole) entry.pieces = opaquePieces(renderer_, target);
    if (entry.pieces.empty()) entry.texture = SDL_CreateTextureFromSurface(renderer_, bake.canvas);
    return entry;
}

const BakedImage* BakedImages::get(
    const std::string& name, const std::filesystem::path& file,
    const std::function<std::unique_ptr<PixelRows>(bool oneArea)>& pixels,
    const std::vector<BakedPart>& parts, int width, int height, SDL_Color tint, bool whole,
    const void* element) {
    if (width <= 0 || height <= 0) return nullptr;
    std::string key = keyOf(name, parts, width, height, tint, whole);
    const int changes = budget_ && element ? lookChanges(element, key) : 0;
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        // An element on screen already is not held back: its bake is made whole at once. So is
        // one whose look changes in every frame: it would never be whole.
        const bool onScreen =
            !budget_ || recent_.drawnLately(element, name, frame_) || changes > kMostChanges;
        const bool firstInFrame = budget_ && !budget_->started();
        auto under = unfinished_.find(key);
        if (under != unfinished_.end()) under->second->asked = frame_;
        if (!onScreen && !budget_->mayStart()) return nullptr;
        PrepareBudget::Spending spending(budget_);
        if (under == unfinished_.end()) {
            auto begun = std::make_unique<Unfinished>();
            begun->pixels = canvasPixels(static_cast<size_t>(width) * height);
            if (begun->pixels)
                begun->canvas = SDL_CreateRGBSurfaceWithFormatFrom(
                    begun->pixels.get(), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
            if (!begun->canvas) return nullptr;
            if (cache_) begun->reading = cache_->beginReading(key, file, width, height);
            begun->asked = frame_;
            begun->element = element;
            under = unfinished_.emplace(key, std::move(begun)).first;
        }
        Unfinished& bake = *under->second;
        const Request request{key, file, pixels, parts, tint};
        // Band by band while the frame has time; what is done so far waits for the next.
        while (!bake.ready()) {
            if (!step(bake, request)) {
                drop(under);
                return nullptr;
            }
            if (!onScreen && !spending.timeLeft()) {
                budget_->leaveForLater();
                return nullptr;
            }
        }
        // Cutting a large bake into pieces or a texture is done at once: in a frame that has
        // hardly begun.
        const bool large = static_cast<long>(width) * height > 4L * BandedBake::kBandPixels;
        if (!onScreen && large && !firstInFrame && !spending.mostLeft()) {
            budget_->leaveForLater();
            return nullptr;
        }
        BakedImage entry = finish(bake, whole);
        drop(under);
        ++bakes_;
        if (cache_ && cache_->serving()) bakedForCache_ = true;
        it = entries_.emplace(std::move(key), entry).first;
    }
    it->second.lastUsed = frame_;
    shown_.show(element, frame_, it->first);
    if (budget_) recent_.drew(element, name, frame_);
    return it->second.texture || !it->second.pieces.empty() ? &it->second : nullptr;
}

std::unique_ptr<uint32_t[]> BakedImages::canvasPixels(size_t size) {
    spareUsed_ = frame_;
    if (spare_ && spareSize_ >= size) {
        spareSize_ = 0;
        return std::move(spare_);
    }
    // Not cleared here: a large canvas would cost its whole clearing in this frame.
    return std::unique_ptr<uint32_t[]>(new (std::nothrow) uint32_t[size]);
}

BakedImages::UnfinishedBakes::iterator BakedImages::drop(UnfinishedBakes::iterator u) {
    Unfinished& bake = *u->second;
    // The largest canvas is kept for the next bake: a large one freed and then made anew costs
    // its pages twice.
    if (bake.canvas && bake.pixels) {
        const size_t size = static_cast<size_t>(bake.canvas->w) * bake.canvas->h;
        if (size > spareSize_) {
            SDL_FreeSurface(bake.canvas);
            bake.canvas = nullptr;
            spare_ = std::move(bake.pixels);
            spareSize_ = size;
        }
    }
    return unfinished_.erase(u);
}

int BakedImages::lookChanges(const void* element, const std::string& key) {
    Look& look = looks_[element];
    if (look.frame == frame_) return look.changes;
    if (look.frame != frame_ - 1)
        look.changes = 0;
    else if (look.key != key)
        ++look.changes;
    else
        look.changes = 0;
    if (look.key != key) look.key = key;
    look.frame = frame_;
    return look.changes;
}

bool BakedImages::has(const std::string& name, const std::vector<BakedPart>& parts, int width,
                      int height, SDL_Color tint, bool whole) const {
    return entries_.count(keyOf(name, parts, width, height, tint, whole)) > 0;
}

void BakedImages::endFrame(bool complete) {
    // A bake under way that this frame did not ask for is of a screen left before it showed.
    for (auto u = unfinished_.begin(); u != unfinished_.end();)
        u = u->second->asked < frame_ ? drop(u) : std::next(u);
    // Pixels kept for the next bake go once bakes are over for a while.
    if (!unfinished_.empty()) spareUsed_ = frame_;
    if (spare_ && frame_ - spareUsed_ > kSpareFrames) {
        spare_.reset();
        spareSize_ = 0;
    }
    if (budget_) recent_.endFrame(frame_, complete);
    if (cache_ && complete && std::exchange(bakedForCache_, false)) cache_->finish();
    ++frame_;
    if (frame_ % 60 == 0) {
        // What stays on screen counts as used as of the frame just ended; only this reads it.
        shown_.markUsed(entries_, frame_ - 1);
        dropUnusedTextures(entries_, frame_, kUnusedFrames);
        recent_.forgetBefore(frame_ - 1);
        std::erase_if(looks_, [&](const auto& l) { return l.second.frame < frame_ - 1; });
    }
}

}  // namespace sdl
