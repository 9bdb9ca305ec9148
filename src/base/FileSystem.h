// File-system services. Paths are 8-bit text and may use '\' or '/'; names are converted to
// UTF-8 only where they reach the operating system. Writes go whole to a temporary file in the
// target's folder that takes the target's place in one step (base/FileReplace.h), and every
// write reports whether it succeeded.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvel {

// Which file a path names, the same for every spelling of its path and every link to it.
struct FileIdentity {
    uint64_t device = 0, inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// A file as it is at one moment: which file, its size and its times. None of them tells for
// sure whether its bytes changed: a write in place may keep the size, a program may set the
// modified time back, and a system may give the number of a deleted file to the next one made.
// Only where the bytes cannot be read are they all there is to go by.
struct FileStamp {
    FileIdentity identity;
    int64_t size = 0;
    // Nanoseconds since the epoch (whole seconds where the system keeps no finer times; 0 where
    // it keeps none): when its bytes were last written (a time any program may set), and when
    // anything about it last changed, its bytes, permissions or names (a time no program sets).
    int64_t modifiedNs = 0, changedNs = 0;
};

// Why a step on a file failed, as the system said it.
enum class FileFault : uint8_t {
    None,
    NoFolder,        // a folder on the way to the file does not exist
    NoPermission,    // the system refused access to the file or its folder
    DiskFull,        // no room left on the disk (or in the user's share of it)
    FolderInTheWay,  // a folder has the file's name
    NameTaken,       // an entry (of any kind) already has the name of a file being made
    Unsupported,     // the file system has no such step at all (it cannot swap two names)
    Other,           // any other reason: the system's own error number, 0 when none was given
};

// The outcome of a step on a file: it succeeded, or why not. A plain bool converts to it (a
// failure without a reason), so that file systems that know no more can say just that.
struct FileStatus {
    FileFault fault = FileFault::None;
    int32_t systemCode = 0;  // the system's error number behind the fault; 0 none

    constexpr FileStatus() = default;
    constexpr FileStatus(bool ok) : fault(ok ? FileFault::None : FileFault::Other) {}
    constexpr FileStatus(FileFault f, int32_t code = 0) : fault(f), systemCode(code) {}
    // The fault an error number of the system stands for (errno).
    static FileStatus fromSystemError(int code);

    constexpr bool ok() const { return fault == FileFault::None; }
    constexpr explicit operator bool() const { return ok(); }
};

// The system's own words for the error number of an Other fault, with a small first letter as
// they stand inside a sentence; empty when it gave none.
std::string systemErrorText(const FileStatus& status);

// A file being made, open for writing from its making until it is closed: its bytes go in and
// reach the disk through the one descriptor that made it, so that the permissions it was made
// with (even none for its owner, taken from the file it is to replace) never shut its own writer
// out. Closed when it goes, unless closed before. It holds the file from its making until it goes,
// closed or not, wherever the file's names go: FileSystem::clearUnheld leaves a held file alone.
class NewFile {
public:
    virtual ~NewFile() = default;
    // Adds the bytes at its end.
    virtual FileStatus append(const std::string& bytes) = 0;
    // Makes its bytes durable on the disk.
    virtual FileStatus sync() = 0;
    // The file as its own descriptor finds it, wherever its names have gone: which file it is,
    // its size and its times. Nothing once it is closed, or when the system cannot say.
    virtual std::optional<FileStamp> stamp() = 0;
    // Closes it, after which nothing more is written; a close that fails reports a write it
    // could not finish.
    virtual FileStatus close() = 0;
};

// A file just made, open for writing; nothing and the reason when it could not be made.
struct MadeFile {
    std::unique_ptr<NewFile> file;
    FileStatus status;
};

// A hold on a file, kept while it lives wherever the file's names go: no one else can hold the
// file, and FileSystem::clearUnheld leaves it alone.
class FileHold {
public:
    explicit FileHold(const FileIdentity& held) : identity(held) {}
    virtual ~FileHold() = default;
    FileHold(const FileHold&) = delete;
    FileHold& operator=(const FileHold&) = delete;
    const FileIdentity identity;
};

struct FolderEntry {
    std::string name;  // last path component, 8-bit text
    bool isFolder = false;
};

class FileSystem {
public:
    virtual ~FileSystem() = default;

    virtual bool fileExists(const std::string& path) = 0;
    virtual bool folderExists(const std::string& path) = 0;
    // Drive letters 0 (A) to 25 (Z): the folder a letter stands for (empty when it has none) and
    // its state: 0 no folder, 1 the folder can be listed, 2 it cannot. A file system without
    // drives has none.
    virtual std::string driveFolder(int letter);
    virtual int driveState(int letter);
    virtual std::optional<int64_t> fileLength(const std::string& path) = 0;
    // Last-modified time in seconds since the epoch.
    virtual std::optional<int64_t> modifiedTime(const std::string& path) = 0;
    // The file the path leads to once links are followed, as it is now; nothing when no file
    // is there.
    virtual std::optional<FileStamp> fileStamp(const std::string& path) = 0;
    std::optional<FileIdentity> fileIdentity(const std::string& path);

    // Entries of a folder without hidden ones, in name order. listFiles keeps the file names that
    // match a wildcard pattern ('*' and '?', letters compared without regard to case).
    virtual std::vector<FolderEntry> listEntries(const std::string& folder) = 0;
    virtual std::vector<std::string> listFolders(const std::string& folder) = 0;
    virtual std::vector<std::string> listFiles(const std::string& folder,
                                               const std::string& pattern) = 0;

    // Whole file (at most maxBytes) or a byte range; nothing for a missing file, a folder or
    // a read error. A range past the end returns the bytes that exist.
    virtual std::optional<std::string> readAll(const std::string& path,
                                               int64_t maxBytes = INT64_MAX) = 0;
    virtual std::optional<std::string> readRange(const std::string& path, int64_t offset,
                                                 int64_t length) = 0;

    // Replaces the file's bytes so that the path holds the old or the new bytes whole at every
    // moment. A file system does it with replaceFile (base/FileReplace.h, which builds it from
    // the steps below), without a trash copy; FileReplacement hands the bytes over in pieces.
    // Test file systems override it to fail.
    virtual bool writeAtomic(const std::string& path, const std::string& bytes) = 0;
    // Renames a file, replacing an existing target.
    virtual FileStatus moveFile(const std::string& from, const std::string& to) = 0;
    // Renames a file to a name no entry has, never replacing one: NameTaken where an entry has
    // it. Where the file system can neither refuse to replace in the rename nor make a second
    // name (the default, without links), the name is looked at first, and an entry that arrives
    // between the look and the rename is replaced.
    virtual FileStatus moveToFreeName(const std::string& from, const std::string& to);
    // Swaps the names of two entries in one step, so that neither path is ever without one of
    // them; Unsupported where the file system cannot (the default), and a failure like a rename's
    // where either is missing.
    virtual FileStatus exchangeFiles(const std::string& a, const std::string& b);
    virtual bool deleteFile(const std::string& path) = 0;
    virtual bool makeFolder(const std::string& path) = 0;

    // The steps replaceFile is made of.
    // The file a path names once symbolic links are followed: the path itself when it is no
    // link (whether or not a file is there); nothing for links that go round or cannot be read.
    virtual std::optional<std::string> resolveLinks(const std::string& path) = 0;
    // Permission bits (07777) of a file; nothing when there is none.
    virtual std::optional<uint32_t> permissions(const std::string& path) = 0;
    // Makes a new file, never replacing one, with the permission bits given (the system's
    // default for new files without them), open for writing and held by the NewFile.
    virtual MadeFile makeFile(const std::string& path, std::optional<uint32_t> mode) = 0;
    // Removes the file at path when it is what a program that was cut off left: a file with bytes
    // that no NewFile holds. A file still empty may be one whose maker has not taken hold of it
    // yet, one that cannot be opened cannot be asked, and an entry that is no file is no one's
    // leftover: they stay. The file holdUnheld holds, removed while held; false when nothing was
    // removed, and a file system that cannot hold files removes nothing.
    virtual bool clearUnheld(const std::string& path);
    // Holds the file at path when it is a file with bytes that no NewFile or other hold holds:
    // a save holds the file it replaces while its names move, so that no other save takes it for
    // a leftover, and a save holds a leftover while it moves it. Nothing otherwise, and nothing
    // where the file system cannot hold files (the default).
    virtual std::unique_ptr<FileHold> holdUnheld(const std::string& path);
    // The number that tells this program from every other that uses the file system now (its
    // process number); the names of its temporary files carry it. 0 where no other can.
    virtual uint64_t programNumber();
    // makeFile with the bytes written into it and closed; a file that could not be written
    // whole is removed.
    FileStatus createFile(const std::string& path, const std::string& bytes,
                          std::optional<uint32_t> mode);
    // A second name for an existing file, never replacing one; fails where the file system has
    // no such links.
    virtual bool linkFile(const std::string& existing, const std::string& newName) = 0;
    // Makes the folder's names durable on the disk (what renames and links changed in it).
    virtual FileStatus syncFolder(const std::string& folder) = 0;
};

// Path helpers shared by every caller.
char pathSeparator();
// Both separators turned into the native one.
std::string nativePath(const std::string& path);
// Joins a folder and a name with one native separator.
std::string joinPath(const std::string& folder, const std::string& name);
bool isAbsolutePath(const std::string& path);
// Wildcard match of a file name, without regard to ASCII case.
bool wildcardMatch(const std::string& pattern, const std::string& name);
// The entry of a folder whose name equals name without regard to ASCII case; the plain join
// when nothing matches (so a later existence test fails naturally).
std::string findNoCase(FileSystem& fs, const std::string& folder, const std::string& name);

}  // namespace korvel
