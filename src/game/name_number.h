#pragma once

#include <optional>

#include "platform/engine/object.h"

// Clones are named after their place ("0", "1", … "80") so that scripts and bug reports can
// point at them; a click reads the place back from the name.
namespace pairs {

// The whole number the object's name spells ("12" → 12); none for any other name ("", "-1",
// "3a", " 3", a number too large for an int).
std::optional<int> nameNumber(const engine::Object& object);

}  // namespace pairs
