#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace pairs {

struct Rgba8 {
    uint8_t r, g, b, a;
};

// Board of a fixed level (1 to 4) and its look.
struct FixedLevel {
    int32_t x, y;
    Rgba8 camera;
    Rgba8 tileTint;
    const char* backPicture;
};

// Board and time limit of an extra-mode level.
struct ExtraLevel {
    int32_t x, y;
    float timeLimit;
};

inline constexpr Rgba8 kExtraCamera{189, 229, 212, 0};
inline constexpr Rgba8 kExtraTileTint{57, 205, 253, 255};
inline constexpr const char* kExtraBackPicture = "fondo_nivelextra";

// Width over height, divided in single precision.
float boardAspect(float width, float height);

// True when `aspect`, widened to double, is strictly greater than `threshold`.
bool isWiderThan(float aspect, double threshold);

// The fixed level's board by aspect and its colours; nullopt outside 1 to 4.
std::optional<FixedLevel> fixedLevel(int32_t nivel, float aspect);

// "linea_nivel" followed by `nivel`, for any value.
std::string linePicture(int32_t nivel);

// The extra-mode row for stored index `v`; v of 14 and above, or negative, gets the last row.
ExtraLevel extraLevel(int32_t v, float aspect);

// Points for one matched pair.
int32_t pairPoints();

// Points for a completed level: the whole seconds left, rounded down.
int32_t levelBonus(float secondsLeft);

}  // namespace pairs
