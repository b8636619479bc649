/*
 * Drives JsonlAnalytics against real files in a temporary folder and checks what reaches the disk.
 * customEvent hands an event over and settle waits for the writer, so the tests settle before they
 * read the file or the log. A failure to open or write shows in the result of a later customEvent,
 * which is why several first calls go unchecked. The fixture's clock and session are plain fields
 * that a test changes between events. The last tests let the sink close or be killed without
 * settling.
 */
#include "platform/analytics/jsonl_analytics.h"

#include "platform/analytics/outbox.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace platform {
namespace {

using namespace std::chrono;

// The text arrives as a view, so it is copied to outlive the call.
struct RecordingLog final : engine::Log {
    std::vector<std::pair<engine::LogLevel, std::string>> lines;
    void write(engine::LogLevel level, std::string_view text) override {
        lines.emplace_back(level, std::string(text));
    }
};

// A file that does not exist reads as an empty string. Binary mode leaves the line breaks as they
// are on disk.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class JsonlAnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name keep runs side by side out of each other's folder;
        // whatever an aborted run left under the same name is removed first.
        dir_ = std::filesystem::temp_directory_path() /
               ("pairs_jsonl_" + std::to_string(::getpid()) + "_" + test->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        file_ = dir_ / "events.jsonl";
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // The lambdas capture the fixture, so a change to session_ or now_ shows in later events
    // without a new sink. The sink is built straight into the caller's variable, with no copy or
    // move.
    JsonlAnalytics sink(const std::filesystem::path& file) {
        return JsonlAnalytics(
            file, [this] { return session_; }, log_, [this] { return now_; });
    }

    std::filesystem::path dir_, file_;
    std::int32_t session_ = 4;
    system_clock::time_point now_ = sys_days(2026y / 12 / 23) + 1h + 52min + 51s + 123ms;
    RecordingLog log_;
};

TEST_F(JsonlAnalyticsTest, EachEventIsOnDiskOnceTheWriterHasCaughtUp) {
    auto analytics = sink(file_);
    ASSERT_EQ(analytics.customEvent("Iniciar Juego", {{"sesiones", 1}, {"numpartidas", 0}}),
              AnalyticsResult::ok);
    analytics.settle();
    const std::string first =
        R"({"time": "2026-12-23T01:52:51.123Z", "session": 4, "name": "Iniciar Juego", )"
        R"("values": {"sesiones": 1, "numpartidas": 0}})"
        "\n";
    EXPECT_EQ(readFile(file_), first);

    session_ = 5;
    // 51.123 s plus 1.5 s gives the 52.623 expected below.
    now_ += 1500ms;
    ASSERT_EQ(analytics.customEvent("Ver Privacy Policy"), AnalyticsResult::ok);
    analytics.settle();
    EXPECT_EQ(
        readFile(file_),
        first +
            R"({"time": "2026-12-23T01:52:52.623Z", "session": 5, "name": "Ver Privacy Policy"})"
            "\n");
    EXPECT_TRUE(log_.lines.empty());
}

TEST_F(JsonlAnalyticsTest, AppendsToEarlierRunsAndMendsALineCutByACrash) {
    { std::ofstream(file_) << "{\"old\": 1}\n{\"cut"; }
    auto analytics = sink(file_);
    ASSERT_EQ(analytics.customEvent("e"), AnalyticsResult::ok);
    analytics.settle();
    const std::string text = readFile(file_);
    // The torn text gets its missing line break before the new event is appended. Without it the
    // new event would join the torn line and be lost to readers as well.
    EXPECT_EQ(text,
              "{\"old\": 1}\n{\"cut\n"
              R"({"time": "2026-12-23T01:52:51.123Z", "session": 4, "name": "e"})"
              "\n");
    // A reader sees the two whole events and not the cut one.
    EXPECT_EQ(
        wholeEvents(text),
        (std::vector<std::string_view>{
            "{\"old\": 1}", R"({"time": "2026-12-23T01:52:51.123Z", "session": 4, "name": "e"})"}));
}

TEST_F(JsonlAnalyticsTest, UnopenableFileFailsWithOneWarningUntilItWorksAgain) {
    // The folder "later" does not exist yet, so the file cannot be opened.
    const auto missing = dir_ / "later" / "events.jsonl";
    auto analytics = sink(missing);
    analytics.customEvent("a");
    analytics.settle();
    // By now the writer has failed on "a", and this call reports it. Two events fail in all, but
    // the log gets one warning.
    EXPECT_EQ(analytics.customEvent("b", {{"n", 1}}), AnalyticsResult::failed);
    analytics.settle();
    ASSERT_EQ(log_.lines.size(), 1u);
    EXPECT_EQ(log_.lines[0].first, engine::LogLevel::warning);

    std::filesystem::create_directories(missing.parent_path());
    // The result of "c" is not checked, as the sink may still be reporting the earlier failure.
    // The event itself is written, and "d" must return ok. The lost "a" and "b" are not written
    // later.
    analytics.customEvent("c");
    analytics.settle();
    EXPECT_EQ(analytics.customEvent("d"), AnalyticsResult::ok) << "working again";
    analytics.settle();
    EXPECT_EQ(readFile(missing),
              R"({"time": "2026-12-23T01:52:51.123Z", "session": 4, "name": "c"})"
              "\n"
              R"({"time": "2026-12-23T01:52:51.123Z", "session": 4, "name": "d"})"
              "\n");
    EXPECT_EQ(log_.lines.size(), 1u);
}

TEST_F(JsonlAnalyticsTest, WriteErrorFailsWithOneWarning) {
    // /dev/full can be opened but refuses each write as if the disk were full, so this reaches the
    // write error and not the open error of the test above.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    auto analytics = sink("/dev/full");
    analytics.customEvent("a");
    analytics.settle();
    EXPECT_EQ(analytics.customEvent("b"), AnalyticsResult::failed);
    analytics.settle();
    ASSERT_EQ(log_.lines.size(), 1u);
    EXPECT_EQ(log_.lines[0].first, engine::LogLevel::warning);
}

// A data folder others once wrote to may hold links where the outbox's files go: the trim and
// the appends write only files of their own, never through a link.
TEST_F(JsonlAnalyticsTest, TheOutboxNeverWritesThroughALink) {
    const std::filesystem::path victim = dir_ / "victim";
    std::ofstream(victim) << "precious\n";
    std::filesystem::path fresh = file_;
    fresh += ".new";
    std::filesystem::create_symlink(victim, fresh);
    // Six events against a limit of three force at least one trim while the link lies at
    // events.jsonl.new.
    JsonlAnalytics analytics(
        file_, [this] { return session_; }, log_, [this] { return now_; }, {.events = 3});
    for (int i = 0; i < 6; ++i) EXPECT_EQ(analytics.customEvent("e"), AnalyticsResult::ok);
    analytics.settle();
    EXPECT_EQ(readFile(victim), "precious\n");
    // If the planted link were moved into place as the trimmed file, the outbox itself would now
    // be a link.
    EXPECT_FALSE(std::filesystem::is_symlink(file_));
    const std::string kept = readFile(file_);
    EXPECT_LE(std::count(kept.begin(), kept.end(), '\n'), 3);

    // Here the outbox path itself is the link, so the append has to fail and leave the target as
    // it was.
    const std::filesystem::path linked = dir_ / "linked.jsonl";
    std::filesystem::create_symlink(victim, linked);
    auto throughLink = sink(linked);
    throughLink.customEvent("e");
    throughLink.settle();
    EXPECT_EQ(throughLink.customEvent("e"), AnalyticsResult::failed);
    throughLink.settle();
    EXPECT_EQ(readFile(victim), "precious\n");
}

TEST_F(JsonlAnalyticsTest, ABurstOfEventsIsWholeInTheOutboxOnceTheSinkCloses) {
    {
        // Nothing calls settle here: the sink's destructor at the end of this block has to get all
        // 200 events to disk.
        auto analytics = sink(file_);
        for (int i = 0; i < 200; ++i) analytics.customEvent("e", {{"i", i}});
    }
    const std::string text = readFile(file_);
    const auto events = wholeEvents(text);
    // As many line breaks as whole events means that no torn or empty line lies between them.
    ASSERT_EQ(std::count(text.begin(), text.end(), '\n'), 200);
    ASSERT_EQ(events.size(), 200u);
    for (int i = 0; i < 200; ++i)
        ASSERT_NE(events[i].find("{\"i\": " + std::to_string(i) + "}"), std::string::npos) << i;
    EXPECT_TRUE(log_.lines.empty());
}

// Killed while it sends an event every two milliseconds: the outbox holds the first events in
// order, each whole, among them all those sent a good while before the kill.
TEST_F(JsonlAnalyticsTest, AKilledSenderLeavesWholeEventsInOrder) {
    // With 0 the kill comes as soon as the twentieth event has been handed over, perhaps before it
    // is on disk; 150 ms leaves the writer time to catch up.
    for (int afterMs : {0, 7, 150}) {
        SCOPED_TRACE(afterMs);
        std::filesystem::remove(file_);
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            // The sink is made after the fork, because only the calling thread lives on in a child
            // process.
            auto analytics = sink(file_);
            // The loop has no end, so the child leaves only through the kill or _exit and never
            // runs the fixture's clean-up or the tests that follow.
            for (int i = 0;; ++i) {
                analytics.customEvent("e", {{"i", i}});
                // At i == 19 twenty events have been sent, and one byte through the pipe tells the
                // parent so.
                if (i == 19 && ::write(fds[1], "s", 1) != 1) ::_exit(1);
                std::this_thread::sleep_for(2ms);
            }
        }
        ::close(fds[1]);
        char sent = 0;
        // Blocks until the byte comes. The parent has closed its own write end, so if the child
        // dies early the read returns 0 and the test fails instead of hanging.
        ASSERT_EQ(::read(fds[0], &sent, 1), 1);
        ::close(fds[0]);
        std::this_thread::sleep_for(milliseconds(afterMs));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        const std::string text = readFile(file_);
        const auto events = wholeEvents(text);
        if (afterMs >= 150) {
            EXPECT_GE(events.size(), 20u) << "the first twenty, long sent";
        }
        // Event i must carry the number i, so a kill may shorten the list but not leave a gap in
        // it.
        for (std::size_t i = 0; i < events.size(); ++i)
            ASSERT_NE(events[i].find("{\"i\": " + std::to_string(i) + "}"), std::string::npos) << i;
        // Only a last line without its line break may be cut, by a kill inside its write.
        const auto closed = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
        EXPECT_EQ(closed, events.size());
    }
}

}  // namespace
}  // namespace platform
