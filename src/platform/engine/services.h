#pragma once

#include <cstdint>
#include <random>
#include <string_view>

#include "platform/engine/resources.h"

namespace engine {

// Uniform random numbers; tests inject a seeded or scripted one.
class Random {
public:
    virtual ~Random() = default;
    // An integer from minInclusive up to but excluding maxExclusive (minInclusive if empty).
    virtual int32_t range(int32_t minInclusive, int32_t maxExclusive) = 0;
    // A float from 0 to 1, both included.
    virtual float value() = 0;
};

// Mersenne twister; the same seed gives the same game.
class SeededRandom : public Random {
public:
    explicit SeededRandom(uint32_t seed) : generator_(seed) {}
    int32_t range(int32_t minInclusive, int32_t maxExclusive) override;
    float value() override;

private:
    // std::mt19937's numbers, kept in 32-bit words (std::mt19937 keeps 64-bit ones here),
    // which makes them about twice as fast.
    std::mersenne_twister_engine<uint32_t, 32, 624, 397, 31, 0x9908b0df, 11, 0xffffffff, 7,
                                 0x9d2c5680, 15, 0xefc60000, 18, 1812433253>
        generator_;
};

// Plays sound clips.
class AudioOut {
public:
    virtual ~AudioOut() = default;
    // Starts `clip` once, mixed over whatever plays; a missing clip or device is silent.
    virtual void playOneShot(const Sound& clip) = 0;
    // A scene that will play `clip` asks for it while it is built: an output may get ready
    // for it then, so that the first play starts at once.
    virtual void prepare(const Sound&) {}
};

// Opens web pages in the system's browser.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Hands `url` to the system; never through a shell. False when nothing could open it
    // (no browser), so that the screen can say so.
    virtual bool open(std::string_view url) = 0;
};

}  // namespace engine
