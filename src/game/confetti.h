#pragma once

#include <vector>

#include "platform/engine/engine.h"

namespace pairs {

// A burst of paper pieces from the element's centre that fly up, tumble, fall and fade: a short
// celebration. The pieces take no taps, and the same burst looks the same every time (it draws
// no random numbers, so it never changes a game's deal).
class Confetti : public engine::ComponentOf<Confetti> {
public:
    int count = 56;
    float seconds = 1.8f;
    // Launch speed and fall, in canvas units per second (squared).
    float speed = 1500;
    float gravity = 2600;
    std::vector<engine::Color> colours{
        engine::Color::rgba8(255, 90, 95), engine::Color::rgba8(255, 180, 0),
        engine::Color::rgba8(43, 182, 115), engine::Color::rgba8(30, 144, 255),
        engine::Color::rgba8(160, 90, 214)};

    void burst();
    bool bursting() const { return !pieces_.empty(); }
    void update() override;
    // Every frame while it moves something by itself; never otherwise.
    double wakeUpIn() const override;

private:
    struct Piece {
        engine::ObjectRef object;
        engine::Vec2 velocity;
        float spin = 0;
    };
    std::vector<Piece> pieces_;
    float age_ = 0;
};

}  // namespace pairs
