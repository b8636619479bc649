/*
 * Keeps the number of solved puzzles and a best time per grade in the preference store, and turns
 * them into a line of text. Writing and reading both go through bestKey, so they agree on where a
 * grade's time lives. A grade has no time until its key exists, so both ask hasKey before using
 * the number.
 */
#include "sudoku/sudoku_records.h"

#include <string>

#include "sudoku/sudoku_names.h"
#include "sudoku/sudoku_texts.h"

namespace pairs::sudoku {

std::string_view bestKey(Difficulty d) {
    switch (d) {
        case Difficulty::medium:
            return kBestMediumKey;
        case Difficulty::hard:
            return kBestHardKey;
        case Difficulty::easy:
            break;
    }
    return kBestEasyKey;
}

bool recordSolved(platform::PrefStore& store, Difficulty d, int32_t seconds) {
    const std::string_view best = bestKey(d);
    const bool first = !store.hasKey(best);
    // Strictly less: with 90 stored, 89 is a new best and another 90 is not.
    const bool better = first || seconds < store.getInt(best);
    std::vector<platform::PrefWrite> writes{{kSolvedKey, store.getInt(kSolvedKey) + 1},
                                            {kSavedKey, std::string_view{}}};
    if (better) writes.push_back({best, seconds});
    store.setTogether(writes);
    return better;
}

std::string progressLine(platform::PrefStore& store, std::string_view code) {
    const int32_t solved = store.getInt(kSolvedKey);
    if (solved <= 0) return "";
    std::string line = std::to_string(solved) + " " + std::string(kSolvedCount.in(code));
    const int32_t grade = store.getInt(kDifficultyKey);
    // The stored number is checked before the cast, so -1 or 3 falls back to easy.
    const Difficulty d =
        grade >= 0 && grade <= 2 ? static_cast<Difficulty>(grade) : Difficulty::easy;
    // A grade with no time yet leaves just the count, as in "4 solved".
    if (store.hasKey(bestKey(d))) {
        line += " · " + std::string(difficultyText(d).in(code)) + " " +
                elapsedText(static_cast<float>(store.getInt(bestKey(d))));
    }
    return line;
}

}  // namespace pairs::sudoku
