/*
 * Fills a grid with random digits under the sudoku rules and then takes clues away as long as one
 * solution remains. Cells are numbered box by box, nine to a box. Each cell keeps two digits:
 * solution from the fill, and text, which the solver writes while it counts. generate creates the
 * cells, so it comes before getClues.
 */
#include "plain_sudoku.h"

#include <algorithm>

namespace pairs::sudoku::plain {

// Goes back to the first cell of the row: 9 cells for a box in the middle, 18 for one on the
// right. For n = 40, s is 39, box 4 takes it to 30, and the row is 30 to 32, 39 to 41 and 48 to
// 50.
Sudoku::Walk Sudoku::rowOf(int32_t n) const {
    int32_t s = n - n % 3;
    const int32_t g = cells[s].gridIndex;
    if (g == 1 || g == 4 || g == 7) s -= 9;
    if (g == 2 || g == 5 || g == 8) s -= 18;
    return {s, s + 1, s + 2, s + 9, s + 10, s + 11, s + 18, s + 19, s + 20};
}

// Steps up to the top of the box and then to the top box. For n = 40, s goes to 37 and then to 10,
// and the column is 10, 13, 16, 37, 40, 43, 64, 67, 70.
Sudoku::Walk Sudoku::columnOf(int32_t n) const {
    int32_t s = n;
    while (s % 9 >= 3) s -= 3;
    const int32_t g = cells[s].gridIndex;
    if (g == 3 || g == 4 || g == 5) s -= 27;
    if (g == 6 || g == 7 || g == 8) s -= 54;
    return {s, s + 3, s + 6, s + 27, s + 30, s + 33, s + 54, s + 57, s + 60};
}

Sudoku::Walk Sudoku::boxOf(int32_t n) const {
    const int32_t s = n - n % 9;
    return {s, s + 1, s + 2, s + 3, s + 4, s + 5, s + 6, s + 7, s + 8};
}

bool Sudoku::unitFree(const Walk& unit, int32_t number, int32_t n, bool checkingClues) const {
    // The decimal text of a digit is one character.
    const char text = static_cast<char>('0' + number);
    for (const int32_t i : unit) {
        if (i == n) continue;
        const bool conflict = checkingClues ? cells[i].text.size() == 1 && cells[i].text[0] == text
                                            : cells[i].solution == number;
        if (conflict) return false;
    }
    return true;
}

bool Sudoku::horizontal(int32_t number, int32_t n, bool checkingClues) const {
    return unitFree(rowOf(n), number, n, checkingClues);
}

bool Sudoku::vertical(int32_t number, int32_t n, bool checkingClues) const {
    return unitFree(columnOf(n), number, n, checkingClues);
}

bool Sudoku::box(int32_t number, int32_t n, bool checkingClues) const {
    return unitFree(boxOf(n), number, n, checkingClues);
}

// Draws once per cell, whatever the outcome, then tries digits upwards with a wrap: a start of 8
// gives 8, 9, 1 and so on to 7. A result of 10 means no digit fits.
int32_t Sudoku::getNumber(int32_t i) {
    const int32_t start = random_.range(1, 10);
    for (int32_t k = 0; k < 9; ++k) {
        const int32_t d = (start - 1 + k) % 9 + 1;
        if (horizontal(d, i, false) && vertical(d, i, false) && box(d, i, false)) return d;
    }
    return 10;
}

// Returns true at a dead end, leaving the digits placed so far. The solutions must be 0 on entry,
// since cells not yet reached would otherwise count as conflicts.
bool Sudoku::regenerate() {
    for (int32_t i = 0; i < 81; ++i) {
        cells[i].gridIndex = i / 9;
        cells[i].clue = true;
        const int32_t number = getNumber(i);
        if (number == 10) return true;
        cells[i].solution = number;
    }
    return false;
}

// Appends its cells, so the list has to be empty on entry; a failed attempt clears it for the next
// one.
void Sudoku::generate() {
    for (;;) {
        for (int32_t i = 0; i < 81; ++i) cells.push_back(cell{});
        if (!regenerate()) return;
        cells.clear();
    }
}

void Sudoku::refill() {
    do {
        for (cell& c : cells) c.solution = 0;
    } while (regenerate());
}

// Moves a cell on to its next fitting digit: from "5" it tries 6 to 9. When none fits, the text is
// emptied, so that it blocks no other cell and the next visit starts again at 1.
bool Sudoku::backtrack(int32_t i) {
    cell& c = cells[i];
    int32_t from = 1;
    if (!c.text.empty()) {
        from = std::stoi(c.text) + 1;
        if (from >= 10) {
            c.text = "";
            return false;
        }
    }
    for (int32_t d = from; d <= 9; ++d) {
        if (horizontal(d, i, true) && vertical(d, i, true) && box(d, i, true)) {
            c.text = std::to_string(d);
            return true;
        }
    }
    c.text = "";
    return false;
}

// i is a place in notClues, not a cell. A cell that runs out of digits sends the search back one
// place, and running out at the first place ends it.
bool Sudoku::newSolution(int32_t i) {
    const int32_t entries = static_cast<int32_t>(notClues.size());
    while (i < entries) {
        if (backtrack(notClues[i])) {
            ++i;
        } else {
            if (i <= 0) return false;
            --i;
        }
    }
    return true;
}

void Sudoku::checkSolutions() {
    bool found = newSolution(0);
    while (found) {
        ++solutionCount;
        if (solutionCount >= 2) {
            // Stopping early leaves the second solution in the texts, so they are emptied here. A
            // search that runs out has already emptied them itself.
            for (const int32_t n : notClues) cells[n].text = "";
            return;
        }
        // Goes on from the last entry, whose text still holds its digit, so the search finds the
        // next solution and not the same one. This needs at least one entry, which checkForClue
        // provides.
        found = newSolution(static_cast<int32_t>(notClues.size()) - 1);
    }
}

int32_t Sudoku::clues() const {
    return static_cast<int32_t>(
        std::count_if(cells.begin(), cells.end(), [](const cell& c) { return c.clue; }));
}

// A clue counts once for each unit it shares with n, and n itself three times. On a full board
// each cell gets 27.
int32_t Sudoku::surroundingClueCount(int32_t n) const {
    int32_t count = 0;
    for (const auto& unit : {rowOf(n), columnOf(n), boxOf(n)}) {
        for (const int32_t i : unit) count += cells[i].clue ? 1 : 0;
    }
    return count;
}

void Sudoku::checkForClue(int32_t n) {
    solutionCount = 0;
    cells[n].clue = false;
    cells[n].text = "";
    notClues.clear();
    for (int32_t i = 0; i < 81; ++i) {
        if (!cells[i].clue) notClues.push_back(i);
    }
    checkSolutions();
    // The clue goes back, text included, when the board without it has more than one solution.
    if (solutionCount != 1) {
        cells[n].clue = true;
        cells[n].text = std::to_string(cells[n].solution);
    }
}

void Sudoku::generateClues() {
    for (cell& c : cells) {
        c.clue = true;
        c.text = std::to_string(c.solution);
    }
    std::vector<int32_t> candidates;
    for (int32_t i = 0; i < 81; ++i) candidates.push_back(i);
    if (clueGeneratorType == clueGenerator::simple) {
        std::vector<int32_t> order;
        // The whole order is drawn before the first check, so these draws don't depend on which
        // clues stay.
        for (int32_t k = 0; k < 81; ++k) {
            const int32_t pick = random_.range(0, static_cast<int32_t>(candidates.size()));
            order.push_back(candidates[pick]);
            candidates.erase(candidates.begin() + pick);
        }
        for (const int32_t n : order) checkForClue(n);
        return;
    }
    for (int32_t k = 0; k < 81; ++k) {
        int32_t most = 0;
        std::vector<int32_t> densest;
        for (const int32_t n : candidates) {
            // Counted afresh each round, because the last check may have removed a clue.
            // Candidates are still clues themselves, so the count is at least 3 and densest is
            // never empty.
            const int32_t count = surroundingClueCount(n);
            if (count > most) {
                densest.clear();
                densest.push_back(n);
                most = count;
            } else if (count == most) {
                densest.push_back(n);
            }
        }
        const int32_t n = densest[random_.range(0, static_cast<int32_t>(densest.size()))];
        candidates.erase(std::find(candidates.begin(), candidates.end(), n));
        checkForClue(n);
    }
}

void Sudoku::getClues() {
    while (clues() > maxClues) {
        ++clueAttempts;
        // Each pass starts again from 81 clues. On the 30th, the efficient strategy takes a new
        // solution as well, while the simple one keeps its solution throughout.
        if (clueAttempts >= 30 && clueGeneratorType == clueGenerator::efficient) {
            clueAttempts = 0;
            refill();
        }
        generateClues();
    }
}

}  // namespace pairs::sudoku::plain
