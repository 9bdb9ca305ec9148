// The map's own file: which file it is, whatever path leads to it, and whether it still holds
// what the map read from it or last wrote into it. Its identity says which file it is; its
// length and bytes say whether it changed, since a write may keep both the size and the time.
// Only a file that cannot be read is told by what the system says of it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/FileSystem.h"
#include "map/MapFileState.h"

namespace korvel {

// The file of that stamp's identity and times, `length` bytes long, whose bytes as far as a load
// reads them are `bytes` (more are not looked at).
KnownFile knownFileOf(const FileStamp& stamp, std::string_view bytes, int64_t length);

// How a file compares with one known before.
enum class FileComparison : uint8_t {
    Same,  // the same bytes; or, neither readable, the same file that nothing has touched
    // Other bytes, another length, another file, or, its bytes never known, written since.
    Different,
    // It cannot be read now, and is the same file at the same length, that may still hold the
    // bytes known: its permissions or names may be all that changed, or its times (a touch), or
    // its bytes, with that time set back or by a write the time cannot tell from a touch.
    // Nothing can tell which.
    Unreadable,
};

// The file at a path as one save check, or one save, finds it: which file is there and its
// length, looked up once, and its bytes, read and hashed at most once and only when a question
// needs them, so that however many questions look at the file, it is read once.
class FileAtPath {
public:
    FileAtPath(FileSystem& fs, std::string path);

    FileSystem& fileSystem() const { return *fs_; }
    const std::string& path() const { return path_; }
    // Which file is there and how long it is; nothing when no file is there.
    const std::optional<FileStamp>& stamp() const { return stamp_; }
    // The file there as it is now, its bytes read; nothing when no file is there.
    std::optional<KnownFile> known();
    // Whether the file there holds what `known` held, whichever file it is, where it can be
    // read: a file of another length holds other bytes, so only one of the same length is read.
    // Where it cannot, what the system says of it (its identity, length and times) must be as
    // known, and it is the Same only if those times vouch for it (KnownFile::timesVouch).
    FileComparison compareWith(const KnownFile& known);

private:
    FileSystem* fs_;
    std::string path_;
    std::optional<FileStamp> stamp_;
    std::optional<KnownFile> read_;  // once its bytes were read
};

// The file at path as it is now, its bytes read; nothing when no file is there.
std::optional<KnownFile> knownFileAt(FileSystem& fs, const std::string& path);

// The file just written at path, holding `bytes`, as the save check is to know it from now on:
// by those bytes, and, where it took permissions that let its owner write it but not read it
// (those of the file it replaced), also by what the system says of it once it is in place, so
// that the next save neither takes it for a file another program changed nor misses one that
// did. `written` is the file as the descriptor that wrote it found it before the rename: only a
// file at the path of that identity, size and modified time is taken for it, and its change
// time, which the rename moved, is taken from the path; another program's write in between is
// not the map's. Nothing when the file system cannot say which file is there.
std::optional<KnownFile> writtenFileAt(FileSystem& fs, const std::string& path,
                                       std::string_view bytes,
                                       const std::optional<FileStamp>& written);

// Whether the file there is the file `known`, holding the same bytes.
bool isFileAsKnown(FileAtPath& there, const KnownFile& known);

// Whether the file there is the map's own file (the file it was read from or last saved to,
// however the path is spelt: the same folder written another way, a link to it, the name another
// program gave the file since; or the file now at the map's path), and that file holds what the
// map read or wrote. False when the path names no file or the map has none, and when the file
// was written to since.
bool isOwnMapFile(FileAtPath& there, const MapFileState& file);
bool isOwnMapFile(FileSystem& fs, const MapFileState& file, const std::string& path);

// How the file a save to the path would replace compares with the map's own file, when the path
// leads to where that file is, as above: Different when another program wrote it since the map
// read or saved it (written into, renamed over, or deleted and made again, whatever its size and
// time, or, where it cannot be read, as its identity or size tell), Unreadable when it cannot
// be read to tell. Nothing when no file is there (saving makes it again and loses nothing), or
// the map has no file.
std::optional<FileComparison> comparedWithOwnFile(FileAtPath& there, const MapFileState& file);

}  // namespace korvel
