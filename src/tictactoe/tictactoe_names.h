#pragma once

// The tic-tac-toe scene's name.
namespace pairs::tictactoe {

inline constexpr const char* kScene = "Tic Tac Toe";

}  // namespace pairs::tictactoe
