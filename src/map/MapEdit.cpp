/*
 * Keeps the map as it was at an edit's opening and, at its end, either keeps the change or puts
 * that copy back. An outermost command edit copies the whole map into the undo snapshot's spare
 * slot, an edit opened inside it keeps its own MapContent, and marks-only and operation edits keep
 * a MapCopy. Command edits also link into the undo record's chain of open edits through openEdit
 * and enclosing_. Both commit and rollback close the edit first, and destroying an edit that is
 * still open rolls it back.
 */
#include "map/MapEdit.h"

#include <algorithm>

#include "map/Document.h"
#include "map/EditGuard.h"
#include "map/MapCopy.h"

namespace korvel {

MapEdit::MapEdit(Document& doc, EditUndo undoStep)
    : MapEdit(doc.map_, doc.undo_, *doc.events_, undoStep) {}

MapEdit::MapEdit(MapStore& map, UndoSnapshot& undo, MapEvents& events, EditUndo undoStep)
    : map_(map), undo_(&undo), relay_(events), undoStep_(undoStep) {
    // A marks-only edit never joins the openEdit chain, so openOn cannot find it, and close
    // returns at once because undo_ is null.
    if (undoStep == EditUndo::MarksOnly) {
        // Like an edit inside an operation: a copy of the used tables, and no snapshot.
        undo_ = nullptr;
        guarded_ = false;
        operationCopy_ = std::make_unique<MapCopy>(map_, MapCopy::Records::Left);
        return;
    }
    enclosing_ = undo.openEdit;
    undo.openEdit = this;
    // While another edit is open, the spare slot stays with the outer edit, so this edit keeps its
    // own full copy.
    if (undo.editOpen) {
        noteRecordExtent(map_);
        nestedCopy_ = std::make_unique<MapContent>(map_);
        return;
    }
    // Only the outermost edit resets these flags, so an edit opened inside it can set spareMoved
    // or read outerGuarded later.
    undo.editOpen = true;
    undo.spareMoved = false;
    undo.outerGuarded = true;
    noteRecordExtent(map_);
    undo.spare() = map_;
}

MapEdit::MapEdit(MapStore& map, MapEvents& events)
    : map_(map),
      operationCopy_(std::make_unique<MapCopy>(map)),
      relay_(events),
      undoStep_(EditUndo::None),
      guarded_(false) {}

MapEdit::MapEdit(MapStore& map, MapEvents& events, AppendsFirst)
    : map_(map),
      operationCopy_(std::make_unique<MapCopy>(map, MapCopy::Records::AboveCounts)),
      relay_(events),
      undoStep_(EditUndo::None),
      guarded_(false) {}

// For an edit built without AppendsFirst, each kept table starts at entry 0, so
// keepRecordsBelowCounts copies nothing. Because belowSize is checked, a second call copies
// nothing either.
void MapEdit::keepWholeMap() {
    if (open_ && operationCopy_) operationCopy_->keepRecordsBelowCounts(map_);
}

// Each copied sector's walls are renumbered from base. For example, wallptr 10 with wallnum 4 and
// base 0 becomes wallptr 0, and a point2 of 11 becomes 1. Links are cut because the copies stand
// alone. Once the copies would pass kMaxWalls, no further sectors are taken.
void MapEdit::carryFaultsOfSectors(std::span<const int32_t> sectors) {
    if (!copies_) copies_ = std::make_unique<SectorCopies>();
    const int32_t walls = storedWalls(map_);
    for (const int32_t s : sectors) {
        if (s < 0 || s >= storedSectors(map_)) continue;
        SectorRecord sec = map_.sectors[s];
        const int32_t first = sec.wallptr, count = sec.wallnum;
        if (first < 0 || count <= 0 || first + count > walls) continue;
        const int32_t base = int32_t(copies_->walls.size());
        if (base + count > kMaxWalls) return;
        sec.wallptr = int16_t(base);
        copies_->sectors.push_back(sec);
        for (int32_t w = first; w < first + count; ++w) {
            WallRecord wall = map_.walls[w];
            wall.point2 = int16_t(wall.point2 - first + base);
            wall.nextwall = wall.nextsector = -1;
            copies_->walls.push_back(wall);
        }
    }
}

// Clearing outerGuarded on the outermost edit makes each edit nested in it search its own change
// at commit.
void MapEdit::keepUserGeometry() {
    guarded_ = false;
    if (undo_ != nullptr && !nestedCopy_) undo_->outerGuarded = false;
}

MapEdit::~MapEdit() {
    if (open_) rollback();
}

MapEdit* MapEdit::openOn(Document& doc) {
    return doc.undo_.openEdit;
}

// openEdit goes back to the enclosing edit only when this edit is the innermost, and only the
// outermost edit clears editOpen.
void MapEdit::close() {
    open_ = false;
    if (undo_ == nullptr) return;
    if (undo_->openEdit == this) undo_->openEdit = enclosing_;
    if (!nestedCopy_) undo_->editOpen = false;
}

bool MapEdit::commit() {
    if (!open_) return false;
    // A change in the stop count since the opening means Esc stopped a work inside this edit.
    if (relay_.worksStopped() != stopsAtOpening_) {
        rollback();
        return false;
    }
    if (operationCopy_) {
        // The command's edit around the operation marks, snapshots and searches.
        close();
        if (relay_.renumbered) relay_.to.objectsRenumbered();
        return true;
    }
    UndoSnapshot& undo = *undo_;
    // An edit inside a searched one is covered by it (and may pass through states the whole
    // mends). An edit whose spare was replaced by one inside it has no map to compare with; the
    // edits inside it were searched when they committed.
    const bool search = guarded_ && (nestedCopy_ ? !undo.outerGuarded : !undo.spareMoved);
    if (search) {
        const MapContent& before = nestedCopy_ ? *nestedCopy_ : undo.spare();
        std::vector<RecordsView> records;
        if (carried_ != nullptr)
            records.push_back({carried_->clipSectors.data(),
                               std::clamp(carried_->clipSectorCount, 0, kMaxSectors),
                               carried_->clipWalls.data(),
                               std::clamp(carried_->clipWallCount, 0, kMaxWalls)});
        if (copies_)
            records.push_back({copies_->sectors.data(), int32_t(copies_->sectors.size()),
                               copies_->walls.data(), int32_t(copies_->walls.size())});
        const EditVerdict verdict = judgeEdit(before, map_, CarriedFaults{records, relay_.tips});
        if (!verdict.sound) {
            rollback();
            MessageRef reason{sectorFaultMessage(verdict.fault), {}, 0};
            if (verdict.other >= 0) reason.args.push_back(std::to_string(verdict.other));
            relay_.to.changeUndone(caption_, verdict.sector, verdict.wall, std::move(reason));
            return false;
        }
    }
    close();
    map_.mapModified = MapModifiedState::Modified;
    const bool snapshot = undoStep_ != EditUndo::None;
    if (nestedCopy_) {
        // The outer edit makes its spare the snapshot when it commits.
        if (snapshot) {
            undo.spare() = *nestedCopy_;
            undo.spareMoved = true;
        }
        if (undoStep_ == EditUndo::SnapshotMarkedModified)
            undo.spare().mapModified = MapModifiedState::Modified;
        if (relay_.renumbered) relay_.to.objectsRenumbered();
        return true;
    }
    if (undoStep_ == EditUndo::SnapshotMarkedModified)
        undo.spare().mapModified = MapModifiedState::Modified;
    if (snapshot) {
        undo.held = 1 - undo.held;
        map_.undoState = UndoState::Snapshot;
    }
    if (relay_.renumbered) relay_.to.objectsRenumbered();
    return true;
}

void MapEdit::rollback() {
    if (!open_) return;
    close();
    if (operationCopy_) {
        operationCopy_->restore(map_);
        return;
    }
    // Swapping moves the kept tables back without copying their bytes, and the scalars, which are
    // outside the tables, are assigned separately.
    MapContent& kept = nestedCopy_ ? *nestedCopy_ : undo_->spare();
    forEachObjectTable([&](auto table, TableRole, const char*) { swap(map_.*table, kept.*table); });
    static_cast<MapScalars&>(map_) = kept;
}

bool MapEdit::finish(bool ok) {
    if (ok) return commit();
    rollback();
    return false;
}

}  // namespace korvel
