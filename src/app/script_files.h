#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/script.h"

namespace app {

// Scripts are the bug-report format, so replaying someone else's must not reach the player's
// files: a screenshot goes under the script's own folder or the working folder.
// The first screenshot step that points elsewhere, as a message; none when all stay inside.
std::optional<std::string> screenshotOutsideReach(const std::vector<ScriptStep>& steps,
                                                  const std::filesystem::path& scriptFile);

// The files a run's screenshots make: only new ones, or ones this run made itself.
class NewFiles {
public:
    // Creates `file` for writing unless another file (or a link) already stands there; false,
    // with `why`, when it must not be written.
    bool claim(const std::filesystem::path& file, std::string& why);

private:
    std::set<std::filesystem::path> made_;
};

}  // namespace app
