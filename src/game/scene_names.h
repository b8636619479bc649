#pragma once

// The names of the shared scenes (a module names its own): navigation always loads a whole
// scene by one of these.
namespace pairs::scenes {

// The scene the application opens first; it holds the "GameManager" object.
inline constexpr const char* startup = "Startup";
inline constexpr const char* privacy = "Privacy";
inline constexpr const char* inicio = "Inicio";
inline constexpr const char* memoryGame = "Memory game";
inline constexpr const char* memoryGameLevels = "Memory game levels";
inline constexpr const char* selectLevel = "SelectLevel";
inline constexpr const char* records = "Records";
inline constexpr const char* settings = "Settings";
inline constexpr const char* puzzles = "Puzzles";

}  // namespace pairs::scenes
