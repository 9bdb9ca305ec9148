#include "base/ContentHash.h"

#include <gtest/gtest.h>

#include <string>

namespace korvel {
namespace {

// The published FNV-1a 64 values, so that a hash kept by one build is the hash another build
// takes of the same bytes; bytes past 127 count as themselves, not as negative numbers.
TEST(ContentHash, GivesTheFnv1a64OfTheBytes) {
    struct Case {
        std::string bytes;
        uint64_t hash;
    } const cases[] = {
        {"", 0xcbf29ce484222325ull},       {"a", 0xaf63dc4c8601ec8cull},
        {"foobar", 0x85944171f73967e8ull}, {std::string(1, '\0'), 0xaf63bd4c8601b7dfull},
        {"\xff", 0xaf64724c8602eb6eull},
    };
    for (const Case& c : cases) EXPECT_EQ(contentHash(c.bytes), c.hash) << c.bytes;
}

}  // namespace
}  // namespace korvel
