// Which file the current map belongs to, the recently used map files and the autosave cycle.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/FileSystem.h"

namespace korvel {

constexpr int kRecentFileCount = 15;

struct MapFileState {
    std::string mapPath;   // full path of the current map file; empty for a new map
    std::string mapTitle;  // the file name part of mapPath, or message 325 for a new map
    int32_t mapLoadFailed = 0;
    // The status message about damage that the last load or merge found (a file cut short, a
    // count beyond capacity); 0 when the file was sound.
    int32_t mapLoadNotice = 0;
    // The low byte of the version of the last map file loaded (message 315 names it).
    int32_t mapVersionByte = 0;
    // After a save that failed once the new map was written whole: the file that holds it (the
    // old file is at its path as it was); "" otherwise.
    std::string keptNewFile;
    // After a save that failed: the path it was to write, and why the file system refused it.
    std::string failedSavePath;
    FileStatus saveFailure;
    // After a save over an existing file: no copy of the old one could be kept in the trash.
    bool noTrashCopy = false;
    // The map's own file as it was read: its version and how many bytes followed its records
    // unread. A save over it writes version 7 or 8 and drops those bytes, so it asks first; once
    // the map is saved, its file holds just what the map wrote.
    int32_t fileVersion = 7;
    int64_t fileExtraBytes = 0;
    // What the user said yes to saving this map with: broken references up to this many, the
    // loss of what its file held unread, more walls or sprites than the game loads. Forgotten
    // when another map replaces it.
    int32_t acceptedBrokenReferences = 0;
    bool acceptedFileChange = false;
    bool acceptedPastGameLimits = false;
    // Most recent first; an empty string is an unused slot. Kept in the configuration file.
    std::array<std::string, kRecentFileCount> recentFiles;
    int32_t nextAutoSaveNumber = 0;
    int32_t lastAutoSaveTime = 0;  // frameTime of the last autosave
    // What the last picture export left for its caller: 1 once the file was in place, else 0.
    int32_t auxResult = 0;
};

}  // namespace korvel
