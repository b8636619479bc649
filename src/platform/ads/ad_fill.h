#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace platform {

// How often an advert request is filled: 1 always, 0 never, else the chance of a fill.
struct AdFill {
    float ratio = 1.0f;
};

// "always", "never" or a ratio from 0 to 1 such as "0.5"; nullopt for anything else.
std::optional<AdFill> parseAdFill(std::string_view text);

// Whether one request is filled; `uniform` (0..1) is drawn only for a ratio strictly inside.
bool drawFill(AdFill fill, const std::function<float()>& uniform);

}  // namespace platform
