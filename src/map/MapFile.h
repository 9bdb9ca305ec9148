// Map files of versions 7 and 8: the byte layout, reading a file into the store, writing the
// store (through a temporary file, the overwritten file kept in a trash folder), merging a file
// into the map through the clipboard, the recent-file list and the autosave schedule.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/MessageNumbers.h"
#include "map/MapClipboard.h"
#include "map/MapEvents.h"
#include "map/MapFileSizes.h"
#include "map/MapFileState.h"
#include "map/MapStore.h"
#include "map/UndoSnapshot.h"

namespace korvel {

class FileAtPath;
class FileSystem;

// Status message about a damaged file that was loaded all the same.
// A file that counts more sectors, walls or sprites than a map holds is refused; each message
// names its list.
// A save failed, and the new version of the map is kept in the file the message names.

// Where the parts of a map file lie, with the counts as they can be used.
struct MapFileLayout {
    int32_t version = 0;  // bytes 0..3
    int32_t startX = 0, startY = 0, startZ = 0;
    int16_t startAngle = 0;
    int16_t startSector = 0;
    int32_t sectorCount = 0, wallCount = 0, spriteCount = 0;
    int64_t sectorOffset = 0, wallOffset = 0, spriteOffset = 0;
    // The file ends before the records it declares: the whole records before the end are used,
    // and every later list is taken as empty.
    bool truncated = false;
    // A count beyond what a map holds: the list's records could not all be held, and where the
    // later lists start would be a guess, so the file is no usable map. The message names the
    // list; 0 when every count fits. The counts of that list and every later one are 0.
    int32_t countTooLargeMessage = 0;
    // Where the sprite records end; the bytes after it are no part of the map. A count that
    // is off by a few records still fits in a longer file, and leaves bytes here unread.
    int64_t recordsEnd = 0;
};

// The layout of a map file image; nothing when it is shorter than a header. Counts are read as
// unsigned 16-bit numbers, so a map of 32768 walls reads back whole.
std::optional<MapFileLayout> parseMapFile(std::string_view bytes);
bool isKnownMapVersion(int32_t version);

// 8 when a count passes what version 7 allows (1024 sectors, 8192 walls, 4096 sprites), else 7.
int32_t mapFileVersion(const MapStore& map);
// The file image of the map.
std::string serializeMap(const MapStore& map);

// The file's bytes as far as they can hold a map; nothing for a missing file or a read error.
std::optional<std::string> readMapFileBytes(FileSystem& fs, const std::string& path);

struct MapLoadResult {
    bool loaded = false;  // false: no file, or too short; nothing was changed
    uint8_t versionByte = 0;
    // The user is asked to check the map: a load of a version neither 7 nor 8, a merge of any
    // version but 7.
    bool unknownVersion = false;
    bool truncated = false;
    // Refused for a count beyond capacity: this message names the list (else 0).
    int32_t countTooLargeMessage = 0;
    // Bytes after the records, which were not read.
    int64_t extraBytes = 0;
    // For merging: refused for lack of room (the status line says which).
    bool refused = false;

    // The status message about damage the file showed, 0 for none.
    int32_t noticeMessage() const {
        return countTooLargeMessage != 0 ? countTooLargeMessage
               : truncated               ? kMsgMapCutShort
               : extraBytes > 0          ? kMsgMapExtraBytes
                                         : 0;
    }
};

// Replaces the map by the file: records, start position, path, title, the version and the
// bytes left unread after the records, and, unless silent, the recent list; then the map is
// fresh (nothing selected, nothing to undo, unmodified, no save question answered). Sets
// mapLoadFailed. Where the views look is the caller's business. A file whose count passes what
// a map holds changes nothing; mapLoadNotice then names the list.
MapLoadResult readMapFile(MapStore& map, MapFileState& file, FileSystem& fs,
                          const std::string& path, bool silent);

// Writes the map to path (replaceFile): the new file is written whole beside it and reaches the
// disk, swaps names with the file at the path in one step (or, where the file system cannot,
// the old file first gets a second name in the trash and one rename puts the new one in place),
// and the file that came out keeps a second name in trashFolder (under its file name, replacing
// the last trash copy of that name); a path that is a symbolic link writes the file it leads to.
// False when the map was not saved; then the old file is at its path as it was, the map and the
// file state are unchanged but for what the failure left to report: keptNewFile names the file
// that holds the new version when there is one, and failedSavePath and saveFailure say which
// path failed and why, and entryInTheWay what had the new file's name, when that was why. On
// success a normal save makes path the map's file and marks it unmodified; an autosave only
// marks it autosaved. noTrashCopy tells whether an old file was replaced without a copy in the
// trash (its folder could not be made, or nothing could be written there), which does not stop
// the save, and displacedFile where a file is kept that another program put at the path while
// the save ran, in place of the one the target found.
// The target is the file at the path as the save check found it: an autosave, which needs to
// know whether it replaces the map's own file unchanged, reads no more of it than the check did.
bool saveMap(MapStore& map, MapFileState& file, FileAtPath& target, bool autosaveMode,
             const std::string& trashFolder);
bool saveMap(MapStore& map, MapFileState& file, FileSystem& fs, const std::string& path,
             bool autosaveMode, const std::string& trashFolder);

// For a map that replaces the current one: no file read that a save would change, and no save
// question answered yet.
void forgetMapFileFindings(MapFileState& file);

// Reads the whole content of the file into the clipboard (whose content it replaces), at the
// file's own coordinates, for a merge into the map. Room for everything in the map is checked
// first; links and ranges that point outside the file are cut, so nothing merged refers to the
// map's own objects, and sectors without a wall of any length are left out with their sprites
// (the status line says how many). `loaded` when the clipboard holds the file; sets mapLoadFailed otherwise,
// and a refusal (no room, or a count beyond capacity) tells the status line why.
MapLoadResult readMapFileIntoClipboard(const MapStore& map, MapClipboard& clip, MapFileState& file,
                                       FileSystem& fs, MapEvents& events, const std::string& path);

// Puts path in slot 0 of the recent list. A slot holding it in any letter case is taken out and
// the slots before it move down; otherwise every slot moves down and the last drops out.
void updateRecentFiles(MapFileState& file, const std::string& path);

// Autosave: due when it is switched on, the delay has passed since the last one and the map has
// changed since then.
bool autoSaveDue(int32_t frameTime, int32_t lastAutoSaveTime, int32_t autosaveDelay,
                 MapModifiedState mapModified, int32_t maxAutosaves);
// "AUTO0000.MAP" for 0.
std::string autoSaveFileName(int32_t number);
// The number after `number` in a cycle of maxAutosaves files.
int32_t nextAutoSaveNumber(int32_t number, int32_t maxAutosaves);
// The newest autosave file in folder (numbers from 0 up to the first one missing; of equal
// times the lowest number); nothing when there is none.
std::optional<std::string> findLatestAutoSave(FileSystem& fs, const std::string& folder);

}  // namespace korvel
