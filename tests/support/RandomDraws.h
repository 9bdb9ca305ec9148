// Counting what a routine took from the editor's random generator, by stepping a copy of the
// state it started from until it matches the state it left.
#pragma once

#include <cstdint>

#include "base/Random.h"

namespace korvel::test {

// How many values the generator drew to get from `before` to `after` (limit + 1: not found).
inline int32_t drawsBetween(Random before, const Random& after, int32_t limit) {
    for (int32_t n = 0; n <= limit; ++n) {
        if (before.randomState == after.randomState) return n;
        (void)randomSingle(before);
    }
    return limit + 1;
}

}  // namespace korvel::test
