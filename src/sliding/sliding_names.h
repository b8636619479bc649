#pragma once

#include <string>
#include <string_view>

// The sliding puzzle's scene and what it keeps in the preference store.
namespace pairs::sliding {

inline constexpr const char* kScene = "Sliding Puzzle";

// The picture the scene plays, from 0; the number of pictures once all are done.
inline constexpr std::string_view kLevelKey = "Sliding Puzzle Level";
// The unfinished picture, as saved_slide.h writes it; "" when there is none.
inline constexpr std::string_view kGameKey = "Sliding Puzzle Game";

// The fewest moves that ever finished the picture `level` (from 0); absent until one did.
inline std::string bestMovesKey(int level) {
    return "Sliding Puzzle Best Moves " + std::to_string(level);
}

}  // namespace pairs::sliding
