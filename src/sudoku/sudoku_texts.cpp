#include "sudoku/sudoku_texts.h"

#include <cmath>

namespace pairs::sudoku {
namespace {

std::string twoDigits(long n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

}  // namespace

std::string elapsedText(float seconds) {
    const long whole = seconds > 0 ? static_cast<long>(std::floor(seconds)) : 0;
    return twoDigits(whole / 60) + ":" + twoDigits(whole % 60);
}

}  // namespace pairs::sudoku
