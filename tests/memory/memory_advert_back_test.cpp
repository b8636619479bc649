// The back key while an advert covers the game: the round must end exactly as with the
// advert's own button, down to the stored preferences and the sent events.
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "memory_test_support.h"

namespace pairs::memory_test {
namespace {

namespace fs = std::filesystem;

// Every stored preference as "key type value", in key order.
std::vector<std::string> storeRows(const fs::path& file) {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << file;
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* all = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT key || ' ' || type || ' ' || quote(value) FROM prefs ORDER BY key",
                       -1, &all, nullptr);
    while (all && sqlite3_step(all) == SQLITE_ROW)
        rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(all, 0)));
    sqlite3_finalize(all);
    sqlite3_close(db);
    return rows;
}

// The outbox's lines without their time stamps.
std::vector<std::string> outbox(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    const std::string stamp = R"({"time": ")";
    for (std::string line; std::getline(in, line);) {
        size_t end =
            line.rfind(stamp, 0) == 0 ? line.find("\", ", stamp.size()) : std::string::npos;
        lines.push_back(end == std::string::npos ? line : line.substr(end + 3));
    }
    return lines;
}

bool hasLineWith(const std::vector<std::string>& lines, const std::string& part) {
    for (const auto& line : lines)
        if (line.find(part) != std::string::npos) return true;
    return false;
}

// What a played round left behind once its game was gone.
struct Traces {
    std::string scene;
    std::vector<std::string> store;
    std::vector<std::string> events;
};

// How the player gets rid of the advert: its own button ("AdClose", "AdSkip") or back.
enum class Leave { button, back };

const char* nameOf(Leave how) {
    return how == Leave::button ? "the advert's button" : "the back key";
}

// Each run gets a data folder of its own, all removed afterwards.
class AdvertBackTest : public ::testing::Test {
protected:
    fs::path base;
    int runs = 0;

    void SetUp() override {
        char name[] = "/tmp/pairs-advert-back-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        base = name;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(base, ec);
    }

    HeadlessOptions freshRun() {
        HeadlessOptions options;
        options.adFill = "always";
        options.dataDir = base / std::to_string(++runs);
        return options;
    }

    // Wins a round whose result waits for an interstitial (`v` < 0: the fixed easy level,
    // else the stored extra index), then gets rid of the advert `how`.
    Traces winPastTheInterstitial(int v, Leave how) {
        SCOPED_TRACE(nameOf(how));
        const HeadlessOptions options = freshRun();
        Traces traces;
        {
            HeadlessGame game(options);
            game.prefs().setInt(k::numpartidas, 0);
            if (v < 0) {
                openFixed(game, 1);
            } else {
                openExtra(game, v, 40);
            }
            playRound(game);
            EXPECT_TRUE(game.ads().interstitialShowing());
            game.stepSeconds(1);  // the player looks at the advert
            EXPECT_TRUE(game.visible("AdInterstitial"));
            EXPECT_FALSE(resultShown(game));
            if (how == Leave::button) {
                EXPECT_TRUE(game.tap("AdClose"));
            } else {
                game.pressBack();
            }
            game.stepSeconds(1);
            EXPECT_FALSE(game.ads().interstitialShowing());
            EXPECT_TRUE(resultShown(game));
            traces.scene = game.scene();
        }
        traces.store = storeRows(options.dataDir / "prefs.sqlite");
        traces.events = outbox(options.dataDir / "events.jsonl");
        return traces;
    }

    // Loses extra level 1 from a stored score of 100, starts the rewarded video and a second
    // into it gets rid of it `how`; then waits out more than the video's length.
    Traces skipTheVideoOfALoss(Leave how) {
        SCOPED_TRACE(nameOf(how));
        const HeadlessOptions options = freshRun();
        Traces traces;
        {
            HeadlessGame game(options);
            game.ads().initialize("1234567", true);
            openExtra(game, 0, 100);
            playPairs(game, 1);
            EXPECT_TRUE(game.stepUntil([&] { return resultShown(game); }, 55));
            game.stepSeconds(0.6);  // the result panel pops in
            EXPECT_TRUE(game.tap("botonRewardedAd"));
            EXPECT_TRUE(game.ads().videoShowing());
            game.stepSeconds(1);
            if (how == Leave::button) {
                EXPECT_TRUE(game.tap("AdSkip"));
            } else {
                game.pressBack();
            }
            game.stepSeconds(6);
            EXPECT_FALSE(game.ads().videoShowing());
            // The lost level's screen stays, with both ways on: leave, or play it again.
            EXPECT_TRUE(resultShown(game));
            EXPECT_EQ(game.text("txtTime"), "Time's Up");
            EXPECT_TRUE(game.visible("botonRewardedAd"));
            EXPECT_TRUE(game.visible("botonPlayAgain"));
            EXPECT_EQ(game.text("scoreLabel"), "Score: 105");
            traces.scene = game.scene();
        }
        traces.store = storeRows(options.dataDir / "prefs.sqlite");
        traces.events = outbox(options.dataDir / "events.jsonl");
        return traces;
    }
};

TEST_F(AdvertBackTest, BackOnTheInterstitialEndsTheRoundAsItsCloseButtonDoes) {
    struct Case {
        const char* name;
        int v;
        const char* scene;
        const char* storedRow;  // a row the round's end writes
        const char* event;
    };
    for (Case c : {Case{"fixed easy level", -1, "Memory game", "txttime1 ", "Nivel Completado"},
                   {"extra level 2", 1, "Memory game levels", "Memory Puzzle Level int 2",
                    "Nivel Extra Completado"}}) {
        SCOPED_TRACE(c.name);
        const Traces closed = winPastTheInterstitial(c.v, Leave::button);
        const Traces backed = winPastTheInterstitial(c.v, Leave::back);
        EXPECT_EQ(closed.scene, c.scene);
        EXPECT_TRUE(hasLineWith(closed.store, c.storedRow)) << c.storedRow;
        EXPECT_TRUE(hasLineWith(closed.store, "numpartidas int 1"));
        EXPECT_TRUE(hasLineWith(closed.events, c.event)) << c.event;

        EXPECT_EQ(backed.scene, closed.scene);
        EXPECT_EQ(backed.store, closed.store);
        EXPECT_EQ(backed.events, closed.events);
    }
}

TEST_F(AdvertBackTest, BackDuringTheRewardedVideoSkipsItAsItsSkipButtonDoes) {
    const Traces skipped = skipTheVideoOfALoss(Leave::button);
    const Traces backed = skipTheVideoOfALoss(Leave::back);
    EXPECT_EQ(skipped.scene, "Memory game levels");
    // Nothing rewarded, nothing reset: the run stands where the lost level began.
    EXPECT_TRUE(hasLineWith(skipped.store, "Memory Puzzle Level int 0"));
    EXPECT_TRUE(hasLineWith(skipped.store, "Memory Puzzle Score int 100"));
    EXPECT_FALSE(hasLineWith(skipped.events, "Continuar Nivel Rewarded Ad"));
    EXPECT_TRUE(hasLineWith(skipped.events, "GameOver Nivel Extra"));

    EXPECT_EQ(backed.scene, skipped.scene);
    EXPECT_EQ(backed.store, skipped.store);
    EXPECT_EQ(backed.events, skipped.events);
}

TEST(MemoryInterstitialTest, AnExtraRunAdvancesWhenItsInterstitialIsClosed) {
    HeadlessOptions options;
    options.adFill = "always";
    HeadlessGame game(options);
    game.prefs().setInt(k::numpartidas, 3);
    openExtra(game, 1, 40);
    playRound(game);
    ASSERT_TRUE(game.ads().interstitialShowing());

    // Behind the advert the run still stands at the start of the level.
    game.stepSeconds(2);
    EXPECT_EQ(game.prefs().getInt(k::memoryPuzzleLevel), 1);
    EXPECT_EQ(game.prefs().getInt(k::memoryPuzzleScore), 40);
    EXPECT_FALSE(game.prefs().hasKey(k::scorearcade));
    EXPECT_EQ(countOf(game.eventNames(), "Nivel Extra Completado"), 0);

    ASSERT_TRUE(game.tap("AdClose"));
    game.step();
    ASSERT_TRUE(resultShown(game));
    const int32_t score = game.prefs().getInt(k::memoryPuzzleScore);
    // Six pairs of 5 points and the whole seconds left, on top of the 40 carried in.
    EXPECT_GT(score, 40 + 30);
    EXPECT_LE(score, 40 + 30 + 60);
    EXPECT_EQ(game.text("scoreLabel"), "Score: " + std::to_string(score));
    EXPECT_EQ(game.prefs().getInt(k::memoryPuzzleLevel), 2);
    EXPECT_EQ(game.prefs().getInt(k::scorearcade), score);
    EXPECT_EQ(game.prefs().getInt(k::levelarcade), 2);
    EXPECT_EQ(game.prefs().getInt(k::numpartidas), 4);
    EXPECT_EQ(game.eventNames().back(), "Nivel Extra Completado");
    EXPECT_EQ(game.events().back().values, (platform::EventValues{{"nivel", 2}}));

    // The next load plays level 3 with that score.
    game.stepSeconds(0.6);
    ASSERT_TRUE(game.tap("botonPlayAgain"));
    game.step(2);
    EXPECT_EQ(game.text("levelLabel"), "LEVEL 3");
    EXPECT_EQ(game.text("scoreLabel"), "Score: " + std::to_string(score));
}

}  // namespace
}  // namespace pairs::memory_test
