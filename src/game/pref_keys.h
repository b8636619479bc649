#pragma once

#include <string>
#include <string_view>

// The keys of the preference store that the shell and the memory game share; a module keeps its
// own beside its code.
namespace pairs::keys {

inline constexpr std::string_view idioma = "idioma";
inline constexpr std::string_view sonido = "sonido";
inline constexpr std::string_view numsesiones = "numsesiones";
inline constexpr std::string_view numpartidas = "numpartidas";
inline constexpr std::string_view privacyconsent = "privacyconsent";
inline constexpr std::string_view nivel = "nivel";
inline constexpr std::string_view memoryPuzzleLevel = "Memory Puzzle Level";
inline constexpr std::string_view memoryPuzzleScore = "Memory Puzzle Score";
inline constexpr std::string_view scorearcade = "scorearcade";
inline constexpr std::string_view levelarcade = "levelarcade";

// Best time of a fixed level in seconds: "time" + level (time1 ... time4).
std::string time(int level);
// The same best time as the clock showed it: "txttime" + level.
std::string txttime(int level);

}  // namespace pairs::keys
