#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/layout.h"
#include "platform/engine/ui.h"
#include "sliding/sliding_board.h"
#include "sliding/sliding_records.h"

namespace pairs {

// The sliding puzzle's scene controller, on the board element: plays the stored level's
// picture, cut into a square board with the bottom-right slot empty and dealt into a solvable
// order; a tap slides a piece (and those between) in the empty slot's row or column into it,
// a piece next to it can be dragged there, and the arrows move the piece beside it, until the
// picture is whole. Moves are counted, the fewest per picture kept, and the unfinished board
// saved at every move. After the last picture it shows that all are done. Positions are the
// anchored positions of the slots and pieces, in layout units.
class SlidingPuzzle : public engine::ComponentOf<SlidingPuzzle> {
public:
    // --- set up by the scene
    std::vector<puzzle> puzzles;
    engine::Vec3 dragTileScale{1.1f, 1.1f, 1};
    float spawnEffectTime = 0;
    // A piece moved into the gap, and the picture whole.
    engine::Sound slideSound, winSound;
    engine::Color borderEffectColor;
    bool displayNumbers = false;
    // Drag mode (true) or tap mode (false).
    bool slide = false;
    bool centerVertically = false;
    // The input the controller starts with: the mouse (true) or the first touch (false). A
    // press of the other kind switches to it, so one scene serves desktops and phones.
    bool mouseInput = true;
    // One slot of the board.
    engine::ObjectRef baseTile;
    // One piece: an image; child 0 the number plate (its first child the number's label),
    // children 1 and 2 border images; an animator with "effect".
    engine::ObjectRef mainTile;
    // The pieces' parent, in the board's coordinate frame.
    engine::ObjectRef tilesPanel;
    engine::Ref<engine::Text> levelLabel;
    // The screen's animator with "end game".
    engine::Ref<engine::Animator> animator;
    // "Moves: 12 · Best: 30".
    engine::Ref<engine::Text> movesLabel;
    // What only play needs (the hint, the moves, restart and new shuffle), put away once every
    // picture is done.
    std::vector<engine::ObjectRef> playOnly;
    // Shown instead of the board once every picture is done: each picture with its best.
    engine::ObjectRef allDonePanel;
    std::vector<engine::Ref<engine::Text>> bestLabels;

    // --- the board
    std::vector<engine::ObjectRef> baseTiles;
    std::vector<tile> tiles;
    int32_t size = 0;
    int32_t totalLength = 0;
    float cellWidth = 0;
    engine::Picture sourceImage;

    // Chooses the level, sizes the board and starts the deal.
    void start() override;
    // The pointer and the back key.
    void update() override;

    // Builds the slots, waits a frame for their layout, deals a solvable board and reveals the
    // pieces one by one over `spawnEffectTime`.
    engine::Routine addBaseTiles();
    // Shows the piece numbered index + 1 as dealt; the deal goes on.
    bool revealPiece(int index);
    // Cuts the pieces and puts piece n on slot slotOfPiece[n], hidden.
    void addTiles(const std::vector<int>& slotOfPiece);
    // Destroys the pieces of the previous deal.
    void clearAll();
    // Adds the bottom-right piece, as large as a slot with its spacing, for the finished picture.
    void loadLastTile(engine::Vec2 originalSpacing);
    // True when the move just made put every piece on its own slot: the stored level then
    // advances, once for the picture.
    bool done();
    // Closes the gaps between the pieces, adds the last piece and plays the end animation.
    engine::Routine endGame();
    // Opens this scene again: the next picture once this one is complete.
    void reload();
    // The deal again, as it was dealt, with no moves counted.
    void restart();
    // Another deal of the same picture.
    void newShuffle();
    // Once every picture is done: the first picture again.
    void playAgain();

    // Whether the picture is complete; moves are ignored from then on.
    bool complete() const { return complete_; }
    // Which piece lies where; none before the deal.
    const std::optional<sliding::SlidingBoard>& board() const { return board_; }
    // The pieces are still being shown one by one; nothing moves yet.
    bool revealing() const { return revealing_; }
    bool allDone() const { return allDone_; }
    int moves() const { return moves_; }

private:
    struct Pointer {
        engine::Vec2 position;  // in the board's layout units
        bool pressed = false;
        bool held = false;
        bool released = false;
        bool cancelled = false;
    };
    std::optional<Pointer> readPointer();
    engine::Vec2 toBoard(engine::Vec2 canvasPoint) const;
    engine::Vec2 slotPosition(int slot) const;
    std::vector<engine::Vec2> slotPositions() const;
    engine::Object* piece(int index) const;
    engine::Picture pieceImage(int row, int column) const;
    void press(engine::Vec2 p);
    void drag(engine::Vec2 p);
    void release(std::optional<engine::Vec2> at);
    void takeArrows();
    void slideLine(int slot);
    void moved(int count);
    void showBoard();
    void showMoves();
    void save();
    void showAllDone();
    std::string savedGame() const;

    engine::Ref<engine::GridLayout> grid_;
    engine::Ref<engine::RectTransform> rect_;
    std::optional<sliding::SlidingBoard> board_;
    bool complete_ = false;
    bool revealing_ = true;
    bool allDone_ = false;
    int32_t level_ = 0;
    int moves_ = 0;
    // The deal, for a restart.
    std::vector<int> dealt_;

    // The latest press: where, the piece lifted and the step to the empty slot.
    engine::Vec2 startDragPosition_;
    std::optional<int> clickedPiece_;
    int emptyBaseTileIndex_ = 0;
    bool canMove_ = false;
    engine::Vec2 clickedMainTileStartPosition_;
};

}  // namespace pairs
