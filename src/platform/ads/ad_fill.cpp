/*
 * Turns a fill setting into a ratio and draws against it to decide a single request.
 */
#include "platform/ads/ad_fill.h"

#include "platform/engine/decimal_text.h"

namespace platform {

std::optional<AdFill> parseAdFill(std::string_view text) {
    if (text == "always") return AdFill{1.0f};
    if (text == "never") return AdFill{0.0f};
    const std::optional<float> read = engine::decimalText<float>(text);
    if (!read) return std::nullopt;
    const float ratio = *read;
    // Written as a negated range test so that NaN is refused too.
    if (!(ratio >= 0.0f && ratio <= 1.0f)) return std::nullopt;
    return AdFill{ratio};
}

bool drawFill(AdFill fill, const std::function<float()>& uniform) {
    if (fill.ratio >= 1.0f) return true;
    if (fill.ratio <= 0.0f) return false;
    // At 0.25, a draw of 0.2 fills and one of 0.25 does not.
    return uniform() < fill.ratio;
}

}  // namespace platform
