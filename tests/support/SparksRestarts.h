// Counting the restarts of the sparks toy by what each leaves behind: a restart places sparks
// 1 to count - 1 afresh with two draws each from the editor's generator, and stops them.
#pragma once

#include "editor/Editor.h"
#include "base/Random.h"

namespace korvel::test {

class SparksRestarts {
public:
    explicit SparksRestarts(Editor& ed) : start_(ed.random) {
        ed.pages.sparksToy.sparkVelX[1] = 1;  // a moving spark that a restart stops
    }
    // The restarts since construction at the toy's present count; -1 when the generator moved
    // by anything else, or the sparks were not placed again.
    int count(const Editor& ed) const {
        const int32_t n = ed.pages.sparksToy.sparkCount;
        const bool stopped = ed.pages.sparksToy.sparkVelX[1] == 0;
        Random r = start_;
        for (int k = 0; k <= 4; ++k) {
            if (r.randomState == ed.random.randomState) return stopped == (k > 0) ? k : -1;
            for (int32_t i = 1; i < n; ++i) {
                randomSingle(r);
                randomSingle(r);
            }
        }
        return -1;
    }

private:
    Random start_;
};

}  // namespace korvel::test
