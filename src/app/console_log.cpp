#include "app/console_log.h"

#include <iostream>

namespace app {

bool ConsoleLog::openFile(const std::string& file) {
    decided_ = true;
    std::vector<std::string> early = std::move(early_);
    early_.clear();
    if (file.empty()) return true;
    // A bug report carries one run: each run starts the file afresh.
    file_.open(file, std::ios::trunc);
    for (const std::string& line : early) file_ << line << '\n';
    file_ << std::flush;
    return file_.is_open();
}

void ConsoleLog::write(engine::LogLevel level, std::string_view text) {
    // Lines may quote stored values and file contents: nothing raw reaches a terminal.
    const std::string line = std::string(engine::logPrefix(level)) + engine::printable(text);
    if (file_.is_open())
        file_ << line << '\n' << std::flush;
    else if (!decided_)
        early_.push_back(line);
    if (level != engine::LogLevel::info) std::cerr << line << '\n';
}

}  // namespace app
