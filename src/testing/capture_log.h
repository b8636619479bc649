#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/log.h"

namespace headless {

// Keeps every log line for tests to read, and copies it to a file when given one.
class CaptureLog : public engine::Log {
public:
    struct Line {
        engine::LogLevel level;
        std::string text;
    };

    CaptureLog() = default;
    explicit CaptureLog(const std::string& file) : file_(file, std::ios::app) {}

    void write(engine::LogLevel level, std::string_view text) override;

    const std::vector<Line>& lines() const { return lines_; }
    // Just the texts, oldest first.
    std::vector<std::string> texts() const;
    // True when some line's text is exactly `text`.
    bool has(std::string_view text) const;
    void clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    std::ofstream file_;
};

}  // namespace headless
