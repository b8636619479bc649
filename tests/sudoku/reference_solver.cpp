/*
 * Counts the completions of a row-by-row board by backtracking: the digits given fill the per-unit
 * sets first, then the search branches on the open cell with the fewest choices.
 */
#include "reference_solver.h"

#include <bitset>

namespace pairs::sudoku {
namespace {

struct Reference {
    RowMajor cells;
    std::array<std::bitset<10>, 9> rows{}, columns{}, boxes{};
    int limit;
    int found = 0;

    static int boxAt(int r, int c) { return (r / 3) * 3 + c / 3; }

    bool allowed(int r, int c, int d) const {
        return !rows[r][d] && !columns[c][d] && !boxes[boxAt(r, c)][d];
    }
    void set(int r, int c, int d, bool on) {
        rows[r][d] = on;
        columns[c][d] = on;
        boxes[boxAt(r, c)][d] = on;
    }

    void search() {
        int best = -1, fewest = 10;
        // Ends early at a cell with one choice or none; with none, the digit loop below places
        // nothing and the branch dies.
        for (int i = 0; i < 81 && fewest > 1; ++i) {
            if (cells[i]) continue;
            int options = 0;
            for (int d = 1; d <= 9; ++d) options += allowed(i / 9, i % 9, d) ? 1 : 0;
            if (options < fewest) {
                fewest = options;
                best = i;
            }
        }
        // No open cell is left, so the board is one completion.
        if (best < 0) {
            ++found;
            return;
        }
        const int r = best / 9, c = best % 9;
        for (int d = 1; d <= 9 && found < limit; ++d) {
            if (!allowed(r, c, d)) continue;
            cells[best] = static_cast<uint8_t>(d);
            set(r, c, d, true);
            search();
            set(r, c, d, false);
            // Sets and cell are both put back, so the next digit starts from the same state.
            cells[best] = 0;
        }
    }
};

}  // namespace

int referenceCompletions(const RowMajor& board, int limit) {
    Reference ref{board, {}, {}, {}, limit};
    for (int i = 0; i < 81; ++i) {
        const int d = board[i];
        if (!d) continue;
        // Two equal digits in one unit leave nothing to complete.
        if (!ref.allowed(i / 9, i % 9, d)) return 0;
        ref.set(i / 9, i % 9, d, true);
    }
    ref.search();
    return ref.found;
}

}  // namespace pairs::sudoku
