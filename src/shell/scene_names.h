#pragma once

// The names of the game's scenes: navigation always loads a whole scene by one of these.
namespace pairs::scenes {

inline constexpr const char* privacy = "Privacy";
inline constexpr const char* inicio = "Inicio";
inline constexpr const char* memoryGame = "Memory game";
inline constexpr const char* memoryGameLevels = "Memory game levels";
inline constexpr const char* selectLevel = "SelectLevel";
inline constexpr const char* records = "Records";
inline constexpr const char* settings = "Settings";

}  // namespace pairs::scenes
