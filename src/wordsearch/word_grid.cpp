#include "wordsearch/word_grid.h"

#include "wordsearch/unicode_text.h"

namespace pairs {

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
        while (tries < triesBeforeResetting) {
            if (addedWordRandomly(word, i)) break;
            ++tries;
        }
        // At or past the limit: a setting below 1 fails too instead of skipping the word.
        if (tries >= triesBeforeResetting) return failPass();
        tries = 0;
    }
    if (!fillFreeCells()) return failPass();
    return true;
}

bool WordGridGenerator::addedWordUsingCorrespondingCharacter(const std::u32string& word,
                                                             int32_t wordIndex) {
    anchorCells_.clear();
    anchorLetters_.clear();
    const int32_t cells = static_cast<int32_t>(characters.size());
    for (int32_t s = 0; s < static_cast<int32_t>(word.size()); ++s)
        for (int32_t c = 0; c < cells; ++c)
            if (characters[c].character != 0 && characters[c].character == word[s]) {
                anchorCells_.push_back(c);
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

bool WordGridGenerator::validDirection(
    const std::u32string& word, bool randomPosition,
    std::span<const int32_t> correspondingCharacterPositions,
    std::span<const int32_t> correspondingCharacterPositionsInWords, int32_t start, int32_t J,
    int32_t wordIndex) {
    DirectionList candidates;
    for (int32_t i = 0; i < 8; ++i)
        if (enabledDirections[i]) candidates.values[candidates.count++] = possibleDirections[i];
    const DirectionList order = shuffledDirections(candidates);

    const int32_t anchorCell = randomPosition ? start : correspondingCharacterPositions[J];
    const int32_t anchorLetter = randomPosition ? 0 : correspondingCharacterPositionsInWords[J];
    const int32_t cells = static_cast<int32_t>(characters.size());
    const int32_t length = static_cast<int32_t>(word.size());
    for (int32_t k = 0; k < order.count; ++k) {
        const int32_t d = order.values[k];
        written_.clear();
        previous_.clear();
        bool laid = length > 0;
        for (int32_t i = 0; i < length; ++i) {
            const int32_t p = anchorCell + d * (i - anchorLetter);
            previous_.push_back(p >= 0 && p < cells ? characters[p].character : 0);
            if (!canAddCharacter(word[i], d, p, p - d, i)) {
                for (size_t w = 0; w < written_.size(); ++w)
                    characters[written_[w]].character = previous_[w];
                laid = false;
                break;
            }
            written_.push_back(p);
        }
        if (laid) {
            if (wordIndex >= static_cast<int32_t>(allWordData.size()))
                allWordData.resize(wordIndex + 1);
            wordData& data = allWordData[wordIndex];
            data.startPosition = anchorCell - d * anchorLetter;
            data.endPosition = data.startPosition + d * (length - 1);
            return true;
        }
    }
    return false;
}

DirectionList WordGridGenerator::shuffledDirections(DirectionList& directions) {
    DirectionList out;
    while (directions.count > 0) {
        const int32_t at = random_.range(0, directions.count);
        out.values[out.count++] = directions.values[at];
        for (int32_t i = at + 1; i < directions.count; ++i)
            directions.values[i - 1] = directions.values[i];
        --directions.count;
    }
    return out;
}

bool WordGridGenerator::stepKeepsRows(int32_t d, int32_t position, int32_t previous) const {
    const int32_t cells = static_cast<int32_t>(characters.size());
    if (previous < 0 || previous >= cells) return false;
    const int32_t row = characters[position].y, previousRow = characters[previous].y;
    // Tested one after another: on a grid of side 2 one value carries two rules.
    bool keeps = true;
    if (d == 1 - size || d == size - 1) keeps = keeps && row != previousRow;
    if (d == 1 || d == -1) keeps = keeps && row == previousRow;
    if (d == size + 1) keeps = keeps && row == previousRow + 1;
    if (d == -size - 1) keeps = keeps && row == previousRow - 1;
    return keeps;
}

bool WordGridGenerator::canAddCharacter(char32_t character, int32_t direction,
                                        int32_t characterPosition,
                                        int32_t previousCharacterPosition, int32_t indexInWord) {
    if (characterPosition < 0 || characterPosition >= static_cast<int32_t>(characters.size()))
        return false;
    char32_t& cell = characters[characterPosition].character;
    if (cell != 0 && cell != character) return false;
    if (indexInWord != 0 && !stepKeepsRows(direction, characterPosition, previousCharacterPosition))
        return false;
    cell = character;
    return true;
}

bool WordGridGenerator::spells(const std::u32string& word, int32_t first, int32_t direction) const {
    const int32_t cells = static_cast<int32_t>(characters.size());
    for (int32_t j = 0; j < static_cast<int32_t>(word.size()); ++j) {
        const int32_t p = first + direction * j;
        if (p < 0 || p >= cells) return false;
        if (j > 0 && !stepKeepsRows(direction, p, p - direction)) return false;
        const char32_t c = characters[p].character;
        // A free cell later in the grid: this line is checked when its last filler comes.
        if (c == 0 || upperCase(c) != word[j]) return false;
    }
    return true;
}

bool WordGridGenerator::completesListedWord(int32_t cell, const std::vector<std::u32string>& shown,
                                            const DirectionList& directions) const {
    const char32_t letter = upperCase(characters[cell].character);
    for (const std::u32string& word : shown)
        for (int32_t k = 0; k < static_cast<int32_t>(word.size()); ++k) {
            if (word[k] != letter) continue;
            for (int32_t i = 0; i < directions.count; ++i) {
                const int32_t d = directions.values[i];
                if (spells(word, cell - d * k, d)) return true;
            }
        }
    return false;
}

bool WordGridGenerator::fillFreeCells() {
    std::vector<std::u32string> shown;
    shown.reserve(words.size());
    for (const std::u32string& word : words) shown.push_back(upperCase(word));
    DirectionList directions;  // each enabled value once
    for (int32_t i = 0; i < 8; ++i) {
        const int32_t d = possibleDirections[i];
        bool seen = false;
        for (int32_t j = 0; j < directions.count; ++j) seen = seen || directions.values[j] == d;
        if (enabledDirections[i] && !seen) directions.values[directions.count++] = d;
    }
    const int32_t letters = static_cast<int32_t>(alphabet.size());
    std::u32string allowed;
    for (int32_t c = 0; c < static_cast<int32_t>(characters.size()); ++c) {
        char32_t& cell = characters[c].character;
        if (cell != 0) continue;
        if (letters == 0) return false;
        cell = alphabet[random_.range(0, letters)];
        if (!completesListedWord(c, shown, directions)) continue;
        // The first draw would show a copy the player could find but not mark: draw again
        // among the letters that complete none.
        allowed.clear();
        for (char32_t letter : alphabet) {
            cell = letter;
            if (!completesListedWord(c, shown, directions)) allowed += letter;
        }
        if (allowed.empty()) return false;
        cell = allowed[random_.range(0, static_cast<int32_t>(allowed.size()))];
    }
    return true;
}

}  // namespace pairs
