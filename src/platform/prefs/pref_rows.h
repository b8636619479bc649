#pragma once

#include "platform/engine/log.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/prefs/sqlite_support.h"

// Reading the prefs table of a database that may come from anywhere: an older version, another
// tool, a damaged disk. Nothing here writes to the database.
namespace platform::prefs_rows {

// SQLite's quick check and the prefs table's columns: ours, or no table yet (a new file).
sqlite::Outcome checkTable(sqlite3* db);

// Every row of prefs into `into`. A row whose key is not a text, or whose value does not fit
// its type (an integer outside 32 bits among them), is skipped with one warning.
sqlite::Outcome loadRows(sqlite3* db, MemoryPrefStore& into, engine::Log& log);

}  // namespace platform::prefs_rows
