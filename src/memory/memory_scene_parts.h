#pragma once

#include "memory/memory_game.h"
#include "platform/engine/engine.h"

// The pieces of the memory game screen, each built under its parent and wired into the
// controller's fields.
namespace pairs::memory_scene {

// The cell template, under an inactive holder: tile, back, face and their animations.
engine::Object& cellTemplate(engine::Engine& engine, engine::Object& holder);
// Back button, clock, sound button, level line and, in the extra mode, level and score lines.
void topBar(engine::Engine& engine, engine::Object& canvas, MemoryGame& game);
// The result panel behind "game over": title, result line, record banner and its buttons.
void resultPanel(engine::Engine& engine, engine::Object& canvas, MemoryGame& game);
// The pause notice and the question before leaving a round under way, over everything.
void dialogs(engine::Engine& engine, engine::Object& canvas, MemoryGame& game);
// The extra mode's start overlay with the level badge and the start button.
void startOverlay(engine::Engine& engine, engine::Object& canvas, MemoryGame& game);

}  // namespace pairs::memory_scene
