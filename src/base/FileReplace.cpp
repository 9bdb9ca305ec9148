#include "base/FileReplace.h"

#include <utility>

#include "base/FileSystem.h"
#include "base/PathNames.h"

namespace korvel {

namespace {

// Where the old file waits for a moment while a failed replacement is taken back; like the part
// name, whatever lies there was left by a replacement that was cut off.
constexpr const char* kOldFileSuffix = ".korvel-old";
constexpr int kNumberedNames = 1000;

std::string folderOf(const std::string& path) {
    const std::string folder = getPathFolder(path);
    return folder.empty() ? "." : folder;
}

bool taken(FileSystem& fs, const std::string& path) {
    if (fs.fileExists(path) || fs.folderExists(path)) return true;
    const auto resolved = fs.resolveLinks(path);
    return !resolved || *resolved != path;  // a link, even one that leads nowhere
}

// `name`, or `name` with a number after it, whichever no entry holds yet: an earlier failure
// may have left new bytes under the plain name that the user was told about.
std::string freeName(FileSystem& fs, const std::string& name) {
    if (!taken(fs, name)) return name;
    for (int n = 2; n < kNumberedNames; ++n)
        if (!taken(fs, name + std::to_string(n))) return name + std::to_string(n);
    return name;  // creating it fails, and nothing is overwritten
}

bool copyFile(FileSystem& fs, const std::string& from, const std::string& to) {
    const auto bytes = fs.readAll(from);
    if (!bytes) return false;
    MadeFile made = fs.makeFile(to, fs.permissions(from));
    if (made.file && made.file->append(*bytes) && made.file->sync() && made.file->close())
        return true;
    made.file.reset();
    fs.deleteFile(to);
    return false;
}

// A second name (a link, or a copy where there are none) made at a name that an earlier
// replacement cut off may have left in use.
bool addNameOver(FileSystem& fs, const std::string& file, const std::string& name) {
    fs.deleteFile(name);
    return fs.linkFile(file, name) || copyFile(fs, file, name);
}

// A second name for the file, made under the part name first so that an earlier file at
// `second` is replaced only by a complete one.
bool addSecondName(FileSystem& fs, const std::string& file, const std::string& second) {
    const std::string part = second + kPartFileSuffix;
    if (!addNameOver(fs, file, part)) return false;
    const bool moved = fs.moveFile(part, second).ok();
    // Renaming one name of a file over another name of the same file (a trash copy made by a
    // save that was cut off afterwards) leaves both names.
    fs.deleteFile(part);
    return moved;
}

// A second name for the new bytes in `file` beside `target` that no later replacement clears or
// overwrites; "" when none could be made.
std::string addKeptName(FileSystem& fs, const std::string& file, const std::string& target) {
    const std::string kept = freeName(fs, target + kNewFileSuffix);
    return fs.linkFile(file, kept) || copyFile(fs, file, kept) ? kept : std::string();
}

// Moves the whole new bytes out of the part name, which the next replacement would clear; the
// name they end up under, `part` itself when no other could be made.
std::string keepWhole(FileSystem& fs, const std::string& part, const std::string& target) {
    const std::string kept = addKeptName(fs, part, target);
    if (kept.empty()) return part;
    fs.deleteFile(part);
    return kept;
}

// The trash folder is not synced on its own: the path never depends on the copy, a file system
// that orders its metadata keeps the new name with the rename that follows, and one more sync
// would make every save wait for the disk once more.
bool keepInTrash(FileSystem& fs, const std::string& file, const std::string& trashCopy) {
    const std::string folder = folderOf(trashCopy);
    if (!fs.folderExists(folder) && !fs.makeFolder(folder)) return false;
    return addSecondName(fs, file, trashCopy);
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
    temp_ = target_ + kPartFileSuffix;
}

FileReplacement::~FileReplacement() {
    if (!part_) return;
    part_.reset();
    fs_.deleteFile(temp_);
}

bool FileReplacement::append(const std::string& bytes) {
    if (!good()) return false;
    if (!part_) {
        fs_.deleteFile(temp_);  // what a replacement that was cut off left
        MadeFile made = fs_.makeFile(temp_, hadOld_ ? fs_.permissions(target_) : std::nullopt);
        if (!made.file) {
            // What still has the name after the clearing above is no file: it is not ours to
            // remove, and the user is to know what stops every save.
            if (made.status.fault == FileFault::NameTaken) entryInTheWay_ = temp_;
            return failWrite(made.status);
        }
        part_ = std::move(made.file);
    }
    const FileStatus written = part_->append(bytes);
    return written || failWrite(written);
}

bool FileReplacement::failWrite(const FileStatus& why) {
    // Whatever part of the bytes reached the file goes with it.
    failedAt_ = ReplaceStep::Write;
    failure_ = why;
    if (part_) {
        part_.reset();
        fs_.deleteFile(temp_);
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
    return finish();
}

ReplaceResult FileReplacement::finish() {
    ReplaceResult result;
    auto fail = [&](ReplaceStep step, const FileStatus& why) {
        result.failedAt = step;
        result.failure = why;
        return result;
    };
    // Once the new bytes lie whole in a file, a failure keeps that file or removes it.
    auto failHolding = [&](ReplaceStep step, const FileStatus& why, const std::string& holder) {
        if (options_.keepNewOnFailure)
            result.keptFile = holder == temp_ ? keepWhole(fs_, temp_, target_) : holder;
        else
            fs_.deleteFile(holder);
        return fail(step, why);
    };

    // Through the descriptor that wrote it: the file may have taken permissions that let no one
    // open it again, not even its owner. A close that fails may have lost bytes, so only a file
    // closed whole is kept after a failed sync.
    const FileStatus synced = part_->sync();
    result.written = part_->stamp();
    const FileStatus closed = part_->close();
    part_.reset();  // from here on the file is kept, renamed or removed below
    if (!closed) {
        fs_.deleteFile(temp_);
        return fail(ReplaceStep::Write, closed);
    }
    if (!synced) return failHolding(ReplaceStep::Sync, synced, temp_);
    // Without a copy of the old file the replacement goes on: the user asked for the new bytes
    // at the path, and is told that the old ones are not kept.
    const bool copyWanted = hadOld_ && !options_.trashCopy.empty() &&
                            nativePath(options_.trashCopy) != nativePath(target_);
    const bool copyOld = copyWanted && keepInTrash(fs_, target_, options_.trashCopy);
    result.trashCopyMissing = copyWanted && !copyOld;
    if (const FileStatus moved = fs_.moveFile(temp_, target_); !moved)
        return failHolding(ReplaceStep::Rename, moved, temp_);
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
        return fail(ReplaceStep::FolderSync, folderSynced);
    }
    const std::string kept = addKeptName(fs_, target_, target_);
    const bool newKept = !kept.empty();
    const std::string back = target_ + kOldFileSuffix;
    const bool restored =
        addNameOver(fs_, options_.trashCopy, back) && fs_.moveFile(back, target_).ok();
    if (!restored) fs_.deleteFile(back);
    fs_.syncFolder(folderOf(target_));  // once more: a second failure changes nothing now
    if (!restored) {
        if (newKept) fs_.deleteFile(kept);
        if (options_.keepNewOnFailure) result.keptFile = target_;
        return fail(ReplaceStep::FolderSync, folderSynced);
    }
    if (!newKept) return fail(ReplaceStep::FolderSync, folderSynced);
    return failHolding(ReplaceStep::FolderSync, folderSynced, kept);
}

}  // namespace korvel
