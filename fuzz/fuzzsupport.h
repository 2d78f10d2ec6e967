#pragma once

// What the fuzz targets share: a clean program state for every input, the
// silent prompts, and the checks every input must pass.

#include "deckstore.h"
#include "silentprompts.h"

#include <cstdio>
#include <cstdlib>

namespace quillo::fuzz {

// Stops the run with a finding; libFuzzer keeps the input.
[[noreturn]] inline void fail(const char *what)
{
    std::fprintf(stderr, "FINDING: %s\n", what);
    std::abort();
}

inline void require(bool condition, const char *what)
{
    if (!condition)
        fail(what);
}

// The store within its bounds: a card count the program can show and row
// flags that are 0 or 1.
inline void checkStore()
{
    require(CardCount >= 0 && CardCount <= kMaxCards, "CardCount outside 0 to 200");
    for (int row = 0; row < kDeckRows; ++row)
        require(Used[row] == 0 || Used[row] == 1, "a Used flag other than 0 or 1");
}

// The number of the first free row, as the writer sees it.
inline int firstFreeRow()
{
    int row = 0;
    while (row < kDeckRows && Used[row] != 0)
        ++row;
    return row;
}

} // namespace quillo::fuzz
