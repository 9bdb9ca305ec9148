#include "map/OwnMapFile.h"

#include <algorithm>
#include <utility>

#include "map/ContentHash.h"
#include "map/MapFileSizes.h"

namespace korvel {

namespace {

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
std::optional<bool> ownFileUnchanged(FileAtPath& there, const MapFileState& file) {
    if (!file.ownFile || !there.stamp()) return std::nullopt;
    if (!standsForOwnFile(there.fileSystem(), file, *there.stamp())) return std::nullopt;
    return there.holdsBytesOf(*file.ownFile);
}

}  // namespace

KnownFile knownFileOf(const FileIdentity& identity, std::string_view bytes, int64_t length) {
    const size_t read = size_t(std::min<int64_t>(int64_t(bytes.size()), kMaxMapFileBytes));
    return KnownFile{identity, length, contentHash(bytes.substr(0, read))};
}

FileAtPath::FileAtPath(FileSystem& fs, std::string path) : fs_(&fs), path_(std::move(path)) {
    if (!path_.empty()) stamp_ = fs.fileStamp(path_);
}

std::optional<KnownFile> FileAtPath::known() {
    if (!stamp_) return std::nullopt;
    if (!read_) {
        const auto bytes = fs_->readAll(path_, kMaxMapFileBytes);
        read_ = bytes ? knownFileOf(stamp_->identity, *bytes, stamp_->size)
                      : KnownFile{stamp_->identity, stamp_->size, 0, true};
    }
    return read_;
}

bool FileAtPath::holdsBytesOf(const KnownFile& known) {
    if (!stamp_ || stamp_->size != known.length) return false;
    const KnownFile now = *this->known();
    if (now.unreadable) return known.unreadable;
    return !known.unreadable && now.hash == known.hash;
}

std::optional<KnownFile> knownFileAt(FileSystem& fs, const std::string& path) {
    return FileAtPath(fs, path).known();
}

std::optional<KnownFile> writtenFileAt(FileSystem& fs, const std::string& path,
                                       std::string_view bytes) {
    const auto identity = fs.fileIdentity(path);
    if (!identity) return std::nullopt;
    const int64_t length = int64_t(bytes.size());
    // Opened, nothing read: whether a read of it can succeed at all.
    if (!fs.readRange(path, 0, 0)) return KnownFile{*identity, length, 0, true};
    return knownFileOf(*identity, bytes, length);
}

bool isFileAsKnown(FileAtPath& there, const KnownFile& known) {
    return there.stamp() && there.stamp()->identity == known.identity && there.holdsBytesOf(known);
}

bool isOwnMapFile(FileAtPath& there, const MapFileState& file) {
    return ownFileUnchanged(there, file) == true;
}

bool isOwnMapFile(FileSystem& fs, const MapFileState& file, const std::string& path) {
    FileAtPath there(fs, path);
    return isOwnMapFile(there, file);
}

bool isChangedByAnotherProgram(FileAtPath& there, const MapFileState& file) {
    return ownFileUnchanged(there, file) == false;
}

}  // namespace korvel
