#include "commands/AttributePaste.h"

#include "editor/Editor.h"
#include "geometry/AttributeCopies.h"
#include "map/MapEdit.h"

namespace korvel {

namespace {

AttributePasteRules rulesOf(const Editor& ed) {
    return {ed.doc.attributes.pasteHeinum == 1 && ed.app.currentPage != Page::View3D,
            ed.settings.autoWallSquare != 0};
}

}  // namespace

void pasteWallAttributes(Editor& ed, MapEdit& edit, int32_t wall) {
    pasteWallAttributes(edit.map(), ed.doc.attributes.attributeClipboard, wall, rulesOf(ed));
}

void pasteMaskedWallAttributes(Editor& ed, MapEdit& edit, int32_t wall) {
    pasteMaskedWallAttributes(edit.map(), ed.doc.attributes.attributeClipboard, wall, rulesOf(ed));
}

}  // namespace korvel
