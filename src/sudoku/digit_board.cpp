/*
 * Counts completions of a partly filled sudoku using sets of cells. The search settles a board by
 * forced placements, then branches on one open cell and settles each copy before going deeper, so
 * descend receives only boards on which settle found no contradiction. Working on copies makes
 * undoing unnecessary, and the shared count stops the branching at the limit.
 */
#include "sudoku/digit_board.h"

namespace pairs::sudoku {

bool DigitBoard::of(const Digits& shown, DigitBoard& board) {
    board = DigitBoard{};
    std::array<CellSet, 9> seen{};  // cells that see a digit shown
    for (int n = 0; n < kCells; ++n) {
        if (!shown[n]) continue;
        const int d = shown[n] - 1;
        if (seen[d].has(n)) return false;
        seen[d] |= kUnits.peers[n];
        board.placed[d] |= CellSet::of(n);
        board.open &= ~CellSet::of(n);
        ++board.count[d];
    }
    for (int d = 0; d < 9; ++d) board.can[d] = ~seen[d];
    return true;
}

// Cell p must hold a digit, as the loop that looks for it has no other end. The digit's candidate
// set is rebuilt from its remaining cells, because a peer of p may be seen by another of them too.
// The other digits' sets need no change: only `open` kept them out of p.
DigitBoard DigitBoard::without(int p) const {
    DigitBoard out = *this;
    int d = 0;
    while (!placed[d].has(p)) ++d;
    out.open |= CellSet::of(p);
    out.placed[d] &= ~CellSet::of(p);
    --out.count[d];
    CellSet seen;
    for (CellSet rest = out.placed[d]; !rest.empty(); rest.dropFirst()) {
        seen |= kUnits.peers[rest.first()];
    }
    out.can[d] = ~seen;
    return out;
}

bool DigitBoard::settle() {
    for (;;) {
        CellSet once, twice;
        for (int d = 0; d < 9; ++d) {
            const CellSet c = candidates(d);
            // `twice` is updated before `once`, so a cell enters it only at its second candidate:
            // with digits 3 and 7 possible, 3 puts the cell in `once` and 7 puts it in `twice`.
            twice |= once & c;
            once |= c;
        }
        if (!(open & ~once).empty()) return false;
        const CellSet singles = once & ~twice;
        if (!singles.empty()) {
            for (int d = 0; d < 9; ++d) {
                for (CellSet s = singles & can[d]; !s.empty(); s.dropFirst()) {
                    // A single that an earlier one of the same digit took away stays empty,
                    // and the next round reports it.
                    if (candidates(d).has(s.first())) place(s.first(), d);
                }
            }
            continue;
        }
        // Boxes only: a box is nine adjacent bits, while rows and columns would cost more
        // than the branching they save.
        bool placedAny = false;
        for (int d = 0; d < 9; ++d) {
            if (count[d] == 9) continue;
            CellSet where = candidates(d);
            for (int b = 0; b < 9; ++b) {
                const unsigned w = where.box(b);
                if (w == 0) {
                    if (placed[d].box(b) == 0) return false;
                } else if ((w & (w - 1)) == 0) {
                    // One bit is left: in box 2 with only bit 4 set, the cell is 9 * 2 + 4 = 22.
                    // The candidates are read again afterwards, as the placement can rule out
                    // cells in later boxes.
                    place(9 * b + std::countr_zero(w), d);
                    placedAny = true;
                    where = candidates(d);
                }
            }
        }
        if (!placedAny) return true;
    }
}

int DigitBoard::branchCell(CellSet among) const {
    CellSet once, twice, thrice, four;
    for (int d = 0; d < 9; ++d) {
        const CellSet c = candidates(d) & among;
        // Going from the highest count to the lowest lets each digit lift a cell by one step at
        // most; `four` stands for four or more.
        four |= thrice & c;
        thrice |= twice & c;
        twice |= once & c;
        once |= c;
    }
    const CellSet two = twice & ~thrice;
    if (!two.empty()) return two.first();
    const CellSet three = thrice & ~four;
    return three.empty() ? (open & among).first() : three.first();
}

GridHint::GridHint(const Digits& grid) {
    for (int n = 0; n < kCells; ++n) cells[grid[n] - 1] |= CellSet::of(n);
}

CellSet GridHint::clashes(const DigitBoard& board) const {
    CellSet fits;
    for (int d = 0; d < 9; ++d) fits |= cells[d] & board.can[d];
    return board.open & ~fits;
}

namespace {

class Search {
public:
    Search(int limit, const GridHint* hint) : limit_(limit), hint_(hint) {}

    int run(DigitBoard board) {
        if (board.settle()) descend(board);
        return found_;
    }

private:
    void descend(const DigitBoard& board) {
        if (board.open.empty()) {
            ++found_;
            return;
        }
        CellSet among = board.open;
        if (hint_) {
            // With nothing clashing, the hint's digits finish the board, so one completion is
            // certain. Otherwise any open cell would do for branching, as all its candidates are
            // tried; a clashing one is where the hint has to be left.
            among = hint_->clashes(board);
            if (among.empty()) {
                ++found_;
                return;
            }
        }
        const int p = board.branchCell(among);
        for (int d = 0; d < 9 && found_ < limit_; ++d) {
            if (!board.candidates(d).has(p)) continue;
            DigitBoard next = board;
            next.place(p, d);
            if (next.settle()) descend(next);
        }
    }

    int limit_;
    const GridHint* hint_;
    int found_ = 0;
};

}  // namespace

int completions(DigitBoard board, int limit, const GridHint* hint) {
    return Search(limit, hint).run(board);
}

}  // namespace pairs::sudoku
