// The machine's own file system behind the file-system interface.
#pragma once

#include <optional>

#include "base/FileSystem.h"
#include "platform/DriveTable.h"

namespace korvel {

// The real file system of the machine.
class NativeFileSystem : public FileSystem {
public:
    bool fileExists(const std::string& path) override;
    bool folderExists(const std::string& path) override;
    // Letters come from the machine's mounts the first time one is asked for, unless a table
    // was given before.
    std::string driveFolder(int letter) override;
    int driveState(int letter) override;
    void setDriveFolders(const DriveFolders& folders);
    std::optional<int64_t> fileLength(const std::string& path) override;
    std::optional<int64_t> modifiedTime(const std::string& path) override;
    std::optional<FileStamp> fileStamp(const std::string& path) override;
    std::vector<FolderEntry> listEntries(const std::string& folder) override;
    std::vector<std::string> listFolders(const std::string& folder) override;
    std::vector<std::string> listFiles(const std::string& folder,
                                       const std::string& pattern) override;
    std::optional<std::string> readAll(const std::string& path,
                                       int64_t maxBytes = INT64_MAX) override;
    std::optional<std::string> readRange(const std::string& path, int64_t offset,
                                         int64_t length) override;
    // Through replaceFile.
    bool writeAtomic(const std::string& path, const std::string& bytes) override;
    FileStatus moveFile(const std::string& from, const std::string& to) override;
    // Through renameat2's exchange, where the kernel and the file system have it.
    FileStatus exchangeFiles(const std::string& a, const std::string& b) override;
    bool deleteFile(const std::string& path) override;
    bool makeFolder(const std::string& path) override;
    std::optional<std::string> resolveLinks(const std::string& path) override;
    std::optional<uint32_t> permissions(const std::string& path) override;
    // A new file is held by a lock (flock) on it, which a second descriptor keeps once the one
    // that wrote it is closed.
    MadeFile makeFile(const std::string& path, std::optional<uint32_t> mode) override;
    // Through renameat2's refusal to replace, else a second name, else a look first.
    FileStatus moveToFreeName(const std::string& from, const std::string& to) override;
    // By a lock (flock) on a descriptor of the hold's own: an exclusive one, or a shared one
    // where the system emulates locks and grants exclusive ones only to writers.
    std::unique_ptr<FileHold> holdUnheld(const std::string& path) override;
    uint64_t programNumber() override;
    bool linkFile(const std::string& existing, const std::string& newName) override;
    FileStatus syncFolder(const std::string& folder) override;

private:
    std::optional<DriveFolders> drives_;
};

}  // namespace korvel
