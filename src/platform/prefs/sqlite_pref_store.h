#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>

#include "platform/engine/background_writer.h"
#include "platform/engine/log.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/prefs/pref_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

namespace sqlite {
struct Outcome;
}

// The preference store on disk: one SQLite database, table prefs(key, type, value), WAL
// journal. Reads come from a session copy that holds every set at once; a writer thread
// commits and syncs the sets a few milliseconds later, those made close together in one
// transaction, and the store's end waits for the last of them. What is on disk is always the
// store as it stood after some set (a kill keeps a prefix of the sets, never a part of one
// setTogether). A damaged file is kept aside and the store starts empty. A file that can be
// read but not written is read, and says once that nothing will be saved; one that another
// program holds locked is read as far as it can be, and what this session sets waits and is
// saved once the lock goes.
class SqlitePrefStore : public PrefStore {
public:
    // How long the store waits on another program's lock before it carries on without it.
    struct Waits {
        std::chrono::milliseconds open{500};    // once, at start-up
        std::chrono::milliseconds write{10};    // each save (inside the set without threads)
        std::chrono::milliseconds retry{1000};  // between saves tried again from reads
        std::chrono::milliseconds close{1000};  // the last save, when the store closes
    };

    // Opens or creates the database at `path` (creating its folder); problems go to `log`.
    SqlitePrefStore(std::filesystem::path path, engine::Log& log);
    SqlitePrefStore(std::filesystem::path path, engine::Log& log, Waits waits);
    ~SqlitePrefStore() override;
    SqlitePrefStore(const SqlitePrefStore&) = delete;
    SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

    void setInt(std::string_view key, int32_t value) override;
    int32_t getInt(std::string_view key) override;
    void setFloat(std::string_view key, float value) override;
    float getFloat(std::string_view key) override;
    void setString(std::string_view key, std::string_view value) override;
    std::string getString(std::string_view key) override;
    bool hasKey(std::string_view key) override;
    void setTogether(const std::vector<PrefWrite>& writes) override;

    // True while sets reach the disk; false when this session's values live in memory only.
    bool persistent() const { return mode_ == Mode::writing; }
    // True while this session's sets can still reach the disk, now or once a lock goes.
    bool saving() const {
        const Mode mode = mode_;
        return mode == Mode::writing || mode == Mode::waiting;
    }
    // How many set keys wait for the disk, or are being written to it.
    std::size_t unsaved() const;
    // Waits until the writer has tried to save every set made so far (for tests and tools:
    // the game never needs to).
    void settle();

private:
    enum class Mode { writing, waiting, readOnly, memory };
    using Value = std::variant<int32_t, float, std::string>;

    void start();
    // Opens the file for writing; `load` fills the session copy from it.
    sqlite::Outcome openWritable(bool load, std::chrono::milliseconds wait);
    sqlite::Outcome prepareTable();
    // Reads the file without writing to it; `snapshot` reads it as it lies on disk, past locks.
    sqlite::Outcome readOnly(bool snapshot);
    void close();
    // True when a -wal log beside the file holds commits not yet folded into it.
    bool hasLog() const;
    bool moveAside(std::filesystem::path& aside, std::string& why);

    // Hands the writes to the writer, as one change.
    void keep(const std::vector<PrefWrite>& writes);
    // Under mutex_: keeps a set for the writer.
    void remember(std::string_view key, Value value);
    // Writes every unsaved key in one transaction; false when they must wait. On the writer.
    bool save();
    bool reachDisk();
    bool commitWriting(int& rc);
    // Pages the table grew by live in the log alone until a checkpoint: folded into the file
    // while there is room, a disk that fills later finds the log holding nothing the file
    // would need room for, and cutting the log gives its space back.
    void foldNewPages();
    void retryFromRead();
    void reportOutage(const sqlite::Outcome& outcome);

    std::filesystem::path path_;
    engine::Log& log_;
    Waits waits_;
    std::atomic<Mode> mode_ = Mode::memory;
    // The writer's alone once the store has started.
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    bool outage_ = false;
    // The frame thread's alone.
    MemoryPrefStore cache_;

    using Rows = std::map<std::string, Value, std::less<>>;
    mutable std::mutex mutex_;  // guards pending_, writing_ and lastTry_
    Rows pending_;              // set since the writer last took them
    Rows writing_;              // taken by the writer's commit; changed under mutex_ only
    std::chrono::steady_clock::time_point lastTry_;
    std::atomic<bool> stalled_ = false;  // the last save failed: reads may ask for a retry
    engine::BackgroundWriter writer_;
};

}  // namespace platform
