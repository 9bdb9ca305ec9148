// Replacing a file's bytes so that nothing is ever lost: the new bytes go whole to a temporary
// file beside the old one and reach the disk, the old file gets a second name in the trash,
// and one rename puts the new file in its place, so the path holds the old or the new bytes
// whole at every moment. Every file the program writes goes through here, at once or in pieces
// (a file too large to build in memory).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/FileSystem.h"

namespace korvel {

// The new bytes while they are written, beside the file they are to replace so that the final
// rename stays within one folder. A write cut off (the program killed) leaves a file of this name
// behind, which the next replacement of that file clears before it writes.
constexpr const char* kPartFileSuffix = ".korvel-part";
// A whole new version that a failed replacement kept for the user, beside the file it was to
// replace; never cleared or overwritten (a later one takes a number after the name).
constexpr const char* kNewFileSuffix = ".korvel-new";

enum class ReplaceStep : uint8_t {
    None,
    Write,       // the new bytes into their temporary file
    Sync,        // that file to the disk
    Rename,      // the new file over the old path
    FolderSync,  // the renamed names to the disk
};

struct ReplaceOptions {
    // Where the old file is kept before it is replaced, replacing an earlier copy there; "" for
    // no copy. When no copy can be made (its folder cannot be made, no link or copy can be
    // written) the file is replaced all the same and the result says so.
    std::string trashCopy;
    // After a failure, leave the new bytes in the file that holds them and name it, rather than
    // removing it.
    bool keepNewOnFailure = false;
};

struct ReplaceResult {
    bool replaced = false;
    ReplaceStep failedAt = ReplaceStep::None;
    // Why that step failed, as the file system said it.
    FileStatus failure;
    // After a failure with keepNewOnFailure: the file that holds the new bytes whole, "" when
    // they never reached one.
    std::string keptFile;
    // An old file was there and a trash copy was asked for, but none could be kept.
    bool trashCopyMissing = false;
    // The new file as the descriptor that wrote it found it, once its bytes were on the disk and
    // before it was closed and renamed: what another program that writes at the path after the
    // rename is told apart from, where the new file cannot be read back. Nothing when the file
    // system could not say.
    std::optional<FileStamp> written;
    // After a failed write: the entry that has the name of the temporary file and is no file a
    // replacement left there to clear (a folder, a pipe, a link that leads nowhere); it stays as
    // it is. "" otherwise.
    std::string entryInTheWay;
};

// Replaces the file at path with bytes (or makes it). A path that is a symbolic link is followed:
// the file it leads to gets the new bytes and the link stays. The new file takes the old one's
// permissions. On any failure the old file is at its path as it was.
ReplaceResult replaceFile(FileSystem& fs, const std::string& path, const std::string& bytes,
                          const ReplaceOptions& options = {});

// replaceFile with the new bytes handed over in pieces: the first append makes the temporary
// file beside the target, later ones add to its end, and commit puts it in place as replaceFile
// does. Once an append has failed the others do nothing and commit fails. A replacement left
// without a commit, or whose commit failed before the file was whole, removes its temporary
// file; the target stays as it was.
class FileReplacement {
public:
    FileReplacement(FileSystem& fs, const std::string& path, const ReplaceOptions& options = {});
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Whether the replacement can still succeed: false for a path that names a folder, links
    // that go round, or after a failed append.
    bool good() const { return failedAt_ == ReplaceStep::None && !committed_; }
    bool append(const std::string& bytes);
    ReplaceResult commit();

private:
    // Notes a failed write and removes the temporary file; false.
    bool failWrite(const FileStatus& why);
    ReplaceResult finish();

    FileSystem& fs_;
    ReplaceOptions options_;
    std::string target_, temp_;
    // The temporary file, open for writing from the first append until commit syncs it.
    std::unique_ptr<NewFile> part_;
    bool hadOld_ = false, committed_ = false;
    ReplaceStep failedAt_ = ReplaceStep::None;
    FileStatus failure_;
    std::string entryInTheWay_;
};

}  // namespace korvel
