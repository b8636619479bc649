#pragma once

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

}  // namespace engine
