#include "platform/sdl/QuickRetaps.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace korvel {
namespace {

// The events as X and SDL bring them, in order: "x+38" and "x-38" the X server's press and
// release of keycode 38, "down" and "repeat" SDL's key-down (a repeat or not), "up" SDL's
// key-up. What each SDL key-down was taken for: "P" a press, "R" a repeat ignored, "A" the key
// pressed again after a release SDL dropped.
std::string takenAs(const std::string& events) {
    QuickRetaps retaps;
    std::istringstream in(events);
    std::string out;
    for (std::string e; in >> e;) {
        if (e.rfind("x+", 0) == 0) {
            retaps.rawPress(unsigned(std::stoul(e.substr(2))));
        } else if (e.rfind("x-", 0) == 0) {
            retaps.rawRelease(unsigned(std::stoul(e.substr(2))));
        } else if (e == "up") {
            retaps.keyUp();
        } else {
            const bool repeat = e == "repeat";
            out += retaps.keyDownIsPressAgain(repeat) ? "A" : repeat ? "R" : "P";
        }
    }
    return out;
}

TEST(QuickRetaps, AReleaseSdlDroppedMakesTheRepeatAfterItANewPress) {
    const struct {
        const char* what;
        const char* events;
        const char* taken;
    } cases[] = {
        {"a key held: X repeats it with presses alone", "x+38 down x+38 repeat x+38 repeat up",
         "PRR"},
        {"pressed twice within 2 ms: the release is X's alone",
         "x+38 down x-38 x+38 repeat x-38 up", "PA"},
        {"pressed twice slower: SDL reports both", "x+38 down x-38 up x+38 down x-38 up", "PP"},
        {"the release was another key's", "x+38 down x+39 down x-39 x+38 repeat", "PPR"},
        {"a press of another key after the release", "x+38 down x-38 x+39 repeat", "PR"},
        {"a press again, then held", "x+38 down x-38 x+38 repeat x+38 repeat", "PAR"},
        {"SDL's key-down of a quick press missing: the next repeat is a repeat",
         "x+38 down x-38 x+38 x+40 repeat", "PR"},
    };
    for (const auto& c : cases) EXPECT_EQ(takenAs(c.events), c.taken) << c.what;
}

}  // namespace
}  // namespace korvel
