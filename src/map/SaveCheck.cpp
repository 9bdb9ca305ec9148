#include "map/SaveCheck.h"

#include "base/FileSystem.h"
#include "map/MapFile.h"

namespace korvel {

namespace {

bool outside(int32_t index, int32_t count) {
    return index < 0 || index >= count;
}

bool linkOutside(int32_t index, int32_t count) {
    return index != -1 && outside(index, count);
}

bool pastGameLimits(const MapStore& map) {
    return map.wallCount > kGameLoaderLimit || map.spriteCount > kGameLoaderLimit;
}

}  // namespace

int32_t countBrokenReferences(const MapStore& map) {
    const int32_t sectors = map.sectorCount, walls = map.wallCount;
    int32_t broken = 0;
    for (int32_t s = 0; s < sectors; ++s) {
        const SectorRecord& r = map.sectors[s];
        if (r.wallptr < 0 || r.wallnum < 0 || int32_t(r.wallptr) + r.wallnum > walls) ++broken;
    }
    for (int32_t w = 0; w < walls; ++w) {
        const WallRecord& r = map.walls[w];
        broken += int32_t(outside(r.point2, walls)) + int32_t(linkOutside(r.nextwall, walls)) +
                  int32_t(linkOutside(r.nextsector, sectors));
    }
    for (int32_t k = 0; k < map.spriteCount; ++k)
        broken += int32_t(linkOutside(map.sprites[k].sectnum, sectors));
    return broken;
}

bool sameMapPath(const std::string& a, const std::string& b) {
    return nativePath(a) == nativePath(b);
}

SaveQuestion saveQuestion(const MapStore& map, const MapFileState& file, const std::string& path) {
    if (countBrokenReferences(map) > file.acceptedBrokenReferences)
        return SaveQuestion::BrokenReferences;
    const bool fileChanges = !isKnownMapVersion(file.fileVersion) || file.fileExtraBytes > 0;
    if (fileChanges && !file.acceptedFileChange && !path.empty() && sameMapPath(path, file.mapPath))
        return SaveQuestion::FileChange;
    if (pastGameLimits(map) && !file.acceptedPastGameLimits) return SaveQuestion::PastGameLimits;
    return SaveQuestion::None;
}

void acceptSaveQuestion(MapFileState& file, const MapStore& map, SaveQuestion question) {
    switch (question) {
        case SaveQuestion::BrokenReferences:
            file.acceptedBrokenReferences = countBrokenReferences(map);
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
