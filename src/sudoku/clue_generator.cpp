/*
 * Thins a full sudoku solution down to clues. A pass makes every cell a clue again and offers each
 * one once to ClueRemoval, in random order or densest surroundings first. getClues repeats passes
 * until few enough clues remain, and keeps a copy of the best grid in case the pass limit comes
 * first. ClueRemoval works on its own copies of the digits, so each accepted removal is also
 * written into the grid.
 */
#include "sudoku/clue_generator.h"

#include <vector>

#include "sudoku/clue_removal.h"
#include "sudoku/fill.h"
#include "sudoku/units.h"

namespace pairs::sudoku {
namespace {

constexpr int kRefillEvery = 30;

void showClues(Grid& grid) {
    for (int i = 0; i < kCells; ++i) grid.shown[i] = grid.clue[i] ? grid.solution[i] : 0;
}

// Clues per unit, so that a count is three look-ups.
struct UnitClues {
    std::array<int32_t, 27> in{};
    explicit UnitClues(const Grid& grid) {
        for (int i = 0; i < kCells; ++i) {
            if (grid.clue[i]) add(i, 1);
        }
    }
    void add(int cell, int32_t n) {
        for (const uint8_t u : kUnits.of[cell]) in[u] += n;
    }
    // A clue counts once for each unit it shares with the cell, so the cell itself counts three
    // times and a full grid gives 27.
    int32_t around(int cell) const {
        const auto& of = kUnits.of[cell];
        return in[of[0]] + in[of[1]] + in[of[2]];
    }
};

// A refusal is final for the pass: later removals only leave fewer clues, and the other completion
// would still fit them.
bool tryCell(Grid& grid, ClueRemoval& removal, int cell) {
    if (!removal.tryRemove(cell)) return false;
    grid.clue[cell] = false;
    grid.shown[cell] = 0;
    return true;
}

void simplePass(Grid& grid, std::vector<int>& candidates, engine::Random& random) {
    std::vector<int> order;
    order.reserve(kCells);
    while (!candidates.empty()) {
        const int k = random.range(0, static_cast<int32_t>(candidates.size()));
        order.push_back(candidates[k]);
        candidates.erase(candidates.begin() + k);
    }
    ClueRemoval removal(grid.solution, grid.shown);
    for (const int cell : order) tryCell(grid, removal, cell);
}

// Counts fall as clues go, so the densest cells are sought again for every pick. From a full grid
// all 81 tie at 27; after one removal, cells sharing the box and also a row or column with it
// stand at 25, those sharing one unit at 26.
void efficientPass(Grid& grid, std::vector<int>& candidates, engine::Random& random) {
    ClueRemoval removal(grid.solution, grid.shown);
    UnitClues counts(grid);
    std::vector<int> densest;
    densest.reserve(kCells);
    while (!candidates.empty()) {
        int32_t most = 0;
        densest.clear();
        for (size_t k = 0; k < candidates.size(); ++k) {
            const int32_t count = counts.around(candidates[k]);
            if (count > most) {
                most = count;
                densest.clear();
            }
            if (count == most) densest.push_back(static_cast<int>(k));
        }
        const int k = densest[random.range(0, static_cast<int32_t>(densest.size()))];
        const int cell = candidates[k];
        candidates.erase(candidates.begin() + k);
        if (tryCell(grid, removal, cell)) counts.add(cell, -1);
    }
}

}  // namespace

clueGenerator resolveClueGenerator(clueGenerator type, int32_t maxClues, int32_t simpleMinClues) {
    if (type != clueGenerator::automatic) return type;
    return maxClues < simpleMinClues ? clueGenerator::efficient : clueGenerator::simple;
}

int32_t clues(const Grid& grid) {
    int32_t count = 0;
    for (const bool c : grid.clue) count += c ? 1 : 0;
    return count;
}

int32_t surroundingClueCount(const Grid& grid, int cell) {
    int32_t count = 0;
    for (const uint8_t u : kUnits.of[cell]) {
        for (const uint8_t m : kUnits.cells[u]) count += grid.clue[m] ? 1 : 0;
    }
    return count;
}

void checkForClue(Grid& grid, int cell) {
    ClueRemoval removal(grid.solution, grid.shown);
    tryCell(grid, removal, cell);
}

// Any type but `simple` runs the efficient order, `automatic` included. `shown` must be full
// before a pass starts, because ClueRemoval takes its clues from it.
void generateClues(Grid& grid, clueGenerator type, engine::Random& random) {
    grid.clue.fill(true);
    grid.shown = grid.solution;
    std::vector<int> candidates(kCells);
    for (int i = 0; i < kCells; ++i) candidates[i] = i;
    if (type == clueGenerator::simple) {
        simplePass(grid, candidates, random);
    } else {
        efficientPass(grid, candidates, random);
    }
}

ClueOutcome getClues(Grid& grid, clueGenerator type, int32_t maxClues, engine::Random& random,
                     int32_t passLimit) {
    ClueOutcome outcome;
    // The whole grid is kept, not just its clues, since a refill replaces the solution they belong
    // to; on a tie the earlier pass stays.
    Grid best = grid;
    int32_t fewest = clues(grid);
    while (clues(grid) > maxClues) {
        if (outcome.passes >= passLimit) {
            grid = best;
            outcome.passLimitHit = true;
            break;
        }
        ++outcome.clueAttempts;
        // The count rises before this test, so the first refill comes ahead of the 30th pass and
        // the next ahead of the 60th.
        if (outcome.clueAttempts >= kRefillEvery && type == clueGenerator::efficient) {
            outcome.clueAttempts = 0;
            refill(grid, random);
        }
        generateClues(grid, type, random);
        ++outcome.passes;
        if (clues(grid) < fewest) {
            fewest = clues(grid);
            best = grid;
        }
    }
    showClues(grid);
    return outcome;
}

}  // namespace pairs::sudoku
