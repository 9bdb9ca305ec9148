#include "geometry/MapMerge.h"

#include "geometry/ClipboardPaste.h"
#include "map/MapEdit.h"

namespace korvel {

namespace {

// Pastes the file read into the clipboard, inside the merge's edit.
MapLoadResult pasteMergedFile(MapEdit& edit, const MapClipboard& clip, MapFileState& file,
                              MapLoadResult result) {
    edit.setCaption(kMsgMergeCaption);
    edit.carryFaultsOf(clip);
    // The room was checked on reading, so the paste takes it all; should it refuse all the
    // same, the edit leaves the map and the earlier snapshot as they were.
    if (!edit.finish(pasteClipboardInPlace(edit.map(), clip, edit.events()))) {
        file.mapLoadFailed = 1;
        result.loaded = false;
        result.refused = true;
        return result;
    }
    file.mapLoadFailed = 0;
    file.mapLoadNotice = result.noticeMessage();
    return result;
}

}  // namespace

MapLoadResult insertMapFile(MapStore& map, MapClipboard& clip, UndoSnapshot& undo,
                            MapFileState& file, FileSystem& fs, MapEvents& events,
                            const std::string& path) {
    const MapLoadResult result = readMapFileIntoClipboard(map, clip, file, fs, events, path);
    if (!result.loaded) return result;
    MapEdit edit(map, undo, events, EditUndo::Snapshot);
    return pasteMergedFile(edit, clip, file, result);
}

MapLoadResult insertMapFile(Document& doc, FileSystem& fs, const std::string& path) {
    const MapLoadResult result =
        readMapFileIntoClipboard(doc.map(), doc.clipboard, doc.file, fs, doc.events(), path);
    if (!result.loaded) return result;
    MapEdit edit(doc, EditUndo::Snapshot);
    return pasteMergedFile(edit, doc.clipboard, doc.file, result);
}

}  // namespace korvel
