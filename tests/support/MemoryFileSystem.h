// A file system held in memory, so that fuzz targets and tests can hand bytes to the loaders as
// a file without touching the disk. Each file has a number like a file on a disk: a file made
// after another was deleted takes the lowest number no file holds, as systems give a freed
// number again. A file made is held by its number while its NewFile lives, and two names swap
// in one step unless `exchanges` is off, as on a disk that cannot.
#pragma once

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "base/FileReplace.h"
#include "base/FileSystem.h"

namespace korvel::test {

class MemoryFileSystem : public FileSystem {
public:
    std::map<std::string, std::string> files;  // full path -> bytes
    bool exchanges = true;

    bool fileExists(const std::string& path) override { return files.count(path) != 0; }
    bool folderExists(const std::string& path) override {
        const std::string prefix = path + "/";
        return std::any_of(files.begin(), files.end(),
                           [&](const auto& f) { return f.first.rfind(prefix, 0) == 0; });
    }
    std::optional<int64_t> fileLength(const std::string& path) override {
        const auto it = files.find(path);
        if (it == files.end()) return std::nullopt;
        return int64_t(it->second.size());
    }
    std::optional<int64_t> modifiedTime(const std::string&) override { return std::nullopt; }
    std::optional<FileStamp> fileStamp(const std::string& path) override {
        const auto it = files.find(path);
        if (it == files.end()) return std::nullopt;
        return FileStamp{{0, numberOf(path)}, int64_t(it->second.size())};
    }
    // Another program writing into the file where it is: its number stays.
    void rewrite(const std::string& path, const std::string& bytes) {
        numberOf(path);
        files[path] = bytes;
    }
    std::vector<FolderEntry> listEntries(const std::string& folder) override {
        std::vector<FolderEntry> out;
        const std::string prefix = folder + "/";
        for (const auto& [path, bytes] : files)
            if (path.rfind(prefix, 0) == 0 && path.find('/', prefix.size()) == std::string::npos)
                out.push_back({path.substr(prefix.size()), false});
        return out;
    }
    std::vector<std::string> listFolders(const std::string&) override { return {}; }
    std::vector<std::string> listFiles(const std::string& folder,
                                       const std::string& pattern) override {
        std::vector<std::string> out;
        for (const auto& e : listEntries(folder))
            if (wildcardMatch(pattern, e.name)) out.push_back(e.name);
        return out;
    }
    std::optional<std::string> readAll(const std::string& path, int64_t maxBytes) override {
        return readRange(path, 0, maxBytes);
    }
    std::optional<std::string> readRange(const std::string& path, int64_t offset,
                                         int64_t length) override {
        const auto it = files.find(path);
        if (it == files.end() || offset < 0 || length < 0) return std::nullopt;
        if (offset >= int64_t(it->second.size())) return std::string();
        return it->second.substr(size_t(offset), size_t(length));
    }
    bool writeAtomic(const std::string& path, const std::string& bytes) override {
        return replaceFile(*this, path, bytes).replaced;
    }
    FileStatus moveFile(const std::string& from, const std::string& to) override {
        const auto it = files.find(from);
        if (it == files.end()) return false;
        const uint64_t number = numberOf(from);
        std::string bytes = std::move(it->second);
        files.erase(it);
        numbers_.erase(from);
        files[to] = std::move(bytes);
        numbers_[to] = number;
        return true;
    }
    FileStatus exchangeFiles(const std::string& a, const std::string& b) override {
        if (!exchanges) return FileFault::Unsupported;
        const auto first = files.find(a), second = files.find(b);
        if (first == files.end() || second == files.end())
            return FileStatus::fromSystemError(ENOENT);
        const uint64_t numberA = numberOf(a), numberB = numberOf(b);
        std::swap(first->second, second->second);
        numbers_[a] = numberB;
        numbers_[b] = numberA;
        return true;
    }
    std::unique_ptr<FileHold> holdUnheld(const std::string& path) override {
        const auto it = files.find(path);
        if (it == files.end() || it->second.empty() || held_.count(numberOf(path)) != 0)
            return nullptr;
        return std::make_unique<Hold>(*this, numberOf(path));
    }
    bool deleteFile(const std::string& path) override {
        numbers_.erase(path);
        return files.erase(path) != 0;
    }
    bool makeFolder(const std::string&) override { return true; }

    // No links, no permissions: every path names itself, and files are replaced only whole,
    // so a second name may as well hold a copy.
    std::optional<std::string> resolveLinks(const std::string& path) override {
        if (path.empty()) return std::nullopt;
        return path;
    }
    std::optional<uint32_t> permissions(const std::string& path) override {
        if (!fileExists(path)) return std::nullopt;
        return 0644;
    }
    MadeFile makeFile(const std::string& path, std::optional<uint32_t>) override {
        if (path.empty() || fileExists(path)) return {nullptr, FileFault::NameTaken};
        const uint64_t number = numbers_[path] = freeNumber();
        files[path].clear();
        return {std::make_unique<Open>(*this, path, number), {}};
    }
    bool linkFile(const std::string& existing, const std::string& newName) override {
        if (!fileExists(existing) || fileExists(newName)) return false;
        numbers_[newName] = numberOf(existing);
        files[newName] = files[existing];
        return true;
    }
    FileStatus syncFolder(const std::string&) override { return true; }

private:
    // A file held by its number while the hold lives.
    class Hold final : public FileHold {
    public:
        Hold(MemoryFileSystem& fs, uint64_t number) : FileHold({0, number}), fs_(fs) {
            fs_.held_.insert(number);
        }
        ~Hold() override { fs_.held_.erase(identity.inode); }

    private:
        MemoryFileSystem& fs_;
    };

    // A file made here, written while it is still in the table under its name, and held by its
    // number while it lives.
    class Open final : public NewFile {
    public:
        Open(MemoryFileSystem& fs, std::string path, uint64_t number)
            : fs_(fs), path_(std::move(path)), number_(number) {
            fs_.held_.insert(number_);
        }
        ~Open() override { fs_.held_.erase(number_); }
        Open(const Open&) = delete;
        Open& operator=(const Open&) = delete;
        FileStatus append(const std::string& bytes) override {
            const auto it = fs_.files.find(path_);
            if (it == fs_.files.end()) return false;
            it->second += bytes;
            return true;
        }
        FileStatus sync() override { return fs_.fileExists(path_); }
        // Asked while it still has the name it was made under, as a replacement does.
        std::optional<FileStamp> stamp() override { return fs_.fileStamp(path_); }
        FileStatus close() override { return true; }

    private:
        MemoryFileSystem& fs_;
        std::string path_;
        uint64_t number_;
    };

    // Files put straight into `files` get their number when first asked for; a path that no
    // longer holds a file (the table was cleared) frees its number.
    uint64_t numberOf(const std::string& path) {
        const auto it = numbers_.find(path);
        if (it != numbers_.end()) return it->second;
        const uint64_t fresh = freeNumber();
        return numbers_[path] = fresh;
    }
    uint64_t freeNumber() {
        std::set<uint64_t> taken;
        for (auto it = numbers_.begin(); it != numbers_.end();) {
            if (files.count(it->first) == 0) {
                it = numbers_.erase(it);
                continue;
            }
            taken.insert(it->second);
            ++it;
        }
        uint64_t number = 1;
        while (taken.count(number) != 0 || held_.count(number) != 0) ++number;
        return number;
    }

    std::map<std::string, uint64_t> numbers_;
    std::set<uint64_t> held_;
};

}  // namespace korvel::test
