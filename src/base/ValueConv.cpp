/*
 * Turns little-endian bytes into signed integers, typed text into narrow field values, and steps
 * byte fields in multiples of 8. Typed text first passes scanDecimal's shape check inside
 * parseNumber and is then read by from_chars. The width parsers reduce the resulting double to
 * their field: parseInt16 and parseByte keep the low bits of the rounded value, while parseInt32
 * gives 0 outside its range. Each parser gives 0 for text that is too long or that parseNumber
 * rejects.
 */
#include "base/ValueConv.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <iterator>

namespace korvel {

// b0 is the lowest byte, so the bytes 0x01, 0, 0, 0x80 give 0x80000001, read as -2147483647.
int32_t bytesToLong(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3) {
    return static_cast<int32_t>(uint32_t(b0) | uint32_t(b1) << 8 | uint32_t(b2) << 16 |
                                uint32_t(b3) << 24);
}

// Both bytes 0xFF give 0xFFFF, read as -1.
int16_t bytesToInt(uint8_t b0, uint8_t b1) {
    return static_cast<int16_t>(uint16_t(b0 | b1 << 8));
}

std::string signedByteToString(uint8_t b) {
    return std::to_string(byteToSigned(b));
}

std::string unsignedInt16ToString(int16_t v) {
    return std::to_string(int16ToUnsigned(v));
}

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The integer nearest to a number text's value (ties to even), reduced modulo 2^bits. fmod is
// exact, so even values far beyond 64 bits give their true low bits.
int64_t lowBits(double value, int bits) {
    const double modulus = std::ldexp(1.0, bits);
    double r = std::fmod(std::nearbyint(value), modulus);
    // fmod keeps the sign of the dividend, so a negative remainder is moved up by one modulus: -1
    // in 8 bits gives 255.
    if (r < 0) r += modulus;
    return int64_t(r);
}

}  // namespace

// Counts mantissa digits on both sides of the point. An exponent only extends end when digits
// follow it, so "1.5e+3" gives 2 digits, mantissaEnd 3 and end 6, while "1e" leaves end at 1 and
// sets bareExponent.
DecimalScan scanDecimal(std::string_view s) {
    DecimalScan r;
    size_t i = 0;
    const size_t n = s.size();
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    while (i < n && isDigit(s[i])) ++i, ++r.digits;
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && isDigit(s[i])) ++i, ++r.digits;
    }
    r.mantissaEnd = r.end = i;
    if (r.digits == 0 || i == n || (s[i] != 'e' && s[i] != 'E')) return r;
    ++i;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    size_t expDigits = 0;
    while (i < n && isDigit(s[i])) ++i, ++expDigits;
    if (expDigits > 0)
        r.end = i;
    else
        r.bareExponent = true;
    return r;
}

std::optional<double> parseNumber(const std::string& text) {
    size_t b = 0, e = text.size();
    while (b < e && isBlank(text[b])) ++b;
    while (e > b && isBlank(text[e - 1])) --e;
    const DecimalScan scan = scanDecimal(std::string_view(text).substr(b, e - b));
    // Trailing text fails the end test: in "12x" the scan ends at 2 while the trimmed text ends at
    // 3.
    if (scan.digits == 0 || scan.bareExponent || b + scan.end != e) return std::nullopt;
    // text[b] exists here because a scan with digits means the trimmed text is not empty; the sign
    // is skipped and applied after reading.
    const size_t mantissaStart = b + (text[b] == '+' || text[b] == '-' ? 1 : 0);
    // from_chars takes no leading '+'.
    double value = 0;
    const auto [ptr, ec] = std::from_chars(text.data() + mantissaStart, text.data() + e, value);
    // A value beyond a double's range gives an error or infinity and is rejected.
    if (ec != std::errc() || ptr != text.data() + e || !std::isfinite(value)) return std::nullopt;
    return text[b] == '-' ? -value : value;
}

int16_t parseInt16(const std::string& text) {
    // Texts of 7 or more characters give 0 unread. "100000" passes, and its low 16 bits are 34464,
    // read as -31072.
    if (text.size() >= 7) return 0;
    const auto v = parseNumber(text);
    return v ? static_cast<int16_t>(static_cast<uint16_t>(lowBits(*v, 16))) : 0;
}

uint8_t parseByte(const std::string& text) {
    // "300" gives 44 and "-1" gives 255; texts of 5 or more characters give 0.
    if (text.size() >= 5) return 0;
    const auto v = parseNumber(text);
    return v ? static_cast<uint8_t>(lowBits(*v, 8)) : 0;
}

int32_t parseInt32(const std::string& text) {
    if (text.size() > 11) return 0;
    const auto v = parseNumber(text);
    if (!v) return 0;
    const double r = std::nearbyint(*v);
    // Out-of-range values give 0 rather than wrapping.
    if (r < -2147483648.0 || r > 2147483647.0) return 0;
    return int32_t(r);
}

uint8_t parsePromptByte(const std::string& promptInput, bool promptNegative) {
    const uint8_t v = parseByte(promptInput);
    // 5 with the minus flag gives 251; 0 stays 0, since 256 truncates to 0.
    return promptNegative ? static_cast<uint8_t>(256 - v) : v;
}

void nextMultipleOf8(uint8_t& b) {
    // 10 gives 16 and 16 gives 24; 248 and above stop at 255.
    b = b >= 248 ? 255 : uint8_t((b / 8 + 1) * 8);
}

void prevMultipleOf8(uint8_t& b) {
    // 17 gives 16 and 16 gives 8; 7 and below stop at 0.
    b = b <= 7 ? 0 : uint8_t(((b - 1) / 8) * 8);
}

void nextMultipleOf8Wrap(uint8_t& b) {
    // 248 to 255 give 256, which truncates to 0.
    b = uint8_t((b / 8 + 1) * 8);
}

void prevMultipleOf8Wrap(uint8_t& b) {
    // 0 wraps to 248; 9 gives 8.
    b = b == 0 ? 248 : uint8_t(((b - 1) / 8) * 8);
}

uint8_t rampColour(int16_t n) {
    static constexpr uint8_t kRamp[] = {8, 8, 140, 56, 116, 32, 32};
    // Any n outside the table, negative ones included, gives 0.
    return n >= 0 && size_t(n) < std::size(kRamp) ? kRamp[size_t(n)] : 0;
}

}  // namespace korvel
