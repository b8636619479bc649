#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sdl {

// 32-bit pixels, alpha in the top byte (SDL's ARGB8888), rows `pitch` pixels apart.
struct PixelView {
    uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
};

struct SourceRect {
    float x = 0, y = 0, width = 0, height = 0;  // pixels, y from the top
};

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// The rows of a source picture, asked for from the top down: pixels in memory, or a file read
// only as far as the rows asked for.
class PixelRows {
public:
    virtual ~PixelRows() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Row `y`, valid until a later call's `keepFrom` passes it: rows above `keepFrom` (never
    // above an earlier one) will not be asked for again. None when the row cannot be had.
    virtual const uint32_t* row(int y, int keepFrom) = 0;
    // For rows decoded as they are read: decodes at most `most` rows towards row `y`, keeping
    // none above `keepFrom`, so that a long read can be spread over calls. Whether row `y` can
    // now be had without decoding more.
    virtual bool readAhead(int /*y*/, int /*keepFrom*/, int /*most*/) { return true; }
};

// Rows of pixels in memory, in any order.
class ViewRows : public PixelRows {
public:
    explicit ViewRows(const PixelView& view) : view_(view) {}
    int width() const override { return view_.width; }
    int height() const override { return view_.height; }
    const uint32_t* row(int y, int) override {
        return view_.pixels + static_cast<std::size_t>(y) * view_.pitch;
    }

private:
    PixelView view_;
};

// Scales `from` (a part of `source`) into `to` (a part of `target`): shrinking averages every
// source pixel the target pixel covers, enlarging interpolates; colours are weighted by their
// alpha so that transparent pixels do not darken the edges. Source rows are asked for from the
// top down, once per target row.
void resample(PixelRows& source, SourceRect from, const PixelView& target, PixelRect to);

// resample() a few target rows at a time, the source and target staying where they are between
// calls: the same pixels however the rows are split.
class Resampling {
public:
    Resampling(PixelRows& source, SourceRect from, const PixelView& target, PixelRect to);
    Resampling(const Resampling&) = delete;
    Resampling& operator=(const Resampling&) = delete;

    bool done() const { return next_ >= end_; }
    int rowsLeft() const { return end_ - next_; }
    // The first and the last source row the next `rows` target rows read.
    int firstSourceRow() const;
    int lastSourceRow(int rows) const;
    // Scales the next `rows` target rows; false when the source gave out, which ends it.
    bool run(int rows);

private:
    struct Tap {
        int index;
        int weight;
    };
    // Target pixel i along one axis is made of taps[first[i]..first[i+1]).
    struct AxisTaps {
        std::vector<Tap> taps;
        std::vector<int> first;
    };
    // One source row resampled across: per target column, alpha and the colours weighted by
    // alpha, summed with the column's weights, and the one pixel all its taps read, or none.
    struct CrossRow {
        int index = -1;
        std::vector<uint32_t> sums;  // a, r, g, b per target column
        std::vector<uint32_t> plain;
    };
    static AxisTaps axisTaps(float start, float length, int count, int limit);
    void resampleAcross(const uint32_t* line, CrossRow& out) const;

    PixelRows& source_;
    PixelView target_;
    PixelRect to_;
    AxisTaps columns_, rows_;
    std::vector<CrossRow> across_;  // the source rows in use, top down
    int next_ = 0, end_ = 0;        // target rows of `to`
};
void resample(const PixelView& source, SourceRect from, const PixelView& target, PixelRect to);

// Multiplies the colour of every pixel by (r, g, b), each 0 to 255; alpha stays.
void tintPixels(const PixelView& target, uint8_t r, uint8_t g, uint8_t b);

// Whether every pixel is fully opaque.
bool allOpaque(const PixelView& view);

}  // namespace sdl
