/*
 * Translates between keys and their names by searching one table, so that both directions agree.
 */
#include "platform/engine/input.h"

#include <array>
#include <utility>

namespace engine {
namespace {

// One row for each Key. With fewer rows than the stated 22, the rest would be Key::up with an
// empty name, which keyNamed("") would then find.
constexpr std::array<std::pair<Key, std::string_view>, 22> kNames{{
    {Key::up, "up"},       {Key::down, "down"}, {Key::left, "left"},
    {Key::right, "right"}, {Key::tab, "tab"},   {Key::enter, "enter"},
    {Key::space, "space"}, {Key::digit0, "0"},  {Key::digit1, "1"},
    {Key::digit2, "2"},    {Key::digit3, "3"},  {Key::digit4, "4"},
    {Key::digit5, "5"},    {Key::digit6, "6"},  {Key::digit7, "7"},
    {Key::digit8, "8"},    {Key::digit9, "9"},  {Key::backspace, "backspace"},
    {Key::del, "delete"},  {Key::n, "n"},       {Key::y, "y"},
    {Key::z, "z"},
}};

}  // namespace

std::string_view keyName(Key key) {
    for (const auto& [k, name] : kNames)
        if (k == key) return name;
    return "?";
}

std::optional<Key> keyNamed(std::string_view name) {
    for (const auto& [k, n] : kNames)
        if (n == name) return k;
    // Names match exactly, so "Up" is not found.
    return std::nullopt;
}

}  // namespace engine
