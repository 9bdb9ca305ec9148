// The one check every save the user asks for runs before it writes: a save over a file that
// another program wrote at the map's path since the map was read or saved, a map the game's
// loaders would misread (references past the end of its lists or back onto themselves, more
// walls or sprites than they take), a map loaded from a file cut short, and a save over the
// map's own file that would drop what the file held unread (another version, bytes after the
// records), are written only after the user's yes. Which file is the map's own, and whether
// another program changed it, is told in map/OwnMapFile.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "map/MapFileState.h"
#include "map/MapStore.h"
#include "map/OwnMapFile.h"

namespace korvel {

class FileSystem;

// The game's loaders of version-8 files refuse a map with more walls or more sprites.
constexpr int32_t kGameLoaderLimit = 16384;

enum class SaveQuestion : uint8_t {
    None,
    ChangedByAnotherProgram,  // over a file at the map's path that is not the one read or saved
    // Over the map's own file, which cannot be read now to tell whether another program wrote
    // it, though neither its identity nor its size tells that one did (FileComparison).
    UnreadableFile,
    BrokenReferences,  // a wall range, point2, link or sprite sector past the end of its list
    CutShortLoad,      // the map's file was cut short when it was loaded
    FileChange,        // over its own file, which another version or unread bytes would leave
    PastGameLimits,
};

// References the map's records make to walls or sectors it does not hold, in order: each sector
// whose wall range leaves the wall list, each point2, nextwall and nextsector past its list (-1
// is no link), each point2 and nextwall that names its own wall, and each sprite sector past the
// sector list (-1 is no sector).
std::vector<BrokenReference> brokenReferences(const MapStore& map);
int32_t countBrokenReferences(const MapStore& map);

// Whether a save to the path would ask before it replaces the file there: another program
// changed the map's own file, or it cannot be read to tell (comparedWithOwnFile), and the
// user's yes does not cover that file as it is now. An autosave, which asks nothing, never
// replaces such a file.
bool asksBeforeReplacing(FileAtPath& there, const MapFileState& file);

// The first question that saving the map to the path must ask, in the order above; None when the
// save may go on. A question the user said yes to is not asked again for this map, unless a
// reference broke that the yes did not cover. The file there is read at most once.
SaveQuestion saveQuestion(const MapStore& map, const MapFileState& file, FileAtPath& there);
SaveQuestion saveQuestion(const MapStore& map, const MapFileState& file, FileSystem& fs,
                          const std::string& path);

// The user's yes to the question. fileThere is the file at the save's path when the question
// was asked (FileAtPath::known): the yes to replacing a file another program changed, or one
// that cannot be read, covers that file holding those bytes (or, unreadable, as the system then
// described it), and a file changed again asks again.
void acceptSaveQuestion(MapFileState& file, const MapStore& map, SaveQuestion question,
                        const std::optional<KnownFile>& fileThere = std::nullopt);

}  // namespace korvel
