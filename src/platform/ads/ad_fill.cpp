#include "platform/ads/ad_fill.h"

#include <charconv>

namespace platform {

std::optional<AdFill> parseAdFill(std::string_view text) {
    if (text == "always") return AdFill{1.0f};
    if (text == "never") return AdFill{0.0f};
    float ratio = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, ratio);
    if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
    if (!(ratio >= 0.0f && ratio <= 1.0f)) return std::nullopt;
    return AdFill{ratio};
}

bool drawFill(AdFill fill, const std::function<float()>& uniform) {
    if (fill.ratio >= 1.0f) return true;
    if (fill.ratio <= 0.0f) return false;
    return uniform() < fill.ratio;
}

}  // namespace platform
