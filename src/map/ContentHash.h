// A 64-bit hash of a run of bytes, to tell whether a file still holds the bytes it held: two
// different runs share a hash only by a rare chance, whatever their times or names. It runs at
// the speed memory is read, so that hashing what a load reads or a save writes costs next to
// nothing beside the reading and the writing.
#pragma once

#include <cstdint>
#include <string_view>

namespace korvel {

uint64_t contentHash(std::string_view bytes);

}  // namespace korvel
