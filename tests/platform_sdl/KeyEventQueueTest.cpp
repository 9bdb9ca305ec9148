/*
 * Drives KeyEventQueue with scripted passes of key and button events, and checks what KeyStates
 * shows after each deliver call, one read per frame. A pass feeds pressed, released, buttonPressed
 * or buttonReleased calls, and deliver then moves what the queue lets through into the states.
 * Each case must end with an empty queue and with the frames, and where given the press order, it
 * expects. The named key table lets scripts use names, and helpers turn states and press order
 * back into names. Three tests cover ordering across frames, the timed window for the comma and
 * period pair, and the pointer place tied to button changes.
 */
#include "platform/sdl/KeyEventQueue.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace korvel {
namespace {

// The keys of the cases by name: each its own source, as SdlPlatform numbers them.
struct NamedKey {
    const char* name;
    int source, vk;
};
// enter and padenter share one vk but have their own sources. The queue must therefore track
// presses and releases per source, not per vk.
constexpr NamedKey kKeys[] = {
    {"A", 4, 'A'},     {"B", 5, 'B'},        {"C", 6, 'C'},      {",", 54, 188},
    {".", 55, 190},    {"shift", 225, 160},  {"ctrl", 224, 162}, {"alt", 226, 164},
    {"enter", 40, 13}, {"padenter", 88, 13}, {"click", 513, 1},  {"right", 515, 2},
};

// Finds the first entry with this vk, so a shared vk maps to the earlier name; a vk not in the
// table gives nullptr.
const NamedKey* byVk(int vk) {
    for (const NamedKey& k : kKeys)
        if (k.vk == vk) return &k;
    return nullptr;
}

// An unknown name gives nullptr, which the tests turn into a failed assertion.
const NamedKey* named(const std::string& name) {
    for (const NamedKey& k : kKeys)
        if (name == k.name) return &k;
    return nullptr;
}

// The named keys down, in the table's order (a shared key under its first name).
std::string keysDown(const KeyStates& keys) {
    std::string down;
    // keys.state goes by vk, so enter and padenter are down or up together. lastVk is set only
    // when a key is shown, so the second name of a shared vk is skipped.
    int lastVk = -1;
    for (const NamedKey& k : kKeys) {
        if (k.vk == lastVk || !keyIsDown(keys.state(k.vk))) continue;
        lastVk = k.vk;
        down += (down.empty() ? "" : " ") + std::string(k.name);
    }
    return down;
}

// The presses a read can take in the order they went down, by name.
std::string pressOrder(const KeyEventQueue& queue) {
    std::string order;
    // A vk not in the table is left out of the text.
    for (const uint8_t vk : queue.pressOrder())
        if (const NamedKey* k = byVk(vk))
            order += (order.empty() ? "" : " ") + std::string(k->name);
    return order;
}

// Each pass's events are "name+" (down) and "name-" (up); "focus" is the focus lost. After a
// pass the program reads the states (as a frame does), unless the pass is marked "unread".
struct Case {
    const char* what;
    std::vector<std::string> passes;
    std::vector<std::string> frames;  // the keys each read saw down, a pass per entry
    // The presses each read saw go down, in the order they went down (not looked at where the
    // case gives none).
    std::vector<std::string> presses = {};
};

TEST(KeyEventQueue, EachFrameShowsThePressesItCanInTheOrderTheyCame) {
    // Each case's text says what it shows. frames holds one text per read, and presses, where
    // given, one press order per read.
    const Case cases[] = {
        // clang-format off
        {"a key tapped twice within a frame is seen twice, with a frame up between",
         {"A+ A- A+ A-"}, {"A", "", "A", ""}},
        {"two keys tapped one after the other within a frame come one a frame in that order",
         {"B+ B- A+ A-"}, {"B", "A", ""}},
        {"keys down together show together, in the order they went down",
         {"B+ A+ B- A-"}, {"A B", ""}, {"B A", ""}},
        {"comma and period pressed together show in one frame",
         {",+ .+ ,- .-"}, {", .", ""}, {", .", ""}},
        {"period first, then comma",
         {".+ ,+ .- ,-"}, {", .", ""}, {". ,", ""}},
        {"three keys held together in an order that is not the keys' own",
         {"C+ A+ B+ C- A- B-"}, {"A B C", ""}, {"C A B", ""}},
        {"a key let go before the next goes down parts them, as a tap does",
         {"A+ B+ A- C+ B- C-"}, {"A B", "B C", ""}, {"A B", "C", ""}},
        {"a key held from before and let go parts the presses around it",
         {"shift+", "A+ shift- B+ A- B-"}, {"shift", "A shift", "A B", ""},
         {"shift", "A", "B", ""}},
        {"Shift tapped before a letter does not reach the letter",
         {"shift+ shift- A+ A-"}, {"shift", "A", ""}, {"shift", "A", ""}},
        {"a key pressed again in the pass after its release waits for a frame that sees it up",
         {"A+", "A- A+"}, {"A", "", "A"}},
        {"a chord typed within a frame is seen whole",
         {"ctrl+ alt+ A+ A- alt- ctrl-"}, {"A ctrl alt", ""}},
        {"a key after a chord waits, and comes without the chord's modifiers",
         {"ctrl+ A+ A- ctrl- B+ B-"}, {"A ctrl", "B", ""}},
        {"Shift pressed after a key waits, so that the key is seen without it",
         {"A+ shift+ A- B+ shift- B-"}, {"A", "A shift", "B shift", ""}},
        {"a modifier goes down with the first key when it came first",
         {"shift+ A+ A- shift-"}, {"A shift", ""}},
        {"a button pressed with a key is seen in the same frame",
         {"A+ click+ A- click-"}, {"A click", ""}},
        {"a button clicked twice within a frame is seen twice",
         {"click+ click- click+ click-"}, {"click", "", "click", ""}},
        {"held keys stay down and another source of a held key takes nothing from the others",
         {"enter+", "padenter+ A+", "padenter- enter- A-"}, {"enter", "A enter", ""}},
        {"a pass the program did not read goes on with the one before",
         {"unread A+", "A- B+"}, {"A", "B"}},
        {"the focus lost drops what waits",
         {"A+ A- B+ focus"}, {"", ""}},
        // clang-format on
    };
    for (const Case& c : cases) {
        // Every case starts from fresh states and a fresh queue.
        KeyStates keys;
        KeyEventQueue queue;
        // read tells deliver whether the program read the states after the pass before. It starts
        // true and trails readAfter by one pass.
        bool read = true;
        std::vector<std::string> seen, presses;
        // Passes go on, with no new events once the script runs out, until every expected frame
        // has been seen. The cap of 20 ends a case whose queue never empties.
        for (size_t pass = 0; seen.size() < c.frames.size() && pass < 20; ++pass) {
            bool readAfter = true;
            if (pass < c.passes.size()) {
                std::istringstream events(c.passes[pass]);
                for (std::string e; events >> e;) {
                    // "unread" anywhere in a pass marks the whole pass as unread.
                    if (e == "unread") {
                        readAfter = false;
                        continue;
                    }
                    // Losing focus takes two calls: the queue drops what waits, and the states let
                    // every key go.
                    if (e == "focus") {
                        queue.clear();
                        keys.releaseAll();
                        continue;
                    }
                    // The last character is + or -, and the rest is the key's name.
                    const NamedKey* k = named(e.substr(0, e.size() - 1));
                    ASSERT_NE(k, nullptr) << e;
                    // A release passes only the source, so the queue has to match it to the vk
                    // that source pressed.
                    if (e.back() == '+')
                        queue.pressed(k->source, k->vk);
                    else
                        queue.released(k->source);
                }
            }
            // The time is always 0 here, and no key pairs are taken in this test.
            queue.deliver(keys, read, 0);
            read = readAfter;
            // An unread pass adds nothing to seen or presses, so frames has no entry for it.
            if (readAfter) {
                seen.push_back(keysDown(keys));
                presses.push_back(pressOrder(queue));
            }
        }
        // Once all the frames are seen, nothing may still wait in the queue.
        EXPECT_TRUE(queue.empty()) << c.what;
        EXPECT_EQ(seen, c.frames) << c.what;
        // Cases without presses skip the order check.
        if (!c.presses.empty()) EXPECT_EQ(presses, c.presses) << c.what;
    }
}

// Comma and period are a pair. Each pass comes at a time of the program's clock; its events are
// "name+@t" (a press received at t) or "name+@t/w" (the window system's own time w too) and
// "name-". After each pass the program reads the states.
TEST(KeyEventQueue, TheKeysOfAPairShowTogetherExactlyWhenTheyWentDownWithinTheWindow) {
    struct TimedCase {
        const char* what;
        std::vector<std::pair<uint32_t, std::string>> passes;
        std::vector<std::string> frames;
        std::vector<std::string> presses;
    };
    const TimedCase cases[] = {
        // clang-format off
        {"comma waits for period 30 ms later, whatever frames fall between",
         {{0, ",+@0"}, {16, ""}, {32, ".+@30"}, {48, ",-"}, {64, ".-"}},
         {"", "", ", .", ".", ""}, {"", "", ", .", "", ""}},
        {"period first, then comma",
         {{0, ".+@0"}, {16, ",+@12"}, {32, ".- ,-"}},
         {"", ", .", ""}, {"", ". ,", ""}},
        {"comma alone shows once the window has passed",
         {{0, ",+@0"}, {20, ""}, {40, ""}, {60, ""}, {80, ",-"}},
         {"", "", "", ",", ""}, {"", "", "", ",", ""}},
        {"a comma let go at once shows at once, as a tap",
         {{0, ",+@0 ,-"}, {16, ""}},
         {",", ""}, {",", ""}},
        {"period 80 ms after comma shows in a frame of its own",
         {{0, ",+@0"}, {60, ""}, {90, ".+@80"}, {110, ",- .-"}},
         {"", ",", ", .", ""}, {"", ",", ".", ""}},
        {"in one slow frame, period 70 ms after comma still waits for the next",
         {{100, ",+@10 .+@80"}, {116, ""}, {132, ",- .-"}},
         {",", ", .", ""}, {",", ".", ""}},
        {"by the window system's times 20 ms apart, though stamped a slow frame apart",
         {{0, ",+@0/1000"}, {70, ".+@64/1020"}, {86, ",- .-"}},
         {"", ", .", ""}, {"", ", .", ""}},
        {"by the window system's times 80 ms apart, though stamped together",
         {{0, ""}, {90, ",+@85/1000 .+@85/1080"}, {106, ",- .-"}},
         {"", ",", ", .", ""}, {"", ",", ".", ""}},
        {"another key lets comma go at once",
         {{0, ",+@0 A+@10"}, {16, ",- A-"}},
         {"A ,", ""}, {", A", ""}},
        {"a stamp from the future holds nothing back",
         {{0, ",+@5000"}, {16, ",-"}},
         {",", ""}, {",", ""}},
        {"a key that is no half of a pair never waits",
         {{0, "A+@0"}, {16, "A-"}},
         {"A", ""}, {"A", ""}},
        // clang-format on
    };
    // By the table, 188 is comma and 190 is period, which makes them the one pair.
    const KeyPair pairs[] = {{188, 190}};
    for (const TimedCase& c : cases) {
        SCOPED_TRACE(c.what);
        KeyStates keys;
        KeyEventQueue queue;
        // The pair is taken before any event, so every comma or period press below may be held
        // back.
        queue.takeKeyPairs(pairs);
        std::vector<std::string> seen, presses;
        // now is the clock passed to deliver: the pass's own time, or 16 more than the time before
        // once the script runs out.
        uint32_t now = 0;
        for (size_t pass = 0; seen.size() < c.frames.size() && pass < 20; ++pass) {
            if (pass < c.passes.size()) {
                now = c.passes[pass].first;
                std::istringstream events(c.passes[pass].second);
                for (std::string e; events >> e;) {
                    // A token is a name with its sign, then an optional @received and an optional
                    // /wentDown.
                    const size_t at = e.find('@');
                    const std::string key = e.substr(0, at);
                    const NamedKey* k = named(key.substr(0, key.size() - 1));
                    ASSERT_NE(k, nullptr) << e;
                    // Releases carry no time.
                    if (key.back() == '-') {
                        queue.released(k->source);
                        continue;
                    }
                    // A press without @ keeps the default PressTime.
                    PressTime t;
                    if (at != std::string::npos) {
                        const std::string times = e.substr(at + 1);
                        const size_t slash = times.find('/');
                        t.received = uint32_t(std::stoul(times.substr(0, slash)));
                        // wentDown is set only after a slash; without one, the queue has only the
                        // received time.
                        if (slash != std::string::npos)
                            t.wentDown = uint32_t(std::stoul(times.substr(slash + 1)));
                    }
                    queue.pressed(k->source, k->vk, t);
                }
            } else {
                now += 16;
            }
            // Every pass is read here, unlike the "unread" passes of the first test.
            queue.deliver(keys, true, now);
            seen.push_back(keysDown(keys));
            presses.push_back(pressOrder(queue));
        }
        EXPECT_TRUE(queue.empty());
        EXPECT_EQ(seen, c.frames);
        EXPECT_EQ(presses, c.presses);
    }
}

// Where the pointer was: "@x,y" moves it there; a button's "click+" or "click-" happens where it
// is, and a key's press carries where it is once it has moved at all. After each pass the program
// reads the states: the keys down and where the frame takes its pointer ("@x,y", or "live" when no
// button changed).
TEST(KeyEventQueue, TheButtonsAFrameShowsChangedAtOnePlace) {
    struct PointerCase {
        const char* what;
        std::vector<std::string> passes;
        std::vector<std::string> frames;
    };
    const PointerCase cases[] = {
        // clang-format off
        {"a click, motion and a shift-click elsewhere in one pass: each change shows where it was",
         {"@10,10 click+ click- @70,10 shift+ click+ click- shift-"},
         {"click @10,10", "shift @10,10", "shift click @70,10", "@70,10", "live"}},
        {"a press, motion and the release: the release shows where the button came up",
         {"@10,10 click+ @40,10 click-"},
         {"click @10,10", "@40,10", "live"}},
        {"the release in the pass after the press, the pointer gone on after it",
         {"@10,10 click+", "@20,10 click- @90,90"},
         {"click @10,10", "@20,10", "live"}},
        {"a second button at another place waits for a frame of its own",
         {"@10,10 click+ @30,30 right+ click- right-"},
         {"click @10,10", "click right @30,30", "@30,30", "live"}},
        {"two buttons at one place show together",
         {"@10,10 click+ right+ click- right-"},
         {"click right @10,10", "@10,10", "live"}},
        {"a key pressed after the pointer left the place of the frame's release waits",
         {"@10,10 click+ click- @70,10 A+ A-"},
         {"click @10,10", "@10,10", "A live", "live"}},
        {"a key pressed where the button came up goes with it",
         {"@10,10 click+ click- A+ A-"},
         {"click @10,10", "A @10,10", "live"}},
        {"a release of a button that is not down changes nothing anywhere",
         {"@10,10 click- @20,20 click+ click-"},
         {"click @20,20", "@20,20", "live"}},
        {"keys with the pointer never moved are not held back",
         {"A+ B+ A- B-"},
         {"A B live", "live"}},
        {"the focus lost forgets the places",
         {"@10,10 click+ click- focus"},
         {"live"}},
        // clang-format on
    };
    for (const PointerCase& c : cases) {
        SCOPED_TRACE(c.what);
        KeyStates keys;
        KeyEventQueue queue;
        // Empty until the first @x,y, so a key pressed before any motion carries no place.
        std::optional<PointerPos> pointer;
        std::vector<std::string> seen;
        for (size_t pass = 0; seen.size() < c.frames.size() && pass < 20; ++pass) {
            if (pass < c.passes.size()) {
                std::istringstream events(c.passes[pass]);
                for (std::string e; events >> e;) {
                    if (e[0] == '@') {
                        const size_t comma = e.find(',');
                        // x is the text between @ and the comma, and y is the text after the
                        // comma.
                        pointer = PointerPos{std::stoi(e.substr(1, comma - 1)),
                                             std::stoi(e.substr(comma + 1))};
                        continue;
                    }
                    if (e == "focus") {
                        queue.clear();
                        keys.releaseAll();
                        continue;
                    }
                    const NamedKey* k = named(e.substr(0, e.size() - 1));
                    ASSERT_NE(k, nullptr) << e;
                    // In the table only click and right have vk 1 and 2. They go through the
                    // button calls, which always take a place: the origin when the pointer never
                    // moved.
                    const bool button = k->vk == 1 || k->vk == 2;
                    if (button && e.back() == '+')
                        queue.buttonPressed(k->source, k->vk, {}, pointer.value_or(PointerPos{}));
                    else if (button)
                        queue.buttonReleased(k->source, pointer.value_or(PointerPos{}));
                    else if (e.back() == '+')
                        queue.pressed(k->source, k->vk, {}, pointer);
                    else
                        queue.released(k->source);
                }
            }
            queue.deliver(keys, true, 0);
            // Empty when no button changed in the frame, which prints as "live"; otherwise it is
            // the one place the frame's button changes share.
            const auto at = queue.pointerAtButtons();
            const std::string down = keysDown(keys);
            // Each frame's text is the keys down, then the place or "live", separated by a space
            // only when some key is down.
            seen.push_back(down + (down.empty() ? "" : " ") +
                           (at ? "@" + std::to_string(at->x) + "," + std::to_string(at->y)
                               : std::string("live")));
        }
        EXPECT_TRUE(queue.empty());
        EXPECT_EQ(seen, c.frames);
    }
}

}  // namespace
}  // namespace korvel
