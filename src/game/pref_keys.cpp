/*
 * Builds the per-level keys by appending the level unchecked: time(3) gives "time3".
 */
#include "game/pref_keys.h"

namespace pairs::keys {

std::string time(int level) {
    return "time" + std::to_string(level);
}
std::string txttime(int level) {
    return "txttime" + std::to_string(level);
}

}  // namespace pairs::keys
