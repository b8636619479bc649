// Fuzz target: the preference store's reading of a database from anywhere. An input that
// starts like an SQLite file is opened as one (damaged pages and all); any other input is
// read as rows of any key, type and value, stored as SQLite would keep them.
#include <sqlite3.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "fuzz_check.h"
#include "platform/prefs/pref_rows.h"

namespace {

struct CountingLog : engine::Log {
    size_t warnings = 0;
    void write(engine::LogLevel, std::string_view) override { ++warnings; }
};

// Reads the input from the front, a byte or a short run of bytes at a time.
struct Bytes {
    const uint8_t* data;
    size_t size;
    uint8_t byte() {
        if (size == 0) return 0;
        --size;
        return *data++;
    }
    std::string run() {
        size_t n = byte() % 24;
        if (n > size) n = size;
        std::string out(reinterpret_cast<const char*>(data), n);
        data += n;
        size -= n;
        return out;
    }
    int64_t number() {
        int64_t v = 0;
        for (int i = 0; i < 8; ++i)
            v = static_cast<int64_t>(static_cast<uint64_t>(v) << 8 | byte());
        return v;
    }
};

// Binds one value of the storage class the input picks.
void bindAny(sqlite3_stmt* stmt, int at, Bytes& in) {
    switch (in.byte() % 6) {
        case 0: {
            const std::string text = in.run();
            sqlite3_bind_text(stmt, at, text.data(), static_cast<int>(text.size()),
                              SQLITE_TRANSIENT);
            break;
        }
        case 1:
            sqlite3_bind_int64(stmt, at, in.number());
            break;
        case 2: {
            const int64_t bits = in.number();
            double d = 0;
            std::memcpy(&d, &bits, sizeof d);
            sqlite3_bind_double(stmt, at, d);
            break;
        }
        case 3: {
            const std::string blob = in.run();
            sqlite3_bind_blob(stmt, at, blob.data(), static_cast<int>(blob.size()),
                              SQLITE_TRANSIENT);
            break;
        }
        case 4:
            sqlite3_bind_null(stmt, at);
            break;
        default: {
            static const char* kTypes[] = {"int", "float", "text"};
            sqlite3_bind_text(stmt, at, kTypes[in.byte() % 3], -1, SQLITE_STATIC);
        }
    }
}

void fromRows(sqlite3* db, Bytes in) {
    // The columns the store accepts, without its CHECK: a file from elsewhere need not have it.
    sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs VALUES(?1, ?2, ?3)", -1, &insert, nullptr);
    for (int row = 0; row < 64 && in.size > 0; ++row) {
        for (int column = 1; column <= 3; ++column) bindAny(insert, column, in);
        sqlite3_step(insert);
        sqlite3_reset(insert);
        sqlite3_clear_bindings(insert);
    }
    sqlite3_finalize(insert);
}

// Every loaded value is the one its row holds, in the type its row names.
void checkLoaded(sqlite3* db, platform::MemoryPrefStore& loaded) {
    sqlite3_stmt* all = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &all, nullptr);
    while (sqlite3_step(all) == SQLITE_ROW) {
        if (sqlite3_column_type(all, 0) != SQLITE_TEXT) continue;
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
        const std::string key(keyText, static_cast<size_t>(sqlite3_column_bytes(all, 0)));
        const auto* typeText = reinterpret_cast<const char*>(sqlite3_column_text(all, 1));
        const std::string type =
            typeText ? std::string(typeText, static_cast<size_t>(sqlite3_column_bytes(all, 1)))
                     : std::string();
        const int valueType = sqlite3_column_type(all, 2);
        if (type == "int" && valueType == SQLITE_INTEGER) {
            const int64_t v = sqlite3_column_int64(all, 2);
            if (v >= std::numeric_limits<int32_t>::min() &&
                v <= std::numeric_limits<int32_t>::max())
                FUZZ_CHECK(loaded.getInt(key) == v);
        } else if (type == "text" && valueType == SQLITE_TEXT) {
            FUZZ_CHECK(loaded.hasKey(key));
        } else if (type == "float" && valueType == SQLITE_FLOAT) {
            const double v = sqlite3_column_double(all, 2);
            if (std::fabs(v) <= std::numeric_limits<float>::max())
                FUZZ_CHECK(loaded.getFloat(key) == static_cast<float>(v));
        }
    }
    sqlite3_finalize(all);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sqlite3* db = nullptr;
    if (sqlite3_open(":memory:", &db) != SQLITE_OK) return 0;
    static constexpr char kHeader[] = "SQLite format 3";
    const bool image = size >= sizeof kHeader && std::memcmp(data, kHeader, sizeof kHeader) == 0;
    if (image) {
        auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(size));
        std::memcpy(copy, data, size);
        sqlite3_deserialize(db, "main", copy, static_cast<sqlite3_int64>(size),
                            static_cast<sqlite3_int64>(size),
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY);
    } else {
        fromRows(db, Bytes{data, size});
    }
    CountingLog log;
    platform::MemoryPrefStore loaded;
    const auto checked = platform::prefs_rows::checkTable(db);
    if (checked.ok()) {
        const auto read = platform::prefs_rows::loadRows(db, loaded, log);
        // A file full of bad rows is a few lines, never one per row.
        FUZZ_CHECK(log.warnings <= 11);
        if (read.ok()) checkLoaded(db, loaded);
    }
    sqlite3_close(db);
    return 0;
}
