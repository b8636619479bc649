// The memory game's deal: the board's tiles built in pairs, then shown one after another at
// random places.
#include <cstdio>
#include <optional>

#include "game/deal.h"
#include "memory/level_table.h"
#include "memory/memory_game.h"
#include "memory/memory_tile.h"

namespace pairs {
namespace {

std::string colorText(engine::Color c) {
    char buffer[64];
    // Components from 0 to 1 take 32 characters in all; snprintf cuts a longer text instead of
    // running past the buffer.
    std::snprintf(buffer, sizeof buffer, "RGBA(%.3f, %.3f, %.3f, %.3f)", c.r, c.g, c.b, c.a);
    return buffer;
}

engine::Color colorOf(Rgba8 c) {
    return engine::Color::rgba8(c.r, c.g, c.b, c.a);
}

}  // namespace

// Draws without replacement: a chosen picture is removed from `images`, so each entry is used at
// most once and the member shrinks for good. The result is shorter than `pairs` if the pictures
// run out.
std::vector<engine::Picture> MemoryGame::getRandomSprites(int32_t pairs) {
    std::vector<engine::Picture> chosen;
    for (int32_t i = 0; i < pairs && !images.empty(); ++i) {
        const int32_t at = engine().random().range(0, static_cast<int32_t>(images.size()));
        chosen.push_back(images[at]);
        images.erase(images.begin() + at);
    }
    return chosen;
}

// Builds the whole board hidden and leaves the showing to dealCell. Every pair index gets two
// clones with the same face, so 12 cells take 6 faces. The level set-up in start must have settled
// x, y and nivel before this runs.
engine::Routine MemoryGame::loadGrid() {
    engine::Engine& e = engine();
    const int32_t cellAmount = x * y;
    const int32_t pairs = cellAmount / 2;
    if (!cell) {
        e.log().error("No cell template");
        co_return;
    }
    // Must come before the draw, because the loop below indexes `faces` once for every pair.
    if (static_cast<int32_t>(images.size()) < pairs) {
        e.log().error("Not enough images");
        co_return;
    }
    const std::vector<engine::Picture> faces = getRandomSprites(pairs);
    const TileLook look = tileLook();
    undealt_.clear();
    for (int32_t p = 0; p < pairs; ++p) {
        for (int twice = 0; twice < 2; ++twice) {
            engine::Object& clone = e.instantiate(*cell, &object());
            if (engine::Object* tile = clone.child(0)) setUpTile(*tile, p, faces[p], look);
            clone.setActive(false);
            // The clones are listed in pair order, 0, 0, 1, 1 and so on; the shuffling happens
            // when dealCell picks from this list at random.
            undealt_.emplace_back(clone);
        }
    }
    dealtFaces_ = "Dealt:";
    startRoutine(deal(*this, cellAmount, dealPause(effectTime, cellAmount), &MemoryGame::dealCell));
}

MemoryGame::TileLook MemoryGame::tileLook() {
    if (useLevels) return {colorOf(kExtraTileTint), engine().picture(kExtraBackPicture)};
    // The aspect of 1.0 is arbitrary: it affects only the board's columns and rows, and neither is
    // used here.
    if (auto row = fixedLevel(nivel, 1.0f))
        return {colorOf(row->tileTint), engine().picture(row->backPicture)};
    // An empty look has no tint, so setUpTile keeps the template's own colours and back picture.
    return {};
}

// Relies on the template's child order: child 0 of the tile is its back and child 1 its face.
// dealCell finds the face by the same positions, so a reordered template needs both changed.
void MemoryGame::setUpTile(engine::Object& tile, int32_t pair, const engine::Picture& face,
                           const TileLook& look) {
    auto* image = tile.getComponent<engine::Image>();
    if (look.tint && image) image->color = *look.tint;
    if (engine::Object* backSide = tile.child(0); look.tint && backSide)
        if (auto* backImage = backSide->getComponent<engine::Image>())
            backImage->picture = look.back;
    if (image) engine().log().info(colorText(image->color));
    if (auto* memoryTile = tile.getComponent<MemoryTile>()) {
        memoryTile->pairIndex = pair;
        memoryTile->memoryGame = *this;
    }
    // A found pair glows in the level's colour.
    if (engine::Object* glow = tile.findChild("Glow"); look.tint && glow)
        if (auto* glowImage = glow->getComponent<engine::Image>())
            glowImage->color = {look.tint->r, look.tint->g, look.tint->b, glowImage->color.a};
    if (engine::Object* faceSide = tile.child(1))
        if (auto* faceImage = faceSide->getComponent<engine::Image>()) faceImage->picture = face;
}

bool MemoryGame::dealCell(int index) {
    // An odd board could get here: 15 cells make 7 pairs and so only 14 tiles.
    if (undealt_.empty()) return false;
    const int32_t at = engine().random().range(0, static_cast<int32_t>(undealt_.size()));
    if (engine::Object* dealt = undealt_[at].get()) {
        // Named after its place on the board, so scripts and reports can point at it.
        dealt->setName(std::to_string(index));
        dealt->setActive(true);
        // Moving the tile behind its siblings makes their order follow the order of dealing, so
        // its place on the board agrees with `index`.
        dealt->setAsLastSibling();
        engine::Object* face = dealt->child(0) ? dealt->child(0)->child(1) : nullptr;
        auto* faceImage = face ? face->getComponent<engine::Image>() : nullptr;
        dealtFaces_ += " " + (faceImage ? faceImage->picture.texture : std::string("?"));
    }
    // Removed even when the tile itself is gone, so the list shrinks by one on every call and the
    // log line below is still reached.
    undealt_.erase(undealt_.begin() + at);
    // The faces in board order, logged once all are dealt, so that a bug report shows its board.
    if (undealt_.empty()) engine().log().info(dealtFaces_);
    return true;
}

}  // namespace pairs
