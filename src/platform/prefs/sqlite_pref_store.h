#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/engine/log.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/prefs/pref_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// The preference store on disk: one SQLite database, table prefs(key, type, value), WAL
// journal, every set committed and synced before it returns. Reads come from a session copy
// that every successful set keeps equal to the database. A damaged file is kept aside and the
// store starts empty; when no database can be used at all the session runs in memory.
class SqlitePrefStore : public PrefStore {
public:
    // Opens or creates the database at `path` (creating its folder); problems go to `log`.
    SqlitePrefStore(std::filesystem::path path, engine::Log& log);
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

    // True while sets reach the disk; false when this session's values live in memory only.
    bool persistent() const { return db_ != nullptr; }

private:
    enum class Opened { ok, damaged, failed };

    void start();
    Opened open(std::string& why);
    // Checks the file without changing it: readable, intact, and a prefs table of our shape.
    Opened inspect(std::string& why);
    Opened prepareTable(std::string& why);
    Opened load(std::string& why);
    // Sorts a failing SQLite result into damage or some other trouble, and says why.
    static Opened failure(int rc, std::string& why);
    void close();
    bool moveAside(std::filesystem::path& aside, std::string& why);
    // Binds key and type, lets `bindValue` bind the value, and commits the row.
    template <typename BindValue>
    void save(std::string_view key, const char* type, BindValue bindValue);

    std::filesystem::path path_;
    engine::Log& log_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    MemoryPrefStore cache_;
};

}  // namespace platform
