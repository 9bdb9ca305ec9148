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
// Names tried for the temporary file before the entry that has the last one is reported in the
// way: another program's file or a leftover nothing could clear takes one name, not every one.
constexpr int kPartNameTries = 8;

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

// Whether a folder entry has the name of a temporary file of a replacement of the file `name`:
// numbered, or plain as earlier versions of the program named it.
bool isPartName(const std::string& entry, const std::string& name) {
    const std::string stem = name + kPartFileSuffix;
    if (entry == stem) return true;
    if (entry.size() <= stem.size() + 1 || entry.compare(0, stem.size(), stem) != 0 ||
        entry[stem.size()] != '-')
        return false;
    const std::string_view numbers = std::string_view(entry).substr(stem.size() + 1);
    const size_t dash = numbers.find('-');
    return dash != std::string_view::npos && allDigits(numbers.substr(0, dash)) &&
           allDigits(numbers.substr(dash + 1));
}

// Clears the temporary files that replacements of the target which were cut off left beside it;
// those that a replacement under way holds stay. A map whose name begins with a dot hides its
// leftovers from the listing, and they stay too.
void clearLeftovers(FileSystem& fs, const std::string& target) {
    const std::string folder = listedFolderOf(target), name = fileNameOf(target);
    for (const FolderEntry& entry : fs.listEntries(folder))
        if (!entry.isFolder && isPartName(entry.name, name))
            fs.clearUnheld(joinPath(folder, entry.name));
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
    const std::string moving = numberedName(fs, second + kOldFileSuffix);
    if (!addName(fs, file, moving)) return false;
    const bool moved = fs.moveFile(moving, second).ok();
    // Renaming one name of a file over another name of the same file (a trash copy made by a
    // save that was cut off afterwards) leaves both names.
    fs.deleteFile(moving);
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
    std::string kept = addFreeName(fs, holder, target + kNewFileSuffix);
    if (kept.empty()) {
        // No second name can be made here: a rename to a numbered name, which no one else gives.
        kept = numberedName(fs, target + kNewFileSuffix);
        if (fs.moveFile(holder, kept)) return kept;
        kept.clear();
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

bool FileReplacement::makePart() {
    clearLeftovers(fs_, target_);
    const auto mode = hadOld_ ? fs_.permissions(target_) : std::nullopt;
    FileStatus why;
    for (int tried = 0; tried < kPartNameTries; ++tried) {
        temp_ = numberedName(fs_, target_ + kPartFileSuffix);
        MadeFile made = fs_.makeFile(temp_, mode);
        if (made.file) {
            part_ = std::move(made.file);
            entryInTheWay_.clear();
            return true;
        }
        why = made.status;
        if (why.fault != FileFault::NameTaken) break;
        // Whatever has the name, it is not ours to remove: the next name.
        entryInTheWay_ = temp_;
    }
    return failWrite(why);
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

    // The old file comes out under the name the new one swaps from, and nothing holds it there:
    // so that no other replacement takes it for a leftover, that name is not a part name.
    const std::string moving = numberedName(fs_, target_ + kOldFileSuffix);
    if (const FileStatus moved = fs_.moveFile(temp_, moving); !moved)
        return failHolding(std::move(result), ReplaceStep::Rename, moved, temp_);
    const FileStatus swapped = fs_.exchangeFiles(moving, target_);
    if (!swapped) {
        // No file to swap with, or no way to swap: the new file is renamed into place.
        if (swapped.fault == FileFault::Unsupported || !taken(fs_, target_))
            return renameIntoPlace(std::move(result), moving);
        return failHolding(std::move(result), ReplaceStep::Rename, swapped, moving);
    }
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

ReplaceResult FileReplacement::renameIntoPlace(ReplaceResult result, const std::string& moving) {
    // Without a copy of the old file the replacement goes on: the user asked for the new bytes
    // at the path, and is told that the old ones are not kept. Another program's file renamed
    // over the old one after its copy was made is replaced without one.
    const bool copyWanted = fs_.fileExists(target_) && trashWanted();
    const bool copyOld = copyWanted && keepInTrash(fs_, target_, options_.trashCopy);
    result.trashCopyMissing = copyWanted && !copyOld;
    if (const FileStatus moved = fs_.moveFile(moving, target_); !moved)
        return failHolding(std::move(result), ReplaceStep::Rename, moved, moving);
    const FileStatus folderSynced = fs_.syncFolder(folderOf(target_));
    if (folderSynced) {
        result.replaced = true;
        return result;
    }

    // The new name may not have reached the disk. Unless there is no old file to go back to,
    // the new bytes take their own name again and the old file returns to the path from the
    // trash, so the path holds what it held before the failed save.
    if (!copyOld) {
        if (options_.keepNewOnFailure) result.keptFile = target_;
        return failed(std::move(result), ReplaceStep::FolderSync, folderSynced);
    }
    const std::string kept = addFreeName(fs_, target_, target_ + kNewFileSuffix);
    const std::string back = numberedName(fs_, target_ + kOldFileSuffix);
    const bool restored =
        addName(fs_, options_.trashCopy, back).ok() && fs_.moveFile(back, target_).ok();
    if (!restored) fs_.deleteFile(back);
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

void FileReplacement::putAway(ReplaceResult& result, const std::string& out) {
    const auto stamp = fs_.fileStamp(out);
    const bool another =
        options_.sawOld && (!stamp || !options_.oldSeen || stamp->identity != *options_.oldSeen);
    if (!another) {
        const bool copied = trashWanted() && keepInTrash(fs_, out, options_.trashCopy);
        result.trashCopyMissing = trashWanted() && !copied;
        fs_.deleteFile(out);
        return;
    }
    // Another program's file is never removed, nor replaced by a later trash copy: it takes a
    // name of its own in the trash, or keeps the one it came out under.
    const std::string kept = trashWanted() && trashFolderReady(fs_, options_.trashCopy)
                                 ? addFreeName(fs_, out, options_.trashCopy + kOtherFileSuffix)
                                 : std::string();
    if (kept.empty()) {
        result.displacedFile = out;
        return;
    }
    fs_.deleteFile(out);
    result.displacedFile = kept;
}

}  // namespace korvel
