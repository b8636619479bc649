#pragma once

// The few text sizes every game's screen uses, in canvas units (a third of a pixel each on
// the smallest phone): a screen that picks its own number drifts from the others.
namespace pairs::ui::type {

// A dialog's or a card's heading.
inline constexpr float kHeading = 72;
// A game's name in its header.
inline constexpr float kTitle = 52;
// A running clock in a header.
inline constexpr float kClock = 60;
// The words on a button.
inline constexpr float kButton = 48;
// The level line under a title, and the lines of a help card.
inline constexpr float kLevelLine = 42;
// Hints and small print: 12 pixels on the smallest phone.
inline constexpr float kHint = 36;

}  // namespace pairs::ui::type
