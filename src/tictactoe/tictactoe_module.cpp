#include "tictactoe/tictactoe_module.h"

#include "tictactoe/tictactoe_names.h"
#include "tictactoe/tictactoe_scene.h"

namespace pairs {

Module tictactoeModule() {
    static const Localized kName{"Tic-tac-toe", "Tres en raya", "Morpion",
                                 "Tic-Tac-Toe", "Tris",         "Jogo da velha"};
    return {.name = "tictactoe",
            .scenes = {{tictactoe::kScene, buildTicTacToeScene}},
            .puzzle = PuzzleEntry{kName, "icon_tictactoe", tictactoe::kScene, {}}};
}

}  // namespace pairs
