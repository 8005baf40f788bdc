// fuzz/fuzz_support.h
// What the fuzz targets share: a quiet log (a bad input is the normal case here, and printing every
// refusal would slow the run to a crawl; sanitizer reports still reach stderr) and a check that
// ends the run with a message when a target's own rule fails.
//   FUZZ_CHECK(again == first, "a value read back differently");
#pragma once

#include <cstdio>
#include <cstdlib>

#include "engine/log.h"

namespace fuzz {

inline void QuietLog() {
    // One past the highest level: nothing is printed, captures still see every line.
    engine::Log::SetPrintLevel(static_cast<engine::LogLevel>(static_cast<int>(engine::LogLevel::Error) + 1));
}

[[noreturn]] inline void Fail(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: %s\n", file, line, what);
    std::abort();
}

} // namespace fuzz

#define FUZZ_CHECK(condition, what)                                                                                    \
    do {                                                                                                               \
        if (!(condition)) fuzz::Fail(what, __FILE__, __LINE__);                                                        \
    } while (false)
