#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "base/Cp1251.h"
#include "base/FileReplace.h"
#include "platform/NativeFileSystem.h"

namespace korvel {
namespace stdfs = std::filesystem;

namespace {

stdfs::path osPath(const std::string& path) {
    return stdfs::path(pathTextToUtf8(nativePath(path)));
}

std::string fromOs(const stdfs::path& p) {
    return utf8ToPathText(p.string());
}

constexpr int kMaxLinkHops = 40;
// renameat2's flags for a rename that never replaces and for swapping two names, where the C
// library's headers do not name them.
constexpr unsigned kRenameNoReplace = 1u << 0;
constexpr unsigned kRenameExchange = 1u << 1;

bool isHiddenName(const std::string& name) {
    return !name.empty() && name[0] == '.';
}

FileStatus lastError() {
    return FileStatus::fromSystemError(errno);
}

// Writes all bytes to an open descriptor; why not, on any short or failed write.
FileStatus writeAllTo(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write that takes nothing and says nothing has met the end of the disk.
        if (n == 0) return FileStatus::fromSystemError(ENOSPC);
        if (n < 0) return lastError();
        done += size_t(n);
    }
    return {};
}

// Closes a descriptor; a close that fails reports the write it could not finish.
FileStatus closeFile(int fd) {
    return ::close(fd) == 0 ? FileStatus() : lastError();
}

// The first failure of two steps, or success.
FileStatus firstFailure(const FileStatus& a, const FileStatus& b) {
    return a ? b : a;
}

FileStamp stampOf(const struct stat& st) {
    const auto nanoseconds = [](const timespec& t) {
        return int64_t(t.tv_sec) * 1'000'000'000 + int64_t(t.tv_nsec);
    };
    return FileStamp{FileIdentity{uint64_t(st.st_dev), uint64_t(st.st_ino)}, int64_t(st.st_size),
                     nanoseconds(st.st_mtim), nanoseconds(st.st_ctim)};
}

// Locks a file just made, before any byte goes in: a file with bytes whose lock can be taken has
// lost its maker. A cleaner that met the name may hold the lock for a moment, so this waits. A
// file system without such locks holds nothing, and clears nothing either.
bool takeHold(int fd) {
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno == ENOLCK || errno == EOPNOTSUPP || errno == EINVAL) return true;
        if (errno != EINTR) return false;
    }
    return true;
}

// renameat2 with its flags; Unsupported where the kernel or the file system has no such step.
FileStatus renameWithFlags(const std::string& from, const std::string& to, unsigned flags) {
#ifdef SYS_renameat2
    const stdfs::path a = osPath(from), b = osPath(to);
    if (::syscall(SYS_renameat2, AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), flags) == 0) return {};
    // An older kernel, or a file system that refuses the flag.
    if (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)
        return {FileFault::Unsupported, errno};
    return lastError();
#else
    (void)from, (void)to, (void)flags;
    return {FileFault::Unsupported, ENOSYS};
#endif
}

// A lock on an open file that no other program can take at once: exclusive, or shared where the
// file system emulates locks and grants an exclusive one only to a writer. Never waits.
bool lockAlone(int fd) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    return errno == EBADF && ::flock(fd, LOCK_SH | LOCK_NB) == 0;
}

// Opens a file to hold it: for reading, or for writing a file its owner may only write.
int openToHold(const stdfs::path& p) {
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    const int fd = ::open(p.c_str(), O_RDONLY | kFlags);
    if (fd >= 0 || errno != EACCES) return fd;
    return ::open(p.c_str(), O_WRONLY | kFlags);
}

// A file held by a lock on a descriptor of its own.
class LockedFile final : public FileHold {
public:
    LockedFile(const FileIdentity& identity, int fd) : FileHold(identity), fd_(fd) {}
    ~LockedFile() override { ::close(fd_); }

private:
    int fd_;
};

// Holds the file at p when it is a file with bytes, a lock on it can be taken, and, the lock
// taken, the name still leads to it. Nothing otherwise.
std::unique_ptr<FileHold> holdAt(const stdfs::path& p) {
    struct stat named {};
    if (::lstat(p.c_str(), &named) != 0 || !S_ISREG(named.st_mode) || named.st_size == 0)
        return nullptr;
    const int fd = openToHold(p);
    if (fd < 0) return nullptr;
    // Once its maker let it go, the name may have been given up for another file.
    struct stat locked {};
    if (!lockAlone(fd) || ::fstat(fd, &locked) != 0 || !S_ISREG(locked.st_mode) ||
        locked.st_size == 0 || ::lstat(p.c_str(), &named) != 0 || named.st_dev != locked.st_dev ||
        named.st_ino != locked.st_ino) {
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<LockedFile>(stampOf(locked).identity, fd);
}

// A file made for writing through the descriptor that made it, and held by a lock that a second
// descriptor of the same opening keeps until it goes, so that a close that reports a failed write
// does not let the file go.
class OpenNewFile final : public NewFile {
public:
    OpenNewFile(int fd, int holdFd) : fd_(fd), holdFd_(holdFd) {}
    ~OpenNewFile() override {
        if (fd_ >= 0) ::close(fd_);
        ::close(holdFd_);
    }
    OpenNewFile(const OpenNewFile&) = delete;
    OpenNewFile& operator=(const OpenNewFile&) = delete;

    FileStatus append(const std::string& bytes) override {
        return fd_ < 0 ? FileStatus(FileFault::Other, EBADF) : writeAllTo(fd_, bytes);
    }
    FileStatus sync() override {
        if (fd_ < 0) return {FileFault::Other, EBADF};
        return ::fsync(fd_) == 0 ? FileStatus() : lastError();
    }
    std::optional<FileStamp> stamp() override {
        struct stat st {};
        if (fd_ < 0 || ::fstat(fd_, &st) != 0) return std::nullopt;
        return stampOf(st);
    }
    FileStatus close() override {
        if (fd_ < 0) return {FileFault::Other, EBADF};
        const int fd = std::exchange(fd_, -1);
        return closeFile(fd);
    }

private:
    int fd_, holdFd_;
};

}  // namespace

bool NativeFileSystem::fileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && stdfs::is_regular_file(osPath(path), ec);
}

bool NativeFileSystem::folderExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && stdfs::is_directory(osPath(path), ec);
}

std::string NativeFileSystem::driveFolder(int letter) {
    if (letter < 0 || letter >= kDriveCount) return {};
    if (!drives_) {
        drives_ = machineDriveFolders();
        for (std::string& folder : *drives_) folder = utf8ToPathText(folder);
    }
    return (*drives_)[size_t(letter)];
}

int NativeFileSystem::driveState(int letter) {
    const std::string folder = driveFolder(letter);
    if (folder.empty()) return 0;
    DIR* dir = ::opendir(osPath(folder).c_str());
    if (!dir) return 2;
    ::closedir(dir);
    return 1;
}

void NativeFileSystem::setDriveFolders(const DriveFolders& folders) {
    drives_ = folders;
}

std::optional<int64_t> NativeFileSystem::fileLength(const std::string& path) {
    std::error_code ec;
    const auto p = osPath(path);
    if (!stdfs::is_regular_file(p, ec)) return std::nullopt;
    const auto size = stdfs::file_size(p, ec);
    if (ec) return std::nullopt;
    return int64_t(size);
}

std::optional<int64_t> NativeFileSystem::modifiedTime(const std::string& path) {
    struct stat st {};
    if (::stat(osPath(path).c_str(), &st) != 0) return std::nullopt;
    return int64_t(st.st_mtime);
}

std::optional<FileStamp> NativeFileSystem::fileStamp(const std::string& path) {
    struct stat st {};
    if (path.empty() || ::stat(osPath(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return stampOf(st);
}

std::vector<FolderEntry> NativeFileSystem::listEntries(const std::string& folder) {
    std::vector<FolderEntry> out;
    std::error_code ec;
    stdfs::directory_iterator it(osPath(folder), ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = fromOs(it->path().filename());
        if (isHiddenName(name)) continue;
        std::error_code ec2;
        out.push_back({name, it->is_directory(ec2)});
    }
    std::sort(out.begin(), out.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    return out;
}

std::vector<std::string> NativeFileSystem::listFolders(const std::string& folder) {
    std::vector<std::string> out;
    for (auto& e : listEntries(folder))
        if (e.isFolder) out.push_back(e.name);
    return out;
}

std::vector<std::string> NativeFileSystem::listFiles(const std::string& folder,
                                                     const std::string& pattern) {
    std::vector<std::string> out;
    for (auto& e : listEntries(folder))
        if (!e.isFolder && wildcardMatch(pattern, e.name)) out.push_back(e.name);
    return out;
}

std::optional<std::string> NativeFileSystem::readAll(const std::string& path, int64_t maxBytes) {
    if (!fileExists(path)) return std::nullopt;
    return readRange(path, 0, maxBytes);
}

std::optional<std::string> NativeFileSystem::readRange(const std::string& path, int64_t offset,
                                                       int64_t length) {
    if (offset < 0 || length < 0 || !fileExists(path)) return std::nullopt;
    std::ifstream in(osPath(path), std::ios::binary);
    if (!in) return std::nullopt;
    in.seekg(0, std::ios::end);
    const int64_t size = in.tellg();
    if (size < 0) return std::nullopt;
    if (offset >= size) return std::string();
    const int64_t count = std::min<int64_t>(length, size - offset);
    std::string out(size_t(count), '\0');
    in.seekg(offset);
    in.read(out.data(), count);
    if (in.gcount() != count) return std::nullopt;
    return out;
}

bool NativeFileSystem::writeAtomic(const std::string& path, const std::string& bytes) {
    return replaceFile(*this, path, bytes).replaced;
}

FileStatus NativeFileSystem::moveFile(const std::string& from, const std::string& to) {
    if (!fileExists(from)) return {FileFault::Other, ENOENT};
    if (::rename(osPath(from).c_str(), osPath(to).c_str()) == 0) return {};
    if (errno != EXDEV) return lastError();
    // The target lies on another file system: copy it whole, then remove the original. When
    // the original cannot be removed the move has failed, but both copies stay: nothing is lost.
    const auto bytes = readAll(from, INT64_MAX);
    if (!bytes || !writeAtomic(to, *bytes)) return {FileFault::Other, EXDEV};
    return deleteFile(from);
}

FileStatus NativeFileSystem::exchangeFiles(const std::string& a, const std::string& b) {
    return renameWithFlags(a, b, kRenameExchange);
}

FileStatus NativeFileSystem::moveToFreeName(const std::string& from, const std::string& to) {
    if (!fileExists(from)) return {FileFault::Other, ENOENT};
    const FileStatus renamed = renameWithFlags(from, to, kRenameNoReplace);
    if (renamed.fault != FileFault::Unsupported) return renamed;
    // A second name never replaces an entry either; the first goes once the second is there.
    const stdfs::path a = osPath(from), b = osPath(to);
    if (::link(a.c_str(), b.c_str()) == 0) {
        ::unlink(a.c_str());
        return {};
    }
    if (errno == EEXIST) return FileFault::NameTaken;
    // Neither step: the name is looked at, then the file renamed.
    struct stat st {};
    if (::lstat(b.c_str(), &st) == 0) return FileFault::NameTaken;
    return moveFile(from, to);
}

bool NativeFileSystem::deleteFile(const std::string& path) {
    if (!fileExists(path)) return false;
    std::error_code ec;
    return stdfs::remove(osPath(path), ec) && !ec;
}

bool NativeFileSystem::makeFolder(const std::string& path) {
    std::error_code ec;
    stdfs::create_directories(osPath(path), ec);
    return folderExists(path);
}

std::optional<std::string> NativeFileSystem::resolveLinks(const std::string& path) {
    if (path.empty()) return std::nullopt;
    stdfs::path p = osPath(path);
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        std::error_code ec;
        if (!stdfs::is_symlink(stdfs::symlink_status(p, ec))) {
            // The path as given when it is no link, so that callers see their own spelling.
            return hop == 0 ? path : fromOs(p);
        }
        const stdfs::path to = stdfs::read_symlink(p, ec);
        if (ec) return std::nullopt;
        p = to.is_absolute() ? to : p.parent_path() / to;
    }
    return std::nullopt;
}

std::optional<uint32_t> NativeFileSystem::permissions(const std::string& path) {
    struct stat st {};
    if (::stat(osPath(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return uint32_t(st.st_mode & 07777);
}

MadeFile NativeFileSystem::makeFile(const std::string& path, std::optional<uint32_t> mode) {
    if (path.empty()) return {nullptr, {FileFault::Other, ENOENT}};
    const stdfs::path p = osPath(path);
    const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                          mode ? mode_t(*mode) : mode_t(0666));
    if (fd < 0) return {nullptr, lastError()};
    // The mask for new files would take bits away from the ones being kept.
    int holdFd = -1;
    if ((mode && ::fchmod(fd, mode_t(*mode)) != 0) || !takeHold(fd) ||
        (holdFd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0)) < 0) {
        const FileStatus why = lastError();
        ::close(fd);
        ::unlink(p.c_str());
        return {nullptr, why};
    }
    return {std::make_unique<OpenNewFile>(fd, holdFd), {}};
}

std::unique_ptr<FileHold> NativeFileSystem::holdUnheld(const std::string& path) {
    // Every holder locks: a maker from the moment it made the file, a save for as long as the
    // file it replaced is on its way to the trash, a save moving a leftover.
    return path.empty() ? nullptr : holdAt(osPath(path));
}

uint64_t NativeFileSystem::programNumber() {
    return uint64_t(::getpid());
}

bool NativeFileSystem::linkFile(const std::string& existing, const std::string& newName) {
    return ::link(osPath(existing).c_str(), osPath(newName).c_str()) == 0;
}

FileStatus NativeFileSystem::syncFolder(const std::string& folder) {
    const int fd = ::open(osPath(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return lastError();
    // Some file systems keep no folder state to flush and say so; nothing is lost there.
    const FileStatus synced = ::fsync(fd) == 0 || errno == EINVAL ? FileStatus() : lastError();
    return firstFailure(synced, closeFile(fd));
}

}  // namespace korvel
