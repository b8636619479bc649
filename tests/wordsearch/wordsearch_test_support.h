#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/headless_game.h"
#include "wordsearch/draw_lines.h"
#include "wordsearch/wordsearch.h"

// Plays the word search through the headless driver: real presses and drags on real cells.
namespace pairs::wordsearch_test {

using headless::HeadlessGame;
using headless::HeadlessOptions;

inline WordSearch& controller(HeadlessGame& game) {
    WordSearch* ws = game.engine().findObjectOfType<WordSearch>();
    EXPECT_NE(ws, nullptr);
    return *ws;
}

template <class Input>
Input& input(HeadlessGame& game) {
    return *game.engine().findObjectOfType<Input>();
}

// The canvas point of cell `index`'s letter.
inline engine::Vec2 cellPoint(HeadlessGame& game, int32_t index) {
    const engine::Text* label = controller(game).characters.at(index).label.get();
    EXPECT_NE(label, nullptr);
    return label ? label->rectTransform().position() : engine::Vec2{};
}

// Opens the scene (the stand-in menu catches the back key) and lets the list come in.
inline void openWordSearch(HeadlessGame& game) {
    if (!game.engine().hasScene("Inicio"))
        game.engine().registerScene("Inicio", [](engine::Engine&) {});
    game.open("Word Search");
    game.stepSeconds(1);
}

// Picks a category from the list and waits for the panel to fade.
inline void startCategory(HeadlessGame& game, int32_t index) {
    ASSERT_TRUE(game.tap(std::to_string(index)));
    game.stepSeconds(1);
}

// Draws with the mouse from one cell to another, over a few held frames.
inline void drawLine(HeadlessGame& game, int32_t from, int32_t to) {
    const engine::Vec2 a = cellPoint(game, from), b = cellPoint(game, to);
    game.frame({.mousePosition = a, .mouseHeld = true, .mouseWentDown = true});
    for (int i = 1; i <= 4; ++i)
        game.frame({.mousePosition = lerp(a, b, i / 4.0f), .mouseHeld = true});
    game.frame({.mousePosition = b, .mouseWentUp = true});
}

// Marks every word, the first one drawn from its last letter back to its first.
inline void findEveryWord(HeadlessGame& game) {
    const std::vector<wordData> words = controller(game).allWordData;
    for (size_t i = 0; i < words.size(); ++i) {
        if (i == 0) {
            drawLine(game, words[i].endPosition, words[i].startPosition);
        } else {
            drawLine(game, words[i].startPosition, words[i].endPosition);
        }
    }
}

inline size_t children(HeadlessGame& game, std::string_view name) {
    const engine::Object* o = game.find(name);
    return o ? o->childCount() : 0;
}

}  // namespace pairs::wordsearch_test
