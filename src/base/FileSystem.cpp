/*
 * Supplies the default steps of FileSystem for a file system with no drives, no name swap and no
 * holds, plus the path helpers shared by every caller. System error numbers become FileStatus
 * faults here. The defaults make exchangeFiles report Unsupported, holdUnheld hold nothing (so
 * clearUnheld removes nothing) and programNumber return 0. moveToFreeName and createFile are built
 * from the pure virtual steps a concrete file system supplies.
 */
#include "base/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace korvel {

namespace {

// Only a to z change, so 8-bit bytes outside ASCII compare as they are.
char upperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? char(c - 32) : c;
}

}  // namespace

// Several error numbers share one fault: ENOTDIR is NoFolder like ENOENT, and EDQUOT is DiskFull
// like ENOSPC.
FileStatus FileStatus::fromSystemError(int code) {
    constexpr int kNoSystemError = 0;
    switch (code) {
        case kNoSystemError:
            return {};
        case ENOENT:
        case ENOTDIR:
            return {FileFault::NoFolder, code};
        case EACCES:
        case EPERM:
            return {FileFault::NoPermission, code};
        case ENOSPC:
        case EDQUOT:
            return {FileFault::DiskFull, code};
        case EISDIR:
            return {FileFault::FolderInTheWay, code};
        case EEXIST:
            return {FileFault::NameTaken, code};
        default:
            return {FileFault::Other, code};
    }
}

std::string systemErrorText(const FileStatus& status) {
    // A failure made from a plain bool carries no code, so it has no text either.
    if (status.systemCode == 0) return {};
    std::string text = std::strerror(status.systemCode);
    // "Read-only file system" reads "read-only file system" after a colon; "EOF ..." stays.
    if (text.size() > 1 && text[0] >= 'A' && text[0] <= 'Z' && !(text[1] >= 'A' && text[1] <= 'Z'))
        text[0] = char(text[0] - 'A' + 'a');
    return text;
}

std::string FileSystem::driveFolder(int) {
    return {};
}

int FileSystem::driveState(int) {
    return 0;
}

FileStatus FileSystem::exchangeFiles(const std::string&, const std::string&) {
    return FileStatus(FileFault::Unsupported);
}

FileStatus FileSystem::moveToFreeName(const std::string& from, const std::string& to) {
    // A link never replaces an entry, so when it succeeds the move refused nothing; dropping the
    // old name finishes the move.
    if (linkFile(from, to)) {
        deleteFile(from);
        return {};
    }
    // Reached when links fail for any reason; the look and the rename are two steps, as the header
    // warns.
    if (fileExists(to) || folderExists(to)) return FileFault::NameTaken;
    return moveFile(from, to);
}

bool FileSystem::clearUnheld(const std::string& path) {
    // Removed while held: no other program takes hold of it in between.
    const auto held = holdUnheld(path);
    // With the default holdUnheld giving nothing, this is always false.
    return held && deleteFile(path);
}

std::unique_ptr<FileHold> FileSystem::holdUnheld(const std::string&) {
    return nullptr;
}

uint64_t FileSystem::programNumber() {
    return 0;
}

std::optional<FileIdentity> FileSystem::fileIdentity(const std::string& path) {
    const auto stamp = fileStamp(path);
    if (!stamp) return std::nullopt;
    return stamp->identity;
}

FileStatus FileSystem::createFile(const std::string& path, const std::string& bytes,
                                  std::optional<uint32_t> mode) {
    MadeFile made = makeFile(path, mode);
    if (!made.file) return made.status;
    // Two statements: the bytes go in before the close.
    const FileStatus written = made.file->append(bytes);
    const FileStatus closed = made.file->close();
    // A failed write wins over a failed close: written ok and close failed gives the close's
    // status; written failed gives the write's.
    const FileStatus status = written ? closed : written;
    // No half-written file is left at the path.
    if (!status) deleteFile(path);
    return status;
}

char pathSeparator() {
    return '/';
}

std::string nativePath(const std::string& path) {
    std::string out = path;
    std::replace(out.begin(), out.end(), '\\', pathSeparator());
    return out;
}

std::string joinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    const char last = folder.back();
    // "a/" joined with "b" gives "a/b", not "a//b".
    if (last == '/' || last == '\\') return folder + name;
    return folder + pathSeparator() + name;
}

bool isAbsolutePath(const std::string& path) {
    // Only a leading separator counts; a drive-letter path is not absolute here.
    return !path.empty() && (path[0] == '/' || path[0] == '\\');
}

bool wildcardMatch(const std::string& pattern, const std::string& name) {
    // Iterative matcher with one backtrack point for the last '*': linear in practice and
    // never recursive, so hostile patterns cannot exhaust the stack.
    size_t p = 0, n = 0, starP = std::string::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() &&
            (pattern[p] == '?' || upperAscii(pattern[p]) == upperAscii(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string::npos) {
            // After a mismatch the last star takes one more name character. For "*b" against "ab",
            // 'b' fails on 'a', the star takes 'a', and 'b' then matches at index 1.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

std::string findNoCase(FileSystem& fs, const std::string& folder, const std::string& name) {
    const std::string direct = joinPath(folder, name);
    // The exact spelling is tried first, so a hidden entry that listEntries leaves out is still
    // found under its own spelling.
    if (fs.fileExists(direct) || fs.folderExists(direct)) return direct;
    for (const auto& e : fs.listEntries(folder)) {
        if (e.name.size() != name.size()) continue;
        bool same = true;
        for (size_t i = 0; i < name.size() && same; ++i)
            same = upperAscii(e.name[i]) == upperAscii(name[i]);
        // The first match in listing order wins when several spellings differ only in case.
        if (same) return joinPath(folder, e.name);
    }
    return direct;
}

}  // namespace korvel
