#include "sudoku/sudoku_module.h"

#include "game/scene_names.h"
#include "sudoku/generate_command.h"
#include "sudoku/solving_moves.h"
#include "sudoku/sudoku_scene.h"

namespace pairs {

Module sudokuModule() {
    static const Localized kName{"Sudoku", "Sudoku", "Sudoku", "Sudoku", "Sudoku", "Sudoku"};
    return {.name = "sudoku",
            .scenes = {{scenes::sudoku, buildSudokuScene}},
            .generators = {{"sudoku", sudoku::generateCommand}},
            .puzzle = PuzzleEntry{kName, "icon_sudoku", scenes::sudoku, {}},
            .solver = sudokuSolver()};
}

}  // namespace pairs
