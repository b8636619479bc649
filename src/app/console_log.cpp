#include "app/console_log.h"

#include <iostream>

namespace app {

ConsoleLog::ConsoleLog(const std::string& file) {
    if (file.empty()) return;
    // A bug report carries one run: each run starts the file afresh.
    file_.open(file, std::ios::trunc);
    failed_ = !file_.is_open();
}

void ConsoleLog::write(engine::LogLevel level, std::string_view text) {
    if (file_.is_open()) file_ << engine::logPrefix(level) << text << '\n' << std::flush;
    if (level != engine::LogLevel::info) std::cerr << engine::logPrefix(level) << text << '\n';
}

}  // namespace app
