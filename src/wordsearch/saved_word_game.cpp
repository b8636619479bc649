/*
 * Turns an unfinished level into text and back. The text is a version line, a line with level,
 * size and seconds, a line of letters, then tab-separated word and bar records. Decoding is all or
 * nothing: each field is checked before it is used, and one bad record refuses the whole text. The
 * writer and the reader must agree on field order and count, so a change to one needs the same
 * change in the other.
 */
#include "wordsearch/saved_word_game.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "game/split_text.h"
#include "platform/engine/decimal_text.h"
#include "wordsearch/unicode_text.h"

namespace pairs {
namespace {

// Compared as a whole line when decoding, so changing it makes earlier saves unreadable.
constexpr std::string_view kVersion = "wordsearch 1";

template <class T>
std::optional<T> number(std::string_view text) {
    T v{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole field has to be a number; "12x" stops short of the end and is refused.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

std::optional<float> fraction(std::string_view text) {
    const auto v = engine::decimalText<float>(text);
    // Infinity and NaN are refused, so they can't reach the clock or a colour.
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

}  // namespace

std::string encodeSavedGame(const SavedWordGame& game) {
    std::ostringstream out;
    // Floats are written with the stream's default six significant digits, so 1234.567 seconds is
    // stored as 1234.57.
    out << kVersion << '\n'
        << game.level << '\t' << game.size << '\t' << game.seconds << '\n'
        << encodeUtf8(game.letters) << '\n';
    for (const SavedWord& w : game.words)
        out << "word\t" << encodeUtf8(w.word) << '\t' << w.startPosition << '\t' << w.endPosition
            << '\t' << (w.found ? 1 : 0) << '\n';
    for (const SavedBar& b : game.bars)
        out << "bar\t" << b.startPosition << '\t' << b.endPosition << '\t' << b.red << '\t'
            << b.green << '\t' << b.blue << '\t' << b.alpha << '\n';
    return out.str();
}

std::optional<SavedWordGame> decodeSavedGame(std::string_view text) {
    // The encoder ends each record with a line break, so a text without a final one was cut off in
    // mid-line.
    if (!text.ends_with('\n')) return std::nullopt;
    const std::vector<std::string_view> lines = splitText(text.substr(0, text.size() - 1), '\n');
    if (lines.size() < 3 || lines[0] != kVersion) return std::nullopt;
    SavedWordGame game;
    const std::vector<std::string_view> head = splitText(lines[1], '\t');
    if (head.size() != 3) return std::nullopt;
    const auto level = number<int32_t>(head[0]);
    const auto size = number<int32_t>(head[1]);
    const auto seconds = fraction(head[2]);
    // The limit on size comes before the multiplication below and keeps the cell count at 10,000
    // or less, far from overflow.
    if (!level || !size || !seconds || *level < 0 || *size < 1 || *size > 100 || *seconds < 0)
        return std::nullopt;
    game.level = *level;
    game.size = *size;
    game.seconds = *seconds;
    const auto letters = decodeUtf8(lines[2]);
    const int32_t cells = game.size * game.size;
    // Letters are counted as characters, not bytes: a grid of size 10 needs 100, however many
    // bytes they take in UTF-8.
    if (!letters || static_cast<int32_t>(letters->size()) != cells) return std::nullopt;
    game.letters = *letters;
    const auto inGrid = [&](std::optional<int32_t> cell) {
        // An empty optional, from a field that is no number, counts as outside the grid, so one
        // test covers both.
        return cell && *cell >= 0 && *cell < cells;
    };
    // Word and bar records may come in any order among each other; within each kind the order is
    // kept, which for bars is the undo order.
    for (size_t i = 3; i < lines.size(); ++i) {
        const std::vector<std::string_view> f = splitText(lines[i], '\t');
        if (f[0] == "word" && f.size() == 5) {
            const auto word = decodeUtf8(f[1]);
            const auto s = number<int32_t>(f[2]), e = number<int32_t>(f[3]);
            const auto found = number<int32_t>(f[4]);
            if (!word || word->empty() || !inGrid(s) || !inGrid(e) || !found || *found < 0 ||
                *found > 1)
                return std::nullopt;
            game.words.push_back({*word, *s, *e, *found == 1});
        } else if (f[0] == "bar" && f.size() == 7) {
            const auto s = number<int32_t>(f[1]), e = number<int32_t>(f[2]);
            const auto r = fraction(f[3]), g = fraction(f[4]), b = fraction(f[5]),
                       a = fraction(f[6]);
            if (!inGrid(s) || !inGrid(e) || !r || !g || !b || !a) return std::nullopt;
            game.bars.push_back({*s, *e, *r, *g, *b, *a});
        } else {
            // An unknown tag or a wrong number of fields ends up here.
            return std::nullopt;
        }
    }
    // A level without bars is fine, but one without words is refused.
    if (game.words.empty()) return std::nullopt;
    return game;
}

}  // namespace pairs
