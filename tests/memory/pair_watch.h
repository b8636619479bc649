#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/pref_store.h"
#include "game/pref_keys.h"

namespace pairs::memory_test {

// The keys that are only ever written as a pair, each with its partner.
inline std::vector<std::pair<std::string, std::string>> keyPairs() {
    std::vector<std::pair<std::string, std::string>> out;
    for (int n = 1; n <= 4; ++n) out.emplace_back(keys::time(n), keys::txttime(n));
    out.emplace_back(keys::scorearcade, keys::levelarcade);
    out.emplace_back(keys::memoryPuzzleLevel, keys::memoryPuzzleScore);
    return out;
}

// The partner of a pair key, or "" for a key that stands alone.
inline std::string partnerOf(std::string_view key) {
    for (const auto& [a, b] : keyPairs()) {
        if (key == a) return b;
        if (key == b) return a;
    }
    return "";
}

// Passes every call on to `inner` and notes each pair key written without its partner.
class PairWatch : public platform::PrefStore {
public:
    explicit PairWatch(platform::PrefStore& inner) : inner_(inner) {}

    void setInt(std::string_view key, int32_t value) override {
        alone(key);
        inner_.setInt(key, value);
    }
    int32_t getInt(std::string_view key) override { return inner_.getInt(key); }
    void setFloat(std::string_view key, float value) override {
        alone(key);
        inner_.setFloat(key, value);
    }
    float getFloat(std::string_view key) override { return inner_.getFloat(key); }
    void setString(std::string_view key, std::string_view value) override {
        alone(key);
        inner_.setString(key, value);
    }
    std::string getString(std::string_view key) override { return inner_.getString(key); }
    bool hasKey(std::string_view key) override { return inner_.hasKey(key); }
    void setTogether(const std::vector<platform::PrefWrite>& writes) override {
        std::set<std::string, std::less<>> written;
        for (const auto& write : writes) written.emplace(write.key);
        for (const auto& key : written) {
            const std::string partner = partnerOf(key);
            if (partner.empty()) continue;
            if (!written.contains(partner)) {
                faults.push_back(key + " written together without " + partner);
            } else {
                together.insert(std::min(key, partner));
            }
        }
        inner_.setTogether(writes);
    }

    // What went wrong, one line each; empty when every pair was written whole.
    std::vector<std::string> faults;
    // The first key of every pair written whole at least once.
    std::set<std::string> together;

private:
    void alone(std::string_view key) {
        if (!partnerOf(key).empty()) faults.push_back(std::string(key) + " written alone");
    }

    platform::PrefStore& inner_;
};

}  // namespace pairs::memory_test
