#include "map/ContentHash.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace korvel {
namespace {

// Every byte of the run counts, however long it is: a run of a map file's size changed in one
// byte (at its start, in its middle, at its end, a byte past 127) or one byte shorter hashes
// otherwise, and a copy elsewhere in memory hashes alike.
TEST(ContentHash, EveryByteOfTheRunCounts) {
    std::string run(2'000'003, '\0');
    for (size_t i = 0; i < run.size(); ++i) run[i] = char((i * 131) >> 3);
    const uint64_t hash = contentHash(run);
    EXPECT_EQ(contentHash(std::string(run)), hash) << "a copy";
    struct Case {
        const char* what;
        std::function<void(std::string&)> change;
    } const cases[] = {
        {"first byte", [](std::string& r) { r.front() ^= 1; }},
        {"middle byte", [](std::string& r) { r[r.size() / 2] ^= 1; }},
        {"last byte", [](std::string& r) { r.back() ^= 1; }},
        {"a byte past 127", [](std::string& r) { r[1000] = char(0x80 | (r[1000] + 1)); }},
        {"one byte shorter", [](std::string& r) { r.pop_back(); }},
        {"empty", [](std::string& r) { r.clear(); }},
    };
    for (const Case& c : cases) {
        std::string changed = run;
        c.change(changed);
        EXPECT_NE(contentHash(changed), hash) << c.what;
    }
}

}  // namespace
}  // namespace korvel
