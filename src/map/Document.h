// The document: the map and what belongs to it rather than to the screen, namely its undo
// snapshot, the clipboard, the file it belongs to, the attribute clipboard and where the model's
// reports go.
//
// Code above the model reads the map here and writes it only through an open edit
// (`MapEdit edit(doc, ...)`, then `edit.map()`), so every change is bracketed: undone as one
// step, rolled back whole when refused. The writes that replace the map rather than change it
// (a load, a new map, an undo, a saved state brought back) are the document's own operations.
#pragma once

#include <memory>
#include <string>

#include "map/AttributeClipboard.h"
#include "map/MapClipboard.h"
#include "map/MapEvents.h"
#include "map/MapFile.h"
#include "map/MapFileState.h"
#include "map/MapStore.h"
#include "map/UndoSnapshot.h"

namespace korvel {

class Document {
public:
    explicit Document(std::unique_ptr<MapEvents> events);
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    const MapStore& map() const { return map_; }
    const UndoSnapshot& undo() const { return undo_; }
    MapEvents& events() { return *events_; }

    MapFileState file;
    MapClipboard clipboard;
    AttributeClipboardState attributes;

    // Replaces the map by the file at path (see readMapFile).
    MapLoadResult load(FileSystem& fs, const std::string& path, bool silent);
    // Writes the map to the target's path (see saveMap); a save marks the map saved, an autosave
    // autosaved.
    bool save(FileAtPath& target, bool autosaveMode, const std::string& trashFolder);
    // An empty new map.
    void newMap();
    // Everything as at the program's start: no records, not even behind the counts, and empty
    // clipboards, so that a demo replays the same whatever was edited before it.
    void startEmpty();
    // Undoes the last change (see restoreUndo).
    void undoLastChange(SelectionMode selectionMode);

private:
    friend class MapEdit;
    // For the tests' fixtures, which build maps record by record.
    friend struct DocumentAccess;

    MapStore map_;
    UndoSnapshot undo_;
    std::unique_ptr<MapEvents> events_;
};

}  // namespace korvel
