#pragma once

#include "platform/engine/engine.h"

// Builders of the shell's screens.
namespace pairs {

void buildMenuScene(engine::Engine& engine);         // "Inicio"
void buildRecordsScene(engine::Engine& engine);      // "Records"
void buildSettingsScene(engine::Engine& engine);     // "Settings"
void buildSelectLevelScene(engine::Engine& engine);  // "SelectLevel"
void buildPrivacyScene(engine::Engine& engine);      // "Privacy"
void buildPuzzlesScene(engine::Engine& engine);      // "Puzzles"

}  // namespace pairs
