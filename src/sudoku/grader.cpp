/*
 * Solves a puzzle the way a person with a pencil would, to tell how hard it is or which cell comes
 * next. The solver keeps a set of candidate digits for each empty cell; singles are looked for
 * first, and only when none is left does an elimination narrow the candidates to open new ones.
 * The public functions each copy the given digits into a solver of their own, so the caller's
 * board stays as it was. There is no guessing: a board these techniques cannot finish is simply
 * left open.
 */
#include "sudoku/grader.h"

#include <bit>

#include "sudoku/units.h"

namespace pairs::sudoku {
namespace {

constexpr uint16_t kAll = 0x3FE;  // digits 1 to 9 as bits 1 to 9

// Candidates by hand: bit d of `can` when digit d may still go in an empty cell.
class Pencil {
public:
    explicit Pencil(const Digits& shown) : digits_(shown) {
        can_.fill(0);
        for (int n = 0; n < kCells; ++n) {
            if (digits_[n]) continue;
            uint16_t seen = 0;
            // Empty peers hold 0 and set bit 0, which kAll masks off again. With 1, 2 and 3 among
            // the peers and some of them empty, seen is 0x00F and the cell keeps 0x3F0, the digits
            // 4 to 9.
            for (CellSet p = kUnits.peers[n]; !p.empty(); p.dropFirst())
                seen |= static_cast<uint16_t>(1u << digits_[p.first()]);
            can_[n] = kAll & ~seen;
            ++open_;
        }
    }

    bool solved() const { return open_ == 0; }

    // The cell must be empty, because open_ drops by one without a check. Its candidates go to 0,
    // so that filled cells add nothing to the unit scans, which look at candidates alone.
    void place(int n, int d) {
        digits_[n] = static_cast<uint8_t>(d);
        can_[n] = 0;
        --open_;
        const uint16_t off = static_cast<uint16_t>(~(1u << d));
        for (CellSet p = kUnits.peers[n]; !p.empty(); p.dropFirst()) can_[p.first()] &= off;
    }

    // A naked single, else a hidden single; false when there is neither.
    bool findSingle(Step& step) const {
        for (int n = 0; n < kCells; ++n) {
            if (!digits_[n] && std::popcount(can_[n]) == 1) {
                step = {n, std::countr_zero(can_[n]), Technique::nakedSingle};
                return true;
            }
        }
        for (int u = 0; u < 27; ++u) {
            // Collects the digits seen in at least one cell and in at least two. The cells {1,2},
            // {2,3} and {3} give once = {1,2,3} and twice = {2,3}, leaving 1 as the lone digit.
            // twice must be updated before once, or a cell's digits would count against
            // themselves.
            uint16_t once = 0, twice = 0;
            for (const uint8_t m : kUnits.cells[u]) {
                twice |= once & can_[m];
                once |= can_[m];
            }
            const uint16_t lone = once & ~twice;
            if (!lone) continue;
            const int d = std::countr_zero(lone);
            for (const uint8_t m : kUnits.cells[u]) {
                if (can_[m] & (1u << d)) {
                    step = {m, d, Technique::hiddenSingle};
                    return true;
                }
            }
        }
        return false;
    }

    // Places singles until none is left, every one found in a sweep at once.
    void fillSingles() {
        // A placement can open singles in units already passed, so sweeps repeat until one places
        // nothing or the board is full.
        for (bool placed = true; placed && !solved();) {
            placed = false;
            for (int n = 0; n < kCells; ++n) {
                if (!digits_[n] && std::popcount(can_[n]) == 1) {
                    place(n, std::countr_zero(can_[n]));
                    placed = true;
                }
            }
            for (int u = 0; u < 27; ++u) {
                uint16_t once = 0, twice = 0;
                for (const uint8_t m : kUnits.cells[u]) {
                    twice |= once & can_[m];
                    once |= can_[m];
                }
                // The lone digits were gathered before any of them is placed. Should two share one
                // cell, placing the first empties that cell's candidates and the second finds no
                // cell, so nothing is overwritten.
                for (uint16_t lone = once & ~twice; lone; lone &= lone - 1) {
                    const int d = std::countr_zero(lone);
                    for (const uint8_t m : kUnits.cells[u]) {
                        if (can_[m] & (1u << d)) {
                            place(m, d);
                            placed = true;
                            break;
                        }
                    }
                }
            }
        }
    }

    // One elimination of the medium techniques; the technique that made it, or none.
    std::optional<Technique> eliminate() {
        // Stops at the first technique that changes something, easiest first, so that a harder one
        // is used only when the easier ones have nothing to remove.
        if (lockedCandidates()) return Technique::lockedCandidates;
        if (nakedPairs()) return Technique::nakedPair;
        if (hiddenPairs()) return Technique::hiddenPair;
        return std::nullopt;
    }

private:
    // Where each digit may still go: bit n of where[d] for cell n.
    std::array<CellSet, 10> placesOfDigits() const {
        std::array<CellSet, 10> where{};
        for (int n = 0; n < kCells; ++n) {
            for (uint16_t c = can_[n]; c; c &= c - 1) where[std::countr_zero(c)] |= CellSet::of(n);
        }
        return where;
    }

    // Takes `digits` out of the cells of `from` that are not in `keep`; true when any had them.
    bool clear(CellSet from, CellSet keep, uint16_t digits) {
        bool changed = false;
        for (CellSet s = from & ~keep; !s.empty(); s.dropFirst()) {
            uint16_t& c = can_[s.first()];
            // Only a real removal counts as a change. A pattern stays in place after its work is
            // done, and reporting it again would keep the callers' loops running for ever.
            if (c & digits) {
                c &= static_cast<uint16_t>(~digits);
                changed = true;
            }
        }
        return changed;
    }

    // A digit whose places in a box lie on one line is out of the rest of that line (pointing);
    // one whose places in a line lie in one box is out of the rest of that box (claiming).
    bool lockedCandidates() {
        const std::array<CellSet, 10> where = placesOfDigits();
        // Units 18 to 26 are the boxes and 0 to 17 the rows and columns. A box and a line share
        // three cells or none.
        for (int box = 18; box < 27; ++box) {
            for (int line = 0; line < 18; ++line) {
                const CellSet overlap = kUnits.sets[box] & kUnits.sets[line];
                if (overlap.empty()) continue;
                for (int d = 1; d <= 9; ++d) {
                    const uint16_t bit = static_cast<uint16_t>(1u << d);
                    const CellSet inBox = where[d] & kUnits.sets[box];
                    const CellSet inLine = where[d] & kUnits.sets[line];
                    // A digit already placed in the box has no candidates there, and would
                    // otherwise pass for one confined to the overlap and be struck from the line.
                    if ((inBox & overlap).empty()) continue;
                    if ((inBox & ~overlap).empty() && clear(inLine, overlap, bit)) return true;
                    if ((inLine & ~overlap).empty() && clear(inBox, overlap, bit)) return true;
                }
            }
        }
        return false;
    }

    // Two cells of a unit with the same two candidates use up both digits, so the other cells lose
    // them. With {4,7} in both, pair is 0x090 and those two bits are cleared elsewhere in the
    // unit. Filled cells have no candidates and fail the count of two.
    bool nakedPairs() {
        for (int u = 0; u < 27; ++u) {
            const Unit& cells = kUnits.cells[u];
            for (int a = 0; a < 9; ++a) {
                const uint16_t pair = can_[cells[a]];
                if (std::popcount(pair) != 2) continue;
                for (int b = a + 1; b < 9; ++b) {
                    if (can_[cells[b]] != pair) continue;
                    const CellSet both = CellSet::of(cells[a]) | CellSet::of(cells[b]);
                    if (clear(kUnits.sets[u], both, pair)) return true;
                }
            }
        }
        return false;
    }

    // Two digits with the same two places in a unit must fill them, so other candidates leave
    // those cells: {2,5,8} and {2,5,9} both become {2,5} when 2 and 5 fit nowhere else in the
    // unit. The places are worked out once, which holds because the search returns at its first
    // change.
    bool hiddenPairs() {
        const std::array<CellSet, 10> everywhere = placesOfDigits();
        for (int u = 0; u < 27; ++u) {
            std::array<CellSet, 10> where{};
            for (int d = 1; d <= 9; ++d) where[d] = everywhere[d] & kUnits.sets[u];
            for (int d = 1; d <= 9; ++d) {
                if (!twoCells(where[d])) continue;
                for (int e = d + 1; e <= 9; ++e) {
                    if (where[e] != where[d]) continue;
                    const uint16_t keep = static_cast<uint16_t>((1u << d) | (1u << e));
                    bool changed = false;
                    for (CellSet s = where[d]; !s.empty(); s.dropFirst()) {
                        uint16_t& c = can_[s.first()];
                        if (c & ~keep) {
                            c &= keep;
                            changed = true;
                        }
                    }
                    if (changed) return true;
                }
            }
        }
        return false;
    }

    static bool twoCells(CellSet s) { return std::popcount(s.lo) + std::popcount(s.hi) == 2; }

    Digits digits_;
    std::array<uint16_t, kCells> can_{};
    int open_ = 0;
};

}  // namespace

bool singlesSolve(const Digits& puzzle) {
    Pencil pencil(puzzle);
    pencil.fillSingles();
    return pencil.solved();
}

// Each successful elimination removes at least one candidate, so the loop ends. Running out of
// eliminations with cells still open is what makes a puzzle hard.
Difficulty grade(const Digits& puzzle) {
    Pencil pencil(puzzle);
    pencil.fillSingles();
    if (pencil.solved()) return Difficulty::easy;
    while (pencil.eliminate()) {
        pencil.fillSingles();
        if (pencil.solved()) return Difficulty::medium;
    }
    return Difficulty::hard;
}

std::optional<Step> nextStep(const Digits& shown) {
    Pencil pencil(shown);
    if (pencil.solved()) return std::nullopt;
    Step step;
    if (pencil.findSingle(step)) return step;
    Technique hardest = Technique::nakedSingle;
    while (const std::optional<Technique> used = pencil.eliminate()) {
        // Relies on Technique being declared easiest first. If locked candidates open no single
        // and a naked pair then does, the step is reported as nakedPair, replacing the kind of
        // single that findSingle wrote.
        if (*used > hardest) hardest = *used;
        if (pencil.findSingle(step)) {
            step.technique = hardest;
            return step;
        }
    }
    return std::nullopt;
}

}  // namespace pairs::sudoku
