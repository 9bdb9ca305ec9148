#include "map/OwnMapFile.h"

#include <algorithm>

#include "base/ContentHash.h"
#include "map/MapFileSizes.h"

namespace korvel {

namespace {

// Whether the file at path, `there` now, holds what `known` held. A file of another length
// holds other bytes, so only one of the same length is read. A file that cannot be read holds
// nothing known, unless it could not be read when it became known either.
bool holdsKnownBytes(FileSystem& fs, const std::string& path, const FileStamp& there,
                     const KnownFile& known) {
    if (there.size != known.length) return false;
    const auto bytes = fs.readAll(path, kMaxMapFileBytes);
    if (!bytes) return known.unreadable;
    return !known.unreadable && contentHash(*bytes) == known.hash;
}

// Whether the file there stands where the map's own file is: it is that file, or it is at the
// map's path.
bool standsForOwnFile(FileSystem& fs, const MapFileState& file, const FileStamp& there) {
    if (there.identity == file.ownFile->identity) return true;
    if (file.mapPath.empty()) return false;
    const auto atMapPath = fs.fileIdentity(file.mapPath);
    return atMapPath && *atMapPath == there.identity;
}

// Whether the path leads to where the map's own file is; nothing when it does not, else
// whether the file there holds what the map read or wrote.
std::optional<bool> ownFileUnchanged(FileSystem& fs, const MapFileState& file,
                                     const std::string& path) {
    if (!file.ownFile || path.empty()) return std::nullopt;
    const auto there = fs.fileStamp(path);
    if (!there || !standsForOwnFile(fs, file, *there)) return std::nullopt;
    return holdsKnownBytes(fs, path, *there, *file.ownFile);
}

}  // namespace

KnownFile knownFileOf(const FileIdentity& identity, std::string_view bytes, int64_t length) {
    const size_t read = size_t(std::min<int64_t>(int64_t(bytes.size()), kMaxMapFileBytes));
    return KnownFile{identity, length, contentHash(bytes.substr(0, read))};
}

std::optional<KnownFile> knownFileAt(FileSystem& fs, const std::string& path) {
    if (path.empty()) return std::nullopt;
    const auto there = fs.fileStamp(path);
    if (!there) return std::nullopt;
    const auto bytes = fs.readAll(path, kMaxMapFileBytes);
    if (!bytes) return KnownFile{there->identity, there->size, 0, true};
    return knownFileOf(there->identity, *bytes, there->size);
}

bool isFileAsKnown(FileSystem& fs, const std::string& path, const KnownFile& known) {
    if (path.empty()) return false;
    const auto there = fs.fileStamp(path);
    return there && there->identity == known.identity && holdsKnownBytes(fs, path, *there, known);
}

bool isOwnMapFile(FileSystem& fs, const MapFileState& file, const std::string& path) {
    return ownFileUnchanged(fs, file, path) == true;
}

bool isChangedByAnotherProgram(FileSystem& fs, const MapFileState& file, const std::string& path) {
    return ownFileUnchanged(fs, file, path) == false;
}

}  // namespace korvel
