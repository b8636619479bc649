/*
 * Solves a sliding puzzle by bringing pieces home in small groups and locking their slots, so that
 * later groups cannot disturb them. solve picks the groups; for each, bringHome searches the empty
 * slot's moves breadth-first and replays the route on the board. The board is the caller's own
 * vector, held by reference, so each group starts from where the last one left the pieces, and a
 * failed solve leaves the moves already made in place.
 */
#include "sliding/board_solver.h"

#include <algorithm>
#include <cstdint>
#include <queue>
#include <unordered_map>

namespace pairs::sliding {
namespace {

class Solver {
public:
    Solver(int side, std::vector<int>& pieceAt, std::vector<int>* moves)
        : side_(side), cells_(pieceAt), locked_(pieceAt.size(), false), moves_(moves) {}

    bool solve() {
        for (int r = 0; r + 2 < side_; ++r) {
            for (int c = 0; c + 2 < side_; ++c) {
                if (!bringHome({at(r, c)})) return false;
            }
            // The last two pieces of a row go home together: with the first of them locked, the
            // other could have no way left into the corner. For side 3 the groups are 0, then 1
            // and 2, then 3 and 6, then 4, 5 and 7.
            if (!bringHome({at(r, side_ - 2), at(r, side_ - 1)})) return false;
        }
        for (int c = 0; c + 2 < side_; ++c) {
            if (!bringHome({at(side_ - 2, c), at(side_ - 1, c)})) return false;
        }
        return bringHome(
            {at(side_ - 2, side_ - 2), at(side_ - 2, side_ - 1), at(side_ - 1, side_ - 2)});
    }

private:
    int at(int row, int column) const { return row * side_ + column; }

    std::vector<int> moves(int cell) const {
        const int r = cell / side_, c = cell % side_;
        std::vector<int> next;
        if (c + 1 < side_) next.push_back(cell + 1);
        if (c > 0) next.push_back(cell - 1);
        if (r + 1 < side_) next.push_back(cell + side_);
        if (r > 0) next.push_back(cell - side_);
        std::erase_if(next, [&](int n) { return locked_[static_cast<size_t>(n)]; });
        return next;
    }

    // State: the slots of the tracked pieces, then the empty slot's, packed in base cells.
    int64_t pack(const std::vector<int>& where) const {
        // On 9 cells, a piece on slot 4 with the empty slot on 8 gives 4 * 9 + 8 = 44. The empty
        // slot must stay the last digit, because the walk back reads it as key % 9.
        int64_t key = 0;
        for (int w : where) key = key * static_cast<int64_t>(cells_.size()) + w;
        return key;
    }

    // Moves each of `pieces` (which belong on the slots of the same numbers) home without
    // touching a locked slot, then locks those slots.
    bool bringHome(const std::vector<int>& pieces) {
        std::vector<int> start;
        for (int piece : pieces) {
            start.push_back(
                static_cast<int>(std::find(cells_.begin(), cells_.end(), piece) - cells_.begin()));
        }
        start.push_back(
            static_cast<int>(std::find(cells_.begin(), cells_.end(), -1) - cells_.begin()));
        std::vector<int> goal(pieces);

        // Breadth-first over states; for each state the empty slot it came from.
        std::unordered_map<int64_t, std::pair<int64_t, int>> cameFrom;
        std::queue<std::vector<int>> open;
        cameFrom[pack(start)] = {-1, -1};
        open.push(start);
        std::vector<int> found;
        while (!open.empty() && found.empty()) {
            const std::vector<int> state = open.front();
            open.pop();
            if (std::equal(goal.begin(), goal.end(), state.begin())) {
                found = state;
                break;
            }
            const int empty = state.back();
            for (int next : moves(empty)) {
                std::vector<int> after = state;
                for (size_t i = 0; i + 1 < after.size(); ++i) {
                    // A tracked piece on the slot the gap moves to slides into the old gap. Other
                    // pieces are not part of the state, which keeps the search small.
                    if (after[i] == next) after[i] = empty;
                }
                after.back() = next;
                const int64_t key = pack(after);
                // Breadth-first search meets a state first by a shortest route, so a later one
                // must not replace it.
                if (cameFrom.contains(key)) continue;
                cameFrom[key] = {pack(state), empty};
                open.push(after);
            }
        }
        if (found.empty()) return false;

        std::vector<int> path;  // empty-slot positions, last first
        // Follows the parents back to the start, whose parent key of -1 ends the walk; pieces
        // already home give an empty path.
        for (int64_t key = pack(found); cameFrom[key].first >= 0; key = cameFrom[key].first) {
            path.push_back(static_cast<int>(key % static_cast<int64_t>(cells_.size())));
        }
        int empty = start.back();
        for (auto it = path.rbegin(); it != path.rend(); ++it) {
            std::swap(cells_[static_cast<size_t>(empty)], cells_[static_cast<size_t>(*it)]);
            empty = *it;
            if (moves_) moves_->push_back(empty);
        }
        for (int piece : pieces) {
            if (cells_[static_cast<size_t>(piece)] != piece) return false;
            locked_[static_cast<size_t>(piece)] = true;
        }
        return true;
    }

    int side_;
    std::vector<int>& cells_;
    std::vector<bool> locked_;
    std::vector<int>* moves_;
};

}  // namespace

bool solveBoard(int side, std::vector<int>& pieceAt, std::vector<int>* moves) {
    return Solver(side, pieceAt, moves).solve();
}

}  // namespace pairs::sliding
