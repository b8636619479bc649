// A player killed at any moment: the child plays real rounds on a real data folder, telling
// the parent each value the store acknowledged (its writer caught up with the set), and the parent
// kills it with SIGKILL at seeded moments (most of them inside a write). After each kill the store
// must be intact, hold every acknowledged value, and hold no record or progress pair half-written.
//
// CI runs 300 kills; PAIRS_KILLS=10000 runs the long version, PAIRS_TEST_SEED replays one.
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <thread>

#include "memory_test_support.h"
#include "pair_watch.h"
#include "platform/prefs/sqlite_pref_store.h"

namespace pairs::memory_test {
namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, std::string>;  // key -> "type:value"

struct SilentLog : engine::Log {
    void write(engine::LogLevel, std::string_view) override {}
};

struct LinesLog : engine::Log {
    std::vector<std::string> errors;
    void write(engine::LogLevel level, std::string_view text) override {
        if (level != engine::LogLevel::info) errors.emplace_back(text);
    }
};

std::string shown(int32_t v) {
    return "int:" + std::to_string(v);
}
std::string shown(float v) {
    char bits[16];
    std::snprintf(bits, sizeof bits, "%08x", std::bit_cast<uint32_t>(v));
    return std::string("float:") + bits;
}
std::string shown(std::string_view v) {
    return "text:" + std::string(v);
}

// The child's side: passes every call on to the disk store and tells the parent, in one pipe
// write per note (so a kill never cuts one), when a write begins and what it stored once it
// returned. A pair key written alone is a fault, reported at once.
class Reporter : public platform::PrefStore {
public:
    Reporter(platform::SqlitePrefStore& disk, int fd) : disk_(disk), fd_(fd) {}

    void setInt(std::string_view key, int32_t value) override {
        one(
            key, [&] { disk_.setInt(key, value); }, shown(value));
    }
    void setFloat(std::string_view key, float value) override {
        one(
            key, [&] { disk_.setFloat(key, value); }, shown(value));
    }
    void setString(std::string_view key, std::string_view value) override {
        one(
            key, [&] { disk_.setString(key, value); }, shown(value));
    }
    void setTogether(const std::vector<platform::PrefWrite>& writes) override {
        std::string done;
        for (const auto& w : writes)
            done += std::string(w.key) + "\t" +
                    std::visit([](const auto& v) { return shown(v); }, w.value) + "\n";
        begin(done, writes.size());
        disk_.setTogether(writes);
        acknowledge();
    }
    int32_t getInt(std::string_view key) override { return disk_.getInt(key); }
    float getFloat(std::string_view key) override { return disk_.getFloat(key); }
    std::string getString(std::string_view key) override { return disk_.getString(key); }
    bool hasKey(std::string_view key) override { return disk_.hasKey(key); }

private:
    template <typename Write>
    void one(std::string_view key, Write write, const std::string& value) {
        if (!partnerOf(key).empty()) note("F\t" + std::string(key) + " written alone\n");
        begin(std::string(key) + "\t" + value + "\n", 1);
        write();
        acknowledge();
    }
    void begin(const std::string& lines, size_t count) {
        note("B\t" + std::to_string(count) + "\n" + lines);
    }
    void acknowledge() {
        // A set is told stored once the store's writer has caught up with it.
        disk_.settle();
        if (disk_.unsaved() != 0) note("F\tthe store kept a write for later\n");
        note("A\n");
    }
    void note(const std::string& text) {
        if (text.size() > PIPE_BUF || write(fd_, text.data(), text.size()) != ssize_t(text.size()))
            _exit(3);
    }

    platform::SqlitePrefStore& disk_;
    int fd_;
};

void tapIfThere(HeadlessGame& game, const char* name) {
    if (game.visible(name)) game.tap(name);
    game.step(2);
}

// One fixed round from the menu, won at a random pace, then back to the menu.
void playFixed(HeadlessGame& game, std::mt19937& rng) {
    tapIfThere(game, rng() % 2 ? "botonEasy" : "botonMedium");
    if (game.scene() != "Memory game") return;
    finishDeal(game);
    playPairs(game, -1, std::uniform_real_distribution<double>(0.75, 1.2)(rng));
    game.stepUntil([&] { return resultShown(game); }, 5);
    if (rng() % 4 == 0) tapIfThere(game, "botonSound");
    game.pressBack();
    game.step(2);
}

// One extra level from the menu: new or continued, won (then maybe the next) or lost on time.
void playExtra(HeadlessGame& game, std::mt19937& rng) {
    tapIfThere(game, "botonExtra");
    if (game.scene() == "SelectLevel") tapIfThere(game, rng() % 3 ? "botonContinue" : "botonNew");
    for (int level = 0; game.scene() == "Memory game levels" && level < 3; ++level) {
        tapIfThere(game, "botonStart");
        finishDeal(game);
        if (rng() % 4 == 0) {
            playPairs(game, 1);
            game.stepUntil([&] { return resultShown(game); }, 400);
            break;
        }
        playRound(game);
        game.stepUntil([&] { return resultShown(game); }, 5);
        if (rng() % 2) break;
        game.stepSeconds(0.6);
        tapIfThere(game, "botonPlayAgain");
    }
    game.pressBack();
    game.step(2);
}

[[noreturn]] void playUntilKilled(const fs::path& data, uint32_t seed, int fd) {
    SilentLog quiet;
    platform::SqlitePrefStore disk(data / "prefs.sqlite", quiet);
    Reporter reporter(disk, fd);
    HeadlessOptions options;
    options.seed = seed;
    HeadlessGame game(options);
    pairs::services(game.engine()).prefs = &reporter;
    std::mt19937 rng(seed);
    game.start();
    game.step(2);
    for (;;) {
        if (game.scene() == "Privacy") tapIfThere(game, "botonAceptar");
        if (game.scene() != "Inicio") {
            game.pressBack();
            game.step(2);
            continue;
        }
        if (rng() % 2) {
            playFixed(game, rng);
        } else {
            playExtra(game, rng);
        }
    }
}

// What the parent learnt from one life's notes.
struct Heard {
    Values acknowledged;             // every write that returned, applied in order
    std::optional<Values> inFlight;  // the write begun and not acknowledged, if any
    std::vector<std::string> faults;
    int begun = 0;
};

// Applies every whole note in `text` and leaves an unfinished one in it.
void listen(std::string& text, Heard& heard) {
    for (;;) {
        const auto end = text.find('\n');
        if (end == std::string::npos) return;
        const std::string head = text.substr(0, end);
        if (head == "A") {
            if (heard.inFlight)
                for (auto& [key, value] : *heard.inFlight) heard.acknowledged[key] = value;
            heard.inFlight.reset();
            text.erase(0, end + 1);
        } else if (head.starts_with("F\t")) {
            heard.faults.push_back(head.substr(2));
            text.erase(0, end + 1);
        } else if (head.starts_with("B\t")) {
            const size_t count = std::stoul(head.substr(2));
            size_t at = end + 1;
            Values lines;
            for (size_t i = 0; i < count; ++i) {
                const auto stop = text.find('\n', at);
                if (stop == std::string::npos) return;  // the rest of this note is to come
                const std::string line = text.substr(at, stop - at);
                const auto tab = line.find('\t');
                lines[line.substr(0, tab)] = line.substr(tab + 1);
                at = stop + 1;
            }
            ++heard.begun;
            heard.inFlight = std::move(lines);
            text.erase(0, at);
        } else {
            heard.faults.push_back("unreadable note: " + head);
            text.erase(0, end + 1);
        }
    }
}

// Every row of the database, as the notes spell them; empty when there is no file yet.
Values rowsOf(const fs::path& file, std::string& integrity) {
    Values rows;
    integrity = "ok";
    if (!fs::exists(file)) return rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        integrity = "cannot open";
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr);
    integrity = sqlite3_step(stmt) == SQLITE_ROW
                    ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))
                    : sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        if (type == "int") rows[key] = shown(sqlite3_column_int(stmt, 2));
        if (type == "float") rows[key] = shown(static_cast<float>(sqlite3_column_double(stmt, 2)));
        if (type == "text")
            rows[key] = shown(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2)));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

std::string describe(const Values& values) {
    std::string out;
    for (const auto& [key, value] : values) out += "  " + key + " = " + value + "\n";
    return out;
}

void drain(int fd, std::string& into, int waitMs) {
    pollfd ready{fd, POLLIN, 0};
    while (poll(&ready, 1, waitMs) > 0) {
        char buffer[65536];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) return;
        into.append(buffer, static_cast<size_t>(n));
        waitMs = 0;
    }
}

TEST(KillTest, AKilledGameKeepsEveryAcknowledgedValueAndNoHalfPair) {
    const char* fixedSeed = std::getenv("PAIRS_TEST_SEED");
    const char* kills = std::getenv("PAIRS_KILLS");
    const uint32_t seed =
        fixedSeed ? static_cast<uint32_t>(std::stoul(fixedSeed)) : std::random_device{}();
    const int total = kills ? std::stoi(kills) : 300;
    SCOPED_TRACE("seed " + std::to_string(seed) + " (rerun with PAIRS_TEST_SEED)");
    std::mt19937 rng(seed);
    // A folder lives through several kills, so recovery after recovery is checked too.
    constexpr int kLivesPerFolder = 25;
    int insideAWrite = 0, landed = 0;
    size_t checked = 0;
    fs::path folder;
    Values truth;
    for (int life = 0; life < total; ++life) {
        SCOPED_TRACE("kill " + std::to_string(life + 1));
        if (life % kLivesPerFolder == 0) {
            if (!folder.empty()) fs::remove_all(folder);
            char name[] = "/tmp/pairs-kill-XXXXXX";
            ASSERT_NE(mkdtemp(name), nullptr);
            folder = name;
            truth.clear();
        }
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            playUntilKilled(folder, seed ^ (static_cast<uint32_t>(life) * 2654435761u), fds[1]);
        }
        close(fds[1]);

        Heard heard;
        heard.acknowledged = truth;
        std::string text;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        const auto listenUntil = [&](const std::function<bool()>& done) {
            while (!done() && std::chrono::steady_clock::now() < giveUp) {
                drain(fds[0], text, 5);
                listen(text, heard);
            }
        };
        if (rng() % 4 != 0) {
            // Inside or just after the k-th write of this life.
            const int k = std::uniform_int_distribution<int>(1, 10)(rng);
            listenUntil([&] { return heard.begun >= k; });
            std::this_thread::sleep_for(
                std::chrono::microseconds(std::uniform_int_distribution<int>(0, 800)(rng)));
        } else {
            // Anywhere: mostly between writes, in the middle of a round.
            listenUntil([&] { return heard.begun >= 1; });
            const auto at =
                std::chrono::steady_clock::now() +
                std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 300)(rng));
            listenUntil([&] { return std::chrono::steady_clock::now() >= at; });
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        drain(fds[0], text, 100);
        close(fds[0]);
        listen(text, heard);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the game ended before it was killed (status " << status << ")";
        ASSERT_TRUE(heard.faults.empty()) << heard.faults.front();

        const fs::path file = folder / "prefs.sqlite";
        std::string integrity;
        const Values rows = rowsOf(file, integrity);
        ASSERT_EQ(integrity, "ok");
        Values withFlight = heard.acknowledged;
        if (heard.inFlight) {
            ++insideAWrite;
            for (auto& [key, value] : *heard.inFlight) withFlight[key] = value;
        }
        const bool asAcknowledged = rows == heard.acknowledged;
        ASSERT_TRUE(asAcknowledged || rows == withFlight)
            << "on disk:\n"
            << describe(rows) << "acknowledged:\n"
            << describe(heard.acknowledged) << "in flight:\n"
            << (heard.inFlight ? describe(*heard.inFlight) : "  none\n");
        if (!asAcknowledged) ++landed;
        for (const auto& [a, b] : keyPairs())
            ASSERT_EQ(rows.contains(a), rows.contains(b)) << a << " without " << b;

        // The game's own store opens it cleanly and sees the same.
        LinesLog log;
        platform::SqlitePrefStore reopened(file, log);
        ASSERT_TRUE(log.errors.empty()) << log.errors.front();
        for (const auto& [key, value] : rows) ASSERT_TRUE(reopened.hasKey(key)) << key;
        checked += heard.acknowledged.size();
        truth = rows;
    }
    if (!folder.empty()) fs::remove_all(folder);
    std::printf(
        "kills: %d (%d inside a write, %d of those landed), acknowledged values "
        "checked: %zu, none lost, no store damaged, no pair torn\n",
        total, insideAWrite, landed, checked);
}

}  // namespace
}  // namespace pairs::memory_test
