/*
 * Gives the store tests a throwaway folder, a log that can be searched afterwards, and whole-file
 * reading and writing.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/log.h"

namespace prefs_test {

// A fresh folder under /tmp, removed with everything in it.
class TempDir {
public:
    TempDir() {
        // mkdtemp() writes the chosen name over the X's, so this has to be a writable array. On
        // failure path_ stays empty.
        char name[] = "/tmp/pairs-prefs-XXXXXX";
        if (mkdtemp(name)) path_ = name;
    }
    ~TempDir() {
        // The error_code overload reports a failed removal without throwing, as a destructor must
        // not let an exception out.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // Two copies would both remove the one folder, the first while the other still used it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Keeps every line so a test can look for the one it expects.
class CapturingLog : public engine::Log {
public:
    void write(engine::LogLevel level, std::string_view text) override {
        lines.emplace_back(level, std::string(text));
    }

    std::vector<std::string> at(engine::LogLevel level) const {
        std::vector<std::string> found;
        for (const auto& [lineLevel, text] : lines) {
            if (lineLevel == level) found.push_back(text);
        }
        return found;
    }
    std::vector<std::string> errors() const { return at(engine::LogLevel::error); }

    std::vector<std::pair<engine::LogLevel, std::string>> lines;
};

// A file that cannot be opened reads as an empty string.
inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Existing content is replaced, and binary mode keeps each byte as given.
inline void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace prefs_test
