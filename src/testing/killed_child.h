#pragma once

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <system_error>

namespace headless {

// Runs `play` in a child process and kills the child with SIGKILL the moment `play` returns,
// so that nothing but what the store already acknowledged survives. True when the child died
// of the kill (not of a crash or an early exit).
inline bool playThenKill(const std::function<void()>& play) {
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        play();
        kill(getpid(), SIGKILL);
        _exit(3);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) return false;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        std::string name = (std::filesystem::temp_directory_path() / "pairs-test-XXXXXX").string();
        if (mkdtemp(name.data())) path_ = name;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace headless
