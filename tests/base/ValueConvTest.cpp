/*
 * Tests for the small integer conversions: packing bytes into signed 32- and 16-bit values,
 * wrapping to narrow types and reading them back signed or unsigned, writing decimals into a
 * buffer, parsing typed text into narrow fields, and stepping bytes to multiples of eight. Each
 * test feeds fixed inputs and compares them with hand-worked results.
 */
#include "base/ValueConv.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace korvel {
namespace {

TEST(ValueConv, BytePacking) {
    // Bytes go lowest first, so (1,2,3,4) gives 0x04030201, and four 255s set every bit, which
    // reads as -1.
    EXPECT_EQ(bytesToLong(255, 255, 255, 255), -1);
    EXPECT_EQ(bytesToLong(1, 2, 3, 4), 0x04030201);
    // The low byte comes first: 0x40, 0x9C make 0x9C40 = 40000, which as a signed 16-bit value is
    // 40000 - 65536 = -25536.
    EXPECT_EQ(bytesToInt(0, 128), -32768);
    EXPECT_EQ(bytesToInt(0x40, 0x9C), 40000 - 65536);
}

TEST(ValueConv, NarrowStoresAndViews) {
    // Wrapping keeps only the low bits: 300 - 256 = 44, -1 becomes 255, and 70000 - 65536 = 4464.
    EXPECT_EQ(wrapToByte(300), 44);
    EXPECT_EQ(wrapToByte(-1), 255);
    EXPECT_EQ(wrapToInt16(70000), 4464);
    // 200 read as a signed byte is 200 - 256 = -56, and -1 read as unsigned 16-bit is 65535.
    EXPECT_EQ(byteToSigned(200), -56);
    EXPECT_EQ(int16ToUnsigned(-1), 65535);
    EXPECT_EQ(signedByteToString(200), "-56");
    EXPECT_EQ(signedByteToString(127), "127");
    EXPECT_EQ(unsignedInt16ToString(-1), "65535");
    EXPECT_EQ(unsignedInt16ToString(-25536), "40000");
}

// The label texts written without strings read as std::to_string writes them, at the ends of
// the range, the signs and the changes in the number of digits.
TEST(ValueConv, DecimalsWrittenInPlace) {
    const int32_t values[] = {0,     1,      9,         10,        -1,      -9,
                              -10,   99,     100,       32767,     -32768,  65535,
                              99999, 100000, INT32_MAX, INT32_MIN, -1000000};
    for (const int32_t a : values) {
        // The buffer fits the longest pair, INT32_MIN twice with a comma: 11 + 1 + 11 = 23
        // characters.
        char out[24];
        EXPECT_EQ(std::string(out, writeDecimal(out, a)), std::to_string(a));
        for (const int32_t b : {0, -7, 65535, INT32_MIN})
            EXPECT_EQ(std::string(out, writeDecimalPair(out, a, b)),
                      std::to_string(a) + "," + std::to_string(b));
    }
}

TEST(ValueConv, TypedTextToNarrowFields) {
    // Each text is paired with what the 16-bit, byte and 32-bit parsers must give for it.
    struct Case {
        std::string text;
        int16_t int16;
        uint8_t byte;
        int32_t int32;
    } cases[] = {
        {"40000", -25536, 0, 40000},
        {"-1", -1, 255, -1},
        {"1000000", 0, 0, 1000000},  // seven characters: too long for 16 bits
        {"2.5", 2, 2, 2},            // ties to even
        {"3.5", 4, 4, 4},
        {"-2.5", -2, 254, -2},
        {"255", 255, 255, 255},
        {"256", 256, 0, 256},
        {"00255", 255, 0, 255},  // five characters: too long for a byte
        {" 12 ", 12, 12, 12},
        {"abc", 0, 0, 0},
        {"", 0, 0, 0},
        {"-", 0, 0, 0},
        {".5", 0, 0, 0},
        {"1e3", 1000, 232, 1000},
        {"9e99", 0, 0, 0},  // huge values: their low bits, all zero here
        {"1e308", 0, 0, 0},
        {"1e400", 0, 0, 0},  // beyond a double: not a number
        {"inf", 0, 0, 0},
        {"nan", 0, 0, 0},
        {"0x10", 0, 0, 0},
        {"1,5", 0, 0, 0},
        {"+7", 7, 7, 7},
        {"1e", 0, 0, 0},
        {"2147483647", 0, 0, 2147483647},
        {"2147483648", 0, 0, 0},
        {"-2147483648", 0, 0, INT32_MIN},
        {"-2147483649", 0, 0, 0},
        {"123456789012", 0, 0, 0},  // more than 11 characters
    };
    // The rows show a per-field length limit: "40000" fits 16 bits and wraps to -25536, but
    // "1000000" gives 0. "256" wraps to a byte 0, while "00255" is too long for a byte. Hex,
    // commas, inf, nan and out-of-range exponents give 0.
    for (const auto& c : cases) {
        EXPECT_EQ(parseInt16(c.text), c.int16) << '"' << c.text << '"';
        EXPECT_EQ(parseByte(c.text), c.byte) << '"' << c.text << '"';
        EXPECT_EQ(parseInt32(c.text), c.int32) << '"' << c.text << '"';
    }
}

TEST(ValueConv, PromptByte) {
    struct Case {
        std::string text;
        bool negative;
        uint8_t want;
    } cases[] = {{"5", true, 251}, {"5", false, 5},  {"0", true, 0},
                 {"x", true, 0},   {"255", true, 1}, {"-5", true, 5}};
    // With negative set, the byte is negated: 5 gives 256 - 5 = 251, 255 gives 1, and "-5" gives
    // 5. Text that is not a number gives 0.
    for (const auto& c : cases) EXPECT_EQ(parsePromptByte(c.text, c.negative), c.want) << c.text;
}

TEST(ValueConv, StepsOfEight) {
    struct Case {
        // Each row holds a start byte and the result of each of the four step functions, which
        // change their argument in place.
        uint8_t b, next, prev, nextWrap, prevWrap;
    } cases[] = {
        {0, 8, 0, 8, 248},       {5, 8, 0, 8, 0},         {7, 8, 0, 8, 0},
        {8, 16, 0, 16, 0},       {9, 16, 8, 16, 8},       {247, 248, 240, 248, 240},
        {248, 255, 240, 0, 240}, {250, 255, 248, 0, 248}, {255, 255, 248, 0, 248},
    };
    // The rows show that the next step goes strictly above and the previous step strictly below.
    // The plain forms stop at 255 and 0 (248 to 255, 5 to 0). The wrapping forms go to 0 and 248
    // instead (248 to 0, 0 to 248).
    for (const auto& c : cases) {
        // v is reset before each call because every step function overwrites it.
        uint8_t v = c.b;
        nextMultipleOf8(v);
        EXPECT_EQ(v, c.next) << int(c.b);
        v = c.b;
        prevMultipleOf8(v);
        EXPECT_EQ(v, c.prev) << int(c.b);
        v = c.b;
        nextMultipleOf8Wrap(v);
        EXPECT_EQ(v, c.nextWrap) << int(c.b);
        v = c.b;
        prevMultipleOf8Wrap(v);
        EXPECT_EQ(v, c.prevWrap) << int(c.b);
    }
}

TEST(ValueConv, RampColour) {
    // The expected colours for steps 0 to 7. A negative step such as -1 gives 0.
    const uint8_t want[] = {8, 8, 140, 56, 116, 32, 32, 0};
    for (int n = 0; n < 8; ++n) EXPECT_EQ(rampColour(int16_t(n)), want[n]) << n;
    EXPECT_EQ(rampColour(-1), 0);
}

}  // namespace
}  // namespace korvel
