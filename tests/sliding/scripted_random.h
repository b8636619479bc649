#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/engine/services.h"

namespace pairs::sliding {

// Hands out the given draws in turn (0 once they run out) and records each range asked for.
class ScriptedRandom : public engine::Random {
public:
    explicit ScriptedRandom(std::vector<int32_t> draws) : draws_(std::move(draws)) {}
    int32_t range(int32_t minInclusive, int32_t maxExclusive) override {
        ranges.emplace_back(minInclusive, maxExclusive);
        return next_ < draws_.size() ? draws_[next_++] : minInclusive;
    }
    float value() override { return 0; }

    std::vector<std::pair<int32_t, int32_t>> ranges;

private:
    std::vector<int32_t> draws_;
    size_t next_ = 0;
};

}  // namespace pairs::sliding
