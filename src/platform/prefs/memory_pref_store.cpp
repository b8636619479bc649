/*
 * Keeps preferences in a sorted map from key to a variant of the three value types. The setters
 * all store through put(), which replaces value and type together, and the getters read through
 * find(), which treats a value of another type as absent. That shared pair is what keeps one key
 * to one value.
 */
#include "platform/prefs/memory_pref_store.h"

#include <type_traits>

namespace platform {

template <typename T>
const T* MemoryPrefStore::find(std::string_view key) const {
    auto it = values_.find(key);
    // get_if gives null when the variant holds another type, so a wrong type and a missing key
    // look the same to the getters.
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

void MemoryPrefStore::put(std::string_view key, Value value) {
    // The map's std::less<> compares a string_view directly; a key string is built just for a new
    // entry.
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
}

void MemoryPrefStore::setInt(std::string_view key, int32_t value) {
    put(key, value);
}

int32_t MemoryPrefStore::getInt(std::string_view key) {
    const int32_t* value = find<int32_t>(key);
    return value ? *value : 0;
}

void MemoryPrefStore::setFloat(std::string_view key, float value) {
    put(key, value);
}

float MemoryPrefStore::getFloat(std::string_view key) {
    const float* value = find<float>(key);
    return value ? *value : 0.0f;
}

void MemoryPrefStore::setString(std::string_view key, std::string_view value) {
    put(key, std::string(value));
}

std::string MemoryPrefStore::getString(std::string_view key) {
    const std::string* value = find<std::string>(key);
    return value ? *value : std::string();
}

bool MemoryPrefStore::hasKey(std::string_view key) {
    return values_.contains(key);
}

void MemoryPrefStore::setTogether(const std::vector<PrefWrite>& writes) {
    for (const PrefWrite& write : writes) {
        std::visit(
            [&](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                // The views in a PrefWrite belong to the caller, so text is copied before it is
                // stored. Writes go in order, and the last one for a repeated key wins.
                if constexpr (std::is_same_v<T, std::string_view>) {
                    put(write.key, std::string(value));
                } else {
                    put(write.key, value);
                }
            },
            write.value);
    }
}

std::vector<std::string> MemoryPrefStore::keys() const {
    std::vector<std::string> result;
    result.reserve(values_.size());
    for (const auto& entry : values_) result.push_back(entry.first);
    return result;
}

}  // namespace platform
