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

// The file of that stamp, `length` bytes long, its bytes not looked at.
KnownFile stampedFile(const FileStamp& stamp, int64_t length) {
    KnownFile known;
    known.identity = stamp.identity;
    known.length = length;
    known.modifiedNs = stamp.modifiedNs;
    known.changedNs = stamp.changedNs;
    return known;
}

KnownFile unreadableFileOf(const FileStamp& stamp, int64_t length) {
    KnownFile known = stampedFile(stamp, length);
    known.timesVouch = true;
    return known;
}

// Whether the file at the path after the rename is the one the map's descriptor wrote, as far as
// the system tells: the change time moves with the rename, the rest must not.
bool sameWrite(const FileStamp& written, const FileStamp& there) {
    return written.identity == there.identity && written.size == there.size &&
           written.modifiedNs == there.modifiedNs;
}

}  // namespace

KnownFile knownFileOf(const FileStamp& stamp, std::string_view bytes, int64_t length) {
    const size_t read = size_t(std::min<int64_t>(int64_t(bytes.size()), kMaxMapFileBytes));
    KnownFile known = stampedFile(stamp, length);
    known.hash = contentHash(bytes.substr(0, read));
    return known;
}

FileAtPath::FileAtPath(FileSystem& fs, std::string path) : fs_(&fs), path_(std::move(path)) {
    if (!path_.empty()) stamp_ = fs.fileStamp(path_);
}

std::optional<KnownFile> FileAtPath::known() {
    if (!stamp_) return std::nullopt;
    if (!read_) {
        const auto bytes = fs_->readAll(path_, kMaxMapFileBytes);
        read_ = bytes ? knownFileOf(*stamp_, *bytes, stamp_->size)
                      : unreadableFileOf(*stamp_, stamp_->size);
    }
    return read_;
}

FileComparison FileAtPath::compareWith(const KnownFile& known) {
    using C = FileComparison;
    if (!stamp_ || stamp_->size != known.length) return C::Different;
    const KnownFile now = *this->known();
    if (now.hash) return known.hash == now.hash ? C::Same : C::Different;
    if (now.identity != known.identity) return C::Different;
    // A write in place moves the modified time, unless the writer sets it back; so does a touch,
    // which leaves the bytes, and nothing tells the two apart while the file cannot be read:
    // only bytes known from before can still be there.
    if (now.modifiedNs != known.modifiedNs) return known.hash ? C::Unreadable : C::Different;
    // The change time no program sets moves with anything done to the file, its permissions and
    // names too.
    return known.timesVouch && now.changedNs == known.changedNs ? C::Same : C::Unreadable;
}

std::optional<KnownFile> knownFileAt(FileSystem& fs, const std::string& path) {
    return FileAtPath(fs, path).known();
}

std::optional<KnownFile> writtenFileAt(FileSystem& fs, const std::string& path,
                                       std::string_view bytes,
                                       const std::optional<FileStamp>& written) {
    // Taken after the rename that put it in place, which the system counts as a change to it.
    const auto stamp = fs.fileStamp(path);
    if (!stamp) return std::nullopt;
    // Otherwise another program wrote at the path between the rename and now, or nothing says
    // it did not: the file there is the map's only while it holds the map's bytes, which it
    // shows once it can be read, and its times vouch for nothing.
    const bool ours = written && sameWrite(*written, *stamp);
    KnownFile known = knownFileOf(written ? *written : *stamp, bytes, int64_t(bytes.size()));
    if (ours) {
        known.changedNs = stamp->changedNs;
        // Opened, nothing read: whether a read of it can succeed at all.
        known.timesVouch = !fs.readRange(path, 0, 0);
    }
    return known;
}

bool isFileAsKnown(FileAtPath& there, const KnownFile& known) {
    return there.stamp() && there.stamp()->identity == known.identity &&
           there.compareWith(known) == FileComparison::Same;
}

std::optional<FileComparison> comparedWithOwnFile(FileAtPath& there, const MapFileState& file) {
    if (!file.ownFile || !there.stamp()) return std::nullopt;
    if (!standsForOwnFile(there.fileSystem(), file, *there.stamp())) return std::nullopt;
    return there.compareWith(*file.ownFile);
}

bool isOwnMapFile(FileAtPath& there, const MapFileState& file) {
    return comparedWithOwnFile(there, file) == FileComparison::Same;
}

bool isOwnMapFile(FileSystem& fs, const MapFileState& file, const std::string& path) {
    FileAtPath there(fs, path);
    return isOwnMapFile(there, file);
}

}  // namespace korvel
