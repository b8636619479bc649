#include "platform/prefs/sqlite_pref_store.h"

#include <sqlite3.h>

#include <array>
#include <chrono>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL "
    "CHECK (type IN ('int','float','text')), value NOT NULL)";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)";
constexpr const char* kMemoryOnly =
    "; keeping preferences in memory, this session's values will be lost";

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

// A file SQLite cannot read as a database, as opposed to one it cannot reach.
bool isDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string describe(int rc) {
    return sqlite3_errstr(rc);
}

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
std::string columnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, sqlite3_column_bytes(stmt, column)) : std::string();
}

// Runs `sql` and hands back the first column of its first row.
int queryText(sqlite3* db, const char* sql, std::string& first) {
    Statement statement(db, sql);
    if (statement.prepared() != SQLITE_OK) return statement.prepared();
    int rc = sqlite3_step(statement.get());
    if (rc == SQLITE_ROW) first = columnText(statement.get(), 0);
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
}

const char* orEmpty(std::string_view text) {
    return text.data() ? text.data() : "";
}

std::string utcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

fs::path withSuffix(fs::path path, std::string_view suffix) {
    path += suffix;
    return path;
}

}  // namespace

SqlitePrefStore::SqlitePrefStore(std::filesystem::path path, engine::Log& log)
    : path_(std::move(path)), log_(log) {
    start();
}

SqlitePrefStore::~SqlitePrefStore() {
    close();
}

void SqlitePrefStore::start() {
    std::error_code ec;
    if (!path_.parent_path().empty()) fs::create_directories(path_.parent_path(), ec);
    if (ec) {
        log_.error("prefs: cannot create folder " + path_.parent_path().string() + " (" +
                   ec.message() + ")" + kMemoryOnly);
        return;
    }
    std::string why;
    Opened opened = open(why);
    if (opened == Opened::damaged) {
        close();
        cache_ = MemoryPrefStore();
        fs::path aside;
        std::string moveWhy;
        if (!moveAside(aside, moveWhy)) {
            log_.error("prefs: " + path_.string() + " is damaged (" + why +
                       ") and could not be moved aside (" + moveWhy + ")" + kMemoryOnly);
            return;
        }
        log_.error("prefs: " + path_.string() + " is damaged (" + why + "); moved it to " +
                   aside.string() + "; starting with an empty store");
        opened = open(why);
    }
    if (opened != Opened::ok) {
        close();
        cache_ = MemoryPrefStore();
        log_.error("prefs: cannot use " + path_.string() + " (" + why + ")" + kMemoryOnly);
        return;
    }
    log_.info("prefs: opened " + path_.string());
}

SqlitePrefStore::Opened SqlitePrefStore::failure(int rc, std::string& why) {
    why = describe(rc);
    return isDamage(rc) ? Opened::damaged : Opened::failed;
}

SqlitePrefStore::Opened SqlitePrefStore::open(std::string& why) {
    int rc =
        sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return failure(rc, why);
    sqlite3_extended_result_codes(db_, 1);
    // Another copy of the game may hold the lock for a moment.
    sqlite3_busy_timeout(db_, 2000);
    // Until the file is known to be ours, closing must leave it and its -wal untouched.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (sqlite3_db_readonly(db_, "main") == 1) {
        why = "the file is read-only";
        return Opened::failed;
    }
    Opened opened = inspect(why);
    if (opened == Opened::ok) opened = prepareTable(why);
    if (opened == Opened::ok) opened = load(why);
    return opened;
}

SqlitePrefStore::Opened SqlitePrefStore::inspect(std::string& why) {
    std::string check;
    int rc = queryText(db_, "PRAGMA quick_check", check);
    if (rc != SQLITE_OK) return failure(rc, why);
    if (check != "ok") {
        why = "integrity check: " + check;
        return Opened::damaged;
    }
    Statement info(db_, "PRAGMA table_info(prefs)");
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
    if (rc != SQLITE_DONE) return failure(rc, why);
    // No columns at all: a new database, the table is made next.
    if (count != 0 && (!sameShape || count != kColumns.size())) {
        why = "table prefs has the wrong columns";
        return Opened::damaged;
    }
    return Opened::ok;
}

SqlitePrefStore::Opened SqlitePrefStore::prepareTable(std::string& why) {
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    std::string mode;
    int rc = queryText(db_, "PRAGMA journal_mode=WAL", mode);
    if (rc != SQLITE_OK) return failure(rc, why);
    if (mode != "wal") {
        why = "cannot use the WAL journal, got " + mode;
        return Opened::failed;
    }
    // A kill keeps WAL commits anyway; FULL also keeps them through a power cut.
    rc = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    }
    return rc == SQLITE_OK ? Opened::ok : failure(rc, why);
}

SqlitePrefStore::Opened SqlitePrefStore::load(std::string& why) {
    Statement all(db_, "SELECT key, type, value FROM prefs");
    int rc = all.prepared();
    while (rc == SQLITE_OK && (rc = sqlite3_step(all.get())) == SQLITE_ROW) {
        rc = SQLITE_OK;
        sqlite3_stmt* row = all.get();
        std::string key = columnText(row, 0);
        std::string type = columnText(row, 1);
        int valueType = sqlite3_column_type(row, 2);
        sqlite3_int64 number = sqlite3_column_int64(row, 2);
        if (sqlite3_column_type(row, 0) != SQLITE_TEXT) {
            log_.warning("prefs: ignoring a row whose key is not a text");
        } else if (type == "int" && valueType == SQLITE_INTEGER &&
                   number >= std::numeric_limits<int32_t>::min() &&
                   number <= std::numeric_limits<int32_t>::max()) {
            cache_.setInt(key, static_cast<int32_t>(number));
        } else if (type == "float" && (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER)) {
            cache_.setFloat(key, static_cast<float>(sqlite3_column_double(row, 2)));
        } else if (type == "text" && valueType == SQLITE_TEXT) {
            cache_.setString(key, columnText(row, 2));
        } else {
            log_.warning("prefs: ignoring key \"" + key + "\": its value is not a valid " + type);
        }
    }
    return rc == SQLITE_DONE ? Opened::ok : failure(rc, why);
}

void SqlitePrefStore::close() {
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    sqlite3_close(db_);
    db_ = nullptr;
}

bool SqlitePrefStore::moveAside(std::filesystem::path& aside, std::string& why) {
    const fs::path base = withSuffix(path_, ".damaged-" + utcStamp());
    std::error_code ec;
    aside = base;
    for (int n = 2; fs::exists(aside, ec) || ec; ++n) {
        if (ec) {
            why = ec.message();
            return false;
        }
        std::string suffix = std::to_string(n);
        suffix.insert(0, 1, '-');  // not "-" + ...: g++ 12 -O3 misreports that as overlapping
        aside = withSuffix(base, suffix);
    }
    fs::rename(path_, aside, ec);
    // A stale -wal would be replayed into the fresh database, so it must go with the file.
    for (const char* side : {"-wal", "-shm"}) {
        fs::path from = withSuffix(path_, side);
        if (!ec && fs::exists(from, ec)) fs::rename(from, withSuffix(aside, side), ec);
    }
    if (ec) why = ec.message();
    return !ec;
}

template <typename BindValue>
void SqlitePrefStore::save(std::string_view key, const char* type, BindValue bindValue) {
    if (!upsert_) return;
    int rc =
        sqlite3_bind_text(upsert_, 1, orEmpty(key), static_cast<int>(key.size()), SQLITE_STATIC);
    if (rc == SQLITE_OK) rc = sqlite3_bind_text(upsert_, 2, type, -1, SQLITE_STATIC);
    if (rc == SQLITE_OK) rc = bindValue(upsert_);
    if (rc == SQLITE_OK) rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    if (rc != SQLITE_DONE && rc != SQLITE_OK) {
        log_.error("prefs: could not save \"" + std::string(key) + "\" to " + path_.string() +
                   " (" + describe(rc) + "); it is kept for this session only");
    }
}

void SqlitePrefStore::setInt(std::string_view key, int32_t value) {
    save(key, "int", [value](sqlite3_stmt* s) { return sqlite3_bind_int(s, 3, value); });
    cache_.setInt(key, value);
}

int32_t SqlitePrefStore::getInt(std::string_view key) {
    return cache_.getInt(key);
}

void SqlitePrefStore::setFloat(std::string_view key, float value) {
    // Every float is exactly a double, so the real column round-trips it bit for bit.
    save(key, "float", [value](sqlite3_stmt* s) { return sqlite3_bind_double(s, 3, value); });
    cache_.setFloat(key, value);
}

float SqlitePrefStore::getFloat(std::string_view key) {
    return cache_.getFloat(key);
}

void SqlitePrefStore::setString(std::string_view key, std::string_view value) {
    save(key, "text", [value](sqlite3_stmt* s) {
        return sqlite3_bind_text(s, 3, orEmpty(value), static_cast<int>(value.size()),
                                 SQLITE_STATIC);
    });
    cache_.setString(key, value);
}

std::string SqlitePrefStore::getString(std::string_view key) {
    return cache_.getString(key);
}

bool SqlitePrefStore::hasKey(std::string_view key) {
    return cache_.hasKey(key);
}

}  // namespace platform
