/*
 * Checks what the preference store leaves on disk and what it accepts from there, using files the
 * tests prepare through SQLite or as raw bytes. Each test works in its own temporary folder and
 * captures the log, because the number and level of messages are part of what is expected.
 * Contents are checked by the sqlite3 command while the store is open, or by a second store once
 * the first has closed. Bad input falls into three grades: single rows are skipped with a warning,
 * a damaged file is moved aside with one error, and an unusable folder leaves a store that works
 * in memory only.
 */
#include "platform/prefs/sqlite_pref_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdio.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "prefs_test_support.h"

namespace {

namespace fs = std::filesystem;
using platform::SqlitePrefStore;
using prefs_test::CapturingLog;
using prefs_test::readFile;
using prefs_test::TempDir;
using prefs_test::writeFile;

constexpr const char* kSqlite = "/usr/bin/sqlite3";

// What the sqlite3 command prints for `sql` on `file`.
std::string runSqlite(const fs::path& file, const std::string& sql) {
    // The SQL sits inside double quotes and the path inside single quotes, so `sql` must hold no
    // double quote and the path no single quote. If the command cannot be started the result is
    // empty, which fails the comparisons.
    std::string command = std::string(kSqlite) + " -batch '" + file.string() + "' \"" + sql + "\"";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
        pclose(pipe);
    }
    return output;
}

std::vector<fs::path> filesStartingWith(const fs::path& dir, const std::string& prefix) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
    }
    return found;
}

TEST(SqlitePrefStoreTest, OtherToolsReadTheTableWhileTheGameRuns) {
    // Skips instead of failing where the command is missing, since that says nothing about the
    // store.
    if (access(kSqlite, X_OK) != 0) GTEST_SKIP() << kSqlite << " is not installed";
    TempDir dir;
    fs::path file = dir.path() / "prefs.sqlite";
    CapturingLog log;
    SqlitePrefStore store(file, log);
    store.setInt("nivel", 3);
    store.setFloat("time1", 12.5f);
    store.setString("idioma", "fr");
    store.setString("txttime1", "Ça «va»");
    // Sets a key that already holds text, so the query below must show one idioma row, with both
    // its type and its value replaced.
    store.setInt("idioma", -7);

    // The store is still open: once its writer has caught up, every set is on disk.
    store.settle();
    EXPECT_EQ(runSqlite(file, "SELECT key,type,value FROM prefs ORDER BY key"),
              "idioma|int|-7\nnivel|int|3\ntime1|float|12.5\ntxttime1|text|Ça «va»\n");
    // The type column is only a label; this checks that the values themselves are stored as SQLite
    // integers, reals and text, so that other tools can compare and sort them.
    EXPECT_EQ(runSqlite(file, "SELECT typeof(value) FROM prefs ORDER BY key"),
              "integer\ninteger\nreal\ntext\n");
    EXPECT_EQ(runSqlite(file, "PRAGMA journal_mode"), "wal\n");
    EXPECT_TRUE(log.errors().empty());
}

TEST(SqlitePrefStoreTest, CreatesMissingFolders) {
    TempDir dir;
    // Two folder levels are missing, so creating just the last one would not be enough.
    fs::path file = dir.path() / "data" / "pairs" / "prefs.sqlite";
    CapturingLog log;
    {
        SqlitePrefStore store(file, log);
        EXPECT_TRUE(store.persistent());
        store.setString("sonido", "off");
    }
    EXPECT_TRUE(fs::is_regular_file(file));
    EXPECT_EQ(SqlitePrefStore(file, log).getString("sonido"), "off");
    EXPECT_TRUE(log.errors().empty());
}

TEST(SqlitePrefStoreTest, AnEmptyFileIsANewStoreNotDamage) {
    TempDir dir;
    fs::path file = dir.path() / "prefs.sqlite";
    // SQLite itself treats a file of zero bytes as a new, empty database, and the store must not
    // move it aside.
    writeFile(file, "");
    CapturingLog log;
    SqlitePrefStore store(file, log);
    EXPECT_TRUE(store.persistent());
    EXPECT_TRUE(log.errors().empty());
    EXPECT_TRUE(filesStartingWith(dir.path(), "prefs.sqlite.damaged").empty());
}

TEST(SqlitePrefStoreTest, UnusableFolderFallsBackToMemory) {
    TempDir dir;
    // A regular file where the folder should be: no one, not even root, can create it.
    writeFile(dir.path() / "blocked", "not a folder");
    CapturingLog log;
    SqlitePrefStore store(dir.path() / "blocked" / "prefs.sqlite", log);

    // Sets and reads go on working without a file; the single error must tell that saves will be
    // lost.
    EXPECT_FALSE(store.persistent());
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("lost"), std::string::npos) << log.errors()[0];
    store.setInt("numsesiones", 1);
    store.setString("idioma", "de");
    EXPECT_EQ(store.getInt("numsesiones"), 1);
    EXPECT_EQ(store.getString("idioma"), "de");
    EXPECT_EQ(readFile(dir.path() / "blocked"), "not a folder");
}

// A database written by the store itself, large enough to span many pages.
void writeRealDatabase(const fs::path& file) {
    CapturingLog log;
    SqlitePrefStore store(file, log);
    // 300 values of 200 characters make 60,000 bytes of text, so cutting the file in half is sure
    // to lose content and not just spare room at the end.
    for (int i = 0; i < 300; ++i) store.setString("k" + std::to_string(i), std::string(200, 'x'));
}

// Goes around the store to write what it would not write itself. sqlite3_open creates a missing
// file, which the WrongColumns case relies on.
void writeSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

TEST(SqlitePrefStoreTest, RowsThatDoNotFitAreSkippedAndShadowNothing) {
    TempDir dir;
    fs::path file = dir.path() / "prefs.sqlite";
    {
        CapturingLog made;
        SqlitePrefStore(file, made).setInt("numpartidas", 7);
    }
    // Three rows that the table takes but the store must not. A BLOB key differs from the TEXT key
    // with the same bytes, so it gets past the primary key, and its 99 must not hide the real 7.
    // 4294967296 is 2 to the power 32 and would become 0 if cut to 32 bits. The last row is
    // labelled text but holds a BLOB.
    writeSql(file,
             "INSERT INTO prefs VALUES(CAST('numpartidas' AS BLOB), 'int', 99);"
             "INSERT INTO prefs VALUES('nivel', 'int', 4294967296);"
             "INSERT INTO prefs VALUES('idioma', 'text', CAST('es' AS BLOB));");
    CapturingLog log;
    SqlitePrefStore store(file, log);
    EXPECT_EQ(store.getInt("numpartidas"), 7);
    EXPECT_FALSE(store.hasKey("nivel"));
    EXPECT_FALSE(store.hasKey("idioma"));
    // One warning for each skipped row, and no error, as the rest of the file is still usable.
    EXPECT_EQ(log.at(engine::LogLevel::warning).size(), 3u);
    EXPECT_TRUE(log.errors().empty());
}

// One way to spoil a file: `make` leaves the bad file at the given path, and `name` becomes the
// last part of the test's name, so it may hold only letters, digits and underscores.
struct DamageCase {
    const char* name;
    std::function<void(const fs::path&)> make;
    // Also leaves a journal beside the file, which has to move aside together with it.
    bool withWal = false;
};

// GoogleTest finds this by argument lookup and prints the name where it would otherwise dump the
// bytes of the structure.
void PrintTo(const DamageCase& damage, std::ostream* out) {
    *out << damage.name;
}

class DamagedFileTest : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedFileTest, IsKeptAsideAndTheStoreStartsEmpty) {
    TempDir dir;
    fs::path file = dir.path() / "prefs.sqlite";
    GetParam().make(file);
    fs::path wal = fs::path(file.string() + "-wal");
    if (GetParam().withWal) writeFile(wal, "left over journal");
    // Read before the store opens the file, as the copy kept aside must match it byte for byte.
    const std::string original = readFile(file);
    ASSERT_FALSE(original.empty());

    CapturingLog log;
    {
        SqlitePrefStore store(file, log);
        EXPECT_TRUE(store.persistent());
        // k0 comes from the truncated database and nivel from the one with the wrong columns;
        // neither may be carried over into the new store.
        EXPECT_FALSE(store.hasKey("k0"));
        EXPECT_FALSE(store.hasKey("nivel"));
        store.setInt("nivel", 2);
    }

    std::vector<fs::path> aside = filesStartingWith(dir.path(), "prefs.sqlite.damaged-");
    // The prefix also matches the journal files moved along with the database, so they are dropped
    // before counting.
    std::erase_if(aside, [](const fs::path& p) {
        return p.string().ends_with("-wal") || p.string().ends_with("-shm");
    });
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readFile(aside[0]), original);
    if (GetParam().withWal) {
        EXPECT_EQ(readFile(aside[0].string() + "-wal"), "left over journal");
    }
    ASSERT_EQ(log.errors().size(), 1u);
    const std::string line = log.errors()[0];
    EXPECT_NE(line.find("damaged"), std::string::npos) << line;
    EXPECT_NE(line.find(aside[0].string()), std::string::npos) << line;

    // A separate log, because the first one already holds the error about the damage. The fresh
    // file must open without a complaint and hold the value set after the move.
    CapturingLog again;
    EXPECT_EQ(SqlitePrefStore(file, again).getInt("nivel"), 2);
    EXPECT_TRUE(again.errors().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFileTest,
    testing::Values(
        DamageCase{"RandomBytes",
                   [](const fs::path& file) {
                       // A fixed seed gives the same bytes on every run, so a failure can be
                       // repeated.
                       std::mt19937 rng(1234);
                       std::string bytes(8192, '\0');
                       for (char& c : bytes) c = static_cast<char>(rng());
                       writeFile(file, bytes);
                   }},
        DamageCase{"TextFile",
                   [](const fs::path& file) { writeFile(file, "idioma=es\nsonido=on\n"); }, true},
        DamageCase{"TruncatedDatabase",
                   [](const fs::path& file) {
                       writeRealDatabase(file);
                       // The header at the start survives, so the file still looks like a
                       // database, but pages it counts on are gone.
                       fs::resize_file(file, fs::file_size(file) / 2);
                   }},
        DamageCase{"WrongColumns",
                   [](const fs::path& file) {
                       // A sound SQLite file whose prefs table has no type column, so the damage
                       // lies in the layout and not in the bytes.
                       writeSql(file,
                                "CREATE TABLE prefs(key TEXT PRIMARY KEY, value);"
                                "INSERT INTO prefs VALUES('nivel', 3);");
                   }}),
    [](const testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

}  // namespace
