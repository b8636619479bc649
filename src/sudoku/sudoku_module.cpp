/*
 * Gathers what the game needs to offer the sudoku into one Module value: the scene's builder, the
 * generate command, the puzzle entry with its progress line, and the solver.
 */
#include "sudoku/sudoku_module.h"

#include "sudoku/generate_command.h"
#include "sudoku/solving_moves.h"
#include "sudoku/sudoku_names.h"
#include "sudoku/sudoku_records.h"
#include "sudoku/sudoku_scene.h"

namespace pairs {

Module sudokuModule() {
    static const Localized kName{"Sudoku", "Sudoku", "Sudoku", "Sudoku", "Sudoku", "Sudoku"};
    return {.name = "sudoku",
            .scenes = {{sudoku::kScene, buildSudokuScene}},
            .generators = {{"sudoku", sudoku::generateCommand}},
            .puzzle = PuzzleEntry{kName, "icon_sudoku", sudoku::kScene, sudoku::progressLine},
            .solver = sudokuSolver()};
}

}  // namespace pairs
