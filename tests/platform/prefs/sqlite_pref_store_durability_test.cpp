// A writer killed at a random moment loses nothing it had been told was stored, and a set
// reaches the disk within moments, without waiting for the store to close.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/prefs/sqlite_pref_store.h"
#include "prefs_test_support.h"

namespace {

using prefs_test::CapturingLog;
using prefs_test::TempDir;

class SilentLog : public engine::Log {
public:
    void write(engine::LogLevel, std::string_view) override {}
};

// Runs in the child: stores keys until killed, reporting each one once the store's writer has
// caught up with its set.
[[noreturn]] void writeUntilKilled(const std::filesystem::path& file, int report) {
    SilentLog log;
    platform::SqlitePrefStore store(file, log);
    for (int32_t i = 0; i < 100'000'000; ++i) {
        store.setInt("k" + std::to_string(i), i);
        store.setInt("last", i);
        store.settle();
        if (write(report, &i, sizeof i) != sizeof i) _exit(1);
    }
    _exit(0);
}

// Forks a child that runs `body` with the writing end of a pipe and never returns; the parent
// gets the child's pid (negative on failure) and the reading end in `report`.
template <typename Body>
pid_t forkReporting(Body body, int& report) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        body(fds[1]);
    }
    close(fds[1]);
    report = fds[0];
    return child;
}

void readInto(int fd, std::string& bytes) {
    char buffer[4096];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<size_t>(n));
}

TEST(SqlitePrefStoreDurabilityTest, KilledWriterKeepsEveryAcknowledgedWrite) {
    const char* fixed = std::getenv("PAIRS_TEST_SEED");
    const unsigned seed = fixed ? static_cast<unsigned>(std::stoul(fixed)) : std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed) + " (rerun with PAIRS_TEST_SEED)");
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayMs(10, 200);

    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TempDir dir;
        const auto file = dir.path() / "prefs.sqlite";
        int report = -1;
        const pid_t child = forkReporting([&](int fd) { writeUntilKilled(file, fd); }, report);
        ASSERT_GE(child, 0);

        // Count the delay from the first acknowledged write, so the kill never lands in open.
        std::string bytes;
        char first[sizeof(int32_t)];
        ASSERT_EQ(read(report, first, sizeof first), static_cast<ssize_t>(sizeof first));
        bytes.append(first, sizeof first);
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs(rng));
        // Keep draining so the child never waits on a full pipe.
        for (auto now = std::chrono::steady_clock::now(); now < deadline;
             now = std::chrono::steady_clock::now()) {
            pollfd ready{report, POLLIN, 0};
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
            if (poll(&ready, 1, static_cast<int>(left.count()) + 1) > 0) {
                char buffer[4096];
                ssize_t n = read(report, buffer, sizeof buffer);
                if (n > 0) bytes.append(buffer, static_cast<size_t>(n));
            }
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended before it was killed";
        readInto(report, bytes);
        close(report);

        const int32_t acknowledged = static_cast<int32_t>(bytes.size() / sizeof(int32_t));
        std::vector<int32_t> reported(static_cast<size_t>(acknowledged));
        std::memcpy(reported.data(), bytes.data(), reported.size() * sizeof(int32_t));
        for (int32_t i = 0; i < acknowledged; ++i) ASSERT_EQ(reported[i], i);

        CapturingLog log;
        platform::SqlitePrefStore store(file, log);
        EXPECT_TRUE(log.errors().empty());
        int32_t missing = 0;
        for (int32_t i = 0; i < acknowledged; ++i) {
            if (store.getInt("k" + std::to_string(i)) != i ||
                !store.hasKey("k" + std::to_string(i)))
                ++missing;
        }
        EXPECT_EQ(missing, 0) << "of " << acknowledged << " acknowledged writes";
        // The write after the last report may have landed too, nothing later.
        EXPECT_GE(store.getInt("last"), acknowledged - 1);
        EXPECT_LE(store.getInt("last"), acknowledged);
    }
}

}  // namespace

namespace {

// Runs in the child: a burst of sets as a scene's start makes them, then nothing, until killed.
[[noreturn]] void setBurstAndIdle(const std::filesystem::path& file, int report) {
    SilentLog log;
    platform::SqlitePrefStore store(file, log);
    for (int32_t i = 0; i < 40; ++i) store.setInt("k" + std::to_string(i), i);
    store.setTogether({{"time2", 67.35f}, {"txttime2", "01:07.350"}});
    store.setString("idioma", "pt");
    const char done = 'd';
    if (write(report, &done, 1) != 1) _exit(1);
    for (;;) pause();
}

TEST(SqlitePrefStoreDurabilityTest, SetsReachTheDiskWithinMomentsWithoutAClose) {
    TempDir dir;
    const auto file = dir.path() / "prefs.sqlite";
    int report = -1;
    const pid_t child = forkReporting([&](int fd) { setBurstAndIdle(file, fd); }, report);
    ASSERT_GE(child, 0);
    char done = 0;
    ASSERT_EQ(read(report, &done, 1), 1);
    close(report);
    // Far longer than a commit takes on a busy machine, far shorter than a timer of seconds.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    CapturingLog log;
    platform::SqlitePrefStore store(file, log);
    EXPECT_TRUE(log.errors().empty());
    for (int32_t i = 0; i < 40; ++i) EXPECT_EQ(store.getInt("k" + std::to_string(i)), i) << i;
    EXPECT_FLOAT_EQ(store.getFloat("time2"), 67.35f);
    EXPECT_EQ(store.getString("txttime2"), "01:07.350");
    EXPECT_EQ(store.getString("idioma"), "pt");
}

}  // namespace
