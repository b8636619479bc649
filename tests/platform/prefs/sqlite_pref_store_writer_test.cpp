// Sets go to the disk from the store's writer thread: a burst all lands, the store's end waits
// for it, and nothing touches the files once the store is gone.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

#include "platform/prefs/sqlite_pref_store.h"
#include "prefs_test_support.h"

namespace {

namespace fs = std::filesystem;
using platform::SqlitePrefStore;
using prefs_test::CapturingLog;
using prefs_test::TempDir;

// Every file of `dir` with its bytes.
std::map<std::string, std::string> filesOf(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir))
        files[entry.path().filename().string()] = prefs_test::readFile(entry.path());
    return files;
}

// A scene's start and a round's end as the game makes them, many times over, with reads between
// the sets as the controllers do.
void playBurst(SqlitePrefStore& store) {
    for (int32_t round = 1; round <= 300; ++round) {
        store.setInt("numpartidas", store.getInt("numpartidas") + 1);
        store.setString(std::to_string(round) + "Word Search Level",
                        "level " + std::to_string(round));
        store.setTogether({{"time1", 30.0f + static_cast<float>(round)},
                           {"txttime1", "00:" + std::to_string(30 + round)}});
    }
}

TEST(SqlitePrefStoreWriterTest, ABurstOfSetsIsWholeOnDiskOnceTheStoreClosesAndNothingAfter) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.sqlite";
    CapturingLog log;
    {
        SqlitePrefStore store(file, log);
        playBurst(store);
        EXPECT_EQ(store.getInt("numpartidas"), 300) << "reads see every set at once";
    }
    const auto closed = filesOf(dir.path());
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(filesOf(dir.path()), closed) << "written after the store closed";
    EXPECT_TRUE(log.errors().empty());

    SqlitePrefStore reopened(file, log);
    EXPECT_EQ(reopened.getInt("numpartidas"), 300);
    for (int32_t round = 1; round <= 300; ++round)
        ASSERT_EQ(reopened.getString(std::to_string(round) + "Word Search Level"),
                  "level " + std::to_string(round));
    EXPECT_FLOAT_EQ(reopened.getFloat("time1"), 330.0f);
    EXPECT_EQ(reopened.getString("txttime1"), "00:330");
}

TEST(SqlitePrefStoreWriterTest, SetsWaitingForALockAreSavedByTheCloseAlone) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.sqlite";
    {
        CapturingLog made;
        SqlitePrefStore(file, made).setInt("numsesiones", 1);
    }
    CapturingLog log;
    auto waits = SqlitePrefStore::Waits{};
    waits.close = std::chrono::milliseconds(3000);
    std::thread other;
    {
        SqlitePrefStore store(file, log, waits);
        // Another program holds the write lock for a while, and lets it go during the close.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        for (int32_t i = 2; i <= 20; ++i) store.setInt("numsesiones", i);
        store.settle();
        EXPECT_EQ(store.unsaved(), 1u);
        other = std::thread([db] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        });
    }
    other.join();
    EXPECT_TRUE(log.errors().empty());
    EXPECT_EQ(SqlitePrefStore(file, log).getInt("numsesiones"), 20);
}

}  // namespace
