#pragma once

#include <fstream>
#include <string>

#include "platform/engine/log.h"

namespace app {

// The program's debug log: every line to the --log file (emptied when the run starts),
// warnings and errors also to stderr.
class ConsoleLog : public engine::Log {
public:
    explicit ConsoleLog(const std::string& file);
    void write(engine::LogLevel level, std::string_view text) override;
    bool fileFailed() const { return failed_; }

private:
    std::ofstream file_;
    bool failed_ = false;
};

}  // namespace app
