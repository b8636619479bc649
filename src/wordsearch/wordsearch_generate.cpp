/*
 * Writes word search grids as text for a command line call. The arguments become a request, the
 * words file is read and split into single words, and requests that cannot work are turned down
 * before any grid is tried. One generator then lays grid after grid, each printed as soon as it is
 * made, so a later failure leaves the earlier ones in the output. The result is 0 when all grids
 * were written, 2 for bad arguments or words, and 1 when a grid could not be made.
 */
#include "wordsearch/wordsearch_generate.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <optional>
#include <ostream>
#include <random>
#include <string_view>

#include "platform/engine/file_text.h"
#include "platform/engine/services.h"
#include "wordsearch/unicode_text.h"
#include "wordsearch/word_grid.h"
#include "wordsearch/word_list.h"

namespace pairs {
namespace {

constexpr int32_t kLargestSide = 100;
// A name's place in this table is its index in the directions array, which goes to the generator
// unchanged. Reordering the names would change which way each one lays words.
constexpr const char* kDirectionNames[8] = {"up",   "up-right",  "right", "down-right",
                                            "down", "down-left", "left",  "up-left"};

// A size of 0 and an empty wordsFile mean "not given", and parse() refuses both at its end.
// Without a count each grid gets all words of the file; without a seed one is taken from
// std::random_device.
struct Request {
    int64_t grids = 0;
    int32_t size = 0;
    std::string wordsFile;
    std::optional<int32_t> count;
    std::array<bool, 8> directions{true, true, true, true, true, true, true, true};
    std::optional<uint32_t> seed;
};

// The whole text has to be the number. std::from_chars stops at the first character it cannot use,
// so "12x" is caught by comparing the end, while a number too big for T comes back as an error
// code.
template <class T>
std::optional<T> number(std::string_view text, T least, T most) {
    T v{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || v < least ||
        v > most)
        return std::nullopt;
    return v;
}

// Takes "all" or names separated by commas: "up,right" switches on entries 0 and 2. Naming a
// direction twice does no harm, while one unknown name, or an empty one as in "up,,right", refuses
// the whole list.
std::optional<std::array<bool, 8>> directionList(std::string_view text) {
    if (text == "all") return std::array<bool, 8>{true, true, true, true, true, true, true, true};
    std::array<bool, 8> on{};
    // No direction at all could lay no word: a bad argument, not a grid that failed.
    if (text.empty()) return std::nullopt;
    while (!text.empty()) {
        const size_t comma = text.find(',');
        const std::string_view name = text.substr(0, comma);
        bool known = false;
        for (int i = 0; i < 8; ++i)
            if (name == kDirectionNames[i]) on[i] = known = true;
        if (!known) return std::nullopt;
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    }
    return on;
}

// The request, or the line that says what is wrong with it.
std::optional<Request> parse(const std::vector<std::string>& args, std::string& problem) {
    Request r;
    if (args.empty()) {
        problem = "needs the number of grids: wordsearch N --size K --words FILE";
        return std::nullopt;
    }
    const auto grids = number<int64_t>(args[0], 1, 1'000'000);
    if (!grids) {
        problem = "the number of grids must be 1 to 1000000, not '" + args[0] + "'";
        return std::nullopt;
    }
    r.grids = *grids;
    // Options and values come in pairs, hence the step of two: an option at i, its value at i + 1.
    // An option given twice keeps the later value.
    for (size_t i = 1; i < args.size(); i += 2) {
        const std::string& option = args[i];
        if (!option.starts_with("--")) {
            problem = "unexpected '" + option + "'";
            return std::nullopt;
        }
        // Has to come before args[i + 1] is read, since an option may be the last argument.
        if (i + 1 >= args.size()) {
            problem = option + " needs a value";
            return std::nullopt;
        }
        const std::string& value = args[i + 1];
        if (option == "--size") {
            const auto v = number<int32_t>(value, 2, kLargestSide);
            if (!v) {
                problem =
                    "--size must be 2 to " + std::to_string(kLargestSide) + ", not '" + value + "'";
                return std::nullopt;
            }
            r.size = *v;
        } else if (option == "--words") {
            r.wordsFile = value;
        } else if (option == "--count") {
            r.count = number<int32_t>(value, 1, 10'000);
            if (!r.count) {
                problem = "--count must be 1 to 10000, not '" + value + "'";
                return std::nullopt;
            }
        } else if (option == "--directions") {
            const auto d = directionList(value);
            if (!d) {
                problem =
                    "--directions takes all or a list of up, up-right, right, down-right, "
                    "down, down-left, left, up-left; not '" +
                    value + "'";
                return std::nullopt;
            }
            r.directions = *d;
        } else if (option == "--seed") {
            r.seed = number<uint32_t>(value, 0, UINT32_MAX);
            if (!r.seed) {
                problem = "--seed must be a whole number from 0 to 4294967295, not '" + value + "'";
                return std::nullopt;
            }
        } else {
            problem = "unknown option '" + option + "'";
            return std::nullopt;
        }
    }
    // Only now is it known what was left out. If both are missing, the second message replaces the
    // first.
    if (r.size == 0) problem = "needs --size K";
    if (r.wordsFile.empty()) problem = "needs --words FILE";
    if (!problem.empty()) return std::nullopt;
    return r;
}

// The words file as the game's list loader reads a list: no further than its cap, since a
// device or a pipe never ends, and with its messages.
WordList readWordsFile(const std::string& path) {
    std::string why;
    const std::optional<std::string> text = engine::readFileText(path, kMaxWordListBytes, why);
    if (text) return readWordList(path, text);
    // Passing no text makes readWordList() word the message, so a missing file reads the same here
    // as a missing list in the game.
    if (engine::isMissingFile(why)) return readWordList(path, std::nullopt);
    std::error_code error;
    // This depends on how engine::readFileText() words its reason. If that wording changes, a file
    // that is too large falls through to the general message below.
    if (why.starts_with("it is larger")) {
        // Only a regular file is asked for its size. For anything else, or when the size cannot be
        // read, the message is made without a number.
        const bool plain = std::filesystem::is_regular_file(path, error);
        const auto bytes = plain ? std::filesystem::file_size(path, error) : 0;
        return {
            {},
            tooLargeProblem(path, plain && !error ? std::optional<size_t>(bytes) : std::nullopt)};
    }
    return {{}, "Word list '" + path + "' cannot be read: " + why};
}

// The file's words, split at spaces and line breaks.
std::vector<std::u32string> wordsOf(const WordList& list) {
    std::vector<std::u32string> out;
    // readWordList() splits at spaces alone, so a piece may still hold several lines.
    for (const std::u32string& piece : list.words) {
        std::u32string word;
        // The added line break pushes out the last word of the piece. With "cat\r\ndog" the \r
        // ends "cat", the \n finds nothing to add, and the added break ends "dog".
        for (char32_t c : piece + U'\n') {
            if (c == U'\n' || c == U'\r' || c == U'\t') {
                if (!word.empty()) out.push_back(std::move(word));
                // Needed after the move as well, because a moved-from string has no defined
                // content.
                word.clear();
            } else {
                word += c;
            }
        }
    }
    return out;
}

// Starts with A to Z and adds each other capital the words use, once, in order of appearance:
// "über" adds only Ü. The fillers can then include such letters, which would otherwise appear in
// the hidden words alone.
std::u32string fillersFor(const std::vector<std::u32string>& words) {
    std::u32string letters = U"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (const std::u32string& w : words)
        for (char32_t c : upperCase(w))
            if (letters.find(c) == std::u32string::npos) letters += c;
    return letters;
}

// One grid as text, written at once.
void print(const WordGridGenerator& g, std::string& text, std::ostream& out) {
    // The caller's buffer is emptied but reused, so its memory can serve the next grid.
    text.clear();
    for (int32_t y = 0; y < g.size; ++y) {
        for (int32_t x = 0; x < g.size; ++x)
            appendUtf8(text, upperCase(g.characters[y * g.size + x].character));
        text += '\n';
    }
    for (const wordData& w : g.allWordData) {
        for (char32_t c : w.word) appendUtf8(text, upperCase(c));
        // Positions are printed as row and column, counted from 0. With side 10, a word from cell
        // 23 to cell 25 ends its line with "2 3 2 5".
        for (int32_t v : {w.startPosition / g.size, w.startPosition % g.size,
                          w.endPosition / g.size, w.endPosition % g.size}) {
            text += ' ';
            text += std::to_string(v);
        }
        text += '\n';
    }
    // An empty line closes each grid, which lets a reader tell where the next one starts.
    text += '\n';
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// Why no grid could ever hold these words, found before any pass is spent on them.
std::optional<std::string> refusal(const Request& r, const std::vector<std::u32string>& pool) {
    // None means only that nothing rules the words out; the generator may still fail later.
    if (pool.empty()) return r.wordsFile + " has no words";
    const int64_t cells = static_cast<int64_t>(r.size) * r.size;
    std::vector<int64_t> lengths;
    for (const std::u32string& w : pool) lengths.push_back(static_cast<int64_t>(w.size()));
    if (r.count) {
        // The shortest words that fit, since any draw holds at least as many letters.
        std::erase_if(lengths, [&](int64_t n) { return n > r.size; });
        // Too few fitting words is left to generateWordSearch(), which reports it with the number
        // that do fit. It also keeps resize() below from growing the list with zeros.
        if (static_cast<int64_t>(lengths.size()) < *r.count) return std::nullopt;
        std::sort(lengths.begin(), lengths.end());
        // For side 3, count 4 and lengths 2, 3, 3, 3 and 5, the 5 is dropped and the rest add up
        // to 11, more than the 9 cells, so the request is refused.
        lengths.resize(static_cast<size_t>(*r.count));
    } else {
        // Without a count every word of the file must go into each grid, so a single one that is
        // too long refuses the request.
        for (const std::u32string& w : pool)
            if (static_cast<int32_t>(w.size()) > r.size)
                return "'" + encodeUtf8(upperCase(w)) + "' has " + std::to_string(w.size()) +
                       " letters; a grid of side " + std::to_string(r.size) + " holds at most " +
                       std::to_string(r.size);
    }
    int64_t letters = 0;
    for (int64_t n : lengths) letters += n;
    if (letters > cells)
        return "the words have " + std::to_string(letters) + " letters; a grid of side " +
               std::to_string(r.size) + " has " + std::to_string(cells) + " cells";
    return std::nullopt;
}

}  // namespace

int generateWordSearch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string problem;
    const std::optional<Request> request = parse(args, problem);
    if (!request) {
        err << "pairs: --generate wordsearch: " << problem << '\n';
        return 2;
    }
    const WordList list = readWordsFile(request->wordsFile);
    if (!list.problem.empty()) {
        err << "pairs: --generate wordsearch: " << list.problem << '\n';
        return 2;
    }
    const std::vector<std::u32string> pool = wordsOf(list);
    if (const std::optional<std::string> refused = refusal(*request, pool)) {
        err << "pairs: --generate wordsearch: " << *refused << '\n';
        return 2;
    }
    // This check must stay ahead of the loop, which dereferences the result of drawWords() without
    // testing it. With at least as many fitting words as asked for, the draw cannot run dry; both
    // measure a word by its own length, as no alphabet is passed.
    if (request->count) {
        int32_t fit = 0;
        for (const std::u32string& w : pool) fit += static_cast<int32_t>(w.size()) <= request->size;
        if (fit < *request->count) {
            err << "pairs: --generate wordsearch: " << request->wordsFile << " has " << fit
                << " words of at most " << request->size << " letters; --count asks for "
                << *request->count << '\n';
            return 2;
        }
    }
    // The test is whether a seed was given, not its value, so "--seed 0" counts as one. All grids
    // draw from this one source in turn.
    engine::SeededRandom random(request->seed ? *request->seed : std::random_device{}());
    const std::u32string fillers = fillersFor(pool);
    // One generator for every grid keeps its buffers; each grid gets its own 3000 passes.
    WordGridGenerator g(random);
    g.size = request->size;
    g.alphabet = fillers;
    g.enabledDirections = request->directions;
    g.triesBeforeResetting = 100;
    std::string text;
    for (int64_t n = 0; n < request->grids; ++n) {
        g.resetCount = 0;
        // The generator still holds the records of the grid before, which must not carry over to
        // the new words.
        g.allWordData.clear();
        g.words = request->count ? *drawWords(pool, *request->count, request->size, random) : pool;
        if (!g.generate()) {
            // Flushed first so that the finished grids come out ahead of the error line.
            out.flush();
            err << WordGridGenerator::kFailureMessage << '\n';
            return 1;
        }
        print(g, text, out);
    }
    return 0;
}

}  // namespace pairs
