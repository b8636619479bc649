/*
 * Turns a match into one line of text and back. The four fields, split by bars, are the mode, who
 * began, the nine cells and the seconds, as in 3|1|120000000|12.346. Reading checks the form of
 * each field here and leaves the rules of play to Match::resumed, so a finished match can be
 * written but reads back as none.
 */
#include "tictactoe/saved_match.h"

#include <cstdio>
#include <vector>

#include "game/split_text.h"
#include "platform/engine/decimal_text.h"

namespace pairs::tictactoe {
namespace {

std::optional<int> digit(std::string_view text) {
    if (text.size() != 1 || text[0] < '0' || text[0] > '9') return std::nullopt;
    return text[0] - '0';
}

}  // namespace

std::string encodeMatch(Mode mode, const Match& match) {
    std::string cells;
    for (int32_t c : match.cells()) cells += static_cast<char>('0' + c);
    char seconds[32];
    // Keeps three decimals, so the time comes back rounded to the millisecond.
    std::snprintf(seconds, sizeof seconds, "%.3f", static_cast<double>(match.time()));
    return std::to_string(static_cast<int>(mode)) + "|" + (match.player1First() ? "1" : "2") + "|" +
           cells + "|" + seconds;
}

std::optional<SavedMatch> decodeMatch(std::string_view text) {
    const std::vector<std::string_view> parts = splitText(text, '|');
    if (parts.size() != 4 || parts[2].size() != 9) return std::nullopt;
    const std::optional<int> mode = digit(parts[0]);
    const std::optional<int> first = digit(parts[1]);
    // A single digit can reach 9, so the mode is bounded before it is cast to the enum.
    if (!mode || *mode >= kModeCount || !first || (*first != 1 && *first != 2)) return std::nullopt;
    Cells cells{};
    for (size_t i = 0; i < cells.size(); ++i) {
        // Digits 3 to 9 pass here and are refused when the match is resumed.
        const std::optional<int> c = digit(parts[2].substr(i, 1));
        if (!c) return std::nullopt;
        cells[i] = *c;
    }
    // The browser build's standard library has no floating-point from_chars.
    const std::optional<float> seconds = engine::decimalText<float>(parts[3]);
    if (!seconds) return std::nullopt;
    std::optional<Match> match = Match::resumed(cells, *first == 1, *seconds);
    if (!match) return std::nullopt;
    return SavedMatch{static_cast<Mode>(*mode), *match};
}

}  // namespace pairs::tictactoe
