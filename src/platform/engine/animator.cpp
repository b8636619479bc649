/*
 * Plays property changes when a named boolean flips. setBool() queues copies of the matching
 * motions' tracks in running_, dropping older tracks they take over; update() moves the queue on
 * by the frame's time and removes finished tracks. Both go through advance(), which fixes a start
 * value once the delay is over and then writes the eased value through writeProperty(). A track is
 * finished only when it has begun and its time has reached delay plus duration.
 */
#include "platform/engine/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ui.h"

namespace engine {
namespace {

float eased(Ease ease, float t) {
    switch (ease) {
        case Ease::linear:
            return t;
        case Ease::inOut:
            return t * t * (3 - 2 * t);
        case Ease::out:
            return 1 - (1 - t) * (1 - t);
        case Ease::back: {
            // Overshoots a little before settling: a "pop".
            constexpr float s = 1.70158f;
            // u runs from -1 to 0, so the curve still starts at 0 and ends at 1. In between it
            // passes 1: t = 0.5 gives about 1.088, which carries the written value beyond the
            // track's `to` for a while.
            float u = t - 1;
            return 1 + u * u * ((s + 1) * u + s);
        }
    }
    return t;
}

}  // namespace

// Without the component that holds the value the answer is 1, and writeProperty() does nothing.
// Where one number stands for two, the x scale or the Image answers here, while writeProperty()
// sets both x and y, or both Image and Text.
float readProperty(Object& o, Property p) {
    RectTransform& r = o.rect();
    switch (p) {
        case Property::active:
            return o.activeSelf() ? 1.0f : 0.0f;
        case Property::scaleX:
            return r.scale.x;
        case Property::scaleY:
            return r.scale.y;
        case Property::scale:
            return r.scale.x;
        case Property::alpha:
            if (auto* g = o.getComponent<OpacityGroup>()) return g->alpha;
            return 1;
        case Property::colorAlpha:
            if (auto* i = o.getComponent<Image>()) return i->color.a;
            if (auto* t = o.getComponent<Text>()) return t->color.a;
            return 1;
        case Property::posX:
            return r.anchoredPosition.x;
        case Property::posY:
            return r.anchoredPosition.y;
        case Property::rotX:
            return r.rotation.x;
        case Property::rotY:
            return r.rotation.y;
        case Property::rotZ:
            return r.rotation.z;
    }
    return 0;
}

void writeProperty(Object& o, Property p, float v) {
    RectTransform& r = o.rect();
    switch (p) {
        case Property::active:
            o.setActive(v > 0.5f);
            break;
        case Property::scaleX:
            r.scale.x = v;
            break;
        case Property::scaleY:
            r.scale.y = v;
            break;
        case Property::scale:
            r.scale.x = r.scale.y = v;
            break;
        case Property::alpha:
            if (auto* g = o.getComponent<OpacityGroup>()) g->alpha = v;
            break;
        case Property::colorAlpha:
            if (auto* i = o.getComponent<Image>()) i->color.a = v;
            if (auto* t = o.getComponent<Text>()) t->color.a = v;
            break;
        case Property::posX:
            r.anchoredPosition.x = v;
            break;
        case Property::posY:
            r.anchoredPosition.y = v;
            break;
        case Property::rotX:
            r.rotation.x = v;
            break;
        case Property::rotY:
            r.rotation.y = v;
            break;
        case Property::rotZ:
            r.rotation.z = v;
            break;
    }
}

void Animator::setBool(const std::string& parameter, bool value) {
    auto [it, added] = parameters_.try_emplace(parameter, false);
    if (!added && it->second == value) return;
    if (added && !value) return;  // parameters start false
    it->second = value;
    long change = ++changes_;
    for (const Motion& motion : motions) {
        if (motion.parameter != parameter || motion.value != value) continue;
        for (const Track& track : motion.tracks) {
            // Only tracks of earlier changes are replaced. Those of this change stay, so a 1 -> 0
            // track and a delayed 0 -> 1 track can share one property.
            std::erase_if(running_, [&](const Running& r) {
                return r.change != change && r.track.target == track.target &&
                       r.track.property == track.property;
            });
            running_.push_back({.track = track, .change = change});
        }
    }
    // Tracks without delay or duration take effect at once, not a frame later.
    if (isActiveAndEnabled()) {
        for (auto& r : running_)
            if (!r.begun) advance(r, 0);
        std::erase_if(running_, [](const Running& r) {
            return r.begun && r.elapsed >= r.track.delay + r.track.duration;
        });
    }
}

bool Animator::getBool(const std::string& parameter) const {
    auto it = parameters_.find(parameter);
    return it != parameters_.end() && it->second;
}

void Animator::advance(Running& r, float dt) {
    Object* target = r.track.target.get();
    if (!target) {
        // Both fields together mark the track as finished, so the next sweep drops a track whose
        // object is gone.
        r.begun = true;
        r.elapsed = r.track.delay + r.track.duration;
        return;
    }
    r.elapsed += dt;
    if (r.elapsed < r.track.delay) return;
    if (!r.begun) {
        r.begun = true;
        // Read once, after the delay, so a track without `from` picks up where an earlier one on
        // the same property left it.
        r.start = r.track.from ? *r.track.from : readProperty(*target, r.track.property);
    }
    // With delay 0.5, duration 2 and elapsed 1, t is 0.25, which inOut turns into about 0.156. A
    // zero duration avoids the division and goes straight to the end.
    float t = r.track.duration > 0 ? (r.elapsed - r.track.delay) / r.track.duration : 1;
    t = std::clamp(t, 0.0f, 1.0f);
    // On and off are not blended: the start state holds until t reaches 1, so an object being
    // hidden stays shown for the track's whole duration.
    float value = r.track.property == Property::active
                      ? (t >= 1 ? r.track.to : r.start)
                      : r.start + (r.track.to - r.start) * eased(r.track.ease, t);
    writeProperty(*target, r.track.property, value);
}

void Animator::update() {
    if (running_.empty()) return;
    Time& time = engine().time();
    float dt = unscaledTime ? time.unscaledDeltaTime() : time.deltaTime();
    // Writing a property may activate objects; walk by index over a stable list.
    for (size_t i = 0; i < running_.size(); ++i) advance(running_[i], dt);
    std::erase_if(running_, [](const Running& r) {
        return r.begun && r.elapsed >= r.track.delay + r.track.duration;
    });
}

// Copying an animator copies its running tracks too. Both lists must point into the copy, or the
// clone would go on moving the original's objects.
void Animator::remapRefs(const CloneMap& map) {
    for (Motion& motion : motions)
        for (Track& track : motion.tracks) map.remap(track.target);
    for (Running& r : running_) map.remap(r.track.target);
}

}  // namespace engine
