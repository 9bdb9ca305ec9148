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
    // Whether the file there holds what `known` held, whichever file it is: a file of another
    // length holds other bytes, so only one of the same length is read. A file that cannot be
    // read holds nothing known, unless it could not be read when it became known either.
    bool holdsBytesOf(const KnownFile& known);

private:
    FileSystem* fs_;
    std::string path_;
    std::optional<FileStamp> stamp_;
    std::optional<KnownFile> read_;  // once its bytes were read
};

// The file at path as it is now, its bytes read; nothing when no file is there.
std::optional<KnownFile> knownFileAt(FileSystem& fs, const std::string& path);

// The file just written at path, holding `bytes`, as the save check is to know it from now on:
// by those bytes, or, where it took permissions that let its owner write it but not read it
// (those of the file it replaced), as unreadable, like any file the check cannot read, so that
// the next save does not take it for a file another program changed. Nothing when the file
// system cannot say which file is there.
std::optional<KnownFile> writtenFileAt(FileSystem& fs, const std::string& path,
                                       std::string_view bytes);

// Whether the file there is the file `known`, holding the same bytes.
bool isFileAsKnown(FileAtPath& there, const KnownFile& known);

// Whether the file there is the map's own file (the file it was read from or last saved to,
// however the path is spelt: the same folder written another way, a link to it, the name another
// program gave the file since; or the file now at the map's path), and that file holds what the
// map read or wrote. False when the path names no file or the map has none, and when the file
// was written to since.
bool isOwnMapFile(FileAtPath& there, const MapFileState& file);
bool isOwnMapFile(FileSystem& fs, const MapFileState& file, const std::string& path);

// Whether a save to the path would replace a file another program wrote since the map was read
// or saved: the path leads to the map's own file, as above, and that file does not hold what the
// map read or wrote (written into, renamed over, or deleted and made again, whatever its size
// and time), or cannot be read to tell. False when no file is there: saving makes it again and
// loses nothing.
bool isChangedByAnotherProgram(FileAtPath& there, const MapFileState& file);

}  // namespace korvel
