/*
 * Turns command-line arguments into printed sudoku puzzles. Parsing yields either a filled request
 * or one error line, and nothing is generated until the whole argument list has passed. Each round
 * then builds a solution on a new grid, takes clues away with or without a wanted grade, and adds
 * the shown digits to a text buffer. One random source runs through the whole batch, so a puzzle
 * starts from the state the one before it left. Puzzles that miss the clue limit or the grade are
 * still printed, and are counted for a note at the end.
 */
#include "sudoku/generate_command.h"

#include <charconv>
#include <optional>
#include <ostream>
#include <random>
#include <variant>

#include "platform/engine/services.h"
#include "sudoku/clue_generator.h"
#include "sudoku/fill.h"
#include "sudoku/graded_puzzle.h"
#include "sudoku/grades.h"
#include "sudoku/sudoku_scene.h"

namespace pairs::sudoku {
namespace {

constexpr const char* kUsage =
    "usage: pairs --generate sudoku N [--max-clues M] [--strategy simple|efficient] "
    "[--difficulty easy|medium|hard] [--seed S]";

// The end check makes the number fill the whole text: "12" passes, while "12x", " 12" and "+12"
// give nothing, as do the empty text and values too large for T. A minus sign is refused for
// unsigned types.
template <class T>
std::optional<T> whole(const std::string& text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return {};
    return value;
}

struct Request {
    long count = 0;
    int32_t maxClues = 50;
    std::optional<clueGenerator> strategy;
    std::optional<Difficulty> difficulty;
    std::optional<uint32_t> seed;
};

// The request, or the one line that says what is wrong with the arguments.
std::variant<Request, std::string> parse(const std::vector<std::string>& args) {
    Request r;
    if (args.empty())
        return std::string("pairs: --generate sudoku needs a number of puzzles; ") + kUsage;
    const auto count = whole<long>(args[0]);
    if (!count || *count < 1)
        return "pairs: the number of puzzles must be a whole number from 1 up, not '" + args[0] +
               "'";
    r.count = *count;
    // Options come as name and value pairs after the count, hence the step of two. A repeated
    // option overwrites the earlier value.
    for (size_t i = 1; i < args.size(); i += 2) {
        const std::string& option = args[i];
        if (i + 1 >= args.size()) return "pairs: " + option + " needs a value; " + kUsage;
        const std::string& value = args[i + 1];
        if (option == "--max-clues") {
            const auto m = whole<int32_t>(value);
            if (!m || *m < kMaxCluesSliderMin || *m > kMaxCluesSliderMax)
                return "pairs: --max-clues must be a whole number from " +
                       std::to_string(kMaxCluesSliderMin) + " to " +
                       std::to_string(kMaxCluesSliderMax) + ", not '" + value + "'";
            r.maxClues = *m;
        } else if (option == "--strategy") {
            if (value == "simple") {
                r.strategy = clueGenerator::simple;
            } else if (value == "efficient") {
                r.strategy = clueGenerator::efficient;
            } else {
                return "pairs: --strategy must be simple or efficient, not '" + value + "'";
            }
        } else if (option == "--difficulty") {
            r.difficulty = difficultyNamed(value);
            if (!r.difficulty)
                return "pairs: --difficulty must be easy, medium or hard, not '" + value + "'";
        } else if (option == "--seed") {
            const auto s = whole<uint32_t>(value);
            if (!s)
                return "pairs: --seed must be a whole number from 0 to 4294967295, not '" + value +
                       "'";
            r.seed = *s;
        } else {
            return "pairs: unknown option '" + option + "' for --generate sudoku; " + kUsage;
        }
    }
    return r;
}

}  // namespace

int generateCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const auto parsed = parse(args);
    if (const auto* wrong = std::get_if<std::string>(&parsed)) {
        err << *wrong << '\n';
        return 2;
    }
    const Request& r = std::get<Request>(parsed);
    const clueGenerator type = r.strategy.value_or(
        resolveClueGenerator(clueGenerator::automatic, r.maxClues, kSimpleClueGeneratorMinClues));
    // The argument of value_or is evaluated in either case, so the random device is read even when
    // a seed was given; the seed still wins.
    engine::SeededRandom random(r.seed.value_or(std::random_device{}()));

    std::string lines;
    long unreached = 0, ungraded = 0;
    for (long n = 0; n < r.count; ++n) {
        Grid grid;
        generate(grid, random);
        if (r.difficulty) {
            // The search may put another solution in the grid, so the digits to print are read
            // from it only afterwards.
            const GradedOutcome graded = drawGraded(grid, type, r.maxClues, *r.difficulty, random);
            if (graded.clues.passLimitHit) ++unreached;
            if (graded.drawLimitHit) ++ungraded;
        } else {
            if (getClues(grid, type, r.maxClues, random).passLimitHit) ++unreached;
        }
        for (int row = 0; row < 9; ++row) {
            for (int column = 0; column < 9; ++column) {
                // Cells are stored box by box, so printing by row has to go through position():
                // row 0, column 3 is cell 9, the first of the second box.
                const uint8_t d = grid.shown[static_cast<size_t>(position(row, column))];
                lines += d ? static_cast<char>('0' + d) : '.';
            }
        }
        lines += '\n';
        // Bounds the buffer for large counts. A puzzle takes 82 bytes with its newline, so the
        // text is written out after every 800 puzzles (65600 bytes).
        if (lines.size() >= (1u << 16)) {
            out << lines;
            lines.clear();
        }
    }
    out << lines;
    // Flushing before the stream is tested lets a failed late write show up in the exit code.
    out.flush();
    if (unreached > 0) {
        err << "pairs: " << unreached << " of " << r.count << " puzzles stayed above " << r.maxClues
            << " clues after " << kCluePassLimit << " passes; each is the best pass reached\n";
    }
    // The count rises only when a grade was asked for, which is what makes reading r.difficulty
    // valid here. Neither note changes the exit code.
    if (ungraded > 0) {
        err << "pairs: " << ungraded << " of " << r.count << " puzzles are not "
            << difficultyName(*r.difficulty) << " after " << kGradeDrawLimit
            << " draws; each is the nearest grade drawn\n";
    }
    return out ? 0 : 1;
}

}  // namespace pairs::sudoku
