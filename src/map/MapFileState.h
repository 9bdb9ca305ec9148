// Which file the current map belongs to, the recently used map files and the autosave cycle.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/FileSystem.h"

namespace korvel {

constexpr int kRecentFileCount = 15;

// A reference that a loader would follow past the end of its list or back onto its own record:
// which field of which record, and what it names. Told apart by all three, so that a reference
// the user agreed to save is not taken for another one that broke since.
enum class ReferenceField : uint8_t { WallRange, Point2, NextWall, NextSector, SpriteSector };
struct BrokenReference {
    ReferenceField field = ReferenceField::WallRange;
    int32_t index = 0;  // the sector, wall or sprite
    int32_t value = 0;  // a wall range: wallptr in the high half, wallnum in the low
    auto operator<=>(const BrokenReference&) const = default;
};

// A file as the save check knows it: which file it is, and what it held, by its whole length
// and a hash of the bytes a load reads (its first kMaxMapFileBytes). Whether a file that can be
// read changed is told by its bytes alone, so that no write escapes however the file's times
// fall; its times are kept for the day it cannot be read, when they are all there is to go by.
struct KnownFile {
    FileIdentity identity;
    int64_t length = 0;
    // Of the bytes it was read with, or that the map wrote into it, even where it cannot be read
    // back: once it can, they tell whether it still holds them. Nothing when its bytes were never
    // known (a file found unreadable).
    std::optional<uint64_t> hash;
    // It could not be read when it became known, and its times are those it had then at its
    // path: while it stays unreadable, the same identity, length and times vouch that nothing
    // touched it since. False for a file read, and for one the map wrote that something touched
    // before its times could be taken: its times vouch for nothing.
    bool timesVouch = false;
    // Its times as the system gave them (FileStamp).
    int64_t modifiedNs = 0, changedNs = 0;
    bool operator==(const KnownFile&) const = default;
};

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
    // After a save that failed: the path it was to write, and why the file system refused it;
    // where an entry that is no file the save may clear (a folder, a pipe, a link that leads
    // nowhere) has the name its new bytes go to first, that entry.
    std::string failedSavePath;
    FileStatus saveFailure;
    std::string entryInTheWay;
    // After a save over an existing file: no copy of the old one could be kept in the trash.
    bool noTrashCopy = false;
    // After a save that replaced a file another program put at the path while it saved, in
    // place of the one the save check saw: where that file is kept (a name of its own in the
    // trash, or beside the path); "" otherwise.
    std::string displacedFile;
    bool displacedInTrash = false;
    // The map's own file as it was read: its version and how many bytes followed its records
    // unread. A save over it writes version 7 or 8 and drops those bytes, so it asks first; once
    // the map is saved, its file holds just what the map wrote.
    int32_t fileVersion = 7;
    int64_t fileExtraBytes = 0;
    // Which file that is, known by the file system's identity rather than by its path, so that
    // it is still known when another program renames it or a link leads to it, with what it
    // held when it was read or last written, so that a file another program wrote since (in
    // place, or renamed over the path, or made again after a delete, at any time) is not taken
    // for it. Nothing for a new map, or when the file system could not say.
    std::optional<KnownFile> ownFile;
    // The file ended inside the records it declared: the part of a record at the cut and every
    // list after it are not in the map, and a save writes the map without them. Until the map
    // is saved.
    bool fileCutShort = false;
    // What the user said yes to saving this map with: these broken references (in order), the
    // loss of what was cut from its file or of what its file held unread, more walls or sprites
    // than the game loads, and replacing the file another program made or changed at the map's
    // path, or the map's own file that could not be read to tell, as that file was when the
    // question was asked. Forgotten when another map replaces it.
    std::vector<BrokenReference> acceptedBrokenReferences;
    bool acceptedCutShort = false;
    bool acceptedFileChange = false;
    bool acceptedPastGameLimits = false;
    std::optional<KnownFile> acceptedChangedFile;
    // Most recent first; an empty string is an unused slot. Kept in the configuration file.
    std::array<std::string, kRecentFileCount> recentFiles;
    int32_t nextAutoSaveNumber = 0;
    int32_t lastAutoSaveTime = 0;  // frameTime of the last autosave
    // What the last picture export left for its caller: 1 once the file was in place, else 0.
    int32_t auxResult = 0;
};

}  // namespace korvel
