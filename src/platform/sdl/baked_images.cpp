#include "platform/sdl/baked_images.h"
#include "platform/sdl/banded_texture.h"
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

BakedImages::~BakedImages() {
    for (auto& [key, entry] : entries_) destroyTextures(entry);
}

BakedImages::Unfinished::~Unfinished() {
    reading.reset();
    bake.reset();
    writing.reset();
    cutting.reset();
    texture.reset();
    for (BakedPiece& p : pieces)
        if (p.texture) SDL_DestroyTexture(p.texture);
    if (canvas) SDL_FreeSurface(canvas);
}

bool BakedImages::step(Unfinished& u, const Request& request) {
    const PixelView canvas = viewOf(u.canvas);
    // Copying rows to or from a file is cheaper than baking them, but a busy disk is slow: two
    // bands a step.
    const int copyRows = std::max(1, BandedBake::kBandPixels * 2 / canvas.width);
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

bool BakedImages::finishStep(Unfinished& u, bool whole) {
    const PixelView canvas = viewOf(u.canvas);
    if (!whole && !u.cut) {
        if (!u.cutting) u.cutting = std::make_unique<PieceCutting>(renderer_, canvas);
        if (!u.cutting->done()) {
            u.cutting->step(BandedBake::kBandPixels);
            return false;
        }
        u.pieces = u.cutting->take();
        u.cutting.reset();
        u.cut = true;
    }
    if (!u.pieces.empty()) return true;
    if (!u.texture) u.texture = std::make_unique<BandedTexture>(renderer_, canvas);
    if (u.texture->done()) return true;
    u.texture->step(BandedBake::kBandPixels);
    return false;
}

BakedImage BakedImages::finish(Unfinished& bake) {
    BakedImage entry;
    if (bake.pieces.empty()) {
        entry.texture = bake.texture->take();
        entry.opaque = bake.texture->opaque();
        return entry;
    }
    // Opaque where its pieces are, and they cover it: what they leave out is transparent.
    long covered = 0;
    entry.opaque = true;
    for (const BakedPiece& p : bake.pieces) {
        covered += static_cast<long>(p.at.width) * p.at.height;
        entry.opaque = entry.opaque && p.opaque;
    }
    entry.opaque = entry.opaque && covered == static_cast<long>(bake.canvas->w) * bake.canvas->h;
    entry.pieces = std::exchange(bake.pieces, {});
    return entry;
}

const BakedImage* BakedImages::get(
    const std::string& name, const std::filesystem::path& file,
    const std::function<std::unique_ptr<PixelRows>(bool oneArea)>& pixels,
    const std::vector<BakedPart>& parts, int width, int height, SDL_Color tint, bool whole,
    const void* element, bool canWait) {
    if (width <= 0 || height <= 0) return nullptr;
    std::string key = keyOf(name, parts, width, height, tint, whole);
    const int changes = budget_ && element ? lookChanges(element, key) : 0;
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        // An element on screen already is not held back: its bake is made whole at once. So is
        // one whose look changes in every frame: it would never be whole. Unless it has
        // another bake to show meanwhile.
        const bool onScreen =
            !budget_ ||
            (!canWait && (recent_.drawnLately(element, name, frame_) || changes > kMostChanges));
        auto under = unfinished_.find(key);
        if (under != unfinished_.end()) under->second->asked = frame_;
        if (!onScreen && !(canWait ? budget_->mayStartSpare() : budget_->mayStart()))
            return nullptr;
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
            if (!onScreen && !spending.timeLeft(canWait)) {
                if (!canWait) budget_->leaveForLater();
                return nullptr;
            }
        }
        // Then cut into pieces, or made a texture, a band at a time too.
        while (!finishStep(bake, whole))
            if (!onScreen && !spending.timeLeft(canWait)) {
                if (!canWait) budget_->leaveForLater();
                return nullptr;
            }
        BakedImage entry = finish(bake);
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
