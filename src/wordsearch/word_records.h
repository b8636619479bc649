#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/ref.h"

namespace engine {
class Text;
}

namespace pairs {

// One cell of the letter grid. Cell index y × size + x.
struct characterCell {
    engine::Ref<engine::Text> label;  // the visible cell's label, once the grid is shown
    char32_t character = 0;           // 0 while the cell is free; words keep the case of their list
    int32_t x = 0;                    // column, 0 at the left
    int32_t y = 0;                    // row, 0 at the top
};

// One word of the level and where the generator laid it.
struct wordData {
    std::u32string word;
    int32_t startPosition = 0;  // cell index of the first letter
    int32_t endPosition = 0;    // cell index of the last letter
    bool found = false;
    engine::ObjectRef labelCheckmark;  // the checkmark of the word's list entry
};

// One level of a category.
struct wordPuzzle {
    int32_t size = 0;                   // grid side
    std::vector<std::u32string> words;  // the fixed list, when words are not drawn from a text
    int32_t numberOfWords = 0;          // how many words to draw from the category's text
};

// One entry of the category list.
struct category {
    std::string name;
    std::string words;  // name of the packaged text holding the word list
    std::vector<wordPuzzle> wordPuzzles;
};

}  // namespace pairs
