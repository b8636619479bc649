#pragma once

#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "platform/engine/services.h"

namespace pairs {

// Hands out scripted integers (then `fallback`) and records every range asked for, so a test
// can check which draws were made, in which order.
class ScriptedRandom : public engine::Random {
public:
    explicit ScriptedRandom(std::deque<int32_t> script = {}, int32_t fallback = 0)
        : script_(std::move(script)), fallback_(fallback) {}

    int32_t range(int32_t minInclusive, int32_t maxExclusive) override {
        calls.emplace_back(minInclusive, maxExclusive);
        int32_t v = fallback_;
        if (!script_.empty()) {
            v = script_.front();
            script_.pop_front();
        }
        return v;
    }
    float value() override { return 0; }

    std::vector<std::pair<int32_t, int32_t>> calls;

private:
    std::deque<int32_t> script_;
    int32_t fallback_;
};

}  // namespace pairs
