/*
 * FNV-1a: each byte, taken unsigned, is XORed into the state before the multiply by the prime.
 */
#include "base/ContentHash.h"

namespace korvel {

uint64_t contentHash(std::string_view bytes) {
    constexpr uint64_t kOffsetBasis = 14695981039346656037ull;
    constexpr uint64_t kPrime = 1099511628211ull;
    uint64_t hash = kOffsetBasis;
    for (const char c : bytes) {
        hash ^= uint8_t(c);
        hash *= kPrime;
    }
    return hash;
}

}  // namespace korvel
