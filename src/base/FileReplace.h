// Replacing a file's bytes so that nothing is ever lost: the new bytes go whole to a temporary
// file of their own beside the old one and reach the disk, the new file swaps names with the old
// one in one step where the file system can (where it cannot, the old file gets a second name in
// the trash first and one rename puts the new file in its place), so the path holds the old or
// the new bytes whole at every moment, and what came out of the path is kept in the trash. Every
// file the program writes goes through here, at once or in pieces (a file too large to build in
// memory). Two replacements of one file at once, by this program or another copy of it, never
// touch each other's files.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/FileSystem.h"

namespace korvel {

// The new bytes while they are written, beside the file they are to replace so that the final
// step stays within one folder: the target's name, this, a dash, the program's number, a dash and
// a count of its own, the next count where an entry has the name (a run of the program with the
// number of an earlier one), so that no two replacements write under one name. A replacement
// holds its file while it lives; one that was cut off (the program killed) leaves its file behind
// unheld, and the next replacement of that file clears it, unless it is still empty (its maker
// may not have taken hold of it yet) or cannot be opened.
constexpr const char* kPartFileSuffix = ".korvel-part";
// A whole new version that a failed replacement kept for the user, beside the file it was to
// replace; never cleared or overwritten (a later one takes a number after the name).
constexpr const char* kNewFileSuffix = ".korvel-new";
// A file another program put at the path while a replacement ran, in place of the one the
// caller saw, kept in the trash beside the trash copy; never cleared or overwritten (a later one
// takes a number after the name).
constexpr const char* kOtherFileSuffix = ".korvel-other";
// A second name a replacement gives a file on its way: the new file just before it swaps names
// with the old one, what came out of the path until the trash has it, a trash copy until it is
// whole, the old file on its way back. Numbered as the part names are, and held while it is on
// its way. A replacement cut off in between leaves a whole file under it beside the target,
// which nothing holds any more: the next replacement with a trash copy moves it into the trash
// under a name of its own (kCutOffFileSuffix).
constexpr const char* kOldFileSuffix = ".korvel-old";
// A whole file that a replacement which was cut off left beside the target, in the trash beside
// the trash copy: the new bytes it never put in place, or the file it took off the path. Never
// cleared or overwritten (a later one takes a number after the name).
constexpr const char* kCutOffFileSuffix = ".korvel-cut-off";

enum class ReplaceStep : uint8_t {
    None,
    Write,       // the new bytes into their temporary file
    Sync,        // that file to the disk
    Rename,      // the new file into the old one's place
    FolderSync,  // the renamed names to the disk
};

struct ReplaceOptions {
    // Where the old file is kept once it is replaced, replacing an earlier copy there; "" for
    // no copy. When no copy can be made (its folder cannot be made, no link or copy can be
    // written) the file is replaced all the same and the result says so.
    std::string trashCopy;
    // After a failure, leave the new bytes in a file of their own and name it, rather than
    // removing them.
    bool keepNewOnFailure = false;
    // Whether the caller looked at the file it replaces (as the save check does), and which file
    // it saw (nothing: none). A file at the path that is not that one, which another program put
    // there since, is never removed: it is kept in the trash under a name of its own
    // (kOtherFileSuffix), or beside the path under such a name when the trash cannot take it.
    // Where nothing was seen, the new file takes the path only while no entry has it. Where the
    // file system cannot swap names, a file renamed over the path between its keeping and the
    // rename is replaced.
    bool sawOld = false;
    std::optional<FileIdentity> oldSeen;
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
    // Where the file is kept that came out of the path in place of the one the caller saw
    // (ReplaceOptions::sawOld); "" when none did. That file is no trash copy: the trash copy of
    // the last file replaced stays as it was.
    std::string displacedFile;
    bool displacedInTrash = false;
    // The new file as the descriptor that wrote it found it, once its bytes were on the disk and
    // before it was closed and renamed: what another program that writes at the path after the
    // rename is told apart from, where the new file cannot be read back. Nothing when the file
    // system could not say.
    std::optional<FileStamp> written;
    // After a failure: the entry that had the name a file was to go to, last of the names tried,
    // and is no file a replacement left there to clear (a folder, a pipe, a link that leads
    // nowhere), or another program's file at the path that could be kept nowhere; it stays as it
    // is. "" otherwise.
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
    // A file kept under a name of its own: the name ("" none could be made), and whether it is in
    // the trash.
    struct Kept {
        std::string name;
        bool inTrash = false;
    };

    // Clears the part files and moves the whole files that replacements of the target which
    // were cut off left beside it; what a replacement under way holds stays. A target whose name
    // begins with a dot hides its leftovers from the listing, and they stay too.
    void clearLeftovers();
    // A whole file left under a second name goes into the trash, when there is one and no one
    // holds the file.
    void keepCutOff(const std::string& leftover);
    // Clears what replacements of the target that were cut off left, and makes the temporary
    // file under a name no entry has; false when none could be made.
    bool makePart();
    // Notes a failed write and removes the temporary file; false.
    bool failWrite(const FileStatus& why);
    ReplaceResult finish();
    // A failure once the new bytes lie whole in `holder`: they move to a name of their own
    // (keepNewOnFailure), or are removed.
    ReplaceResult failHolding(ReplaceResult result, ReplaceStep step, const FileStatus& why,
                              const std::string& holder);
    // The last steps once the new file swapped names with what the path held, which `out`
    // holds.
    ReplaceResult swappedIn(ReplaceResult result, const std::string& moving,
                            std::unique_ptr<FileHold> out);
    // The new file is at a path that held nothing: its name to the disk.
    ReplaceResult placedAlone(ReplaceResult result);
    // The last steps where names cannot swap: the old file into the trash, the new one renamed
    // over it from `moving`.
    ReplaceResult renameIntoPlace(ReplaceResult result, const std::string& moving);
    // What came out of the path, under `out`, becomes the trash copy, or, another program's, is
    // kept under a name of its own.
    void putAway(ReplaceResult& result, const std::string& out);
    // Another program's file gets a second name of its own, in the trash or beside the path.
    Kept keepAnothers(const std::string& file);
    // Whether the file is one the caller did not see at the path.
    bool unseen(const std::optional<FileStamp>& stamp) const;
    bool trashWanted() const;

    FileSystem& fs_;
    ReplaceOptions options_;
    std::string target_, temp_;
    // The temporary file, open for writing from the first append until commit syncs it, and
    // holding it, wherever its names go, until the replacement ends.
    std::unique_ptr<NewFile> part_;
    bool hadOld_ = false, committed_ = false;
    ReplaceStep failedAt_ = ReplaceStep::None;
    FileStatus failure_;
    std::string entryInTheWay_;
};

}  // namespace korvel
