#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace engine {

enum class Property {
    active,
    scaleX,
    scaleY,
    scale,
    alpha,
    colorAlpha,
    posX,
    posY,
    rotX,
    rotY,
    rotZ
};
enum class Ease { linear, inOut, out, back };

// One property of one object moving from a value to another over a time.
struct Track {
    ObjectRef target;
    Property property = Property::scale;
    std::optional<float> from;  // none: from wherever it is when the track starts
    float to = 1;
    float delay = 0;
    float duration = 0;
    Ease ease = Ease::inOut;
};

// A track on `target`: its property from `from` (none: wherever it is) to `to`, starting
// `delay` seconds after the change and lasting `duration`.
inline Track track(Object& target, Property property, std::optional<float> from, float to,
                   float delay, float duration, Ease ease = Ease::inOut) {
    return {ObjectRef(target), property, from, to, delay, duration, ease};
}

// What happens when a parameter takes a value.
struct Motion {
    std::string parameter;
    bool value = true;
    std::vector<Track> tracks;
};

// An animation controller driven by named boolean parameters: setting a parameter to a new
// value plays the motions listed for that value. A track started by a later change replaces a
// running one on the same property of the same object; tracks of one change may follow each
// other on one property (1 -> 0, then 0 -> 1). Runs in game time unless `unscaledTime` is set; a
// disabled animator holds its tracks where they are.
class Animator : public ComponentOf<Animator> {
public:
    std::vector<Motion> motions;
    bool unscaledTime = false;

    void setBool(const std::string& parameter, bool value);
    bool getBool(const std::string& parameter) const;
    // Whether any track is still running.
    bool playing() const { return !running_.empty(); }

    void update() override;
    double wakeUpIn() const override { return playing() ? 0 : kNever; }
    void remapRefs(const CloneMap& map) override;

private:
    struct Running {
        Track track;
        float elapsed = 0;
        float start = 0;
        bool begun = false;
        long change = 0;  // which setBool started it
    };
    void advance(Running& r, float dt);

    std::unordered_map<std::string, bool> parameters_;
    std::vector<Running> running_;
    long changes_ = 0;
};

// Reads and writes an animatable property of an object.
float readProperty(Object& object, Property property);
void writeProperty(Object& object, Property property, float value);

}  // namespace engine
