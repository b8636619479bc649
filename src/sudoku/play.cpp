/*
 * Carries a game from its clues to the solution. Moves check their input, store the whole state of
 * entries and marks, and then change it; undo and redo pass such states between two stacks. Clues
 * and solution stay fixed after construction, so they are not part of a stored state.
 */
#include "sudoku/play.h"

#include "sudoku/units.h"

namespace pairs::sudoku {

Play::Play(const Grid& puzzle, const Marks& marks) : grid_(puzzle), marks_(marks) {
    for (int n = 0; n < kCells; ++n) {
        // Makes clues show their solution digit and removes marks from filled cells, whatever
        // state was passed in.
        if (grid_.clue[n]) grid_.shown[n] = grid_.solution[n];
        if (grid_.clue[n] || grid_.shown[n]) marks_[n] = 0;
    }
}

// Must run before a move changes anything, since it stores the state to return to. Dropping the
// redo states keeps redo from jumping to a board that does not follow from the new move.
void Play::keep() {
    undo_.push_back({grid_.shown, marks_});
    redo_.clear();
}

bool Play::write(int cell, int digit) {
    if (cell < 0 || cell >= kCells || grid_.clue[cell] || digit < 0 || digit > 9) return false;
    const uint16_t bit = static_cast<uint16_t>(1u << digit);
    bool marked = false;
    if (digit) {
        // Writing a digit that is already shown still counts as a move when a peer has it noted,
        // because that mark is then removed.
        for (CellSet p = kUnits.peers[cell]; !p.empty(); p.dropFirst())
            marked = marked || (marks_[p.first()] & bit);
    }
    if (grid_.shown[cell] == digit && !marked && marks_[cell] == 0) return false;
    keep();
    grid_.shown[cell] = static_cast<uint8_t>(digit);
    if (digit) {
        marks_[cell] = 0;
        for (CellSet p = kUnits.peers[cell]; !p.empty(); p.dropFirst())
            marks_[p.first()] &= static_cast<uint16_t>(~bit);
    }
    return true;
}

// Unlike write, this stores no state and leaves the marks in the peers alone.
void Play::settle(int cell) {
    if (cell < 0 || cell >= kCells || grid_.clue[cell]) return;
    grid_.shown[cell] = grid_.solution[cell];
    marks_[cell] = 0;
}

bool Play::toggleMark(int cell, int digit) {
    if (cell < 0 || cell >= kCells || grid_.clue[cell] || grid_.shown[cell] || digit < 1 ||
        digit > 9)
        return false;
    keep();
    marks_[cell] ^= static_cast<uint16_t>(1u << digit);
    return true;
}

bool Play::undo() {
    return travel(undo_, redo_);
}

bool Play::redo() {
    return travel(redo_, undo_);
}

bool Play::travel(std::vector<Snapshot>& from, std::vector<Snapshot>& to) {
    if (from.empty()) return false;
    // The present state is saved before it is overwritten; swapping the two stacks turns undo into
    // redo.
    to.push_back({grid_.shown, marks_});
    grid_.shown = from.back().shown;
    marks_ = from.back().marks;
    from.pop_back();
    return true;
}

bool Play::solved() const {
    bool open = false;
    for (int n = 0; n < kCells; ++n) {
        if (grid_.clue[n]) continue;
        open = true;
        if (grid_.shown[n] != grid_.solution[n]) return false;
    }
    return open;
}

CellSet Play::clashes() const {
    CellSet out;
    for (int n = 0; n < kCells; ++n) {
        const uint8_t d = grid_.shown[n];
        if (!d) continue;
        // Each cell is tested on its own, so both cells of a clashing pair are reported, clues
        // included.
        for (CellSet p = kUnits.peers[n]; !p.empty(); p.dropFirst()) {
            if (grid_.shown[p.first()] == d) {
                out |= CellSet::of(n);
                break;
            }
        }
    }
    return out;
}

int Play::count(int digit) const {
    int k = 0;
    for (const uint8_t d : grid_.shown) k += d == digit ? 1 : 0;
    return k;
}

int Play::entries() const {
    int k = 0;
    for (int n = 0; n < kCells; ++n) k += !grid_.clue[n] && grid_.shown[n] ? 1 : 0;
    return k;
}

}  // namespace pairs::sudoku
