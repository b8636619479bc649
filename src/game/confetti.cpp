#include "game/confetti.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ui.h"

namespace pairs {
namespace {

// A spread of values from 0 to 1 without a random source: the fractional parts of multiples
// of an irrational number.
float spread(int i, float step) {
    const float v = static_cast<float>(i) * step;
    return v - std::floor(v);
}

}  // namespace

void Confetti::burst() {
    for (Piece& p : pieces_)
        if (p.object) engine().destroy(*p.object);
    pieces_.clear();
    age_ = 0;
    constexpr float kPi = 3.14159265f;
    for (int i = 0; i < count; ++i) {
        engine::Object& piece = engine().createObject("Piece", &object());
        auto& r = piece.rect();
        r.setAnchor({0.5f, 0.5f});
        r.sizeDelta = {18 + 14 * spread(i, 0.7548777f), 30 + 16 * spread(i, 0.5698403f)};
        r.rotation.z = 360 * spread(i, 0.6180340f);
        auto& image = piece.addComponent<engine::Image>();
        image.color = colours.empty() ? engine::Color{1, 1, 1, 1} : colours[i % colours.size()];
        image.raycastTarget = false;
        // Mostly upwards, fanned out to both sides.
        const float angle = kPi * (0.12f + 0.76f * spread(i, 0.6180340f));
        const float v = speed * (0.45f + 0.55f * spread(i, 0.4142136f));
        pieces_.push_back({engine::ObjectRef(piece),
                           {std::cos(angle) * v, std::sin(angle) * v},
                           (spread(i, 0.3819660f) - 0.5f) * 1400});
    }
}

void Confetti::update() {
    if (pieces_.empty()) return;
    // Real time: a celebration plays out whatever the game's clock does.
    const float dt = engine().time().unscaledDeltaTime();
    age_ += dt;
    const bool over = age_ >= seconds;
    const float fade = std::clamp((seconds - age_) / 0.5f, 0.0f, 1.0f);
    for (Piece& p : pieces_) {
        engine::Object* o = p.object.get();
        if (!o) continue;
        if (over) {
            engine().destroy(*o);
            continue;
        }
        p.velocity.y -= gravity * dt;
        p.velocity = p.velocity * (1 - 0.9f * dt);  // the air slows paper down
        auto& r = o->rect();
        r.anchoredPosition = r.anchoredPosition + p.velocity * dt;
        r.rotation.z += p.spin * dt;
        r.rotation.x += p.spin * 0.6f * dt;  // tumbling: its width comes and goes
        if (auto* image = o->getComponent<engine::Image>()) image->color.a = fade;
    }
    if (over) pieces_.clear();
}

double Confetti::wakeUpIn() const {
    return pieces_.empty() ? engine::kNever : 0;
}

}  // namespace pairs
