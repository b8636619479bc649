#include "memory/level_table.h"

#include <array>
#include <cmath>

namespace pairs {
namespace {

constexpr double kWide = 0.6;
constexpr double kNarrowBand = 0.55;

struct Board {
    int32_t x, y;
};

struct FixedRow {
    Board narrow, wide;
    Rgba8 camera;
    Rgba8 tileTint;
    const char* backPicture;
};

constexpr std::array<FixedRow, 4> kFixed{{
    {{3, 4}, {4, 3}, {136, 212, 237, 0}, {44, 105, 177, 255}, "fondo_nivel1"},
    {{4, 5}, {5, 4}, {204, 217, 157, 0}, {102, 155, 60, 255}, "fondo_nivel2"},
    {{5, 6}, {6, 5}, {235, 170, 144, 0}, {220, 72, 41, 255}, "fondo_nivel3"},
    {{6, 7}, {7, 6}, {223, 157, 188, 0}, {238, 5, 114, 255}, "fondo_nivel4"},
}};

struct ExtraRow {
    Board narrow, wide;
    float timeLimit;
    double threshold;
    // Only the last two rows split their narrow side at 0.55.
    bool banded;
};

constexpr std::array<ExtraRow, 15> kExtra{{
    {{2, 3}, {3, 2}, 50, kWide, false},
    {{3, 4}, {4, 3}, 60, kWide, false},
    {{4, 4}, {4, 4}, 70, kWide, false},
    {{4, 5}, {5, 4}, 80, kWide, false},
    {{4, 6}, {6, 4}, 90, kWide, false},
    {{4, 7}, {7, 4}, 120, kNarrowBand, false},
    {{5, 6}, {6, 5}, 130, kWide, false},
    {{6, 6}, {6, 6}, 150, kWide, false},
    {{5, 8}, {8, 5}, 170, kWide, false},
    {{6, 7}, {7, 6}, 180, kWide, false},
    {{6, 8}, {8, 6}, 200, kWide, false},
    {{6, 9}, {9, 6}, 240, kWide, false},
    {{6, 9}, {8, 7}, 240, kWide, false},
    {{6, 10}, {8, 8}, 270, kWide, true},
    {{6, 10}, {9, 8}, 300, kWide, true},
}};

constexpr Board kBandAbove055{6, 9};

}  // namespace

float boardAspect(float width, float height) {
    return width / height;
}

bool isWiderThan(float aspect, double threshold) {
    return static_cast<double>(aspect) > threshold;
}

std::optional<FixedLevel> fixedLevel(int32_t nivel, float aspect) {
    if (nivel < 1 || nivel > static_cast<int32_t>(kFixed.size())) return std::nullopt;
    const FixedRow& row = kFixed[nivel - 1];
    const Board board = isWiderThan(aspect, kWide) ? row.wide : row.narrow;
    return FixedLevel{board.x, board.y, row.camera, row.tileTint, row.backPicture};
}

std::string linePicture(int32_t nivel) {
    return "linea_nivel" + std::to_string(nivel);
}

ExtraLevel extraLevel(int32_t v, float aspect) {
    const bool inTable = v >= 0 && v < static_cast<int32_t>(kExtra.size());
    const ExtraRow& row = inTable ? kExtra[v] : kExtra.back();
    Board board = isWiderThan(aspect, row.threshold) ? row.wide : row.narrow;
    // The narrow bands are "above 0.55 and below 0.6" and "0.55 or less", which would leave
    // exactly 0.6 in neither. No float widens to the double 0.6 (the nearest ones lie on
    // either side), so a narrow float ratio is always below 0.6 and the bands cover it all.
    if (row.banded && !isWiderThan(aspect, kWide) && isWiderThan(aspect, kNarrowBand)) {
        board = kBandAbove055;
    }
    return ExtraLevel{board.x, board.y, row.timeLimit};
}

int32_t pairPoints() {
    return 5;
}

int32_t levelBonus(float secondsLeft) {
    return static_cast<int32_t>(std::floor(secondsLeft));
}

}  // namespace pairs
