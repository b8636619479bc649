/*
 * Lays words into a square grid and fills the rest with letters, starting over whenever a pass
 * fails. generate repeats placedCharacters; a pass first tries to cross each word with letters
 * already laid, then tries random starts, and both ways end in validDirection, which alone writes
 * a word. After the last word readsTwice looks for accidental copies among the laid letters, and
 * fillFreeCells draws fillers that complete no more. Size, words and enabled directions must be
 * set before generate. Changing the order or number of random draws changes the grid a seed gives.
 */
#include "wordsearch/word_grid.h"

#include <algorithm>

#include "wordsearch/unicode_text.h"

namespace pairs {
namespace {

constexpr std::array<std::pair<int32_t, int32_t>, 8> kSteps = {
    {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}}};

}  // namespace

// A step of (dx, dy) moves the cell index by dy * s + dx: with s = 6, up is -6, down-right is 7
// and up-left is -7.
std::array<int32_t, 8> WordGridGenerator::directionValues(int32_t s) {
    return {-s, 1 - s, 1, s + 1, s, s - 1, -1, -s - 1};
}

bool WordGridGenerator::generate() {
    possibleDirections = directionValues(size);
    resetCharacters();
    while (resetCount < kMaxResets)
        if (placedCharacters()) return true;
    return false;
}

void WordGridGenerator::resetCharacters() {
    characters.clear();
    characters.reserve(static_cast<size_t>(size) * size);
    for (int32_t y = 0; y < size; ++y)
        for (int32_t x = 0; x < size; ++x) characters.push_back({{}, 0, x, y});
}

bool WordGridGenerator::placedCharacters() {
    // A failed pass leaves through here, so the next one starts with an empty grid and no tries
    // used. allWordData is kept, and its cells are overwritten as the words are laid again.
    const auto failPass = [&] {
        resetCharacters();
        tries = 0;
        ++resetCount;
        return false;
    };
    while (allWordData.size() < words.size()) allWordData.push_back({words[allWordData.size()]});
    for (int32_t i = 0; i < static_cast<int32_t>(words.size()); ++i) {
        const std::u32string& word = words[i];
        if (addedWordUsingCorrespondingCharacter(word, i)) continue;
        // The count is per word: with triesBeforeResetting = 3, three random misses for one word
        // end the whole pass.
        while (tries < triesBeforeResetting) {
            if (addedWordRandomly(word, i)) break;
            ++tries;
        }
        // At or past the limit: a setting below 1 fails too instead of skipping the word.
        if (tries >= triesBeforeResetting) return failPass();
        tries = 0;
    }
    // A word readable a second time, even if only through other words' letters, could be
    // found by the player but never marked.
    if (readsTwice() || !fillFreeCells()) return failPass();
    return true;
}

// Collects each pair of an occupied cell and a letter of the word that agree, then tries the pairs
// as crossing points. They are ordered by letter of the word, then by cell, so only the directions
// are random here. The first word of a pass finds no occupied cell and returns false without a
// draw.
bool WordGridGenerator::addedWordUsingCorrespondingCharacter(const std::u32string& word,
                                                             int32_t wordIndex) {
    anchorCells_.clear();
    anchorLetters_.clear();
    // Free cells never match: scanning the occupied ones keeps the cell order. Every cell is
    // written and only an occupied one kept, which spares a branch the processor cannot guess.
    const int32_t cells = static_cast<int32_t>(characters.size());
    occupied_.resize(characters.size());
    occupiedLetters_.resize(characters.size());
    size_t count = 0;
    for (int32_t c = 0; c < cells; ++c) {
        const char32_t letter = characters[c].character;
        occupied_[count] = c;
        occupiedLetters_[count] = letter;
        // The count moves on only past an occupied cell, so a free cell's entry is overwritten:
        // letters 0, A, 0, B leave cells 1 and 3 at the front and a count of 2.
        count += letter != 0;
    }
    for (int32_t s = 0; s < static_cast<int32_t>(word.size()); ++s)
        for (size_t k = 0; k < count; ++k)
            if (occupiedLetters_[k] == word[s]) {
                anchorCells_.push_back(occupied_[k]);
                anchorLetters_.push_back(s);
            }
    for (int32_t J = 0; J < static_cast<int32_t>(anchorCells_.size()); ++J)
        if (validDirection(word, false, anchorCells_, anchorLetters_, 0, J, wordIndex)) return true;
    return false;
}

bool WordGridGenerator::addedWordRandomly(const std::u32string& word, int32_t wordIndex) {
    const int32_t start = random_.range(0, size * size);
    return validDirection(word, true, {}, {}, start, 0, wordIndex);
}

// Every step is compared because two can share a value: on a side of 2, right is 1 and down-left
// is 1 * 2 - 1 = 1, so the value alone does not tell which way the line runs.
bool WordGridGenerator::stepOf(int32_t d, int32_t& dx, int32_t& dy) const {
    int32_t matches = 0;
    for (int32_t i = 0; i < 8; ++i)
        if (d == kSteps[i].second * size + kSteps[i].first) {
            dx = kSteps[i].first;
            dy = kSteps[i].second;
            ++matches;
        }
    return matches == 1;
}

bool WordGridGenerator::validDirection(
    const std::u32string& word, bool randomPosition,
    std::span<const int32_t> correspondingCharacterPositions,
    std::span<const int32_t> correspondingCharacterPositionsInWords, int32_t start, int32_t J,
    int32_t wordIndex) {
    DirectionList candidates;
    for (int32_t i = 0; i < 8; ++i)
        if (enabledDirections[i]) candidates.values[candidates.count++] = possibleDirections[i];
    // The shuffle comes before the checks on the word and its cell, so its draws are made even
    // when the call can place nothing.
    const DirectionList order = shuffledDirections(candidates);

    const int32_t anchorCell = randomPosition ? start : correspondingCharacterPositions[J];
    const int32_t anchorLetter = randomPosition ? 0 : correspondingCharacterPositionsInWords[J];
    const int32_t length = static_cast<int32_t>(word.size());
    if (length == 0 || anchorCell < 0 || anchorCell >= static_cast<int32_t>(characters.size()))
        return false;
    const auto inside = [&](int32_t x, int32_t y) {
        return x >= 0 && y >= 0 && x < size && y < size;
    };
    const int32_t ax = anchorCell % size, ay = anchorCell / size;
    for (int32_t k = 0; k < order.count; ++k) {
        const int32_t d = order.values[k];
        int32_t dx = 0, dy = 0;
        // A line runs straight, without wrapping round an edge, when both its ends are in the
        // grid. A value two directions share (on a side of 2) keeps no line of two letters.
        if (!stepOf(d, dx, dy) && length > 1) continue;
        // Steps back from the anchor to the first letter: on a side of 6, letter 2 on cell 14 (x
        // 2, y 2) running right starts the word at x 0, y 2, which is cell 12.
        const int32_t x0 = ax - dx * anchorLetter, y0 = ay - dy * anchorLetter;
        if (!inside(x0, y0) || !inside(x0 + dx * (length - 1), y0 + dy * (length - 1))) continue;
        const int32_t first = y0 * size + x0;
        bool fits = true;
        for (int32_t i = 0; i < length && fits; ++i) {
            const char32_t cell = characters[first + d * i].character;
            // A cell that already holds the same letter fits as well as a free one; this is what
            // lets words cross.
            fits = cell == 0 || cell == word[i];
        }
        if (!fits) continue;
        for (int32_t i = 0; i < length; ++i) characters[first + d * i].character = word[i];
        if (wordIndex >= static_cast<int32_t>(allWordData.size()))
            allWordData.resize(wordIndex + 1);
        wordData& data = allWordData[wordIndex];
        data.startPosition = first;
        data.endPosition = first + d * (length - 1);
        return true;
    }
    return false;
}

DirectionList WordGridGenerator::shuffledDirections(DirectionList& directions) {
    DirectionList out;
    while (directions.count > 0) {
        const int32_t at = random_.range(0, directions.count);
        out.values[out.count++] = directions.values[at];
        // Closing the gap keeps the remaining values in order. Moving the last value into it
        // instead would give another result for the same draws.
        for (int32_t i = at + 1; i < directions.count; ++i)
            directions.values[i - 1] = directions.values[i];
        --directions.count;
    }
    return out;
}

// The filler check keeps the grid in capitals with a border of empty cells around it, so
// that a cell's neighbours need no bounds test.
int32_t WordGridGenerator::shownIndex(int32_t x, int32_t y) const {
    // On a side of 6 the bordered rows are 8 wide: cell (0, 0) has index 9 and cell (5, 5) has
    // index 54.
    return (y + 1) * (size + 2) + x + 1;
}

// Works out both ends of the line from the one known letter and rejects a line that leaves the
// grid before reading it. The border is one cell wide, so it covers direct neighbours but not a
// whole word's length.
bool WordGridGenerator::spells(int32_t word, int32_t k, int32_t x, int32_t y, int32_t dx,
                               int32_t dy) const {
    const std::u32string& w = shown_[word];
    const int32_t last = static_cast<int32_t>(w.size()) - 1;
    const int32_t x0 = x - dx * k, y0 = y - dy * k;
    const int32_t x1 = x0 + dx * last, y1 = y0 + dy * last;
    if (x0 < 0 || y0 < 0 || x0 >= size || y0 >= size || x1 < 0 || y1 < 0 || x1 >= size ||
        y1 >= size)
        return false;
    // A cell not filled yet (0) fails: its line is checked again when its last filler comes.
    for (int32_t j = 0; j <= last; ++j)
        if (shownGrid_[shownIndex(x0 + dx * j, y0 + dy * j)] != w[j]) return false;
    return true;
}

// Tells whether the letter on this cell finishes a listed word on a line through it. The caller
// must have written that letter to shownGrid_ first. Each place the letter has in the listed words
// is tried, and the adjoining letters are compared before spells reads the full line.
bool WordGridGenerator::completesListedWord(int32_t cell) const {
    const int32_t x = cell % size, y = cell / size;
    const int32_t at = shownIndex(x, y);
    const char32_t letter = shownGrid_[at];
    auto it = letter < kAsciiLetters
                  ? letters_.begin() + asciiStart_[letter]
                  : std::lower_bound(letters_.begin(), letters_.end(), letter,
                                     [](const WordLetter& l, char32_t c) { return l.letter < c; });
    if (it == letters_.end() || it->letter != letter) return false;
    // The letters next to the cell along each enabled step, and against it.
    const int32_t steps = static_cast<int32_t>(steps_.size());
    std::array<char32_t, 8> ahead{}, behind{};
    for (int32_t i = 0; i < steps; ++i) {
        ahead[i] = shownGrid_[at + stepOffsets_[i]];
        behind[i] = shownGrid_[at - stepOffsets_[i]];
    }
    for (; it != letters_.end() && it->letter == letter; ++it) {
        const std::u32string& w = shown_[it->word];
        const int32_t k = it->index, last = static_cast<int32_t>(w.size()) - 1;
        for (int32_t i = 0; i < steps; ++i) {
            // A first or last letter has no neighbour on one side, so that side is not compared.
            // Border cells and unfilled cells hold 0, which differs from the letter wanted there.
            if ((k < last && ahead[i] != w[k + 1]) || (k > 0 && behind[i] != w[k - 1])) continue;
            if (spells(it->word, k, x, y, steps_[i].first, steps_[i].second)) return true;
        }
    }
    return false;
}

// Reads every listed word from every cell in all eight directions and accepts only lines recorded
// in allWordData, so it has to run once all words are laid. Here shownGrid_ has no border and is
// indexed by plain cell number; fillFreeCells rebuilds it with the border.
bool WordGridGenerator::readsTwice() {
    const int32_t cells = static_cast<int32_t>(characters.size());
    shownGrid_.assign(characters.size(), 0);
    for (int32_t c = 0; c < cells; ++c)
        if (characters[c].character) shownGrid_[c] = upperCase(characters[c].character);
    shown_.clear();
    for (const std::u32string& word : words) shown_.push_back(upperCase(word));
    const int32_t count = static_cast<int32_t>(shown_.size());
    for (int32_t w = 0; w < count; ++w) {
        const std::u32string& word = shown_[w];
        const int32_t last = static_cast<int32_t>(word.size()) - 1;
        if (last < 0) continue;
        for (int32_t c = 0; c < cells; ++c) {
            if (shownGrid_[c] != word[0]) continue;
            const int32_t x = c % size, y = c / size;
            for (const auto& [dx, dy] : kSteps) {
                const int32_t ex = x + dx * last, ey = y + dy * last;
                if (ex < 0 || ey < 0 || ex >= size || ey >= size) continue;
                bool reads = true;
                for (int32_t j = 1; j <= last && reads; ++j)
                    reads = shownGrid_[(y + dy * j) * size + x + dx * j] == word[j];
                if (!reads) continue;
                // Its own line (or a listed twin's), read either way, is no second copy.
                const int32_t end = ey * size + ex;
                bool own = false;
                for (int32_t r = 0; r < count && !own; ++r) {
                    const wordData& d = allWordData[r];
                    // The swapped comparison is for palindromes: ANNA also reads from the last
                    // cell of its own line back to the first.
                    own = shown_[r] == word && ((d.startPosition == c && d.endPosition == end) ||
                                                (d.startPosition == end && d.endPosition == c));
                }
                if (!own) return true;
            }
        }
    }
    return false;
}

// readsTwice has already ruled out copies made of laid letters alone, so a new copy must hold at
// least one filler. Checking the lines through each filler as it goes in finds the copy when its
// last free cell is filled. A cell takes one draw, and a second only when the first letter
// completes a word.
bool WordGridGenerator::fillFreeCells() {
    // Every direction: a player reads a copy in a direction the words were not laid in, too.
    steps_.assign(kSteps.begin(), kSteps.end());
    shown_.clear();
    letters_.clear();
    for (const std::u32string& word : words) {
        shown_.push_back(upperCase(word));
        for (int32_t k = 0; k < static_cast<int32_t>(word.size()); ++k)
            letters_.push_back({shown_.back()[k], static_cast<int32_t>(shown_.size()) - 1, k});
    }
    std::sort(letters_.begin(), letters_.end(),
              [](const WordLetter& a, const WordLetter& b) { return a.letter < b.letter; });
    // Where each plain ASCII letter's entries begin: most lists need no search.
    for (size_t c = 0, i = 0; c < kAsciiLetters; ++c) {
        while (i < letters_.size() && letters_[i].letter < c) ++i;
        // With sorted letters A, A, C, the entry for A is 0, for B and C it is 2, and for D it is
        // 3, the end. B's entry points at C, so a lookup must still compare the letter.
        asciiStart_[c] = static_cast<int32_t>(i);
    }
    for (size_t i = 0; i < steps_.size(); ++i)
        stepOffsets_[i] = steps_[i].second * (size + 2) + steps_[i].first;
    shownGrid_.assign(static_cast<size_t>(size + 2) * (size + 2), 0);
    for (const characterCell& c : characters)
        if (c.character) shownGrid_[shownIndex(c.x, c.y)] = upperCase(c.character);

    const int32_t count = static_cast<int32_t>(alphabet.size());
    std::u32string allowed;
    for (int32_t c = 0; c < static_cast<int32_t>(characters.size()); ++c) {
        if (characters[c].character != 0) continue;
        if (count == 0) return false;
        char32_t letter = alphabet[random_.range(0, count)];
        // A reference into the grid, because completesListedWord reads the trial letter from
        // there.
        char32_t& shown = shownGrid_[shownIndex(characters[c].x, characters[c].y)];
        shown = upperCase(letter);
        if (completesListedWord(c)) {
            // The first draw would show a copy the player could find but not mark: draw
            // again among the letters that complete none.
            allowed.clear();
            for (char32_t l : alphabet) {
                shown = upperCase(l);
                if (!completesListedWord(c)) allowed += l;
            }
            if (allowed.empty()) return false;
            letter = allowed[random_.range(0, static_cast<int32_t>(allowed.size()))];
            // The trials left the alphabet's last letter in the grid; the chosen one must replace
            // it before later cells are checked.
            shown = upperCase(letter);
        }
        characters[c].character = letter;
    }
    return true;
}

}  // namespace pairs
