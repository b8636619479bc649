#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pairs {

// A board description: columns, rows and the pictures by resource name.
struct level {
    int32_t x;
    int32_t y;
    std::vector<std::string> images;
};

}  // namespace pairs
