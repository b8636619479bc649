#pragma once

#include <string_view>

// The tic-tac-toe scene's name and what it keeps in the preference store.
namespace pairs::tictactoe {

inline constexpr const char* kScene = "Tic Tac Toe";

// Who plays player two: the number of a Mode.
inline constexpr std::string_view kModeKey = "Tic Tac Toe Mode";
// The open game, as saved_match.h writes it; "" when there is none.
inline constexpr std::string_view kGameKey = "Tic Tac Toe Game";
// Who began the latest game that ended or was given up: 1 or 2 (the next one the other).
inline constexpr std::string_view kLastStarterKey = "Tic Tac Toe Last Starter";

}  // namespace pairs::tictactoe
