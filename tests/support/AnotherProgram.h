// What another program of the map file's owner does to the file behind the editor's back, on the
// disk: it reads nothing, so it works on a file its owner may not read, and leaves the file with
// the permissions it found.
#pragma once

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>

#include "platform/NativeFileSystem.h"

namespace korvel::test {

// Dates a file a second later than it is, as a write after the one the editor knows would be:
// the system's clock may give writes close together one time.
inline void dateLater(const std::string& path) {
    namespace stdfs = std::filesystem;
    stdfs::last_write_time(path, stdfs::last_write_time(path) + std::chrono::seconds(1));
}

// The permission bits of the file at path; the test fails when it has none.
inline uint32_t modeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return uint32_t(st.st_mode & 07777);
}

// Writes the bytes into the file where it is, giving itself the write for that moment.
inline void writeInPlaceKeepingMode(const std::string& path, const std::string& bytes) {
    const uint32_t mode = modeOf(path);
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    dateLater(path);
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
}

// Puts a new file holding the bytes, with the old one's permissions, in the file's place.
inline void renameOverKeepingMode(const std::string& path, const std::string& bytes) {
    NativeFileSystem fs;
    ASSERT_TRUE(fs.createFile(path + ".new", bytes, modeOf(path)));
    std::filesystem::rename(path + ".new", path);
}

// The real file system, where another program renames a file of its own over the file at `path`
// (or to it, where there is none) in the last moment of a save: after the save check looked, and
// after the save's copy of the old file where names cannot swap, just before the save's file
// takes the path.
class RenamesOverAtTheLastMoment : public NativeFileSystem {
public:
    std::string path, theirs;  // done once
    bool trashFolder = true;   // false: no folder can be made, so there is no trash
    // The file comes only as the save puts its own at the path by a rename, after a swap found
    // no file there.
    bool afterTheSwap = false;

    FileStatus exchangeFiles(const std::string& a, const std::string& b) override {
        if (!afterTheSwap) arrive(b);
        return NativeFileSystem::exchangeFiles(a, b);
    }
    FileStatus moveFile(const std::string& from, const std::string& to) override {
        arrive(to);
        return NativeFileSystem::moveFile(from, to);
    }
    FileStatus moveToFreeName(const std::string& from, const std::string& to) override {
        arrive(to);
        return NativeFileSystem::moveToFreeName(from, to);
    }
    bool makeFolder(const std::string& folder) override {
        return trashFolder && NativeFileSystem::makeFolder(folder);
    }

private:
    void arrive(const std::string& to) {
        if (to != path || theirs.empty()) return;
        ASSERT_TRUE(createFile(path + ".theirs", std::exchange(theirs, {}), std::nullopt));
        std::filesystem::rename(path + ".theirs", path);
    }
};

}  // namespace korvel::test
