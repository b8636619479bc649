#include "sudoku/clue_removal.h"

#include "sudoku/units.h"

namespace pairs::sudoku {

ClueRemoval::ClueRemoval(const Digits& solution, const Digits& shown)
    : solution_(solution), shown_(shown), hint_(solution) {
    for (int u = 0; u < 27; ++u) {
        for (const uint8_t m : kUnits.cells[u]) places_[u][solution[m]] = m;
    }
    DigitBoard::of(shown_, board_);
}

bool ClueRemoval::tryRemove(int cell) {
    const int d = solution_[cell] - 1;
    const DigitBoard trial = board_.without(cell);
    shown_[cell] = 0;
    if (otherCompletion(trial, cell, d)) {
        shown_[cell] = solution_[cell];
        return false;
    }
    board_ = trial;
    return true;
}

bool ClueRemoval::otherCompletion(const DigitBoard& trial, int cell, int d) const {
    // Every completion that keeps the cell's digit is the solution itself, so the clue may go
    // exactly when no completion puts another digit there. The cheap tests come first: the
    // cell's peers leave it no other digit, or its digit has no other place in one of its
    // units; or digits trade places among empty cells and give a second grid.
    uint16_t others = 0;  // bit e for digit e
    for (int e = 0; e < 9; ++e) {
        if (e != d && trial.candidates(e).has(cell)) others |= static_cast<uint16_t>(2u << e);
    }
    if (others == 0) return false;
    const CellSet elsewhere = trial.candidates(d) & ~CellSet::of(cell);
    for (const uint8_t u : kUnits.of[cell]) {
        if ((elsewhere & kUnits.sets[u]).empty()) return false;
    }
    if (pairSwap(cell, others) || lineTrade(cell)) return true;
    DigitBoard search = trial;
    search.can[d] &= ~CellSet::of(cell);
    return completions(search, 1, &hint_) > 0;
}

// Swapping the cell's digit with another over the smallest set of the solution's cells closed
// under "the other digit's cell in the same row, column or box" gives a second valid grid; it
// completes the puzzle when none of those cells is shown.
bool ClueRemoval::pairSwap(int cell, uint16_t others) const {
    const int digit = solution_[cell];
    for (int other = 1; other <= 9; ++other) {
        if (!(others & (1u << other))) continue;
        std::array<uint8_t, 18> set{};
        CellSet in = CellSet::of(cell);
        int size = 1;
        set[0] = static_cast<uint8_t>(cell);
        bool clear = true;
        for (int next = 0; clear && next < size; ++next) {
            const int x = set[next];
            const int partner = solution_[x] == digit ? other : digit;
            for (const uint8_t u : kUnits.of[x]) {
                const uint8_t y = places_[u][partner];
                if (in.has(y)) continue;
                if (shown_[y]) {
                    clear = false;
                    break;
                }
                in |= CellSet::of(y);
                set[size++] = y;
            }
        }
        if (clear) return true;
    }
    return false;
}

// Two rows of the cell's band (or two columns of its stack) that exchange their digits over a
// set of columns (rows) holding the same digits in both keep every box whole, so the exchange
// gives a second valid grid. The set is the cycle of "the other line's digit here sits there
// in this line" through the cell; it completes the puzzle when none of its cells is shown.
bool ClueRemoval::lineTrade(int cell) const {
    for (const bool rows : {true, false}) {
        const int line = rows ? rowOf(cell) : columnOf(cell);
        const int across = rows ? columnOf(cell) : rowOf(cell);
        const int unit = rows ? line : 9 + line;
        const auto at = [&](int l, int k) { return rows ? position(l, k) : position(k, l); };
        for (const int step : {1, 2}) {
            const int other = 3 * (line / 3) + (line % 3 + step) % 3;
            bool clear = true;
            int k = across;
            do {
                const int mine = at(line, k), theirs = at(other, k);
                if ((mine != cell && shown_[mine]) || shown_[theirs]) {
                    clear = false;
                    break;
                }
                const int next = places_[unit][solution_[theirs]];
                k = rows ? columnOf(next) : rowOf(next);
            } while (k != across);
            if (clear) return true;
        }
    }
    return false;
}

}  // namespace pairs::sudoku
