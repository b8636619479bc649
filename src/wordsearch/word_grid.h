#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/services.h"
#include "wordsearch/word_records.h"

namespace pairs {

// The eight directions a word may run in, in the order of `enabledDirections`.
enum Direction : int32_t {
    kUp,
    kUpRight,
    kRight,
    kDownRight,
    kDown,
    kDownLeft,
    kLeft,
    kUpLeft,
};

// Direction values (steps in cell index) of the enabled directions, at most eight.
struct DirectionList {
    std::array<int32_t, 8> values{};
    int32_t count = 0;
};

// Lays a level's words into a square grid, each on a straight line in one of the enabled
// directions, crossing where letters agree, then fills the free cells. The draws it makes
// from its random source, and their order, are part of its behaviour: one seed, one grid.
class WordGridGenerator {
public:
    static constexpr int32_t kMaxResets = 3000;
    static constexpr const char* kFailureMessage =
        "Could not create puzzle, please allow more directions, add shorter words, increase "
        "grid size or use less words";

    int32_t size = 0;
    std::vector<characterCell> characters;  // cell-index order
    std::u32string alphabet = U"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::array<bool, 8> enabledDirections{};
    std::array<int32_t, 8> possibleDirections{};
    int32_t triesBeforeResetting = 1;
    int32_t tries = 0;
    int32_t resetCount = 0;             // only grows: one generator serves one level
    std::vector<std::u32string> words;  // in placement order
    std::vector<wordData> allWordData;  // one per word; gets the start and end cells

    explicit WordGridGenerator(engine::Random& random) : random_(random) {}

    // The direction value of each entry of the direction table for a grid of side `size`.
    static std::array<int32_t, 8> directionValues(int32_t size);

    // Recomputes the direction values, then runs passes until one lays every word and fills
    // the grid, or kMaxResets passes have failed. True on success.
    bool generate();

    // size × size free cells, row by row from the top left.
    void resetCharacters();
    // One pass over every word; on success the free cells are filled too.
    bool placedCharacters();
    // Lays the word across a letter already in the grid that it shares.
    bool addedWordUsingCorrespondingCharacter(const std::u32string& word, int32_t wordIndex);
    // One attempt from a random start cell.
    bool addedWordRandomly(const std::u32string& word, int32_t wordIndex);
    // Tries the enabled directions in a fresh random order. With randomPosition the first
    // letter goes to `start`; otherwise letter correspondingCharacterPositionsInWords[J] goes
    // to cell correspondingCharacterPositions[J]. A failed direction leaves the grid as it was.
    bool validDirection(const std::u32string& word, bool randomPosition,
                        std::span<const int32_t> correspondingCharacterPositions,
                        std::span<const int32_t> correspondingCharacterPositionsInWords,
                        int32_t start, int32_t J, int32_t wordIndex);
    // The same values in random order; `directions` is used up.
    DirectionList shuffledDirections(DirectionList& directions);
    // Whether the laid words (free cells not counted) spell a listed word anywhere but on
    // that word's own line, in any of the eight directions.
    bool readsTwice();
    // Gives every free cell a letter of `alphabet`, in cell-index order, never one that
    // completes a second copy of a listed word in any direction. False when a cell has no
    // such letter.
    bool fillFreeCells();

private:
    // A letter of a listed word, as the player sees it: for the filler check.
    struct WordLetter {
        char32_t letter;
        int32_t word;
        int32_t index;
    };
    // The column and row step of direction value `d`; false when no direction or two have it.
    bool stepOf(int32_t d, int32_t& dx, int32_t& dy) const;
    int32_t shownIndex(int32_t x, int32_t y) const;
    bool completesListedWord(int32_t cell) const;
    // Whether listed word `word`, its letter `k` on cell (x, y), reads along (dx, dy).
    bool spells(int32_t word, int32_t k, int32_t x, int32_t y, int32_t dx, int32_t dy) const;

    engine::Random& random_;
    std::vector<int32_t> anchorCells_, anchorLetters_;  // reused between words
    std::vector<int32_t> occupied_;
    std::vector<char32_t> occupiedLetters_;
    // For the filler check: the words and the grid in capitals (0: not yet filled), the
    // words' letters sorted by letter, and the enabled directions as column and row steps.
    std::vector<std::u32string> shown_;
    std::vector<char32_t> shownGrid_;
    std::vector<WordLetter> letters_;
    std::vector<std::pair<int32_t, int32_t>> steps_;
    static constexpr size_t kAsciiLetters = 128;
    std::array<int32_t, kAsciiLetters> asciiStart_{};  // first entry of letters_ at or past it
    std::array<int32_t, 8> stepOffsets_{};             // steps_ as index steps of the grid
};

}  // namespace pairs
