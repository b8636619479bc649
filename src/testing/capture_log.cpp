/*
 * Appends each message to a list in memory and, when a file is open, writes it there with its
 * level's prefix, flushing every line so that a later crash does not lose it.
 */
#include "testing/capture_log.h"

#include <algorithm>

namespace headless {

void CaptureLog::write(engine::LogLevel level, std::string_view text) {
    lines_.push_back({level, std::string(text)});
    if (file_.is_open()) file_ << engine::logPrefix(level) << text << '\n' << std::flush;
}

std::vector<std::string> CaptureLog::texts() const {
    std::vector<std::string> out;
    for (auto& line : lines_) out.push_back(line.text);
    return out;
}

bool CaptureLog::has(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const Line& l) { return l.text == text; });
}

}  // namespace headless
