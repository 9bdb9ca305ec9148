// What a click must leave as it was: the bytes the map file would hold, the modified mark and the
// undo state.
#pragma once

#include <string>

#include "map/MapFile.h"
#include "map/MapStore.h"

namespace korvel::test {

struct MapState {
    std::string bytes;
    MapModifiedState modified;
    UndoState undo;
    bool operator==(const MapState&) const = default;
};

inline MapState mapStateOf(const MapStore& m) {
    return {serializeMap(m), m.mapModified, m.undoState};
}

}  // namespace korvel::test
