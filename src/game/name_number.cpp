/*
 * Reads an object's name as a decimal int, accepting it only when digits fill the whole name.
 */
#include "game/name_number.h"

#include <charconv>
#include <string>

namespace pairs {

std::optional<int> nameNumber(const engine::Object& object) {
    const std::string& name = object.name();
    // from_chars() would accept a leading minus, so the first character is checked here.
    if (name.empty() || name[0] < '0' || name[0] > '9') return std::nullopt;
    int value = 0;
    const char* end = name.data() + name.size();
    const auto [stop, error] = std::from_chars(name.data(), end, value);
    // "3a" stops before its end and is refused; "007" passes as 7.
    if (error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

}  // namespace pairs
