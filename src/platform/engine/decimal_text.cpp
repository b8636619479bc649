/*
 * Converts between numbers and text, with C library versions for standard libraries that lack the
 * floating-point from_chars and to_chars.
 */
#include "platform/engine/decimal_text.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

std::optional<double> decimalTextByStrtod(std::string_view text, double largest) {
    // Kept to what from_chars reads: no leading blank or '+', no hexadecimal.
    if (text.empty() || text.front() == '+' || text.find_first_of("xX \t\n\v\f\r") != text.npos)
        return std::nullopt;
    const std::string copy(text);
    char* stop = nullptr;
    errno = 0;
    const double value = std::strtod(copy.c_str(), &stop);
    // A stop before the end means something other than a number followed, and a zero byte inside
    // the text is caught the same way.
    if (stop != copy.c_str() + copy.size() || errno == ERANGE) return std::nullopt;
    if (std::isfinite(value) && std::fabs(value) > largest) return std::nullopt;
    return value;
}

std::string shortestTextBySnprintf(float value) {
    char buffer[32];
    // Nine significant digits are enough to tell any two floats apart, so the loop ends with an
    // exact text at the latest there; 0.1f already stops at one digit.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) break;
    }
    return buffer;
}

std::string shortestText(float value) {
#if defined(__cpp_lib_to_chars)
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc()) return "?";
    return std::string(buffer, end);
#else
    return shortestTextBySnprintf(value);
#endif
}

}  // namespace engine
