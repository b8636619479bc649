#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/log.h"

namespace app {

// The program's debug log: every line to the --log file (emptied when the run starts),
// warnings and errors also to stderr.
class ConsoleLog : public engine::Log {
public:
    // Starts `file` afresh ("" for none) with the lines logged so far. Called once the run
    // owns its data folder: a copy that is refused leaves the running copy's log alone.
    bool openFile(const std::string& file);
    void write(engine::LogLevel level, std::string_view text) override;

private:
    std::ofstream file_;
    bool decided_ = false;
    std::vector<std::string> early_;
};

}  // namespace app
