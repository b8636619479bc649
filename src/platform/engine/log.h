#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { info, warning, error };

// The debug log: plain lines, each with its level. Never throws.
class Log {
public:
    virtual ~Log() = default;
    // Writes one line; `text` holds no line break of its own.
    virtual void write(LogLevel level, std::string_view text) = 0;

    void info(std::string_view text) { write(LogLevel::info, text); }
    void warning(std::string_view text) { write(LogLevel::warning, text); }
    void error(std::string_view text) { write(LogLevel::error, text); }
};

// "info: ", "warning: " or "error: ": the prefix of a line in a log file.
std::string_view logPrefix(LogLevel level);

// `text` made safe for a terminal and kept short: control bytes, C1 controls and bytes that
// are not UTF-8 become \xHH, and past `limit` bytes the rest is cut and counted.
std::string printable(std::string_view text, std::size_t limit = 1000);

}  // namespace engine
