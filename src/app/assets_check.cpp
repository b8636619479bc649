/*
 * Tells a built assets folder by its pictures directory alone; the error_code overload turns a
 * failed lookup into "missing" instead of an exception.
 */
#include "app/assets_check.h"

#include <system_error>

namespace app {

std::optional<std::string> missingAssets(const std::filesystem::path& root) {
    std::error_code ec;
    if (std::filesystem::is_directory(root / "pictures", ec)) return std::nullopt;
    return "No game pictures in " + root.string() +
           ": the assets are built beside the game (make builds them)";
}

}  // namespace app
