#pragma once

#include <charconv>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// A decimal number ("1.5", "-2", "1e3") that is the whole of `text`, read the same whatever
// the locale; none for anything else, or a number out of the type's range.
template <class T>
std::optional<T> decimalText(std::string_view text);

// The shortest text that decimalText() reads back as exactly `value` ("0.1", "1e+06").
std::string shortestText(float value);

// The same two through the C library, for a standard library without the floating-point
// from_chars and to_chars (libc++ before 17, the browser build's); the others use them only
// there.
std::optional<double> decimalTextByStrtod(std::string_view text, double largest);
std::string shortestTextBySnprintf(float value);

template <class T>
std::optional<T> decimalText(std::string_view text) {
    static_assert(std::is_floating_point_v<T>);
#if defined(__cpp_lib_to_chars)
    T value = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || stop != text.data() + text.size())
        return std::nullopt;
    return value;
#else
    const auto value = decimalTextByStrtod(text, std::numeric_limits<T>::max());
    if (!value) return std::nullopt;
    return static_cast<T>(*value);
#endif
}

}  // namespace engine
