#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/engine/services.h"

namespace pairs::sudoku {

// A seeded source that keeps every draw: its bounds and its result.
class RecordingRandom : public engine::Random {
public:
    explicit RecordingRandom(uint32_t seed) : inner_(seed) {}
    int32_t range(int32_t minInclusive, int32_t maxExclusive) override {
        const int32_t v = inner_.range(minInclusive, maxExclusive);
        draws.push_back({minInclusive, maxExclusive, v});
        return v;
    }
    float value() override {
        ADD_FAILURE() << "the grid rules draw only integers";
        return inner_.value();
    }
    std::vector<std::array<int32_t, 3>> draws;

private:
    engine::SeededRandom inner_;
};

// Returns the given values in turn, each checked against the bounds asked for, and the
// lowest value allowed once they run out.
class ScriptedRandom : public engine::Random {
public:
    explicit ScriptedRandom(std::vector<int32_t> values) : values_(std::move(values)) {}
    int32_t range(int32_t minInclusive, int32_t maxExclusive) override {
        if (next_ >= values_.size()) {
            ++next_;
            return minInclusive;
        }
        const int32_t v = values_[next_++];
        EXPECT_TRUE(v >= minInclusive && v < maxExclusive);
        return v;
    }
    float value() override { return 0; }
    size_t used() const { return next_; }

private:
    std::vector<int32_t> values_;
    size_t next_ = 0;
};

}  // namespace pairs::sudoku
