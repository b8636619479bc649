#pragma once

#include <string_view>

// The sliding puzzle's scene and what it keeps in the preference store.
namespace pairs::sliding {

inline constexpr const char* kScene = "Sliding Puzzle";

// The picture the scene plays, from 0.
inline constexpr std::string_view kLevelKey = "Sliding Puzzle Level";

}  // namespace pairs::sliding
