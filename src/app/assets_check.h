#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace app {

// A line for the player when `root` is not a built assets folder (no pictures in it), so that
// a run without one stops with one clear error instead of a screen of blank boxes.
std::optional<std::string> missingAssets(const std::filesystem::path& root);

}  // namespace app
