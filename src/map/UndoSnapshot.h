// One level of undo: a copy of the whole map store with its selection and hidden state, taken
// by a command before it changes the map. After a clipboard swap, undo swaps back instead.
#pragma once

#include <array>
#include <cstdint>

#include "base/ZeroedBlock.h"
#include "map/MapClipboard.h"
#include "map/MapEvents.h"
#include "map/MapStore.h"
#include "map/Selection.h"

namespace korvel {

class MapEdit;

// Two copies of the map's content: the snapshot that undo brings back, and a spare that an open
// edit fills and that becomes the snapshot only when the edit commits, so a refused edit never
// overwrites the snapshot the user may still want.
struct UndoSnapshot {
    // Every edit writes the whole map into the spare: the slots' tables lie where the first of
    // those writes costs a few page faults rather than one for every page of the map, so that
    // the first and second edit of a session wait no longer than the later ones.
    std::array<MapContent, 2> slots = madeOnHugePages<std::array<MapContent, 2>>();
    int32_t held = 0;  // the slot holding the snapshot
    bool editOpen = false;
    // An edit inside the open one put the map as it was at its own opening into the spare: the
    // spare no longer shows the map as the open edit found it.
    bool spareMoved = false;
    // The open edit searches what it touched when it commits, which covers every edit inside
    // it: those are searched only inside an edit that keeps the user's own geometry.
    bool outerGuarded = false;
    // The innermost edit open on the map, for code that writes as part of it without being
    // handed it (null when none is open).
    MapEdit* openEdit = nullptr;

    MapContent& snapshot() { return slots[size_t(held)]; }
    const MapContent& snapshot() const { return slots[size_t(held)]; }
    MapContent& spare() { return slots[size_t(1 - held)]; }
};

// Copies the map into the snapshot at once; undo is then offered (undoState Snapshot). Commands
// take it through their MapEdit instead, which keeps the old one until the edit commits.
void saveUndo(MapStore& map, UndoSnapshot& undo);

// Undoes the last change: swaps the clipboard back after a swap, else puts the snapshot in
// place (by exchanging storage with it, which is then spent). The map's modified state follows
// what was saved since; the start position stays where it is, its sector numbered as the
// restored map numbers it. Nothing to undo: nothing done.
void restoreUndo(MapStore& map, UndoSnapshot& undo, MapClipboard& clip, SelectionMode selectionMode,
                 MapEvents& events);

}  // namespace korvel
