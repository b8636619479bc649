#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/math.h"

namespace engine {

// A picture: a whole packaged texture or a part cut from it. Cut rectangles are in texture
// pixels with the origin at the texture's lower-left corner.
struct Picture {
    std::string texture;  // resource name of the source texture; empty: no picture
    int textureWidth = 0;
    int textureHeight = 0;
    Rect source{};
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;

    explicit operator bool() const { return !texture.empty(); }
    friend bool operator==(const Picture&, const Picture&) = default;

    // A part of `from`'s texture.
    static Picture cut(const Picture& from, Rect source, Vec2 pivot, float pixelsPerUnit);
};

// A packaged sound clip, played by name.
struct Sound {
    std::string name;
    explicit operator bool() const { return !name.empty(); }
};

// Where packaged resources come from (the assets folder beside the game).
class ResourceProvider {
public:
    virtual ~ResourceProvider() = default;
    // Pixel size of the picture called `name`, or none when there is no such picture.
    virtual std::optional<std::pair<int, int>> pictureSize(std::string_view name) = 0;
    // Whether a sound clip called `name` exists.
    virtual bool hasSound(std::string_view name) = 0;
    // The text resource called `name`, or none.
    virtual std::optional<std::string> text(std::string_view name) = 0;
};

}  // namespace engine
