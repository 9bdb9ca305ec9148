// The map's own file: which file it is, whatever path leads to it, and whether it still holds
// what the map read from it or last wrote into it. Its identity says which file it is; its
// length and bytes say whether it changed, since a write may keep both the size and the time.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/FileSystem.h"
#include "map/MapFileState.h"

namespace korvel {

// The file of that identity, `length` bytes long, whose bytes as far as a load reads them are
// `bytes` (more are not looked at).
KnownFile knownFileOf(const FileIdentity& identity, std::string_view bytes, int64_t length);

// The file at path as it is now, its bytes read; nothing when no file is there.
std::optional<KnownFile> knownFileAt(FileSystem& fs, const std::string& path);

// Whether the path leads to the same file as `known`, holding the same bytes. Its bytes are
// read only when its identity and length agree.
bool isFileAsKnown(FileSystem& fs, const std::string& path, const KnownFile& known);

// Whether the path leads to the map's own file (the file it was read from or last saved to,
// however the path is spelt: the same folder written another way, a link to it, the name another
// program gave the file since; or the file now at the map's path), and that file holds what the
// map read or wrote. False when the path names no file or the map has none, and when the file
// was written to since.
bool isOwnMapFile(FileSystem& fs, const MapFileState& file, const std::string& path);

// Whether a save to path would replace a file another program wrote since the map was read or
// saved: the path leads to the map's own file, as above, and that file does not hold what the
// map read or wrote (written into, renamed over, or deleted and made again, whatever its size
// and time), or cannot be read to tell. False when no file is there: saving makes it again and
// loses nothing.
bool isChangedByAnotherProgram(FileSystem& fs, const MapFileState& file, const std::string& path);

}  // namespace korvel
