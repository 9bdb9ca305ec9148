// The bracket around every command that writes the map: opening it takes the undo snapshot
// where the command takes one, committing marks the map modified and reports what changed, and
// a refusal or failure (the edit ending without a commit) puts the map back as it was at the
// opening and keeps the user's earlier undo snapshot.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "map/MapClipboard.h"
#include "map/MapEvents.h"
#include "map/MapStore.h"
#include "map/UndoSnapshot.h"

namespace korvel {

// Whether a command takes the undo snapshot before it changes the map. With
// SnapshotMarkedModified the snapshot counts as modified, so that undoing the command leaves the
// map marked modified (the nudges). MarksOnly is for changes to what the file does not hold
// (selection, hidden state, working tables, counts derived from the records): no snapshot, the
// map is not marked modified and nothing is searched; it must leave the records alone, and a
// rollback puts back everything else.
enum class EditUndo : uint8_t { None, Snapshot, SnapshotMarkedModified, MarksOnly };

class Document;
class MapCopy;

// The copy of the map an edit keeps for a rollback lies in the undo snapshot's spare slot. An
// edit opened while another is open (an operation inside a script run) keeps its own copy; when
// it commits with EditUndo::Snapshot, the map as it was at its opening replaces the outer
// edit's pending snapshot.
//
// An operation that may give up halfway opens an edit of its own on the map it was handed
// (MapEdit(map, events)): it keeps a copy of only the used part of each table, takes no undo
// snapshot, marks nothing and searches nothing at its commit (the command's edit around it
// does), and rolls back unless committed, like any edit.
class MapEdit {
public:
    // The command's edit on the document: the only way code above the model gets the map to
    // write.
    MapEdit(Document& doc, EditUndo undoStep);
    MapEdit(MapStore& map, UndoSnapshot& undo, MapEvents& events, EditUndo undoStep);
    // An edit inside an operation.
    MapEdit(MapStore& map, MapEvents& events);
    // The innermost edit open on the document's map, null when none is: a part of a change that
    // was not handed the edit it runs in (a shape fed by an operation inside a command) writes
    // through it, and that edit's snapshot, check and rollback cover the part with the whole.
    static MapEdit* openOn(Document& doc);
    // An edit inside an operation that, until it calls keepWholeMap, writes no record below the
    // counts it found (it appends): those records are copied only if and when it goes on.
    struct AppendsFirst {};
    MapEdit(MapStore& map, MapEvents& events, AppendsFirst);
    ~MapEdit();
    MapEdit(const MapEdit&) = delete;
    MapEdit& operator=(const MapEdit&) = delete;

    // The map, writable while the edit is open.
    MapStore& map() { return map_; }
    const MapStore& map() const { return map_; }

    // What the operations inside the edit report through. Everything is passed on at once,
    // except that objects were renumbered, which is told at the commit: a rolled-back edit
    // renumbered nothing.
    MapEvents& events() { return relay_; }

    // For a change that spans frames: the map shows at once what the commit will show, modified
    // and offering undo (the title, the toolbar and the autosave read these); a rollback takes
    // both back with the rest.
    void showModified() { map_.mapModified = MapModifiedState::Modified; }
    void showUndoOffered() { map_.undoState = UndoState::Snapshot; }

    // The message naming the command, for the status line when its change is undone.
    void setCaption(int32_t message) { caption_ = message; }
    // The change is the user's own geometry (a drag, typed coordinates, record fields): it is
    // kept whatever it leaves.
    void keepUserGeometry();
    // The change puts these records into the map (a paste, a merge): faults they hold are not
    // the command's.
    void carryFaultsOf(const MapClipboard& clip) { carried_ = &clip; }
    // The change puts copies of these sectors, as they are now, into the map (a clone in place):
    // faults they hold are not the command's. Sectors whose walls leave the wall list are left
    // out, as the clones leave them out.
    void carryFaultsOfSectors(std::span<const int32_t> sectors);

    // For an AppendsFirst edit: from here on the operation may write any record.
    void keepWholeMap();

    // Keeps the change: the map is marked modified and, with EditUndo::Snapshot, the map as it
    // was at the opening becomes the undo snapshot (undoState Snapshot). Unless the change is
    // the user's own geometry, the sectors it touched are searched first: when it left one of
    // them with a structural fault of a kind they did not have, the change is rolled back, the
    // status line says why, and the answer is false. A change during which Esc stopped a long
    // work is rolled back too: the work said the map is as it was.
    bool commit();
    // Puts the map back as it was at the opening, every table byte for byte; the undo snapshot
    // and undoState stay as they were before the edit.
    void rollback();
    // Commits when ok, else rolls back; true when the change was kept.
    bool finish(bool ok);
    bool isOpen() const { return open_; }

private:
    class Relay : public MapEventsRelay {
    public:
        explicit Relay(MapEvents& to) : MapEventsRelay(to) {}
        void objectsRenumbered() override { renumbered = true; }
        void thinWallsCarried(std::span<const IntPoint> points) override {
            tips.insert(tips.end(), points.begin(), points.end());
            to.thinWallsCarried(points);
        }

        bool renumbered = false;
        std::vector<IntPoint> tips;
    };

    // Copies of the map's own sectors that the change puts into the map.
    struct SectorCopies {
        std::vector<SectorRecord> sectors;
        std::vector<WallRecord> walls;
    };

    void close();

    MapStore& map_;
    std::unique_ptr<MapContent> nestedCopy_;  // set for an edit inside another
    std::unique_ptr<MapCopy> operationCopy_;  // set for an edit inside an operation
    UndoSnapshot* undo_ = nullptr;            // null inside an operation
    MapEdit* enclosing_ = nullptr;            // the edit open on the map when this one opened
    Relay relay_;
    int32_t stopsAtOpening_ = relay_.worksStopped();  // see MapEvents::worksStopped
    EditUndo undoStep_;
    int32_t caption_ = 0;
    const MapClipboard* carried_ = nullptr;
    std::unique_ptr<SectorCopies> copies_;
    bool guarded_ = true;
    bool open_ = true;
};

// Runs `change` on the document's map inside an edit of marks only (EditUndo::MarksOnly).
template <typename Change>
void changeMarks(Document& doc, Change change) {
    MapEdit marks(doc, EditUndo::MarksOnly);
    change(marks.map());
    marks.commit();
}

}  // namespace korvel
