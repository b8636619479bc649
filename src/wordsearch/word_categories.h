#pragma once

#include <string_view>
#include <vector>

#include "wordsearch/word_records.h"

namespace pairs {

// Words as long as the grid side may be drawn from a text (a 6 × 6 grid takes six letters).
inline constexpr bool kWordsAsLongAsTheGrid = true;

// The levels of a category whose words are drawn from its text: grids from 6 × 6 to 12 × 12,
// one more word with every size.
std::vector<wordPuzzle> textLevels();

// The categories offered in an interface language ("en", "es", "fr", "de", "it", "pt"; any
// other code is English), in menu order. All but the last draw their words from a packaged
// text named wordsearch_<language>_<topic>; the last, space, has a fixed list per level. The
// order is part of the stored progress (each category's level key carries its index).
std::vector<category> wordCategories(std::string_view language);

}  // namespace pairs
