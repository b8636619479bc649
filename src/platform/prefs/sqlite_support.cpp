/*
 * Turns SQLite's C results into plain values the store can act on. A result code becomes one of
 * five states, a query becomes the text of its first column, and a path becomes an escaped URI.
 */
#include "platform/prefs/sqlite_support.h"

namespace platform::sqlite {

Outcome outcomeOf(int rc) {
    // Extended codes keep their primary code in the low byte: 517 (SQLITE_BUSY_SNAPSHOT) & 0xff is
    // 5, SQLITE_BUSY, hence locked. The whole code still picks the message.
    switch (rc & 0xff) {
        case SQLITE_OK:
        case SQLITE_DONE:
        case SQLITE_ROW:
            return {};
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return {State::damaged, sqlite3_errstr(rc)};
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return {State::locked, sqlite3_errstr(rc)};
        case SQLITE_FULL:
            return {State::full, sqlite3_errstr(rc)};
        default:
            return {State::failed, sqlite3_errstr(rc)};
    }
}

void useSmallPageCaches() {
    static const int configured = sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
    (void)configured;
}

std::string columnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    // The text is fetched before its length, since fetching may convert the value and so change
    // its byte count. A NULL column gives an empty string.
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column)))
                : std::string();
}

int queryText(sqlite3* db, const char* sql, std::string& first) {
    Statement statement(db, sql);
    if (statement.prepared() != SQLITE_OK) return statement.prepared();
    // A query without rows still returns SQLITE_OK and leaves `first` as it was.
    int rc = sqlite3_step(statement.get());
    if (rc == SQLITE_ROW) first = columnText(statement.get(), 0);
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string fileUri(const std::filesystem::path& path, std::string_view query) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // An empty authority ("file://" before the absolute path) keeps "//x" a path, not a host.
    std::string uri = path.native().starts_with('/') ? "file://" : "file:";
    for (const char c : path.native()) {
        // Unsigned, so that bytes above 0x7f index kHex from 8 to 15 and not below zero: a space
        // becomes %20, "é" becomes %C3%A9.
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9') || c == '/' || c == '-' || c == '.' ||
                           c == '_' || c == '~';
        if (plain) {
            uri += c;
        } else {
            uri += '%';
            uri += kHex[byte >> 4];
            uri += kHex[byte & 0xf];
        }
    }
    if (!query.empty()) {
        uri += '?';
        uri += query;
    }
    return uri;
}

}  // namespace platform::sqlite
