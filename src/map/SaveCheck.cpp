/*
 * Works out which question a save must put to the user before it writes, and records the user's
 * yes in the map's file state so that question is not put again. saveQuestion tries the questions
 * in a fixed order and returns the first one not yet accepted. Each look at the file at the path
 * goes through one FileAtPath, so the file is read at most once. Broken references are worked out
 * from the records again at each check and kept sorted, because the accepted list is a stored copy
 * of such a sorted list.
 */
#include "map/SaveCheck.h"

#include <algorithm>

#include "base/FileSystem.h"
#include "map/MapFile.h"

namespace korvel {

namespace {

// True when index names no entry of a list of count entries: below 0, or count or more.
bool outside(int32_t index, int32_t count) {
    return index < 0 || index >= count;
}

// Like outside, except that -1 means no link and passes.
bool linkOutside(int32_t index, int32_t count) {
    return index != -1 && outside(index, count);
}

// The question a save to the path asks before it replaces the file there; None when it asks
// none.
SaveQuestion replacingQuestion(FileAtPath& there, const MapFileState& file) {
    const auto found = comparedWithOwnFile(there, file);
    if (!found || *found == FileComparison::Same) return SaveQuestion::None;
    // A yes given before covers the file only while it is still that file holding those bytes;
    // once it changes again, this test fails and the question comes back.
    if (file.acceptedChangedFile && isFileAsKnown(there, *file.acceptedChangedFile))
        return SaveQuestion::None;
    return *found == FileComparison::Unreadable ? SaveQuestion::UnreadableFile
                                                : SaveQuestion::ChangedByAnotherProgram;
}

bool pastGameLimits(const MapStore& map) {
    return map.wallCount > kGameLoaderLimit || map.spriteCount > kGameLoaderLimit;
}

// Packs the wall range into one value for the report, with wallptr in the high 16 bits and wallnum
// in the low 16: wallptr 10 and wallnum 4 give 10 * 65536 + 4 = 655364.
int32_t wallRangeValue(const SectorRecord& r) {
    return int32_t((uint32_t(uint16_t(r.wallptr)) << 16) | uint16_t(r.wallnum));
}

// Whether every reference broken now is one the user agreed to save.
bool allAccepted(const std::vector<BrokenReference>& broken,
                 const std::vector<BrokenReference>& accepted) {
    // std::includes needs both lists sorted: brokenReferences sorts its result, and the accepted
    // list is a copy of one such result.
    return std::includes(accepted.begin(), accepted.end(), broken.begin(), broken.end());
}

}  // namespace

std::vector<BrokenReference> brokenReferences(const MapStore& map) {
    const int32_t sectors = map.sectorCount, walls = map.wallCount;
    std::vector<BrokenReference> broken;
    using F = ReferenceField;
    for (int32_t s = 0; s < sectors; ++s) {
        const SectorRecord& r = map.sectors[s];
        // The range must end at or before the wall count: with 10 walls, wallptr 6 and wallnum 4
        // end at 10 and pass, while wallnum 5 reaches 11 and is broken.
        if (r.wallptr < 0 || r.wallnum < 0 || int32_t(r.wallptr) + r.wallnum > walls)
            broken.push_back({F::WallRange, s, wallRangeValue(r)});
    }
    for (int32_t w = 0; w < walls; ++w) {
        const WallRecord& r = map.walls[w];
        if (outside(r.point2, walls) || r.point2 == w) broken.push_back({F::Point2, w, r.point2});
        if (linkOutside(r.nextwall, walls) || r.nextwall == w)
            broken.push_back({F::NextWall, w, r.nextwall});
        if (linkOutside(r.nextsector, sectors)) broken.push_back({F::NextSector, w, r.nextsector});
    }
    for (int32_t k = 0; k < map.spriteCount; ++k)
        if (linkOutside(map.sprites[k].sectnum, sectors))
            broken.push_back({F::SpriteSector, k, map.sprites[k].sectnum});
    std::sort(broken.begin(), broken.end());
    return broken;
}

int32_t countBrokenReferences(const MapStore& map) {
    return int32_t(brokenReferences(map).size());
}

bool asksBeforeReplacing(FileAtPath& there, const MapFileState& file) {
    return replacingQuestion(there, file) != SaveQuestion::None;
}

SaveQuestion saveQuestion(const MapStore& map, const MapFileState& file, FileAtPath& there) {
    if (const SaveQuestion replacing = replacingQuestion(there, file);
        replacing != SaveQuestion::None)
        return replacing;
    if (!allAccepted(brokenReferences(map), file.acceptedBrokenReferences))
        return SaveQuestion::BrokenReferences;
    if (file.fileCutShort && !file.acceptedCutShort) return SaveQuestion::CutShortLoad;
    const bool fileChanges = !isKnownMapVersion(file.fileVersion) || file.fileExtraBytes > 0;
    // Asked only when the save would replace the map's own file; a save elsewhere leaves that file
    // with what it held.
    if (fileChanges && !file.acceptedFileChange && isOwnMapFile(there, file))
        return SaveQuestion::FileChange;
    if (pastGameLimits(map) && !file.acceptedPastGameLimits) return SaveQuestion::PastGameLimits;
    return SaveQuestion::None;
}

SaveQuestion saveQuestion(const MapStore& map, const MapFileState& file, FileSystem& fs,
                          const std::string& path) {
    // Builds the FileAtPath for this one check, so the file is read at most once within it.
    FileAtPath there(fs, path);
    return saveQuestion(map, file, there);
}

void acceptSaveQuestion(MapFileState& file, const MapStore& map, SaveQuestion question,
                        const std::optional<KnownFile>& fileThere) {
    switch (question) {
        case SaveQuestion::ChangedByAnotherProgram:
        case SaveQuestion::UnreadableFile:
            // An empty fileThere leaves no file accepted, so the next check asks again.
            file.acceptedChangedFile = fileThere;
            break;
        case SaveQuestion::BrokenReferences:
            // The yes covers the references broken now; one that breaks later is not in this list,
            // so the question is asked again.
            file.acceptedBrokenReferences = brokenReferences(map);
            break;
        case SaveQuestion::CutShortLoad:
            file.acceptedCutShort = true;
            break;
        case SaveQuestion::FileChange:
            file.acceptedFileChange = true;
            break;
        case SaveQuestion::PastGameLimits:
            file.acceptedPastGameLimits = true;
            break;
        case SaveQuestion::None:
            break;
    }
}

}  // namespace korvel
