#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "sudoku/cell_set.h"
#include "sudoku/grid.h"

namespace pairs::sudoku {

// The pencil marks of each cell: bit d when digit d is noted.
using Marks = std::array<uint16_t, kCells>;

// A puzzle being played: the player's entries and pencil marks over its clues, each move
// undone and redone back to the start of the puzzle.
class Play {
public:
    Play() = default;
    // The puzzle as made: its solution, its clues, and the clues shown; no marks.
    explicit Play(const Grid& puzzle, const Marks& marks = {});

    const Grid& grid() const { return grid_; }
    const Marks& marks() const { return marks_; }

    // Writes `digit` (0 erases) into a cell that is not a clue. A digit takes the cell's own
    // marks and that digit's marks in its row, column and box away. False when nothing changed.
    bool write(int cell, int digit);
    // Notes or un-notes `digit` in an empty cell that is not a clue; false when it cannot.
    bool toggleMark(int cell, int digit);
    // The solution's digit in a cell that is not a clue, as a move like any other.
    bool reveal(int cell) { return write(cell, grid_.solution[cell]); }
    // The same outside the moves, for the solution display: nothing to undo.
    void settle(int cell);

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    bool undo();
    bool redo();

    // Every cell that is not a clue holds its solution digit; a board of clues only is not
    // solved, since the player has had nothing to do.
    bool solved() const;
    // Cells whose digit is also in a cell of their row, column or box.
    CellSet clashes() const;
    // How many cells show `digit`.
    int count(int digit) const;
    // Cells the player has filled (clues not counted).
    int entries() const;

private:
    struct Snapshot {
        Digits shown;
        Marks marks;
    };
    void keep();
    // Back to the last state of `from`, keeping the present one in `to`.
    bool travel(std::vector<Snapshot>& from, std::vector<Snapshot>& to);

    Grid grid_;
    Marks marks_{};
    std::vector<Snapshot> undo_, redo_;
};

}  // namespace pairs::sudoku
