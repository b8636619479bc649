#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <string>

// Runs the real `pairs` program, as players and scripted checks do.
namespace run_pairs {

struct Result {
    int code;
    std::string output;
};

inline Result runCommand(const std::string& command) {
    Result r{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) r.output.append(buffer, n);
    int status = pclose(pipe);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

inline Result runPairs(const std::string& arguments) {
    return runCommand(std::string(PAIRS_BINARY) + " " + arguments + " 2>&1");
}

// Exactly one line of output, and it says `what`.
inline void expectOneLine(const Result& r, const std::string& what) {
    EXPECT_NE(r.output.find(what), std::string::npos) << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
}

}  // namespace run_pairs
