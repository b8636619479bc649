/*
 * Grades a board by keeping, for each empty cell, the digits still possible there. handGrade fills
 * singles until none is left and turns to oneElimination only then; each elimination may open new
 * singles, so it goes back to them first. Both helpers make one change at most and report whether
 * they did, which drives the loops and lets them end.
 */
#include "hand_grader.h"

#include <vector>

namespace pairs::sudoku {
namespace {

// The 27 units as lists of reading-order indices: rows, columns, boxes.
std::vector<std::vector<int>> units() {
    std::vector<std::vector<int>> all;
    for (int r = 0; r < 9; ++r) {
        std::vector<int> u;
        for (int c = 0; c < 9; ++c) u.push_back(9 * r + c);
        all.push_back(u);
    }
    for (int c = 0; c < 9; ++c) {
        std::vector<int> u;
        for (int r = 0; r < 9; ++r) u.push_back(9 * r + c);
        all.push_back(u);
    }
    for (int b = 0; b < 9; ++b) {
        std::vector<int> u;
        // b / 3 and b % 3 give the box's place in the grid, k / 3 and k % 3 the cell's place in
        // the box. For b = 5 and k = 7 that is row 5, column 7, index 52.
        for (int k = 0; k < 9; ++k) u.push_back(9 * (3 * (b / 3) + k / 3) + 3 * (b % 3) + k % 3);
        all.push_back(u);
    }
    return all;
}

// The last case is a shared box: the same band of 27 cells and the same three columns. Cells 0 and
// 20 share neither row nor column, but both give band 0 and column group 0. A cell does not see
// itself.
bool sees(int a, int b) {
    return a != b &&
           (a / 9 == b / 9 || a % 9 == b % 9 || (a / 27 == b / 27 && (a % 9) / 3 == (b % 9) / 3));
}

// A filled cell has no open candidates, so options gives 0 for it and the searches pass it by.
// Column 0 of can stays unused, so that digits index it directly.
struct Board {
    RowMajor digit{};
    bool can[81][10] = {};

    explicit Board(const RowMajor& b) : digit(b) {
        // All cells are opened before the first put. In a single pass, opening a later cell would
        // bring back candidates that an earlier clue had struck out.
        for (int n = 0; n < 81; ++n)
            for (int d = 1; d <= 9; ++d) can[n][d] = digit[n] == 0;
        for (int n = 0; n < 81; ++n)
            if (digit[n]) put(n, digit[n]);
    }
    void put(int n, int d) {
        digit[n] = static_cast<uint8_t>(d);
        for (int e = 1; e <= 9; ++e) can[n][e] = false;
        for (int m = 0; m < 81; ++m)
            if (sees(n, m)) can[m][d] = false;
    }
    int options(int n) const {
        int k = 0;
        for (int d = 1; d <= 9; ++d) k += can[n][d];
        return k;
    }
    bool full() const {
        for (const uint8_t d : digit)
            if (!d) return false;
        return true;
    }
};

bool oneSingle(Board& b, const std::vector<std::vector<int>>& us) {
    for (int n = 0; n < 81; ++n) {
        if (!b.digit[n] && b.options(n) == 1) {
            for (int d = 1; d <= 9; ++d)
                if (b.can[n][d]) b.put(n, d);
            return true;
        }
    }
    // Hidden singles: a digit with one place left in a unit goes there. A digit already placed in
    // the unit counts 0.
    for (const auto& u : us) {
        for (int d = 1; d <= 9; ++d) {
            int where = -1, count = 0;
            for (const int n : u)
                if (b.can[n][d]) where = n, ++count;
            if (count == 1) {
                b.put(where, d);
                return true;
            }
        }
    }
    return false;
}

bool oneElimination(Board& b, const std::vector<std::vector<int>>& us) {
    // Pointing and claiming: unit A's places for d all inside unit B, so none elsewhere in B.
    for (const auto& a : us) {
        for (const auto& other : us) {
            if (&a == &other) continue;
            for (int d = 1; d <= 9; ++d) {
                bool any = false, inside = true;
                for (const int n : a) {
                    if (!b.can[n][d]) continue;
                    any = true;
                    bool inOther = false;
                    for (const int m : other) inOther |= m == n;
                    inside &= inOther;
                }
                // A digit already placed in A has no places there, and inside is still true.
                // Without the test for any, it would be struck out all over the other unit.
                if (!any || !inside) continue;
                bool changed = false;
                for (const int m : other) {
                    bool inA = false;
                    for (const int n : a) inA |= m == n;
                    if (!inA && b.can[m][d]) b.can[m][d] = false, changed = true;
                }
                if (changed) return true;
            }
        }
    }
    // Naked pairs.
    for (const auto& u : us) {
        for (const int x : u) {
            for (const int y : u) {
                // x < y takes each pair once. Testing x for two options is enough, as y must have
                // the same candidates.
                if (x >= y || b.options(x) != 2) continue;
                bool same = true;
                for (int d = 1; d <= 9; ++d) same &= b.can[x][d] == b.can[y][d];
                if (!same) continue;
                bool changed = false;
                for (const int m : u) {
                    if (m == x || m == y) continue;
                    for (int d = 1; d <= 9; ++d)
                        if (b.can[x][d] && b.can[m][d]) b.can[m][d] = false, changed = true;
                }
                if (changed) return true;
            }
        }
    }
    // Hidden pairs.
    for (const auto& u : us) {
        for (int d = 1; d <= 9; ++d) {
            for (int e = d + 1; e <= 9; ++e) {
                std::vector<int> dAt, eAt;
                for (const int n : u) {
                    if (b.can[n][d]) dAt.push_back(n);
                    if (b.can[n][e]) eAt.push_back(n);
                }
                // Both lists follow the order of u, so equal lists mean the same two cells. Those
                // cells must hold d and e, which rules out other digits there.
                if (dAt.size() != 2 || dAt != eAt) continue;
                bool changed = false;
                for (const int n : dAt)
                    for (int f = 1; f <= 9; ++f)
                        if (f != d && f != e && b.can[n][f]) b.can[n][f] = false, changed = true;
                if (changed) return true;
            }
        }
    }
    return false;
}

}  // namespace

int handGrade(const RowMajor& board) {
    static const std::vector<std::vector<int>> us = units();
    Board b(board);
    while (oneSingle(b, us)) {
    }
    if (b.full()) return 0;
    while (oneElimination(b, us)) {
        while (oneSingle(b, us)) {
        }
        if (b.full()) return 1;
    }
    // Neither singles nor eliminations change the board any more, and holes remain.
    return 2;
}

}  // namespace pairs::sudoku
