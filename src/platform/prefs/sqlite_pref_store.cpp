/*
 * Answers preference reads from a memory cache and saves changes to an SQLite file through a
 * writer. start() opens the file and settles whether this session writes, waits for the file, just
 * reads it or stays in memory. A setter updates cache_, queues the change in pending_ and asks the
 * writer; save() swaps the queue into writing_, commits it as one transaction and puts it back on
 * failure. mutex_ guards the two queues but not cache_, so the writer's path must leave cache_
 * alone.
 */
#include "platform/prefs/sqlite_pref_store.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <ctime>
#include <system_error>
#include <type_traits>
#include <utility>

#include "platform/prefs/pref_rows.h"
#include "platform/prefs/sqlite_support.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using sqlite::Outcome;
using sqlite::State;

// The columns have to agree with the list checkTable() compares against, or the store would judge
// its own file damaged. value has no declared type, so SQLite keeps integers, reals and texts as
// they were bound, which loadRows() relies on.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL "
    "CHECK (type IN ('int','float','text')), value NOT NULL)";
// Replacing the whole row changes type and value together, so a key that changes its type still
// has one row.
constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)";
constexpr const char* kMemoryOnly =
    "; keeping preferences in memory, this session's values will be lost";

// SQLite binds a null pointer as NULL, which the NOT NULL value column refuses; an empty view may
// have null data.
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

// Appends to the name itself, where the / operator would add a folder level: "prefs.sqlite" with
// "-wal" becomes "prefs.sqlite-wal".
fs::path withSuffix(fs::path path, std::string_view suffix) {
    path += suffix;
    return path;
}

// The write's value with its text copied, to wait in the list of unsaved keys.
std::variant<int32_t, float, std::string> ownValue(const PrefWrite& write) {
    if (const auto* text = std::get_if<std::string_view>(&write.value)) return std::string(*text);
    if (const auto* number = std::get_if<int32_t>(&write.value)) return *number;
    return std::get<float>(write.value);
}

int waitMs(std::chrono::milliseconds wait) {
    return static_cast<int>(wait.count());
}

// Links are not followed into the data folder, and a name that is not a file is no database.
constexpr int kOpenFlags = SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW;

// A pipe, a socket or a device where the database should be: reading it could wait for ever.
bool standsForNoFile(const fs::path& path) {
    // lstat looks at a link itself, and links are let through for kOpenFlags to deal with. A
    // missing path gives false, so a new database can be made there; a folder gives true.
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode);
}

// A store of a few pages writes a page or two a commit: the log is folded into the file every
// few commits and kept small, so that it never holds the last free space of a nearly full disk.
constexpr const char* kSmallLog = "PRAGMA wal_autocheckpoint=16; PRAGMA journal_size_limit=65536";

}  // namespace

SqlitePrefStore::SqlitePrefStore(std::filesystem::path path, engine::Log& log)
    : SqlitePrefStore(std::move(path), log, Waits{}) {}

SqlitePrefStore::SqlitePrefStore(std::filesystem::path path, engine::Log& log, Waits waits)
    : path_(std::move(path)), log_(log), waits_(waits), writer_(log, [this] { save(); }) {
    sqlite::useSmallPageCaches();
    // Runs before the writer starts, so it can fill cache_ and set mode_ without a lock.
    start();
    if (saving()) writer_.start();
}

SqlitePrefStore::~SqlitePrefStore() {
    // The writer's last commit ends here, and from here on nothing else writes.
    writer_.stop();
    if (!pending_.empty() && saving()) {
        // One last attempt with the closing wait: a store still waiting for its file opens it with
        // waits_.write, while an open connection needs its timeout changed directly.
        waits_.write = waits_.close;
        if (db_) sqlite3_busy_timeout(db_, waitMs(waits_.close));
        if (!save()) {
            writer_.log().error("prefs: " + std::to_string(pending_.size()) +
                                " changes could not be saved to " + path_.string() +
                                " before closing; they are lost");
        }
    }
    writer_.passOn();
    close();
}

void SqlitePrefStore::start() {
    std::error_code ec;
    // A relative path could read as SQLite URI syntax ("file:..."), and the working folder
    // may change; the absolute one names the same file for the whole session.
    if (fs::path absolute = fs::absolute(path_, ec); !ec) path_ = absolute.lexically_normal();
    // A failed absolute() is tolerated and the path stays as given; its error must not be taken
    // for a failure to create the folder.
    ec.clear();
    if (!path_.parent_path().empty()) fs::create_directories(path_.parent_path(), ec);
    if (ec) {
        log_.error("prefs: cannot create folder " + path_.parent_path().string() + " (" +
                   ec.message() + ")" + kMemoryOnly);
        return;
    }
    Outcome opened = standsForNoFile(path_) ? Outcome{State::damaged, "it is not a regular file"}
                                            : openWritable(true, waits_.open);
    if (opened.state == State::damaged) {
        // The connection has to be closed before its files are renamed.
        close();
        // Loading may have stored some rows before it met the damage; they are dropped so that the
        // new store starts empty.
        cache_ = MemoryPrefStore();
        fs::path aside;
        std::string moveWhy;
        if (!moveAside(aside, moveWhy)) {
            log_.error("prefs: " + path_.string() + " is damaged (" + opened.why +
                       ") and could not be moved aside (" + moveWhy + ")" + kMemoryOnly);
            return;
        }
        log_.error("prefs: " + path_.string() + " is damaged (" + opened.why + "); moved it to " +
                   aside.string() + "; starting with an empty store");
        opened = openWritable(true, waits_.open);
    }
    if (opened.ok()) {
        mode_ = Mode::writing;
        log_.info("prefs: opened " + path_.string());
        return;
    }
    close();
    cache_ = MemoryPrefStore();
    if (opened.state == State::full) {
        // Only until there is room again: saves keep trying.
        mode_ = Mode::waiting;
        lastTry_ = std::chrono::steady_clock::now();
        // An ordinary read comes first because it includes the log's commits; the snapshot is the
        // fallback.
        Outcome read = readOnly(false);
        if (!read.ok()) read = readOnly(true);
        log_.warning("prefs: the disk holding " + path_.string() + " is full; " +
                     (read.ok() ? "read what it holds" : "could not read it (" + read.why + ")") +
                     ", and changes are saved once there is room");
        return;
    }
    if (opened.state == State::locked) {
        mode_ = Mode::waiting;
        lastTry_ = std::chrono::steady_clock::now();
        // Goes straight to the snapshot, which takes no locks; an ordinary read could meet the
        // same lock.
        const Outcome read = readOnly(true);
        log_.warning("prefs: " + path_.string() + " is locked by another program (" + opened.why +
                     "); " +
                     (read.ok() ? "read what it holds" : "could not read it (" + read.why + ")") +
                     ", and changes are saved once it is free");
        return;
    }
    std::error_code exists;
    if (fs::exists(path_, exists)) {
        Outcome read = readOnly(false);
        // As it lies on disk: without the log's latest commits when no -shm can be made.
        const bool withoutLog = !read.ok() && hasLog();
        if (!read.ok()) read = readOnly(true);
        if (read.ok()) {
            mode_ = Mode::readOnly;
            log_.warning("prefs: " + path_.string() + " can be read but not written (" +
                         opened.why + "); this session's changes will not be saved" +
                         (withoutLog ? "; its -wal log cannot be read here either, so the "
                                       "values shown may be older than the last saved"
                                     : ""));
            return;
        }
    }
    log_.error("prefs: cannot use " + path_.string() + " (" + opened.why + ")" + kMemoryOnly);
}

// A later reopening passes load as false: cache_ then holds this session's newer values, which the
// file's rows would overwrite. wait covers the checks, the table and the loading, after which the
// usual write timeout applies.
Outcome SqlitePrefStore::openWritable(bool load, std::chrono::milliseconds wait) {
    const std::string uri = sqlite::fileUri(path_);
    int rc = sqlite3_open_v2(uri.c_str(), &db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | kOpenFlags, nullptr);
    // SQLite normally hands back a connection even when opening fails, so the callers call close()
    // on a failure too.
    if (rc != SQLITE_OK) return sqlite::outcomeOf(rc);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, waitMs(wait));
    // Until the file is known to be ours, closing must leave it and its -wal untouched.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // SQLite may quietly open a file read-only when writing is not permitted, so success alone
    // does not prove that it can be written.
    if (sqlite3_db_readonly(db_, "main") == 1) return {State::failed, "the file is read-only"};
    Outcome outcome = prefs_rows::checkTable(db_);
    if (outcome.ok()) outcome = prepareTable();
    if (outcome.ok() && load) outcome = prefs_rows::loadRows(db_, cache_, log_);
    sqlite3_busy_timeout(db_, waitMs(waits_.write));
    return outcome;
}

Outcome SqlitePrefStore::prepareTable() {
    // checkTable() has accepted the file by now, so closing may fold the log into it again.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    std::string mode;
    int rc = sqlite::queryText(db_, "PRAGMA journal_mode=WAL", mode);
    if (rc != SQLITE_OK) return sqlite::outcomeOf(rc);
    if (mode != "wal") return {State::failed, "cannot use the WAL journal, got " + mode};
    // A kill keeps WAL commits anyway; FULL also keeps them through a power cut.
    rc = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, kSmallLog, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        // Prepared last because the statement cannot be compiled until the table exists.
        rc = sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    }
    return sqlite::outcomeOf(rc);
}

// Uses a connection of its own and leaves db_ alone. A snapshot opens the file as immutable:
// SQLite then takes no locks and ignores the -wal log, so it can work where mode=ro fails but may
// show older values.
Outcome SqlitePrefStore::readOnly(bool snapshot) {
    const std::string uri = sqlite::fileUri(path_, snapshot ? "immutable=1" : "mode=ro");
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | kOpenFlags, nullptr);
    Outcome outcome = sqlite::outcomeOf(rc);
    MemoryPrefStore read;
    if (outcome.ok()) {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, waitMs(waits_.write));
        outcome = prefs_rows::checkTable(db);
        if (outcome.ok()) outcome = prefs_rows::loadRows(db, read, log_);
    }
    sqlite3_close(db);
    // Rows are gathered in a local store first, so a read that fails halfway leaves cache_
    // unchanged.
    if (outcome.ok()) cache_ = std::move(read);
    return outcome;
}

bool SqlitePrefStore::hasLog() const {
    std::error_code ec;
    const auto size = fs::file_size(withSuffix(path_, "-wal"), ec);
    // An empty log holds no commits, and one whose size cannot be read counts as none.
    return !ec && size > 0;
}

void SqlitePrefStore::close() {
    // The statement goes first, since sqlite3_close refuses a connection that still has one. Both
    // calls accept null, so closing twice does no harm.
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    sqlite3_close(db_);
    db_ = nullptr;
}

bool SqlitePrefStore::moveAside(std::filesystem::path& aside, std::string& why) {
    const fs::path base = withSuffix(path_, ".damaged-" + utcStamp());
    std::error_code ec;
    aside = base;
    // Tries the stamped name, then the same name with -2, -3 and so on until one is free. An error
    // also enters the loop, so that it is reported instead of being taken for a free name.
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
        // Once a step has failed, the remaining files stay where they are. The side files take the
        // new base name, so the moved database keeps its own log beside it.
        if (!ec && fs::exists(from, ec)) fs::rename(from, withSuffix(aside, side), ec);
    }
    if (ec) why = ec.message();
    return !ec;
}

void SqlitePrefStore::remember(std::string_view key, Value value) {
    // The caller must hold mutex_. A key has one entry with its latest value, so ten changes to a
    // key before a save cost one row.
    auto it = pending_.find(key);
    if (it == pending_.end()) {
        pending_.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
}

bool SqlitePrefStore::commitWriting(int& rc) {
    // Takes the write lock at once, so a lock held by another program shows up before any row is
    // written.
    rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return false;
    for (const auto& [key, value] : writing_) {
        // SQLITE_STATIC makes no copy: the texts in writing_ must stay unchanged until the step is
        // done. The bindings are cleared after each row.
        rc = sqlite3_bind_text(upsert_, 1, orEmpty(key), static_cast<int>(key.size()),
                               SQLITE_STATIC);
        if (rc == SQLITE_OK) {
            rc = std::visit(
                [this](const auto& v) {
                    using T = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<T, int32_t>) {
                        sqlite3_bind_text(upsert_, 2, "int", -1, SQLITE_STATIC);
                        return sqlite3_bind_int(upsert_, 3, v);
                    } else if constexpr (std::is_same_v<T, float>) {
                        // Every float is exactly a double: the real column keeps it bit for bit.
                        sqlite3_bind_text(upsert_, 2, "float", -1, SQLITE_STATIC);
                        return sqlite3_bind_double(upsert_, 3, v);
                    } else {
                        sqlite3_bind_text(upsert_, 2, "text", -1, SQLITE_STATIC);
                        return sqlite3_bind_text(upsert_, 3, orEmpty(v), static_cast<int>(v.size()),
                                                 SQLITE_STATIC);
                    }
                },
                value);
        }
        if (rc == SQLITE_OK) rc = sqlite3_step(upsert_);
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
        // A finished insert reports SQLITE_DONE; a failed bind or step ends the loop with its own
        // code.
        if (rc != SQLITE_DONE) break;
        // The commit below runs only on SQLITE_OK, so a finished row must not leave SQLITE_DONE
        // behind.
        rc = SQLITE_OK;
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    // SQLite rolls back by itself after some errors, and autocommit is then on again. rc keeps the
    // first error for the caller.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

bool SqlitePrefStore::save() {
    {
        std::lock_guard lock(mutex_);
        lastTry_ = std::chrono::steady_clock::now();
        if (pending_.empty()) return true;
        // writing_ is empty here because each save clears it at the end, so the swap also empties
        // pending_.
        writing_.swap(pending_);
    }
    // Runs without the lock, so setters can go on queueing changes while the disk is slow.
    const bool saved = reachDisk();
    std::lock_guard lock(mutex_);
    // What was set meanwhile is newer than what failed and stays; the rest waits again.
    if (!saved) pending_.merge(writing_);
    writing_.clear();
    // Lets reads ask for another attempt; see retryFromRead().
    stalled_ = !saved;
    return saved;
}

bool SqlitePrefStore::reachDisk() {
    if (mode_ == Mode::waiting) {
        // Opens without loading, as cache_ is newer than the file and is not the writer's to
        // touch.
        const Outcome opened = openWritable(false, waits_.write);
        if (!opened.ok()) {
            close();
            reportOutage(opened);
            return false;
        }
        mode_ = Mode::writing;
    }
    if (mode_ != Mode::writing) return false;
    int rc = SQLITE_OK;
    bool committed = commitWriting(rc);
    // Extended codes carry the basic code in their low byte: 778, a failed write, becomes 10, the
    // general I/O error.
    if (!committed && (rc & 0xff) == SQLITE_FULL) {
        // The log may hold the disk's last free pages: folded into the file and cut to nothing,
        // it gives them back for this commit.
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        // The failed attempt was rolled back and writing_ is intact, so the same rows can be sent
        // again.
        committed = commitWriting(rc);
    }
    if (!committed) {
        reportOutage(sqlite::outcomeOf(rc));
        return false;
    }
    if (outage_) writer_.log().info("prefs: saving to " + path_.string() + " again");
    outage_ = false;
    // The rows are already committed, so trouble in this step does not make the save a failure.
    foldNewPages();
    return true;
}

void SqlitePrefStore::foldNewPages() {
    std::string pages, pageSize;
    if (sqlite::queryText(db_, "PRAGMA page_count", pages) != SQLITE_OK ||
        sqlite::queryText(db_, "PRAGMA page_size", pageSize) != SQLITE_OK)
        return;
    std::error_code ec;
    const auto fileSize = fs::file_size(path_, ec);
    // More pages than the file has room for means that some exist only in the log: 5 pages of 4096
    // bytes need 20480, so a file of 16384 is folded now. The leading zero turns an empty answer
    // into 0 instead of an exception.
    if (ec || std::stoull("0" + pages) * std::stoull("0" + pageSize) <= fileSize) return;
    // A passive checkpoint does what it can without waiting for other connections.
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

void SqlitePrefStore::reportOutage(const Outcome& outcome) {
    // One warning covers a whole outage; reachDisk() clears the flag after the next commit that
    // succeeds.
    if (outage_) return;
    outage_ = true;
    engine::Log& log = writer_.log();
    if (outcome.state == State::locked) {
        log.warning("prefs: " + path_.string() +
                    " is locked by another program; changes are kept and saved once it is free");
    } else {
        log.warning("prefs: cannot save to " + path_.string() + " (" + outcome.why +
                    "); changes are kept and saved once it works again");
    }
}

std::size_t SqlitePrefStore::unsaved() const {
    std::lock_guard lock(mutex_);
    std::size_t count = pending_.size();
    // A key set again during a save is in both lists but counts once: a and b pending with b and c
    // being written make 3.
    for (const auto& row : writing_) count += pending_.contains(row.first) ? 0 : 1;
    return count;
}

void SqlitePrefStore::settle() {
    writer_.settle();
}

void SqlitePrefStore::keep(const std::vector<PrefWrite>& writes) {
    // A session that cannot save queues nothing, so pending_ does not grow without end.
    if (saving()) {
        // Under one lock: the writer takes all of a setTogether or none of it.
        std::lock_guard lock(mutex_);
        for (const PrefWrite& write : writes) remember(write.key, ownValue(write));
    }
    writer_.ask();
    writer_.passOn();
}

void SqlitePrefStore::retryFromRead() {
    writer_.passOn();
    // Getters come through here, so failed changes are tried again even if the game sets nothing
    // more. Testing stalled_ first spares ordinary reads the lock.
    if (!stalled_ || !saving()) return;
    {
        std::lock_guard lock(mutex_);
        const auto now = std::chrono::steady_clock::now();
        // Too soon after the last attempt, or nothing left to save.
        if (pending_.empty() || now - lastTry_ < waits_.retry) return;
        // One ask until the writer has tried, not one per read.
        lastTry_ = now;
    }
    writer_.ask();
}

void SqlitePrefStore::setInt(std::string_view key, int32_t value) {
    // The cache comes first, so the new value can be read at once whatever happens on disk.
    cache_.setInt(key, value);
    keep({{key, value}});
}

int32_t SqlitePrefStore::getInt(std::string_view key) {
    retryFromRead();
    return cache_.getInt(key);
}

void SqlitePrefStore::setFloat(std::string_view key, float value) {
    cache_.setFloat(key, value);
    keep({{key, value}});
}

float SqlitePrefStore::getFloat(std::string_view key) {
    retryFromRead();
    return cache_.getFloat(key);
}

void SqlitePrefStore::setString(std::string_view key, std::string_view value) {
    cache_.setString(key, value);
    keep({{key, value}});
}

std::string SqlitePrefStore::getString(std::string_view key) {
    retryFromRead();
    return cache_.getString(key);
}

bool SqlitePrefStore::hasKey(std::string_view key) {
    retryFromRead();
    return cache_.hasKey(key);
}

void SqlitePrefStore::setTogether(const std::vector<PrefWrite>& writes) {
    if (writes.empty()) return;
    cache_.setTogether(writes);
    // A single call queues the whole group under one lock, which puts it into one transaction.
    keep(writes);
}

}  // namespace platform
