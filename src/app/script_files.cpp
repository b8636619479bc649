/*
 * Limits where a script's screenshots may land, in two stages. screenshotOutsideReach checks the
 * targets of all steps against two folders without writing anything; NewFiles::claim then creates
 * a single file, or accepts one the same object created earlier. Both resolve paths through
 * reached(), so different spellings of one location compare equal.
 */
#include "app/script_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace app {
namespace {

namespace fs = std::filesystem;

// The path as the system will reach it: links of the folders that exist followed.
fs::path reached(const fs::path& path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    if (ec) return path.lexically_normal();
    fs::path real = fs::weakly_canonical(absolute, ec);
    return ec ? absolute.lexically_normal() : real;
}

// Compares whole path components, so /a/bc is not inside /a/b, while the folder itself counts as
// inside.
bool inside(const fs::path& path, const fs::path& folder) {
    auto [end, rest] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    (void)rest;
    return end == folder.end();
}

}  // namespace

std::optional<std::string> screenshotOutsideReach(const std::vector<ScriptStep>& steps,
                                                  const fs::path& scriptFile) {
    std::error_code ec;
    const fs::path roots[] = {reached(fs::absolute(scriptFile, ec).parent_path()),
                              reached(fs::current_path(ec))};
    for (const ScriptStep& step : steps) {
        if (step.kind != ScriptStep::Kind::screenshot) continue;
        // A relative target is resolved against the working folder, not the script's.
        const fs::path file = reached(step.target);
        if (inside(file, roots[0]) || inside(file, roots[1])) continue;
        return "line " + std::to_string(step.line) + ": the screenshot " + step.target +
               " lies outside the script's folder and the working folder (--allow-any-path "
               "lets it)";
    }
    return std::nullopt;
}

bool NewFiles::claim(const fs::path& file, std::string& why) {
    const fs::path key = reached(file);
    if (made_.contains(key)) return true;
    // O_EXCL makes the check and the creation one step, so no other file can appear in between;
    // even a dangling link at that name fails.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = errno == EEXIST ? "the file already exists, and a script only makes new files"
                              : std::strerror(errno);
        return false;
    }
    ::close(fd);
    made_.insert(key);
    return true;
}

}  // namespace app
