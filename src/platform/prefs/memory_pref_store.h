#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/prefs/pref_store.h"

namespace platform {

// A preference store that lives only as long as the object: for tests, and as the session
// copy behind the SQLite store.
class MemoryPrefStore : public PrefStore {
public:
    void setInt(std::string_view key, int32_t value) override;
    int32_t getInt(std::string_view key) override;
    void setFloat(std::string_view key, float value) override;
    float getFloat(std::string_view key) override;
    void setString(std::string_view key, std::string_view value) override;
    std::string getString(std::string_view key) override;
    bool hasKey(std::string_view key) override;
    void setTogether(const std::vector<PrefWrite>& writes) override;

    // Every stored key, in byte order.
    std::vector<std::string> keys() const;

private:
    using Value = std::variant<int32_t, float, std::string>;

    // The value under `key` if it holds a T, otherwise null.
    template <typename T>
    const T* find(std::string_view key) const;
    void put(std::string_view key, Value value);

    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace platform
