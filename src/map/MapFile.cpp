#include "map/MapFile.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/Cp1251.h"
#include "base/FileReplace.h"
#include "base/FileSystem.h"
#include "base/Mainm.h"
#include "base/PathNames.h"
#include "map/OwnMapFile.h"

namespace korvel {

namespace {

constexpr int32_t kMaxAutoSaveNumbers = 10000;  // four digits

template <typename T>
T readAt(std::string_view bytes, int64_t at) {
    T v;
    std::memcpy(&v, bytes.data() + at, sizeof(T));
    return v;
}

template <typename T>
void writeAt(std::string& bytes, int64_t at, T v) {
    std::memcpy(bytes.data() + at, &v, sizeof(T));
}

// One count and its records: the count field at `at`, the records after it. Once the file was
// found cut short, nothing after the cut can be trusted, so every later list is empty; once a
// count passed capacity, nothing more is read at all, since the file is refused.
struct ListReader {
    std::string_view bytes;
    MapFileLayout& layout;

    int64_t read(int64_t at, int32_t capacity, int64_t recordBytes, int32_t tooManyMessage,
                 int32_t& count) {
        const int64_t length = int64_t(bytes.size());
        count = 0;
        if (layout.truncated || layout.countTooLargeMessage != 0) return at + 2;
        if (length < at + 2) {
            layout.truncated = true;
            return at + 2;
        }
        int32_t declared = readAt<uint16_t>(bytes, at);
        if (declared > capacity) {
            layout.countTooLargeMessage = tooManyMessage;
            return at + 2;
        }
        const int64_t fit = (length - at - 2) / recordBytes;
        if (declared > fit) {
            layout.truncated = true;
            declared = int32_t(fit);
        }
        count = declared;
        return at + 2;
    }
};

void copyRecords(void* to, std::string_view bytes, int64_t at, int64_t n, int64_t size) {
    if (n > 0) std::memcpy(to, bytes.data() + at, size_t(n * size));
}

// The name the trash copy takes: the file name, or the whole path when it is a bare name.
std::string trashName(const std::string& path) {
    if (path.find_first_of("\\/") == std::string::npos) return path;
    return getPathFileName(path);
}

// Indices of the merged records that would reach outside the merged file, and so, once the
// file is appended, into the map's own objects, are cut.
void cutOutsideIndices(MapClipboard& clip) {
    const int32_t sectors = clip.clipSectorCount, walls = clip.clipWallCount;
    for (int32_t s = 0; s < sectors; ++s) {
        SectorRecord& sec = clip.clipSectors[s];
        if (sec.wallptr < 0 || sec.wallptr > walls) {
            sec.wallptr = int16_t(walls);
            sec.wallnum = 0;
        }
        if (sec.wallnum < 0) sec.wallnum = 0;
        if (int32_t(sec.wallptr) + sec.wallnum > walls) sec.wallnum = int16_t(walls - sec.wallptr);
    }
    for (int32_t w = 0; w < walls; ++w) {
        WallRecord& wall = clip.clipWalls[w];
        if (wall.point2 < 0 || wall.point2 >= walls) wall.point2 = int16_t(w);
        const bool wallOutside =
            wall.nextwall != -1 && (wall.nextwall < 0 || wall.nextwall >= walls);
        const bool sectorOutside =
            wall.nextsector != -1 && (wall.nextsector < 0 || wall.nextsector >= sectors);
        if (wallOutside || sectorOutside) wall.nextwall = wall.nextsector = -1;
    }
    for (int32_t k = 0; k < clip.clipSpriteCount; ++k) {
        SpriteRecord& sp = clip.clipSprites[k];
        if (sp.sectnum < -1 || sp.sectnum >= sectors) sp.sectnum = -1;
    }
}

// A sector of a merged file whose every wall ends where it starts has nothing to show: relinking
// would remove its walls one by one, take it and its sprites away, and on the way cut out any of
// the map's own walls of no length that it linked with. Such sectors are left out before the
// paste, when the sectors' ranges follow one another and no other wall leads into one of them.
// Returns how many were left out.
int32_t leaveOutSectorsWithoutLength(MapClipboard& clip) {
    const int32_t sectors = clip.clipSectorCount, walls = clip.clipWallCount;
    std::vector<int32_t> owner(size_t(walls), -1);
    for (int32_t c = 0, previousEnd = 0; c < sectors; ++c) {
        const SectorRecord& sec = clip.clipSectors[c];
        if (sec.wallptr < previousEnd || sec.wallnum < 0) return 0;
        previousEnd = sec.wallptr + sec.wallnum;
        for (int32_t w = sec.wallptr; w < previousEnd; ++w) owner[size_t(w)] = c;
    }
    const auto samePoint = [&](int32_t w, int32_t p) {
        return clip.clipWalls[w].x == clip.clipWalls[p].x &&
               clip.clipWalls[w].y == clip.clipWalls[p].y;
    };
    std::vector<uint8_t> drop(size_t(sectors), 0);
    int32_t dropped = 0;
    for (int32_t c = 0; c < sectors; ++c) {
        const SectorRecord& sec = clip.clipSectors[c];
        bool noLength = sec.wallnum > 0;
        for (int32_t w = sec.wallptr; w < sec.wallptr + sec.wallnum && noLength; ++w)
            noLength = samePoint(w, clip.clipWalls[w].point2);
        drop[size_t(c)] = noLength ? 1 : 0;
    }
    for (int32_t w = 0; w < walls; ++w) {
        const int32_t to = owner[size_t(clip.clipWalls[w].point2)];
        if (to >= 0 && to != owner[size_t(w)]) drop[size_t(to)] = 0;
    }
    for (int32_t c = 0; c < sectors; ++c) dropped += drop[size_t(c)];
    if (dropped == 0) return 0;

    std::vector<int32_t> newWall(size_t(walls), -1), newSector(size_t(sectors), -1);
    int32_t keptWalls = 0, keptSectors = 0;
    for (int32_t w = 0; w < walls; ++w) {
        const int32_t c = owner[size_t(w)];
        if (c < 0 || !drop[size_t(c)]) newWall[size_t(w)] = keptWalls++;
    }
    for (int32_t c = 0; c < sectors; ++c) {
        if (drop[size_t(c)]) continue;
        newSector[size_t(c)] = keptSectors;
        SectorRecord sec = clip.clipSectors[c];
        // The first kept wall at or after the range's start: where the range's walls now begin.
        int32_t first = sec.wallptr;
        while (first < walls && newWall[size_t(first)] < 0) ++first;
        sec.wallptr = int16_t(first < walls ? newWall[size_t(first)] : keptWalls);
        clip.clipSectors[keptSectors++] = sec;
    }
    for (int32_t w = 0; w < walls; ++w) {
        if (newWall[size_t(w)] < 0) continue;
        WallRecord r = clip.clipWalls[w];
        r.point2 = int16_t(newWall[size_t(r.point2)]);
        const int32_t twin = r.nextwall >= 0 ? newWall[size_t(r.nextwall)] : r.nextwall;
        const int32_t behind = r.nextsector >= 0 ? newSector[size_t(r.nextsector)] : r.nextsector;
        const bool intoLeftOut = (r.nextwall >= 0 && twin < 0) || (r.nextsector >= 0 && behind < 0);
        r.nextwall = int16_t(intoLeftOut ? -1 : twin);
        r.nextsector = int16_t(intoLeftOut ? -1 : behind);
        clip.clipWalls[newWall[size_t(w)]] = r;
    }
    int32_t keptSprites = 0;
    for (int32_t k = 0; k < clip.clipSpriteCount; ++k) {
        SpriteRecord sp = clip.clipSprites[k];
        if (sp.sectnum >= 0) {
            if (drop[size_t(sp.sectnum)]) continue;
            sp.sectnum = int16_t(newSector[size_t(sp.sectnum)]);
        }
        clip.clipSprites[keptSprites++] = sp;
    }
    clip.clipSectorCount = keptSectors;
    clip.clipWallCount = keptWalls;
    clip.clipSpriteCount = keptSprites;
    return dropped;
}

// fileLength: the file's own length, which a file longer than any map passes what was read.
MapLoadResult describe(const MapFileLayout& layout, int64_t fileLength) {
    MapLoadResult r;
    r.versionByte = uint8_t(layout.version & 0xFF);
    r.unknownVersion = !isKnownMapVersion(layout.version);
    r.truncated = layout.truncated;
    r.countTooLargeMessage = layout.countTooLargeMessage;
    if (!layout.truncated && layout.countTooLargeMessage == 0)
        r.extraBytes = std::max<int64_t>(fileLength - layout.recordsEnd, 0);
    return r;
}

// What a file holds as far as a map can, its layout and what it showed.
struct ReadFile {
    std::string bytes;
    MapFileLayout layout;
    MapLoadResult result;
};

std::optional<ReadFile> readMapFile(FileSystem& fs, const std::string& path) {
    auto bytes = readMapFileBytes(fs, path);
    const auto layout = bytes ? parseMapFile(*bytes) : std::nullopt;
    if (!layout) return std::nullopt;
    const int64_t length =
        std::max<int64_t>(int64_t(bytes->size()), fs.fileLength(path).value_or(0));
    MapLoadResult result = describe(*layout, length);
    return ReadFile{std::move(*bytes), *layout, result};
}

}  // namespace

std::optional<MapFileLayout> parseMapFile(std::string_view bytes) {
    if (int64_t(bytes.size()) < kMinMapFileBytes) return std::nullopt;
    MapFileLayout m;
    m.version = readAt<int32_t>(bytes, 0);
    m.startX = readAt<int32_t>(bytes, 4);
    m.startY = readAt<int32_t>(bytes, 8);
    m.startZ = readAt<int32_t>(bytes, 12);
    m.startAngle = readAt<int16_t>(bytes, 16);
    m.startSector = readAt<int16_t>(bytes, 18);
    ListReader reader{bytes, m};
    m.sectorOffset =
        reader.read(20, kMaxSectors, kSectorRecordBytes, kMsgTooManySectors, m.sectorCount);
    m.wallOffset = reader.read(m.sectorOffset + kSectorRecordBytes * m.sectorCount, kMaxWalls,
                               kWallRecordBytes, kMsgTooManyWalls, m.wallCount);
    m.spriteOffset = reader.read(m.wallOffset + kWallRecordBytes * m.wallCount, kMaxSprites,
                                 kSpriteRecordBytes, kMsgTooManySprites, m.spriteCount);
    m.recordsEnd = m.spriteOffset + kSpriteRecordBytes * m.spriteCount;
    return m;
}

bool isKnownMapVersion(int32_t version) {
    return version == 7 || version == 8;
}

int32_t mapFileVersion(const MapStore& map) {
    return map.sectorCount > 1024 || map.wallCount > 8192 || map.spriteCount > 4096 ? 8 : 7;
}

std::string serializeMap(const MapStore& map) {
    const int32_t sectors = storedSectors(map);
    const int32_t walls = storedWalls(map);
    const int32_t sprites = storedSprites(map);
    std::string out(size_t(26 + kSectorRecordBytes * sectors + kWallRecordBytes * walls +
                           kSpriteRecordBytes * sprites),
                    '\0');
    writeAt<int32_t>(out, 0, mapFileVersion(map));
    writeAt<int32_t>(out, 4, map.startX);
    writeAt<int32_t>(out, 8, map.startY);
    writeAt<int32_t>(out, 12, map.startZ);
    writeAt<int16_t>(out, 16, map.startAngle);
    writeAt<int16_t>(out, 18, map.startSector);
    int64_t at = 20;
    writeAt<uint16_t>(out, at, uint16_t(sectors));
    std::memcpy(out.data() + at + 2, map.sectors.data(), size_t(kSectorRecordBytes * sectors));
    at += 2 + kSectorRecordBytes * sectors;
    writeAt<uint16_t>(out, at, uint16_t(walls));
    std::memcpy(out.data() + at + 2, map.walls.data(), size_t(kWallRecordBytes * walls));
    at += 2 + kWallRecordBytes * walls;
    writeAt<uint16_t>(out, at, uint16_t(sprites));
    std::memcpy(out.data() + at + 2, map.sprites.data(), size_t(kSpriteRecordBytes * sprites));
    return out;
}

std::optional<std::string> readMapFileBytes(FileSystem& fs, const std::string& path) {
    if (path.empty()) return std::nullopt;
    return fs.readAll(path, kMaxMapFileBytes);
}

MapLoadResult readMapFile(MapStore& map, MapFileState& file, FileSystem& fs,
                          const std::string& path, bool silent) {
    // The length is taken before the read: a file another program writes while it is read then
    // differs from what is kept of it (that length, the bytes read) unless the map holds just
    // what is there, and the next save asks rather than take another program's file for the one
    // read.
    const auto stamp = fs.fileStamp(path);
    const auto read = readMapFile(fs, path);
    if (!read) {
        file.mapLoadFailed = 1;
        file.mapLoadNotice = 0;
        return {};
    }
    const std::string_view bytes = read->bytes;
    const MapFileLayout* layout = &read->layout;
    MapLoadResult result = read->result;
    if (result.countTooLargeMessage != 0) {
        file.mapLoadFailed = 1;
        file.mapLoadNotice = result.countTooLargeMessage;
        return result;
    }
    file.mapLoadFailed = 0;
    result.loaded = true;
    file.mapLoadNotice = result.noticeMessage();
    file.mapVersionByte = result.versionByte;
    forgetMapFileFindings(file);
    file.fileVersion = layout->version;
    file.fileExtraBytes = result.extraBytes;
    file.fileCutShort = result.truncated;
    noteRecordExtent(map);  // the old contents, for resetMapState to clear above the new counts

    map.startX = layout->startX;
    map.startY = layout->startY;
    map.startZ = layout->startZ;
    map.startAngle = layout->startAngle;
    map.startSector = layout->startSector;

    copyRecords(map.sectors.data(), bytes, layout->sectorOffset, layout->sectorCount,
                kSectorRecordBytes);
    copyRecords(map.walls.data(), bytes, layout->wallOffset, layout->wallCount, kWallRecordBytes);
    copyRecords(map.sprites.data(), bytes, layout->spriteOffset, layout->spriteCount,
                kSpriteRecordBytes);
    map.sectorCount = layout->sectorCount;
    map.wallCount = layout->wallCount;
    map.spriteCount = layout->spriteCount;
    // Hashed once the records are copied: the copy has brought the bytes from memory into the
    // cache, where the hash reads them faster than it would first.
    if (stamp) file.ownFile = knownFileOf(*stamp, bytes, stamp->size);

    file.mapPath = path;
    file.mapTitle = shownPathText(getPathFileName(path));
    if (!silent) updateRecentFiles(file, path);
    resetMapState(map);
    return result;
}

bool saveMap(MapStore& map, MapFileState& file, FileAtPath& target, bool autosaveMode,
             const std::string& trashFolder) {
    FileSystem& fs = target.fileSystem();
    const std::string& path = target.path();
    file.keptNewFile.clear();
    file.failedSavePath = path;
    file.saveFailure = {};
    file.entryInTheWay.clear();
    file.displacedFile.clear();
    if (path.empty()) {
        file.saveFailure = FileStatus(false);
        return false;
    }
    ReplaceOptions options;
    const std::string name = trashName(path);
    if (!name.empty()) options.trashCopy = joinPath(trashFolder, name);
    options.keepNewOnFailure = true;
    // What the save check saw at the path is what the save means to replace.
    options.sawOld = true;
    if (target.stamp()) options.oldSeen = target.stamp()->identity;
    // A normal save makes the file it writes the map's own whatever was there, so only an
    // autosave looks at what the old file held.
    const bool overMapsFile = autosaveMode && isOwnMapFile(target, file);
    const std::string bytes = serializeMap(map);
    const ReplaceResult written = replaceFile(fs, path, bytes, options);
    file.noTrashCopy = written.trashCopyMissing;
    file.displacedFile = written.displacedFile;
    file.displacedInTrash = written.displacedInTrash;
    if (!written.replaced) {
        file.keptNewFile = written.keptFile;
        file.saveFailure = written.failure;
        file.entryInTheWay = written.entryInTheWay;
        return false;
    }

    // What is now at the path is what the map wrote, unless another program came in between.
    if (autosaveMode) {
        map.mapModified = MapModifiedState::AutoSaved;
        // An autosave over the map's own file (a map restored from an autosave) leaves there
        // what the map wrote: the next save replaces this program's file, not another's, and
        // nothing unread is left in it to lose.
        if (overMapsFile) {
            file.ownFile = writtenFileAt(fs, path, bytes, written.written);
            file.fileVersion = mapFileVersion(map);
            file.fileExtraBytes = 0;
        }
    } else {
        file.mapPath = path;
        file.mapTitle = shownPathText(getPathFileName(path));
        map.mapModified = MapModifiedState::Unmodified;
        updateRecentFiles(file, path);
        file.fileVersion = mapFileVersion(map);
        file.fileExtraBytes = 0;
        file.fileCutShort = false;
        file.ownFile = writtenFileAt(fs, path, bytes, written.written);
        file.acceptedFileChange = false;
        file.acceptedChangedFile.reset();
    }
    return true;
}

bool saveMap(MapStore& map, MapFileState& file, FileSystem& fs, const std::string& path,
             bool autosaveMode, const std::string& trashFolder) {
    FileAtPath target(fs, path);
    return saveMap(map, file, target, autosaveMode, trashFolder);
}

void forgetMapFileFindings(MapFileState& file) {
    file.fileVersion = 7;
    file.fileExtraBytes = 0;
    file.fileCutShort = false;
    file.ownFile.reset();
    file.acceptedBrokenReferences.clear();
    file.acceptedCutShort = false;
    file.acceptedFileChange = false;
    file.acceptedPastGameLimits = false;
    file.acceptedChangedFile.reset();
}

MapLoadResult readMapFileIntoClipboard(const MapStore& map, MapClipboard& clip, MapFileState& file,
                                       FileSystem& fs, MapEvents& events, const std::string& path) {
    const auto read = readMapFile(fs, path);
    if (!read) {
        file.mapLoadFailed = 1;
        return {};
    }
    const std::string_view bytes = read->bytes;
    const MapFileLayout* layout = &read->layout;
    MapLoadResult result = read->result;
    // Merged records join the map as they stand, so the user is asked to check anything that is
    // not a plain version-7 file, version 8 included.
    result.unknownVersion = layout->version != 7;
    if (result.countTooLargeMessage != 0) {
        events.statusMessage(result.countTooLargeMessage, {shownPathText(getPathFileName(path))});
        file.mapLoadFailed = 1;
        return result;
    }
    const int32_t refusal =
        map.sectorCount + layout->sectorCount > kMaxSectors   ? kMsgNoRoomForSectors
        : map.wallCount + layout->wallCount > kMaxWalls       ? kMsgNoRoomForWalls
        : map.spriteCount + layout->spriteCount > kMaxSprites ? kMsgNoRoomForSprites
                                                              : 0;
    if (refusal != 0) {
        events.statusMessage(refusal);
        file.mapLoadFailed = 1;
        result.refused = true;
        return result;
    }

    clip.clipSectorCount = layout->sectorCount;
    clip.clipWallCount = layout->wallCount;
    clip.clipSpriteCount = layout->spriteCount;
    copyRecords(clip.clipSectors.data(), bytes, layout->sectorOffset, layout->sectorCount,
                kSectorRecordBytes);
    copyRecords(clip.clipWalls.data(), bytes, layout->wallOffset, layout->wallCount,
                kWallRecordBytes);
    copyRecords(clip.clipSprites.data(), bytes, layout->spriteOffset, layout->spriteCount,
                kSpriteRecordBytes);
    cutOutsideIndices(clip);
    if (const int32_t leftOut = leaveOutSectorsWithoutLength(clip))
        events.statusMessage(kMsgMergeLeftOutSectors, {std::to_string(leftOut)}, leftOut);
    // The records keep the file's own coordinates.
    clip.clipOriginX = clip.clipOriginY = 0;
    rebuildClipWallSector(clip);
    result.loaded = true;
    return result;
}

void updateRecentFiles(MapFileState& file, const std::string& path) {
    auto& slots = file.recentFiles;
    int32_t hit = kRecentFileCount - 1;
    for (int32_t i = 0; i < kRecentFileCount; ++i)
        if (equalIgnoringCase(slots[size_t(i)], path)) {
            hit = i;
            break;
        }
    for (int32_t i = hit; i > 0; --i) slots[size_t(i)] = std::move(slots[size_t(i - 1)]);
    slots[0] = path;
}

bool autoSaveDue(int32_t frameTime, int32_t lastAutoSaveTime, int32_t autosaveDelay,
                 MapModifiedState mapModified, int32_t maxAutosaves) {
    return autosaveDelay != 0 &&
           int64_t(frameTime) - lastAutoSaveTime > int64_t(autosaveDelay) * 1000 &&
           mapModified == MapModifiedState::Modified && maxAutosaves >= 1;
}

std::string autoSaveFileName(int32_t number) {
    return "AUTO" + zeroPad(number, 4) + ".MAP";
}

int32_t nextAutoSaveNumber(int32_t number, int32_t maxAutosaves) {
    if (maxAutosaves < 1 || number < 0) return 0;
    return int32_t((int64_t(number) + 1) % maxAutosaves);
}

std::optional<std::string> findLatestAutoSave(FileSystem& fs, const std::string& folder) {
    std::optional<std::string> best;
    int64_t bestTime = 0;
    for (int32_t n = 0; n < kMaxAutoSaveNumbers; ++n) {
        const std::string path = joinPath(folder, autoSaveFileName(n));
        if (!fs.fileExists(path)) break;
        const int64_t time = fs.modifiedTime(path).value_or(INT64_MIN);
        if (!best || time > bestTime) {
            best = path;
            bestTime = time;
        }
    }
    return best;
}

}  // namespace korvel
