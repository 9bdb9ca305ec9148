// A 64-bit hash of a run of bytes (FNV-1a), to tell whether a file still holds the bytes it
// held: two different runs share a hash only by a rare chance, whatever their times or names.
#pragma once

#include <cstdint>
#include <string_view>

namespace korvel {

uint64_t contentHash(std::string_view bytes);

}  // namespace korvel
