#pragma once

#include "platform/engine/engine.h"

namespace pairs {

// The largest clue limit the slider offers, and the smallest: a limit every pass reaches in
// practice (with either strategy, a few hundred passes at most).
inline constexpr int kMaxCluesSliderMin = 22;
inline constexpr int kMaxCluesSliderMax = 81;
// Limits below this use the efficient strategy, which reaches low counts sooner.
inline constexpr int kSimpleClueGeneratorMinClues = 24;

// The "Sudoku" scene: the title, the board with its box and cell templates, the loading text,
// the number tray, the clue-limit slider, the new-puzzle and solution buttons, and the back
// button.
void buildSudokuScene(engine::Engine& engine);

}  // namespace pairs
