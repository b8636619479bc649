// The file may be shared, locked or out of reach: what the store reads, keeps and saves then.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "platform/prefs/sqlite_pref_store.h"
#include "prefs_test_support.h"

namespace {

namespace fs = std::filesystem;
using platform::SqlitePrefStore;
using prefs_test::CapturingLog;
using prefs_test::TempDir;

// Never wait on a lock, and retry at every read: the tests decide when a lock goes.
constexpr SqlitePrefStore::Waits kNoWaits{
    std::chrono::milliseconds(0), std::chrono::milliseconds(0), std::chrono::milliseconds(0),
    std::chrono::milliseconds(0)};

// Another program's connection to the same file.
class OtherProgram {
public:
    explicit OtherProgram(const fs::path& file) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
    }
    // Closing the connection also gives up its locks, which the exclusive test relies on.
    ~OtherProgram() { sqlite3_close(db_); }
    void run(const char* sql) {
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, &error), SQLITE_OK)
            << sql << ": " << (error ? error : "");
        // error stays null when the statement succeeds, and sqlite3_free() accepts null.
        sqlite3_free(error);
    }
    // The stored value of `key` as text, or "absent".
    std::string valueOf(const std::string& key) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db_, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        std::string value = "absent";
        // SQLite turns numbers into text here, so a stored real of 80 reads as "80.0" and an
        // integer 5 as "5". The text belongs to the statement, so it is copied before the
        // finalize.
        if (sqlite3_step(stmt) == SQLITE_ROW)
            value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
        return value;
    }

private:
    sqlite3* db_ = nullptr;
};

// Leaves a file with two known values behind; the store closes on return, so the tests start from
// saved data.
void storeFrench(const fs::path& file) {
    CapturingLog log;
    SqlitePrefStore store(file, log);
    store.setString("idioma", "fr");
    store.setInt("numsesiones", 4);
}

std::vector<std::string> warnings(const CapturingLog& log) {
    return log.at(engine::LogLevel::warning);
}

TEST(SqlitePrefStoreAccessTest, AChangeMadeTogetherReachesTheDiskWholeOrNotAtAll) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.sqlite";
    CapturingLog log;
    SqlitePrefStore store(file, log, kNoWaits);
    // This pair reaches the disk whole and is the state the refused change must fall back to.
    store.setTogether({{"time1", 80.0f}, {"txttime1", "01:20.000"}});
    store.settle();
    OtherProgram other(file);
    // The disk takes the first row of the next pair and refuses the second.
    other.run(
        "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'txttime1' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    store.setTogether({{"time1", 67.35f}, {"txttime1", "01:07.350"}});
    store.settle();

    // The row for time1 was accepted before the refusal, so the old "80.0" shows that it was
    // rolled back with its partner.
    EXPECT_EQ(other.valueOf("time1"), "80.0");
    EXPECT_EQ(other.valueOf("txttime1"), "01:20.000");
    EXPECT_EQ(store.getString("txttime1"), "01:07.350") << "the session keeps the new record";
    // Both writes of the pair are still waiting, not just the refused one.
    EXPECT_EQ(store.unsaved(), 2u);
    ASSERT_EQ(warnings(log).size(), 1u);

    store.settle();  // the read's retry is over
    other.run("DROP TRIGGER refuse");
    // The read returns the session's value and also sets off another try at saving, which settle()
    // then waits for.
    EXPECT_FLOAT_EQ(store.getFloat("time1"), 67.35f);
    store.settle();
    EXPECT_EQ(store.unsaved(), 0u);
    EXPECT_EQ(other.valueOf("txttime1"), "01:07.350");
    // 67.35f widened to a double is about 67.3499985, so the test checks that the old text is gone
    // rather than expecting "67.35".
    EXPECT_NE(other.valueOf("time1"), "80.0");
    EXPECT_TRUE(log.errors().empty());
}

TEST(SqlitePrefStoreAccessTest, ALockHeldByAnotherProgramDelaysSavesWithoutLosingThem) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.sqlite";
    storeFrench(file);
    OtherProgram other(file);
    // IMMEDIATE takes the write lock at once, before any row is changed.
    other.run("BEGIN IMMEDIATE");

    CapturingLog log;
    SqlitePrefStore store(file, log, kNoWaits);
    EXPECT_EQ(store.getString("idioma"), "fr") << "readers pass a writer's lock";
    store.setInt("numsesiones", 5);
    store.setString("sonido", "off");
    EXPECT_EQ(store.getInt("numsesiones"), 5);
    store.settle();
    EXPECT_EQ(store.unsaved(), 2u);
    ASSERT_EQ(warnings(log).size(), 1u) << "one line for the outage, not one per set";
    EXPECT_NE(warnings(log)[0].find("locked"), std::string::npos) << warnings(log)[0];

    // The transaction changed nothing; committing it simply frees the lock.
    other.run("COMMIT");
    EXPECT_EQ(store.getString("sonido"), "off");  // a read tries again
    store.settle();
    EXPECT_EQ(store.unsaved(), 0u);
    EXPECT_EQ(other.valueOf("numsesiones"), "5");
    EXPECT_EQ(other.valueOf("sonido"), "off");
    // Still the one line from the outage: the successful retry adds no warning.
    EXPECT_EQ(warnings(log).size(), 1u);
    EXPECT_TRUE(log.errors().empty());
}

TEST(SqlitePrefStoreAccessTest, AFileHeldExclusivelyAtStartIsStillReadAndLaterSaved) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.sqlite";
    storeFrench(file);
    CapturingLog log;
    // Held in an optional so that the test can close this connection at a moment it chooses.
    auto other = std::make_optional<OtherProgram>(file);
    other->run("PRAGMA locking_mode=EXCLUSIVE");
    other->run("BEGIN EXCLUSIVE");
    // Writes the value that is already there: the transaction has a real change in it, yet the
    // expected reads stay the same.
    other->run("UPDATE prefs SET value = 'fr' WHERE key = 'idioma'");

    SqlitePrefStore store(file, log, kNoWaits);
    EXPECT_EQ(store.getString("idioma"), "fr") << "not a first run";
    EXPECT_EQ(store.getInt("numsesiones"), 4);
    ASSERT_EQ(warnings(log).size(), 1u);
    EXPECT_NE(warnings(log)[0].find("locked by another program"), std::string::npos);
    store.setInt("numsesiones", 5);
    EXPECT_EQ(store.getInt("numsesiones"), 5);
    store.settle();
    EXPECT_EQ(store.unsaved(), 1u);

    // An exclusive connection keeps its lock until it closes.
    other->run("COMMIT");
    // emplace() destroys the old connection before it opens the new one, and it is that closing
    // which releases the lock.
    other.emplace(file);
    EXPECT_EQ(store.getInt("numsesiones"), 5);
    store.settle();
    EXPECT_EQ(store.unsaved(), 0u);
    EXPECT_EQ(other->valueOf("numsesiones"), "5");
    EXPECT_TRUE(log.errors().empty());
}

TEST(SqlitePrefStoreAccessTest, ChangesStillWaitingAreSavedWhenTheStoreCloses) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.sqlite";
    storeFrench(file);
    OtherProgram other(file);
    CapturingLog log;
    {
        auto waits = kNoWaits;
        // Only the wait at closing is lengthened; the other waits stay at zero, so the save below
        // fails at once while the lock is held.
        waits.close = std::chrono::milliseconds(2000);
        SqlitePrefStore store(file, log, waits);
        other.run("BEGIN IMMEDIATE");
        store.setInt("numpartidas", 9);
        store.settle();
        EXPECT_EQ(store.unsaved(), 1u);
        // No read follows, so nothing prompts another try before the block ends; the store's
        // destructor is what has to save the 9.
        other.run("COMMIT");
    }
    EXPECT_EQ(other.valueOf("numpartidas"), "9");
    EXPECT_TRUE(log.errors().empty());
}

// Runs `check` where `file` can be read but not written: as the unprivileged user when the
// tests run as root (root writes anything), else with the write bits taken away.
template <typename Check>
void whereReadOnly(const TempDir& dir, const fs::path& file, Check check) {
    // check reports through its return value because, for root, it runs in a child process: the
    // exit code is all that comes back, and changes to captured variables are lost.
    if (geteuid() == 0) {
        // mkdtemp() makes the folder private to its owner; these modes let another user enter and
        // read, but not write.
        chmod(dir.path().c_str(), 0755);
        chmod(file.c_str(), 0644);
        // The child gives up root, and the test process keeps it. The group goes first, since
        // after setuid() there is no right left to change it. Exit code 0 means check passed, 1
        // that it failed, and 3 that the switch of user did.
        EXPECT_EXIT(
            {
                if (setgid(65534) != 0 || setuid(65534) != 0) std::exit(3);
                std::exit(check() ? 0 : 1);
            },
            testing::ExitedWithCode(0), "");
    } else {
        chmod(file.c_str(), 0444);
        // The folder loses its write bits too, because SQLite puts its side files next to the
        // database.
        chmod(dir.path().c_str(), 0555);
        EXPECT_TRUE(check());
        // Restored so that TempDir can delete what is inside.
        chmod(dir.path().c_str(), 0755);
    }
}

TEST(SqlitePrefStoreAccessTest, AReadOnlyStoreIsReadAndSaysOnceThatItCannotSave) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.sqlite";
    storeFrench(file);
    const std::string before = prefs_test::readFile(file);
    whereReadOnly(dir, file, [&] {
        CapturingLog log;
        SqlitePrefStore store(file, log);
        // Two changes are made, and one warning is expected for both; the session still answers
        // with the new values.
        store.setInt("numsesiones", 5);
        store.setString("privacyconsent", "yes");
        const auto said = warnings(log);
        const bool ok = store.getString("idioma") == "fr" && store.getInt("numsesiones") == 5 &&
                        !store.saving() && said.size() == 1 &&
                        said[0].find("can be read but not written") != std::string::npos &&
                        log.errors().empty();
        if (!ok)
            for (const auto& [level, line] : log.lines) std::cerr << line << "\n";
        return ok;
    });
    // Byte equality shows that neither opening the store nor the refused changes touched the file.
    EXPECT_EQ(prefs_test::readFile(file), before);
}

TEST(SqlitePrefStoreAccessTest, AFolderNamedLikeAUriIsAFolder) {
    TempDir dir;
    const fs::path back = fs::current_path();
    // The name has to reach the store as a relative path, so that it begins with "file:". The
    // working directory belongs to the whole process and is put back below.
    fs::current_path(dir.path());
    {
        CapturingLog log;
        // Read as an SQLite URI, "mode=memory" would ask for a database in memory and leave no
        // file. The store is expected to create the missing folder as well.
        SqlitePrefStore store("file:saves?mode=memory/prefs.sqlite", log);
        store.setInt("numsesiones", 1);
        EXPECT_TRUE(log.errors().empty());
    }
    fs::current_path(back);
    EXPECT_TRUE(fs::is_regular_file(dir.path() / "file:saves?mode=memory" / "prefs.sqlite"));
    CapturingLog log;
    // An absolute path does not begin with "file:", so this reopens the file as a plain path and
    // shows that the value was saved in it.
    EXPECT_EQ(SqlitePrefStore(dir.path() / "file:saves?mode=memory" / "prefs.sqlite", log)
                  .getInt("numsesiones"),
              1);
}

// A copy taken while the game ran holds the file and its -wal log but no -shm; in a folder
// that cannot be written the log cannot be read, and the values shown are older: it says so.
TEST(SqlitePrefStoreAccessTest, AReadOnlyLogThatCannotBeReadIsSaidToBeLeftOut) {
    TempDir dir, copy;
    const fs::path file = dir.path() / "prefs.sqlite";
    storeFrench(file);
    {
        CapturingLog log;
        SqlitePrefStore store(file, log);
        store.setString("idioma", "de");
        store.setInt("numsesiones", 7);
        store.settle();
        // Copied while the store is still open: when the last connection closes, SQLite normally
        // moves the log into the main file and deletes it.
        for (const char* side : {"", "-wal"})
            fs::copy_file(file.string() + side, copy.path() / (std::string("prefs.sqlite") + side));
    }
    const fs::path copied = copy.path() / "prefs.sqlite";
    // With an empty log there would be nothing to leave out, and the test would prove nothing.
    ASSERT_GT(fs::file_size(copied.string() + "-wal"), 0u);
    whereReadOnly(copy, copied, [&] {
        CapturingLog log;
        SqlitePrefStore store(copied, log);
        const auto said = warnings(log);
        // "fr" is in the main file and "de" in the log alone, so reading "fr" shows that the log
        // was left out.
        const bool ok = store.getString("idioma") == "fr" && said.size() == 1 &&
                        said[0].find("-wal") != std::string::npos &&
                        said[0].find("older") != std::string::npos;
        if (!ok)
            for (const auto& [level, line] : log.lines) std::cerr << line << "\n";
        return ok;
    });
}

}  // namespace
