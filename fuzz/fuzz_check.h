#pragma once

#include <cstdio>
#include <cstdlib>

// A broken promise found by a fuzz input: say which, then stop as a crash would, so that the
// fuzzer keeps the input and a replay fails.
#define FUZZ_CHECK(condition)                                                            \
    do {                                                                                 \
        if (!(condition)) {                                                              \
            std::fprintf(stderr, "%s:%d: broken: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                \
        }                                                                                \
    } while (0)
