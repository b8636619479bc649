// The sliding puzzle's scene start, the deal and the completion effect.
#include "sliding/sliding_puzzle.h"

#include <string>

#include "game/cell_size.h"
#include "game/deal.h"
#include "game/labels.h"
#include "game/language.h"
#include "game/services.h"
#include "game/sounds.h"
#include "platform/prefs/saturating.h"
#include "sliding/deal.h"
#include "sliding/picture_cut.h"
#include "sliding/saved_slide.h"
#include "sliding/sliding_names.h"
#include "sliding/sliding_texts.h"

namespace pairs {
namespace {

void hideChildren(engine::Object& piece, std::initializer_list<size_t> which) {
    for (size_t i : which) setShown(piece.child(i), false);
}

void playEffect(engine::Object& piece) {
    if (auto* a = piece.getComponent<engine::Animator>()) a->setBool("effect", true);
}

std::optional<int> bestMoves(platform::PrefStore& store, int level) {
    const std::string key = sliding::bestMovesKey(level);
    if (!store.hasKey(key) || store.getInt(key) <= 0) return std::nullopt;
    return store.getInt(key);
}

}  // namespace

void SlidingPuzzle::start() {
    engine::Engine& e = engine();
    grid_ = object().getComponent<engine::GridLayout>();
    rect_ = &rectTransform();
    if (puzzles.empty() || !grid_ || !baseTile || !mainTile || !tilesPanel) {
        e.log().error("Sliding puzzle: the scene lacks its pictures, templates or grid");
        return;
    }

    platform::PrefStore& store = prefs(e);
    int32_t level = store.getInt(sliding::kLevelKey);
    if (level >= static_cast<int32_t>(puzzles.size())) {
        showAllDone();
        return;
    }
    if (level < 0) {
        e.log().info("Sliding Puzzle Level " + std::to_string(level) + ": the first picture");
        level = 0;
        store.setInt(sliding::kLevelKey, level);
    }
    level_ = level;
    setText(levelLabel.get(), "- Level " + std::to_string(level + 1) + " -");
    showMoves();

    const puzzle& current = puzzles[static_cast<size_t>(level)];
    size = current.size;
    sourceImage = current.image;
    totalLength = size * size;
    if (size < 2) {
        e.log().error("Sliding puzzle: level " + std::to_string(level) + " has side " +
                      std::to_string(size));
        return;
    }
    cellWidth = fitSquareCells(*grid_, rect_->rect(), size, size, centerVertically);
    startRoutine(addBaseTiles());
}

engine::Routine SlidingPuzzle::addBaseTiles() {
    engine::Engine& e = engine();
    for (int k = 0; k < totalLength; ++k) {
        engine::Object& slot = e.instantiate(*baseTile, &object());
        slot.setName(std::to_string(k));
        baseTiles.emplace_back(slot);
    }
    // The pieces are drawn over the slots.
    tilesPanel->setAsLastSibling();
    co_await engine::nextFrame();  // the layout places the slots

    // The unfinished board of this picture if one was left, else a new deal.
    const std::string kept = prefs(e).getString(sliding::kGameKey);
    const std::optional<sliding::SavedSlide> saved = sliding::decodeSlide(kept, size);
    if (saved && saved->level == level_) {
        dealt_ = saved->start;
        moves_ = saved->moves;
        addTiles(saved->board);
    } else {
        if (!kept.empty() && !saved)
            e.log().warning("Sliding puzzle: the kept board is not one: " + kept);
        dealt_ = sliding::dealSolvable(size, e.random()).slotOfPiece;
        addTiles(dealt_);
        save();
    }
    showMoves();

    // One step per slot, the last slot staying empty.
    const double each = spawnEffectTime / static_cast<double>(totalLength);
    startRoutine(deal(*this, static_cast<int>(tiles.size()), each, &SlidingPuzzle::revealPiece,
                      DealWait::beforeEach));
}

bool SlidingPuzzle::revealPiece(int index) {
    if (index + 1 == static_cast<int>(tiles.size())) revealing_ = false;
    engine::Object* piece = tiles[static_cast<size_t>(index)].mainTile.get();
    if (!piece) return true;
    if (!displayNumbers) setShown(piece->child(0), false);
    for (size_t border : {1, 2}) {
        engine::Object* b = piece->child(border);
        if (auto* image = b ? b->getComponent<engine::Image>() : nullptr)
            image->color = borderEffectColor;
    }
    piece->setActive(true);
    return true;
}

engine::Picture SlidingPuzzle::pieceImage(int row, int column) const {
    const engine::Rect source = sliding::pieceSource(sourceImage.textureWidth,
                                                     sourceImage.textureHeight, size, row, column);
    return engine::Picture::cut(sourceImage, source, {0, 0}, 100);
}

engine::Vec2 SlidingPuzzle::slotPosition(int slot) const {
    engine::Object* o = baseTiles[static_cast<size_t>(slot)].get();
    return o ? o->rect().anchoredPosition : engine::Vec2{};
}

std::vector<engine::Vec2> SlidingPuzzle::slotPositions() const {
    std::vector<engine::Vec2> positions;
    for (int k = 0; k < static_cast<int>(baseTiles.size()); ++k)
        positions.push_back(slotPosition(k));
    return positions;
}

void SlidingPuzzle::addTiles(const std::vector<int>& slotOfPiece) {
    if (!tiles.empty()) clearAll();
    engine::Engine& e = engine();
    for (int i = 0; i < size; ++i) {
        for (int j = 0; j < size; ++j) {
            const int n = i * size + j;
            if (n == totalLength - 1) break;
            engine::Object& piece = e.instantiate(*mainTile, tilesPanel.get());
            setText(firstChildLabel(piece.child(0)), std::to_string(n + 1));
            piece.setName(std::to_string(n));
            piece.rect().sizeDelta = {cellWidth, cellWidth};
            piece.rect().anchoredPosition = slotPosition(slotOfPiece[static_cast<size_t>(n)]);
            if (auto* image = piece.getComponent<engine::Image>())
                image->picture = pieceImage(i, j);
            piece.setActive(false);
            tiles.push_back({baseTiles[static_cast<size_t>(n)], engine::ObjectRef(piece), n + 1});
        }
    }
    board_.emplace(size, slotOfPiece);
}

void SlidingPuzzle::clearAll() {
    for (tile& t : tiles)
        if (engine::Object* piece = t.mainTile.get()) engine().destroy(*piece);
    tiles.clear();
    board_.reset();
}

void SlidingPuzzle::loadLastTile(engine::Vec2 originalSpacing) {
    engine::Object& last = engine().instantiate(*mainTile, tilesPanel.get());
    last.setName(std::to_string(totalLength - 1));
    last.rect().sizeDelta = {cellWidth + originalSpacing.x, cellWidth + originalSpacing.y};
    last.rect().anchoredPosition = slotPosition(totalLength - 1);
    if (auto* image = last.getComponent<engine::Image>())
        image->picture = pieceImage(size - 1, size - 1);
    hideChildren(last, {0, 1, 2});
    playEffect(last);
    last.setActive(true);
}

bool SlidingPuzzle::done() {
    if (complete_ || !board_ || !board_->complete()) return false;
    complete_ = true;
    engine().log().info("Sliding puzzle: picture " + std::to_string(size) + " x " +
                        std::to_string(size) + " complete");
    platform::PrefStore& store = prefs(engine());
    const std::optional<int> best = bestMoves(store, level_);
    const std::string bestKey = sliding::bestMovesKey(level_);
    const int32_t next = platform::saturatingAdd(store.getInt(sliding::kLevelKey), 1);
    std::vector<platform::PrefWrite> writes{{sliding::kLevelKey, next},
                                            {sliding::kGameKey, std::string_view{}}};
    if (moves_ > 0 && (!best || moves_ < *best)) writes.push_back({bestKey, int32_t{moves_}});
    store.setTogether(writes);
    showMoves();
    return true;
}

std::string SlidingPuzzle::savedGame() const {
    return sliding::encodeSlide({level_, moves_, dealt_, board_->slotOfPiece()});
}

void SlidingPuzzle::save() {
    if (board_ && !complete_) prefs(engine()).setString(sliding::kGameKey, savedGame());
}

void SlidingPuzzle::showMoves() {
    engine::Engine& e = engine();
    setText(movesLabel.get(),
            sliding::movesText(moves_, bestMoves(prefs(e), level_), currentLanguage(e)));
}

void SlidingPuzzle::showBoard() {
    for (size_t n = 0; n < tiles.size(); ++n)
        if (engine::Object* piece = tiles[n].mainTile.get())
            piece->rect().anchoredPosition = slotPosition(board_->slotOf(static_cast<int>(n)));
}

void SlidingPuzzle::moved(int count) {
    if (count <= 0) return;
    moves_ += count;
    showBoard();
    if (done()) {
        playIfSoundOn(engine(), winSound);
        startRoutine(endGame());
    } else {
        playIfSoundOn(engine(), slideSound);
        save();
    }
    showMoves();
}

void SlidingPuzzle::restart() {
    if (!board_ || revealing_ || complete_ || canMove_) return;
    board_.emplace(size, dealt_);
    moves_ = 0;
    showBoard();
    save();
    showMoves();
}

void SlidingPuzzle::newShuffle() {
    if (complete_) return;
    prefs(engine()).setString(sliding::kGameKey, "");
    reload();
}

void SlidingPuzzle::playAgain() {
    prefs(engine()).setTogether(
        {{sliding::kLevelKey, int32_t{0}}, {sliding::kGameKey, std::string_view{}}});
    reload();
}

// Each picture with its fewest moves, and the way back to the first.
void SlidingPuzzle::showAllDone() {
    engine::Engine& e = engine();
    allDone_ = true;
    const std::string idioma = currentLanguage(e);
    setText(levelLabel.get(), sliding::kAllDone.in(idioma));
    for (engine::ObjectRef& o : playOnly) setShown(o.get(), false);
    setShown(allDonePanel.get(), true);
    for (size_t i = 0; i < bestLabels.size(); ++i)
        setText(bestLabels[i].get(),
                sliding::bestText(bestMoves(prefs(e), static_cast<int>(i)), idioma));
}

engine::Routine SlidingPuzzle::endGame() {
    if (animator) animator->setBool("end game", true);
    co_await engine::wait(0.2);

    // The slots still stand where the spaced layout put them until this frame's layout pass.
    const engine::Vec2 spacing = grid_->spacing;
    grid_->spacing = {0, 0};
    const float n = static_cast<float>(size);
    const float cell = rect_->rect().width / n -
                       static_cast<float>(grid_->padding.left + grid_->padding.right) / n;
    grid_->cellSize = {cell, cell};
    for (tile& t : tiles) {
        engine::Object* piece = t.mainTile.get();
        engine::Object* home = t.originalBaseTile.get();
        if (!piece || !home) continue;
        piece->rect().anchoredPosition = home->rect().anchoredPosition;
        piece->rect().sizeDelta = {cellWidth + spacing.x, cellWidth + spacing.y};
        hideChildren(*piece, {0, 1, 2});
        playEffect(*piece);
        piece->setActive(true);
    }
    loadLastTile(spacing);
}

void SlidingPuzzle::reload() {
    engine().loadScene(engine().activeSceneName());
}

}  // namespace pairs
