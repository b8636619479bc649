#include "platform/prefs/pref_rows.h"

#include <array>
#include <cmath>
#include <limits>

namespace platform::prefs_rows {
namespace {

using sqlite::columnText;
using sqlite::Outcome;
using sqlite::State;
using sqlite::Statement;

struct Column {
    const char* name;
    const char* type;
    bool notNull;
    bool primaryKey;
};
constexpr std::array<Column, 3> kColumns{{
    {"key", "TEXT", false, true},
    {"type", "TEXT", true, false},
    {"value", "", true, false},
}};

// Keys in warnings are cut short: a hostile file may hold megabytes in one.
std::string shown(const std::string& key) {
    return engine::printable(key, 80);
}

// Doubles beyond a float's range stand as infinities rather than undefined conversions.
float toFloat(double value) {
    constexpr double kMax = std::numeric_limits<float>::max();
    if (value > kMax) return std::numeric_limits<float>::infinity();
    if (value < -kMax) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

}  // namespace

Outcome checkTable(sqlite3* db) {
    std::string check;
    // Only the file: checking the empty temp database too would open it.
    int rc = sqlite::queryText(db, "PRAGMA main.quick_check", check);
    if (rc != SQLITE_OK) return sqlite::outcomeOf(rc);
    if (check != "ok") return {State::damaged, "integrity check: " + shown(check)};
    Statement info(db, "PRAGMA table_info(prefs)");
    rc = info.prepared();
    size_t count = 0;
    bool sameShape = true;
    while (rc == SQLITE_OK && (rc = sqlite3_step(info.get())) == SQLITE_ROW) {
        if (count < kColumns.size()) {
            const Column& want = kColumns[count];
            sameShape = sameShape &&
                        sqlite3_stricmp(columnText(info.get(), 1).c_str(), want.name) == 0 &&
                        sqlite3_stricmp(columnText(info.get(), 2).c_str(), want.type) == 0 &&
                        (!want.notNull || sqlite3_column_int(info.get(), 3) != 0) &&
                        (sqlite3_column_int(info.get(), 5) != 0) == want.primaryKey;
        }
        ++count;
        rc = SQLITE_OK;
    }
    if (rc != SQLITE_DONE) return sqlite::outcomeOf(rc);
    // No columns at all: a new database, the table is made next.
    if (count != 0 && (!sameShape || count != kColumns.size()))
        return {State::damaged, "table prefs has the wrong columns"};
    return {};
}

Outcome loadRows(sqlite3* db, MemoryPrefStore& into, engine::Log& log) {
    Statement all(db, "SELECT key, type, value FROM prefs");
    int rc = all.prepared();
    // A few lines name the rows; a file full of bad rows is one more line, not thousands.
    constexpr int kNamed = 10;
    int skipped = 0;
    const auto skip = [&](const std::string& line) {
        if (++skipped <= kNamed) log.warning(line);
    };
    while (rc == SQLITE_OK && (rc = sqlite3_step(all.get())) == SQLITE_ROW) {
        rc = SQLITE_OK;
        sqlite3_stmt* row = all.get();
        // Types first: reading a column as text converts it, and its type is lost with that.
        const int keyType = sqlite3_column_type(row, 0);
        const int valueType = sqlite3_column_type(row, 2);
        const sqlite3_int64 number = sqlite3_column_int64(row, 2);
        const std::string key = columnText(row, 0);
        const std::string type = columnText(row, 1);
        if (keyType != SQLITE_TEXT) {
            skip("prefs: ignoring a row whose key is not a text");
        } else if (type == "int" && valueType == SQLITE_INTEGER &&
                   number >= std::numeric_limits<int32_t>::min() &&
                   number <= std::numeric_limits<int32_t>::max()) {
            into.setInt(key, static_cast<int32_t>(number));
        } else if (type == "float" && (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER)) {
            into.setFloat(key, toFloat(sqlite3_column_double(row, 2)));
        } else if (type == "text" && valueType == SQLITE_TEXT) {
            into.setString(key, columnText(row, 2));
        } else {
            skip("prefs: ignoring key \"" + shown(key) + "\": its value is not a valid " +
                 shown(type));
        }
    }
    if (skipped > kNamed)
        log.warning("prefs: ignored " + std::to_string(skipped - kNamed) +
                    " more rows whose values do not fit their types");
    return rc == SQLITE_DONE ? Outcome{} : sqlite::outcomeOf(rc);
}

}  // namespace platform::prefs_rows
