/*
 * Writes a puzzle in progress as one line of text and reads it back. Eight fields are separated by
 * bars: version, solution, clue flags, shown digits, marks, seconds, grade and hints. Reading
 * refuses the text as a whole at the first field that does not fit, so a caller gets a complete
 * puzzle or nothing.
 */
#include "sudoku/saved_puzzle.h"

#include <charconv>
#include <vector>

#include "sudoku/units.h"

namespace pairs::sudoku {
namespace {

constexpr std::string_view kVersion = "s1";

std::vector<std::string_view> fields(std::string_view text) {
    std::vector<std::string_view> out;
    // Empty fields are kept, so "a||b" gives three; text without a bar is one field. The views
    // point into the caller's text, which must outlive them.
    for (size_t at = 0;;) {
        const size_t bar = text.find('|', at);
        out.push_back(text.substr(at, bar == std::string_view::npos ? bar : bar - at));
        if (bar == std::string_view::npos) return out;
        at = bar + 1;
    }
}

// Takes whole numbers from 0 up; a sign, trailing characters or a value beyond int32_t give
// nothing.
std::optional<int32_t> number(std::string_view s) {
    int32_t v = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || error != std::errc{} || end != s.data() + s.size() || v < 0) return {};
    return v;
}

// 81 characters from `lowest` to `highest`, as numbers from 0.
bool digits(std::string_view s, char lowest, char highest, Digits& out) {
    if (s.size() != kCells) return false;
    for (int n = 0; n < kCells; ++n) {
        if (s[n] < lowest || s[n] > highest) return false;
        out[n] = static_cast<uint8_t>(s[n] - lowest);
    }
    return true;
}

bool validSolution(const Digits& solution) {
    for (int u = 0; u < 27; ++u) {
        unsigned seen = 0;
        for (const uint8_t m : kUnits.cells[u]) seen |= 1u << solution[m];
        // Nine cells fill bits 1 to 9 only when all their digits differ; a 0 sets bit 0 and fails
        // too.
        if (seen != 0x3FE) return false;
    }
    return true;
}

}  // namespace

std::string encode(const SavedPuzzle& saved) {
    std::string out(kVersion);
    out += '|';
    for (const uint8_t d : saved.grid.solution) out += static_cast<char>('0' + d);
    out += '|';
    for (const bool c : saved.grid.clue) out += c ? '1' : '0';
    out += '|';
    for (const uint8_t d : saved.grid.shown) out += static_cast<char>('0' + d);
    out += '|';
    static constexpr char kHex[] = "0123456789abcdef";
    for (const uint16_t m : saved.marks) {
        // Marks for 1 and 9 are 0x202, shifted to 0x101 and written as "101".
        const unsigned v = m >> 1;  // digits 1 to 9 as bits 0 to 8
        out += kHex[(v >> 8) & 0xF];
        out += kHex[(v >> 4) & 0xF];
        out += kHex[v & 0xF];
    }
    out += '|' + std::to_string(saved.seconds) + '|' +
           std::to_string(static_cast<int>(saved.difficulty)) + '|' + std::to_string(saved.hints);
    return out;
}

std::optional<SavedPuzzle> decode(std::string_view text) {
    const std::vector<std::string_view> f = fields(text);
    if (f.size() != 8 || f[0] != kVersion) return {};
    SavedPuzzle s;
    Digits clue{};
    // The order matters: the solution is checked against the units only once its characters have
    // been read.
    if (!digits(f[1], '0', '9', s.grid.solution) || !validSolution(s.grid.solution) ||
        !digits(f[2], '0', '1', clue) || !digits(f[3], '0', '9', s.grid.shown) ||
        f[4].size() != 3 * kCells)
        return {};
    for (int n = 0; n < kCells; ++n) {
        s.grid.clue[n] = clue[n] != 0;
        // A clue must show its solution digit.
        if (s.grid.clue[n] && s.grid.shown[n] != s.grid.solution[n]) return {};
        unsigned v = 0;
        for (int k = 0; k < 3; ++k) {
            const char c = f[4][3 * n + k];
            const int h = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
            if (h < 0) return {};
            v = v << 4 | static_cast<unsigned>(h);
        }
        // Three hex digits hold twelve bits but marks use nine, so anything above 0x1FF is refused
        // before the shift back.
        if (v > 0x1FF) return {};
        s.marks[n] = static_cast<uint16_t>(v << 1);
    }
    const auto seconds = number(f[5]), grade = number(f[6]), hints = number(f[7]);
    // The grade is limited to 0 to 2 before it becomes a Difficulty.
    if (!seconds || !grade || *grade > 2 || !hints) return {};
    s.seconds = *seconds;
    s.difficulty = static_cast<Difficulty>(*grade);
    s.hints = *hints;
    return s;
}

}  // namespace pairs::sudoku
