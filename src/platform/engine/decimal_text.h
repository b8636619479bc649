#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#if !defined(__cpp_lib_to_chars)
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#endif

namespace engine {

// A decimal number ("1.5", "-2", "1e3") that is the whole of `text`, read the same whatever
// the locale; none for anything else, or a number out of the type's range.
template <class T>
std::optional<T> decimalText(std::string_view text) {
    static_assert(std::is_floating_point_v<T>);
    if (text.empty()) return std::nullopt;
    T value = 0;
#if defined(__cpp_lib_to_chars)
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || stop != text.data() + text.size()) return std::nullopt;
#else
    // A library without the floating-point from_chars (libc++ before 17): strtod, kept to
    // what from_chars reads (no leading blank or '+', no hexadecimal).
    const char first = text.front();
    if (first == '+' || first == ' ' || text.find_first_of("xX\t\n\v\f\r ") != text.npos)
        return std::nullopt;
    const std::string copy(text);
    char* stop = nullptr;
    errno = 0;
    const double read = std::strtod(copy.c_str(), &stop);
    if (stop != copy.c_str() + copy.size() || errno == ERANGE) return std::nullopt;
    if (std::isfinite(read) && std::fabs(read) > static_cast<double>(std::numeric_limits<T>::max()))
        return std::nullopt;
    value = static_cast<T>(read);
#endif
    return value;
}

// The shortest text that decimalText() reads back as exactly `value` ("0.1", "1e+06").
inline std::string shortestText(float value) {
    char buffer[32];
#if defined(__cpp_lib_to_chars)
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc()) return "?";
    return std::string(buffer, end);
#else
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) break;
    }
    return buffer;
#endif
}

}  // namespace engine
