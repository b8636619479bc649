#pragma once

#include <bit>
#include <cstdint>

namespace pairs::sudoku {

// A set of grid positions (0 to 80), one bit each.
struct CellSet {
    uint64_t lo = 0;  // positions 0 to 63
    uint64_t hi = 0;  // positions 64 to 80

    static constexpr CellSet of(int p) {
        return p < 64 ? CellSet{uint64_t{1} << p, 0} : CellSet{0, uint64_t{1} << (p - 64)};
    }
    static constexpr CellSet all() { return {~uint64_t{0}, (uint64_t{1} << 17) - 1}; }

    constexpr bool empty() const { return (lo | hi) == 0; }
    constexpr bool has(int p) const { return ((p < 64 ? lo >> p : hi >> (p - 64)) & 1) != 0; }
    // The lowest position; the set must not be empty.
    constexpr int first() const { return lo ? std::countr_zero(lo) : 64 + std::countr_zero(hi); }
    // Removes the lowest position; the set must not be empty.
    constexpr void dropFirst() {
        if (lo) {
            lo &= lo - 1;
        } else {
            hi &= hi - 1;
        }
    }
    // The nine places of box b as bits 0 to 8; box 7 spans both words.
    constexpr unsigned box(int b) const {
        if (b < 7) return static_cast<unsigned>((lo >> (9 * b)) & 0x1FF);
        if (b == 7) return static_cast<unsigned>(((lo >> 63) | (hi << 1)) & 0x1FF);
        return static_cast<unsigned>((hi >> 8) & 0x1FF);
    }

    friend constexpr CellSet operator&(CellSet a, CellSet b) { return {a.lo & b.lo, a.hi & b.hi}; }
    friend constexpr CellSet operator|(CellSet a, CellSet b) { return {a.lo | b.lo, a.hi | b.hi}; }
    // The positions of the grid that are not in the set.
    friend constexpr CellSet operator~(CellSet a) { return CellSet{~a.lo, ~a.hi} & all(); }
    constexpr CellSet& operator&=(CellSet b) { return *this = *this & b; }
    constexpr CellSet& operator|=(CellSet b) { return *this = *this | b; }
    friend constexpr bool operator==(CellSet, CellSet) = default;
};

}  // namespace pairs::sudoku
