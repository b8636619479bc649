#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <string_view>

// Small helpers around SQLite's C interface, for the preference store only.
namespace platform::sqlite {

// How a database answered: usable, damaged, held by another program, on a disk with no room
// left, or out of reach.
enum class State { ok, damaged, locked, full, failed };

// A state with SQLite's words for what went wrong.
struct Outcome {
    State state = State::ok;
    std::string why;

    bool ok() const { return state == State::ok; }
};

// Sorts a failing SQLite result code into a state and says why.
Outcome outcomeOf(int rc);

// Before SQLite starts in this process: page caches grow a page at a time, with no first bulk
// for twenty pages; a preference table is a few pages. No effect once SQLite has started.
void useSmallPageCaches();

// A prepared statement, finalised when it goes out of scope.
class Statement {
public:
    Statement(sqlite3* db, const char* sql)
        : rc_(sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr)) {}
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    int prepared() const { return rc_; }
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_;
};

// The text of a column with its exact bytes (keys and values may hold any UTF-8, even NUL).
std::string columnText(sqlite3_stmt* stmt, int column);

// Runs `sql` and hands back the first column of its first row.
int queryText(sqlite3* db, const char* sql, std::string& first);

// A "file:" URI for `path` with every special byte escaped, so that no folder name is ever
// read as URI syntax; `query` (e.g. "mode=ro") is appended when given.
std::string fileUri(const std::filesystem::path& path, std::string_view query = {});

}  // namespace platform::sqlite
