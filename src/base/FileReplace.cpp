#include "base/FileReplace.h"

#include <algorithm>
#include <atomic>
#include <string_view>
#include <utility>

#include "base/FileSystem.h"
#include "base/PathNames.h"

namespace korvel {

namespace {

constexpr int kNumberedNames = 1000;
// Names tried for a file on its way before the entry that has the last one is reported in the
// way: another program's file, or a leftover nothing could clear or move, takes one name, not
// every one. A program run again under the number an earlier run had (in a container) meets
// that run's names.
constexpr int kNumberedNameTries = 64;
// Rounds of a save to a path that held nothing, each met by another program putting a file there
// first, before the save gives up.
constexpr int kArrivalRounds = 8;

// Every name this program gives a file on its way, whichever file system it goes to, takes the
// next count.
std::atomic<uint64_t> namesGiven{0};

std::string folderOf(const std::string& path) {
    const std::string folder = getPathFolder(path);
    return folder.empty() ? "." : folder;
}

// The folder as it is listed: without the separator after it, unless it is the root.
std::string listedFolderOf(const std::string& path) {
    std::string folder = getPathFolder(path);
    if (folder.size() > 1) folder.pop_back();
    return folder.empty() ? "." : folder;
}

std::string fileNameOf(const std::string& path) {
    return getPathFolder(path).empty() ? path : getPathFileName(path);
}

// `stem`, a dash, this program's number, a dash and a count no earlier name had: no other
// replacement, here or in another program, gives the same name.
std::string numberedName(FileSystem& fs, const std::string& stem) {
    return stem + "-" + std::to_string(fs.programNumber()) + "-" + std::to_string(++namesGiven);
}

bool allDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Whether a folder entry has a name numberedName gives from `stem`.
bool isNumberedName(const std::string& entry, const std::string& stem) {
    if (entry.size() <= stem.size() + 1 || entry.compare(0, stem.size(), stem) != 0 ||
        entry[stem.size()] != '-')
        return false;
    const std::string_view numbers = std::string_view(entry).substr(stem.size() + 1);
    const size_t dash = numbers.find('-');
    return dash != std::string_view::npos && allDigits(numbers.substr(0, dash)) &&
           allDigits(numbers.substr(dash + 1));
}

// Whether a folder entry has the name of a temporary file of a replacement of the file `name`:
// numbered, or plain as earlier versions of the program named it.
bool isPartName(const std::string& entry, const std::string& name) {
    const std::string stem = name + kPartFileSuffix;
    return entry == stem || isNumberedName(entry, stem);
}

// A file put under a numbered name: the name, or why not; NameTaken when an entry had every name
// tried, `name` the last of them.
struct Numbered {
    std::string name;
    FileStatus status;
};

// Puts a file under the first name numberedName gives from `stem` that no entry has, by `put`
// (a step that never replaces an entry), so that no file a program left under a name is lost
// to another that gives the same name.
template <class Put>
Numbered underNumberedName(FileSystem& fs, const std::string& stem, Put put) {
    Numbered placed;
    for (int tried = 0; tried < kNumberedNameTries; ++tried) {
        placed.name = numberedName(fs, stem);
        placed.status = put(placed.name);
        if (placed.status.fault != FileFault::NameTaken) break;
    }
    return placed;
}

bool taken(FileSystem& fs, const std::string& path) {
    if (fs.fileExists(path) || fs.folderExists(path)) return true;
    const auto resolved = fs.resolveLinks(path);
    return !resolved || *resolved != path;  // a link, even one that leads nowhere
}

// A copy made where no entry has the name; what has it is left alone.
FileStatus copyFile(FileSystem& fs, const std::string& from, const std::string& to) {
    const auto bytes = fs.readAll(from);
    if (!bytes) return false;
    MadeFile made = fs.makeFile(to, fs.permissions(from));
    if (!made.file) return made.status;
    if (made.file->append(*bytes) && made.file->sync() && made.file->close()) return {};
    made.file.reset();
    fs.deleteFile(to);
    return false;
}

// A second name for the file where no entry has that name: a link, or a copy where there are
// none. NameTaken when another entry has it, made there first by another replacement.
FileStatus addName(FileSystem& fs, const std::string& file, const std::string& name) {
    if (fs.linkFile(file, name)) return {};
    if (taken(fs, name)) return FileFault::NameTaken;
    return copyFile(fs, file, name);
}

// A second name for the file that takes the place of what `second` named, made under a name of
// its own first so that an earlier file at `second` is replaced only by a complete one.
bool addSecondName(FileSystem& fs, const std::string& file, const std::string& second) {
    const Numbered moving =
        underNumberedName(fs, second + kOldFileSuffix,
                          [&](const std::string& name) { return addName(fs, file, name); });
    if (!moving.status) return false;
    const bool moved = fs.moveFile(moving.name, second).ok();
    // Renaming one name of a file over another name of the same file (a trash copy made by a
    // save that was cut off afterwards) leaves both names.
    fs.deleteFile(moving.name);
    return moved;
}

// A second name for `file`: `name`, or `name` with a number after it, whichever no entry had,
// never cleared or overwritten by a later replacement; "" when none could be made. Two
// replacements at once never take one name.
std::string addFreeName(FileSystem& fs, const std::string& file, const std::string& name) {
    for (int n = 1; n < kNumberedNames; ++n) {
        const std::string free = n == 1 ? name : name + std::to_string(n);
        if (taken(fs, free)) continue;
        const FileStatus added = addName(fs, file, free);
        if (added) return free;
        if (added.fault != FileFault::NameTaken) return {};
    }
    return {};
}

// Moves the whole new bytes out of `holder` to a name no later replacement clears or overwrites;
// that name, or "" when they could not be kept anywhere.
std::string keepWhole(FileSystem& fs, const std::string& holder, const std::string& target) {
    const std::string kept = addFreeName(fs, holder, target + kNewFileSuffix);
    if (kept.empty()) {
        // No second name can be made here: a rename to a numbered name.
        const Numbered moved = underNumberedName(
            fs, target + kNewFileSuffix,
            [&](const std::string& name) { return fs.moveToFreeName(holder, name); });
        if (moved.status) return moved.name;
    }
    fs.deleteFile(holder);
    return kept;
}

// The trash folder is not synced on its own: the path never depends on the copy, a file system
// that orders its metadata keeps the new name with the rename that follows, and one more sync
// would make every save wait for the disk once more.
bool trashFolderReady(FileSystem& fs, const std::string& trashCopy) {
    const std::string folder = folderOf(trashCopy);
    return fs.folderExists(folder) || fs.makeFolder(folder);
}

bool keepInTrash(FileSystem& fs, const std::string& file, const std::string& trashCopy) {
    return trashFolderReady(fs, trashCopy) && addSecondName(fs, file, trashCopy);
}

ReplaceResult failed(ReplaceResult result, ReplaceStep step, const FileStatus& why) {
    result.failedAt = step;
    result.failure = why;
    return result;
}

}  // namespace

ReplaceResult replaceFile(FileSystem& fs, const std::string& path, const std::string& bytes,
                          const ReplaceOptions& options) {
    FileReplacement replacement(fs, path, options);
    replacement.append(bytes);
    return replacement.commit();
}

FileReplacement::FileReplacement(FileSystem& fs, const std::string& path,
                                 const ReplaceOptions& options)
    : fs_(fs), options_(options) {
    const auto resolved = path.empty() ? std::nullopt : fs.resolveLinks(path);
    if (!resolved || fs.folderExists(*resolved)) {
        failedAt_ = ReplaceStep::Write;
        failure_ = resolved ? FileStatus(FileFault::FolderInTheWay) : FileStatus(false);
        return;
    }
    target_ = *resolved;
    hadOld_ = fs.fileExists(target_);
}

FileReplacement::~FileReplacement() {
    if (!part_) return;
    // One left without a commit removes its file. One stopped by an exception while it put its
    // file in place leaves what one that was killed leaves, for the next one to clear.
    if (!committed_) fs_.deleteFile(temp_);
    part_.reset();
}

void FileReplacement::clearLeftovers() {
    const std::string folder = listedFolderOf(target_), name = fileNameOf(target_);
    for (const FolderEntry& entry : fs_.listEntries(folder)) {
        if (entry.isFolder) continue;
        if (isPartName(entry.name, name))
            fs_.clearUnheld(joinPath(folder, entry.name));
        else if (isNumberedName(entry.name, name + kOldFileSuffix))
            keepCutOff(joinPath(folder, entry.name));
    }
}

void FileReplacement::keepCutOff(const std::string& leftover) {
    // Held while it moves: no other save moves it at once, and a save under way holds its own.
    const auto held = fs_.holdUnheld(leftover);
    if (!held || !trashWanted() || !trashFolderReady(fs_, options_.trashCopy)) return;
    if (!addFreeName(fs_, leftover, options_.trashCopy + kCutOffFileSuffix).empty())
        fs_.deleteFile(leftover);
}

bool FileReplacement::makePart() {
    clearLeftovers();
    const auto mode = hadOld_ ? fs_.permissions(target_) : std::nullopt;
    MadeFile made;
    // Whatever has a name, it is not ours to remove: the next name.
    const Numbered part =
        underNumberedName(fs_, target_ + kPartFileSuffix, [&](const std::string& name) {
            made = fs_.makeFile(name, mode);
            return made.status;
        });
    temp_ = part.name;
    if (made.file) {
        part_ = std::move(made.file);
        return true;
    }
    if (part.status.fault == FileFault::NameTaken) entryInTheWay_ = part.name;
    return failWrite(part.status);
}

bool FileReplacement::append(const std::string& bytes) {
    if (!good()) return false;
    if (!part_ && !makePart()) return false;
    const FileStatus written = part_->append(bytes);
    return written || failWrite(written);
}

bool FileReplacement::failWrite(const FileStatus& why) {
    // Whatever part of the bytes reached the file goes with it.
    failedAt_ = ReplaceStep::Write;
    failure_ = why;
    if (part_) {
        fs_.deleteFile(temp_);
        part_.reset();
    }
    return false;
}

ReplaceResult FileReplacement::commit() {
    if (good() && !part_) append(std::string());  // nothing was handed over: an empty file
    if (!good()) {
        ReplaceResult result;
        result.failedAt = committed_ ? ReplaceStep::Write : failedAt_;
        result.failure = committed_ ? FileStatus(false) : failure_;
        if (!committed_) result.entryInTheWay = entryInTheWay_;
        return result;
    }
    committed_ = true;
    ReplaceResult result = finish();
    part_.reset();  // lets the new file go, wherever it is now
    return result;
}

bool FileReplacement::trashWanted() const {
    return !options_.trashCopy.empty() && nativePath(options_.trashCopy) != nativePath(target_);
}

ReplaceResult FileReplacement::failHolding(ReplaceResult result, ReplaceStep step,
                                           const FileStatus& why, const std::string& holder) {
    if (options_.keepNewOnFailure)
        result.keptFile = keepWhole(fs_, holder, target_);
    else
        fs_.deleteFile(holder);
    return failed(std::move(result), step, why);
}

ReplaceResult FileReplacement::finish() {
    ReplaceResult result;
    // Through the descriptor that wrote it: the file may have taken permissions that let no one
    // open it again, not even its owner. A close that fails may have lost bytes, so only a file
    // closed whole is kept after a failed sync. The file stays held after the close.
    const FileStatus synced = part_->sync();
    result.written = part_->stamp();
    const FileStatus closed = part_->close();
    if (!closed) {
        fs_.deleteFile(temp_);
        return failed(std::move(result), ReplaceStep::Write, closed);
    }
    if (!synced) return failHolding(std::move(result), ReplaceStep::Sync, synced, temp_);

    // The old file comes out under the name the new one swaps from: so that no other
    // replacement takes it for a part file, that name is not a part name.
    const Numbered moving =
        underNumberedName(fs_, target_ + kOldFileSuffix,
                          [&](const std::string& name) { return fs_.moveToFreeName(temp_, name); });
    if (moving.status.fault == FileFault::NameTaken) {
        // Stopped as a part file would be by entries at every name: nothing is saved, and the
        // entry is named.
        result.entryInTheWay = moving.name;
        fs_.deleteFile(temp_);
        return failed(std::move(result), ReplaceStep::Rename, moving.status);
    }
    if (!moving.status)
        return failHolding(std::move(result), ReplaceStep::Rename, moving.status, temp_);
    for (int round = 1;; ++round) {
        // What the path holds stays held until it is put away, so that no other replacement
        // takes it for what one that was cut off left.
        std::unique_ptr<FileHold> out = fs_.holdUnheld(target_);
        const FileStatus swapped = fs_.exchangeFiles(moving.name, target_);
        if (swapped) return swappedIn(std::move(result), moving.name, std::move(out));
        if (swapped.fault == FileFault::Unsupported)
            return renameIntoPlace(std::move(result), moving.name);
        if (taken(fs_, target_))
            return failHolding(std::move(result), ReplaceStep::Rename, swapped, moving.name);
        // No file to swap with: the new file takes the name only while no entry has it. A file
        // another program puts there first is swapped out in the next round and kept.
        const FileStatus placed = fs_.moveToFreeName(moving.name, target_);
        if (placed) return placedAlone(std::move(result));
        if (placed.fault != FileFault::NameTaken || round == kArrivalRounds)
            return failHolding(std::move(result), ReplaceStep::Rename, placed, moving.name);
    }
}

ReplaceResult FileReplacement::swappedIn(ReplaceResult result, const std::string& moving,
                                         std::unique_ptr<FileHold> out) {
    // Another program may have put its file at the path after the hold was taken.
    if (!out || fs_.fileIdentity(moving) != std::optional(out->identity))
        out = fs_.holdUnheld(moving);
    const FileStatus folderSynced = fs_.syncFolder(folderOf(target_));
    if (folderSynced) {
        result.replaced = true;
        putAway(result, moving);
        return result;
    }

    // The swap may not have reached the disk. Unless another program has put its file at the
    // path since, the names swap back, so that the path holds what it held before the failed
    // save, and the new bytes take a name of their own.
    const auto there = fs_.fileStamp(target_);
    const bool ours = !result.written || (there && there->identity == result.written->identity);
    if (ours && fs_.exchangeFiles(moving, target_)) {
        fs_.syncFolder(folderOf(target_));  // once more: a second failure changes nothing now
        return failHolding(std::move(result), ReplaceStep::FolderSync, folderSynced, moving);
    }
    putAway(result, moving);
    if (options_.keepNewOnFailure && ours) result.keptFile = target_;
    return failed(std::move(result), ReplaceStep::FolderSync, folderSynced);
}

ReplaceResult FileReplacement::placedAlone(ReplaceResult result) {
    const FileStatus folderSynced = fs_.syncFolder(folderOf(target_));
    if (folderSynced) {
        result.replaced = true;
        return result;
    }
    // The new name may not have reached the disk, and there is no old file to go back to.
    if (options_.keepNewOnFailure) result.keptFile = target_;
    return failed(std::move(result), ReplaceStep::FolderSync, folderSynced);
}

ReplaceResult FileReplacement::renameIntoPlace(ReplaceResult result, const std::string& moving) {
    if (!taken(fs_, target_)) {
        const FileStatus placed = fs_.moveToFreeName(moving, target_);
        if (placed) return placedAlone(std::move(result));
        if (placed.fault != FileFault::NameTaken)
            return failHolding(std::move(result), ReplaceStep::Rename, placed, moving);
    }
    // The rename replaces what is at the path, so that file is kept first. Another program's
    // file renamed over the path after it was kept is replaced without a copy.
    const auto held = fs_.holdUnheld(target_);
    if (const auto there = fs_.fileStamp(target_); there && unseen(there)) {
        // Not the file the caller saw: kept under a name of its own, or the save is not made.
        const Kept kept = keepAnothers(target_);
        if (kept.name.empty()) {
            result.entryInTheWay = target_;
            return failHolding(std::move(result), ReplaceStep::Rename, FileFault::NameTaken,
                               moving);
        }
        result.displacedFile = kept.name;
        result.displacedInTrash = kept.inTrash;
        if (const FileStatus moved = fs_.moveFile(moving, target_); !moved)
            return failHolding(std::move(result), ReplaceStep::Rename, moved, moving);
        return placedAlone(std::move(result));
    }
    // Without a copy of the old file the replacement goes on: the user asked for the new bytes
    // at the path, and is told that the old ones are not kept.
    const bool copyWanted = fs_.fileExists(target_) && trashWanted();
    const bool copyOld = copyWanted && keepInTrash(fs_, target_, options_.trashCopy);
    result.trashCopyMissing = copyWanted && !copyOld;
    if (const FileStatus moved = fs_.moveFile(moving, target_); !moved)
        return failHolding(std::move(result), ReplaceStep::Rename, moved, moving);
    if (!copyOld) return placedAlone(std::move(result));
    const FileStatus folderSynced = fs_.syncFolder(folderOf(target_));
    if (folderSynced) {
        result.replaced = true;
        return result;
    }

    // The new name may not have reached the disk: the new bytes take their own name again and
    // the old file returns to the path from the trash, so the path holds what it held before
    // the failed save. Its way back is held, as its way out was.
    const std::string kept = addFreeName(fs_, target_, target_ + kNewFileSuffix);
    const auto copyHeld = fs_.holdUnheld(options_.trashCopy);
    const Numbered back = underNumberedName(
        fs_, target_ + kOldFileSuffix,
        [&](const std::string& name) { return addName(fs_, options_.trashCopy, name); });
    const bool restored = back.status && fs_.moveFile(back.name, target_).ok();
    if (back.status && !restored) fs_.deleteFile(back.name);
    fs_.syncFolder(folderOf(target_));  // once more: a second failure changes nothing now
    if (!restored) {
        if (!kept.empty()) fs_.deleteFile(kept);
        if (options_.keepNewOnFailure) result.keptFile = target_;
    } else if (options_.keepNewOnFailure) {
        result.keptFile = kept;
    } else if (!kept.empty()) {
        fs_.deleteFile(kept);
    }
    return failed(std::move(result), ReplaceStep::FolderSync, folderSynced);
}

bool FileReplacement::unseen(const std::optional<FileStamp>& stamp) const {
    return options_.sawOld && (!stamp || !options_.oldSeen || stamp->identity != *options_.oldSeen);
}

FileReplacement::Kept FileReplacement::keepAnothers(const std::string& file) {
    if (trashWanted() && trashFolderReady(fs_, options_.trashCopy)) {
        std::string kept = addFreeName(fs_, file, options_.trashCopy + kOtherFileSuffix);
        if (!kept.empty()) return {std::move(kept), true};
    }
    return {addFreeName(fs_, file, target_ + kOtherFileSuffix), false};
}

void FileReplacement::putAway(ReplaceResult& result, const std::string& out) {
    const auto stamp = fs_.fileStamp(out);
    // Gone already: where nothing could hold it, another save took it for a leftover and moved it
    // into the trash.
    if (!stamp) return;
    if (!unseen(stamp)) {
        const bool copied = trashWanted() && keepInTrash(fs_, out, options_.trashCopy);
        result.trashCopyMissing = trashWanted() && !copied;
        fs_.deleteFile(out);
        return;
    }
    // Another program's file is never removed, nor replaced by a later trash copy: it takes a
    // name of its own in the trash, or beside the path, or keeps the one it came out under.
    const Kept kept = keepAnothers(out);
    if (kept.name.empty()) {
        result.displacedFile = out;
        return;
    }
    fs_.deleteFile(out);
    result.displacedFile = kept.name;
    result.displacedInTrash = kept.inTrash;
}

}  // namespace korvel
