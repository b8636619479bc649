#include "tictactoe/tictactoe_module.h"

#include "game/scene_names.h"
#include "tictactoe/tictactoe_scene.h"

namespace pairs {

Module tictactoeModule() {
    return {.name = "tictactoe", .scenes = {{scenes::ticTacToe, buildTicTacToeScene}}};
}

}  // namespace pairs
