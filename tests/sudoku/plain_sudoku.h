#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/services.h"
#include "sudoku/clue_generator.h"

// The grid rules read word for word: records with texts, unit walks from a cell's box number,
// the counter's search in the label texts. Slow on purpose; the fast module must agree with
// it draw for draw and clue for clue.
namespace pairs::sudoku::plain {

struct cell {
    std::string text;  // the label's text
    int32_t solution = 0;
    bool clue = false;
    int32_t gridIndex = 0;
};

class Sudoku {
public:
    explicit Sudoku(engine::Random& random) : random_(random) {}

    clueGenerator clueGeneratorType = clueGenerator::simple;
    int32_t maxClues = 0;
    int32_t clueAttempts = 0;
    int32_t solutionCount = 0;
    std::vector<cell> cells;
    std::vector<int32_t> notClues;

    bool horizontal(int32_t number, int32_t n, bool checkingClues) const;
    bool vertical(int32_t number, int32_t n, bool checkingClues) const;
    bool box(int32_t number, int32_t n, bool checkingClues) const;
    int32_t getNumber(int32_t i);
    bool regenerate();
    void generate();
    void refill();
    void checkSolutions();
    bool newSolution(int32_t i);
    bool backtrack(int32_t i);

    void getClues();  // the pass loop only; the painting belongs to the scene
    void generateClues();
    void checkForClue(int32_t cell);
    int32_t surroundingClueCount(int32_t cell) const;
    int32_t clues() const;

    // The nine positions that the row, column and box walks visit from n.
    using Walk = std::array<int32_t, 9>;
    Walk rowOf(int32_t n) const;
    Walk columnOf(int32_t n) const;
    Walk boxOf(int32_t n) const;

private:
    bool unitFree(const Walk& unit, int32_t number, int32_t n, bool checkingClues) const;

    engine::Random& random_;
};

}  // namespace pairs::sudoku::plain
