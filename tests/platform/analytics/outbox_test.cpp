// The outbox stays within its limits, keeps its newest events, and readers skip torn lines.
#include "platform/analytics/outbox.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/analytics/jsonl_analytics.h"

namespace platform {
namespace {

// Other levels are dropped, so the tests can count warnings as trims.
struct RecordingLog final : engine::Log {
    std::vector<std::string> warnings;
    void write(engine::LogLevel level, std::string_view text) override {
        if (level == engine::LogLevel::warning) warnings.emplace_back(text);
    }
};

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(OutboxTest, TellsWholeEventsFromTornOnes) {
    struct Case {
        const char* line;
        bool whole;
    };
    // The refused lines each break one rule: a cut inside a string, a brace missing or too many,
    // two objects on one line, a point with no digit after it, an escape that JSON lacks, no text,
    // and a value that is not an object.
    for (const Case& c : {
             Case{R"({"time": "2026-12-23T01:52:51.123Z", "session": 4, "name": "e"})", true},
             Case{R"({"name": "Iniciar Juego", "values": {"sesiones": 1, "numpartidas": -20}})",
                  true},
             Case{R"({"name": "a\"b\\c\u00e9 ñ", "values": {}})", true},
             Case{R"({})", true},
             Case{R"({"time": "2026-12-23T01:5)", false},
             Case{R"({"name": "e", "values": {"n": 1})", false},
             Case{R"({"name": "e"}})", false},
             Case{R"({"name": "e"} {"name": "f"})", false},
             Case{R"({"n": 1.})", false},
             Case{R"({"n": "\x"})", false},
             Case{"", false},
             Case{"\"just a string\"", false},
         }) {
        EXPECT_EQ(isWholeEvent(c.line), c.whole) << c.line;
    }
}

TEST(OutboxTest, ReadersSkipTornLinesAndAnUnfinishedLast) {
    // The second line was cut but still has its line break; the last has neither its brace nor its
    // break.
    const std::string text =
        "{\"n\": 1}\n"
        "{\"n\": 2, \"na\n"
        "{\"n\": 3}\n"
        "{\"n\": 4";
    EXPECT_EQ(wholeEvents(text), (std::vector<std::string_view>{"{\"n\": 1}", "{\"n\": 3}"}));
}

class BoundedOutboxTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("pairs_outbox_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        file_ = dir_ / "events.jsonl";
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // The session is fixed at 1 and the clock argument is left empty, as no test here compares
    // times.
    JsonlAnalytics sink(OutboxLimits limits) {
        return JsonlAnalytics(
            file_, [] { return 1; }, log_, {}, limits);
    }
    // The views point into text_, so the next call makes the earlier ones invalid.
    std::vector<std::string_view> events() {
        text_ = readFile(file_);
        return wholeEvents(text_);
    }

    std::filesystem::path dir_, file_;
    RecordingLog log_;
    std::string text_;
};

TEST_F(BoundedOutboxTest, KeepsAtMostItsEventsDroppingTheOldestAndCountingThem) {
    // Sixty short lines stay far below 1 << 20 bytes, so only the event limit acts here.
    auto analytics = sink({.events = 20, .bytes = 1 << 20});
    for (int i = 0; i < 60; ++i) {
        ASSERT_EQ(analytics.customEvent("e", {{"i", i}}), AnalyticsResult::ok);
        analytics.settle();
        // Checked after each event, since the limit must hold all along and not just at the end.
        ASSERT_LE(events().size(), 20u) << "after event " << i;
        EXPECT_NE(events().back().find("{\"i\": " + std::to_string(i) + "}"), std::string::npos);
    }
    ASSERT_FALSE(log_.warnings.empty());
    // Each trim makes room for a tenth more, so a full outbox is not rewritten per event.
    EXPECT_LE(log_.warnings.size(), (60u - 20u) / 2);
    // The last warning gives the running total: with 18 events left it must say "42 in all".
    EXPECT_NE(log_.warnings.back().find(std::to_string(60 - events().size()) + " in all"),
              std::string::npos)
        << log_.warnings.back();
}

TEST_F(BoundedOutboxTest, KeepsAtMostItsBytes) {
    // The event limit is out of reach, so bytes decide. One line takes 74 bytes with its break, so
    // 13 of them fit into 1000.
    auto analytics = sink({.events = 10'000, .bytes = 1000});
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(analytics.customEvent("Ver Records"), AnalyticsResult::ok);
        analytics.settle();
        ASSERT_LE(std::filesystem::file_size(file_), 1000u);
    }
    // A trim must not throw away far more than it needs to.
    EXPECT_GT(events().size(), 5u);
}

TEST_F(BoundedOutboxTest, AnOutboxLeftTooFullByAnEarlierRunIsTrimmedAndItsTornLineDropped) {
    {
        // The stream closes at the end of this block, so the old lines are on disk before the sink
        // opens the file.
        std::ofstream old(file_);
        for (int i = 0; i < 50; ++i) old << "{\"old\": " << i << "}\n";
        old << "{\"cut";
    }
    auto analytics = sink({.events = 20, .bytes = 1 << 20});
    ASSERT_EQ(analytics.customEvent("new"), AnalyticsResult::ok);
    analytics.settle();
    const auto kept = events();
    ASSERT_LE(kept.size(), 20u);
    // All kept events but the new one are old, and they are the newest of 0 to 49: with 18 kept,
    // 17 are old and the first is 33.
    EXPECT_EQ(kept.front(), "{\"old\": " + std::to_string(50 - (kept.size() - 1)) + "}");
    EXPECT_NE(kept.back().find("\"name\": \"new\""), std::string::npos);
    // text_ still holds the whole file as events() read it, torn lines included.
    EXPECT_EQ(text_.find("cut"), std::string::npos);
    // The file that a trim writes beside the outbox must not stay behind.
    EXPECT_FALSE(std::filesystem::exists(file_.string() + ".new"));
}

}  // namespace
}  // namespace platform
