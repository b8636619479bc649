/*
 * Turns an unfinished game into one line of text and back. Encoding writes the fields as they are;
 * decoding splits the text and returns a game only when every part parses and both boards can be
 * slid into order.
 */
#include "sliding/saved_slide.h"

#include <charconv>

#include "game/split_text.h"
#include "sliding/sliding_board.h"

namespace pairs::sliding {
namespace {

// Takes the whole text or nothing: "3x", "-1", "+3" and a value too large for int all give none.
std::optional<int> number(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end || value < 0) return std::nullopt;
    return value;
}

std::optional<std::vector<int>> slots(std::string_view text) {
    std::vector<int> out;
    for (std::string_view part : splitText(text, ',')) {
        const std::optional<int> slot = number(part);
        if (!slot) return std::nullopt;
        out.push_back(*slot);
    }
    return out;
}

std::string joined(const std::vector<int>& values) {
    std::string out;
    for (int v : values) out += (out.empty() ? "" : ",") + std::to_string(v);
    return out;
}

}  // namespace

std::string encodeSlide(const SavedSlide& saved) {
    return std::to_string(saved.level) + "|" + std::to_string(saved.moves) + "|" +
           joined(saved.start) + "|" + joined(saved.board);
}

std::optional<SavedSlide> decodeSlide(std::string_view text, int side) {
    const std::vector<std::string_view> parts = splitText(text, '|');
    if (parts.size() != 4) return std::nullopt;
    const std::optional<int> level = number(parts[0]);
    const std::optional<int> moves = number(parts[1]);
    std::optional<std::vector<int>> start = slots(parts[2]);
    std::optional<std::vector<int>> board = slots(parts[3]);
    if (!level || !moves || !start || !board) return std::nullopt;
    // Must come before the SlidingBoard below, whose constructor uses the slots as indices.
    if (!reachable(side, *start) || !reachable(side, *board)) return std::nullopt;
    // The deal leaves the corner empty.
    const SlidingBoard dealt(side, *start);
    // On side 3 this is slot 8. A board with its gap elsewhere can pass reachable, yet it is no
    // deal.
    if (dealt.pieceAt(side * side - 1)) return std::nullopt;
    return SavedSlide{*level, *moves, std::move(*start), std::move(*board)};
}

}  // namespace pairs::sliding
