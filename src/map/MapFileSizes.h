// The sizes of a map file's parts: its records, and the most bytes a file can hold as a map.
#pragma once

#include <cstdint>

#include "map/ObjectTables.h"

namespace korvel {

constexpr int64_t kSectorRecordBytes = 40;
constexpr int64_t kWallRecordBytes = 32;
constexpr int64_t kSpriteRecordBytes = 44;
// Header, three counts and every record at capacity: nothing past this can be map content.
constexpr int64_t kMaxMapFileBytes = 26 + kSectorRecordBytes * kMaxSectors +
                                     kWallRecordBytes * kMaxWalls +
                                     kSpriteRecordBytes * kMaxSprites;
// Shorter files hold no usable header.
constexpr int64_t kMinMapFileBytes = 21;

}  // namespace korvel
