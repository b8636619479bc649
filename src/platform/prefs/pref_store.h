#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

// One value for PrefStore::setTogether, with the type it is stored as.
struct PrefWrite {
    std::string_view key;
    std::variant<int32_t, float, std::string_view> value;
};

// The persistent key-value store of the game's preferences. A key holds one value of one
// type: storing a value of another type under a key replaces it, and reading a key with a
// type other than the one it holds reads as absent (0, 0.0f or ""). Nothing here throws.
class PrefStore {
public:
    virtual ~PrefStore() = default;

    // Stores `value` under `key`, replacing any value of any type; later reads see it at once.
    virtual void setInt(std::string_view key, int32_t value) = 0;
    // The integer under `key`; 0 when absent or when the key holds another type.
    virtual int32_t getInt(std::string_view key) = 0;
    // Stores `value` under `key` exactly, replacing any value of any type.
    virtual void setFloat(std::string_view key, float value) = 0;
    // The float under `key`, bit for bit as stored; 0.0f when absent or of another type.
    virtual float getFloat(std::string_view key) = 0;
    // Stores the UTF-8 text `value` under `key`, replacing any value of any type.
    virtual void setString(std::string_view key, std::string_view value) = 0;
    // The text under `key`; "" when absent or when the key holds another type.
    virtual std::string getString(std::string_view key) = 0;
    // True when a value of any type is stored under `key`.
    virtual bool hasKey(std::string_view key) = 0;
    // Stores every write, in order, as one change: a crash or a kill keeps all or none.
    virtual void setTogether(const std::vector<PrefWrite>& writes) = 0;
};

}  // namespace platform
