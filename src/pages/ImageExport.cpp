#include "pages/ImageExport.h"

#include <algorithm>

#include "base/MessageNumbers.h"
#include "editing/CursorRules.h"
#include "editor/Editor.h"
#include "editor/PageStack.h"
#include "editor/Sound.h"
#include "pages/PageMouse.h"
#include "views/MapImageExport.h"

namespace korvel {

void openImageExportPage(Editor& ed) {
    ed.app.currentPage = Page::ImageExport;
    playSound(ed.app, ed.settings, "command");
}

ImageExportRun imageExportRunOf(Editor& ed) {
    return {ed.app,         ed.doc,   ed.pages.imageExport, ed.view, ed.skin,
            ed.colorTables, ed.langs, ed.settings};
}

void runImageExport(const ImageExportRun& w) {
    MapImageResult result;
    result.outcome = MapImageOutcome::NotWritten;
    const std::string& name = w.page.exportFileName;
    if (Platform* platform = w.app.platform) {
        result = exportMapImage(w.doc.map(), w.view, w.skin, w.colors, platform->fileSystem(),
                                platform->programFolder(), name);
    }
    w.doc.file.auxResult = result.auxResult();
    const MapImageOutcome outcome = result.outcome;
    if (outcome == MapImageOutcome::NotWritten)
        w.app.statusText = getMessage(kMsgPictureNotWritten, w.langs, name);
    else if (outcome == MapImageOutcome::NoMemory)
        w.app.statusText = getMessage(kMsgPictureNoMemory, w.langs);
    playSound(w.app, w.settings, outcome == MapImageOutcome::Written ? "command" : "beep1");
    popPage(w.app);
}

// The box buttons: the export box becomes the bounds of the selected sprites and vertices, or
// of every sprite and wall. With nothing to bound the box is left inverted (left past right),
// which the page reports as no picture.
void setExportBox(const Document& doc, ViewState& v, const AppState& app, const Settings& settings,
                  bool wholeMap) {
    const MapStore& m = doc.map();
    int32_t left = 16777216, bottom = 16777216, right = -16777216, top = -16777216;
    const auto take = [&](int32_t x, int32_t y) {
        left = std::min(left, x), right = std::max(right, x);
        bottom = std::min(bottom, y), top = std::max(top, y);
    };
    for (int32_t k = 0; k < storedSprites(m); ++k)
        if (wholeMap || m.spriteSelected[size_t(k)])
            take(m.sprites[size_t(k)].x, m.sprites[size_t(k)].y);
    for (int32_t w = 0; w < storedWalls(m); ++w)
        if (wholeMap || m.vertexSelected[size_t(w)])
            take(m.walls[size_t(w)].x, m.walls[size_t(w)].y);
    v.exportLeft = left, v.exportBottom = bottom, v.exportRight = right, v.exportTop = top;
    playSound(app, settings, "command");
}

void imageExportHitAreas(Editor& ed, const Pointer& p) {
    if (p.press() && pointerIn(p, 128, 792, 342, 356)) ed.app.focusedField = 177;
}

CursorShape imageExportCursor(const CursorScene& scene) {
    return pointerWithin(scene.mouseY, 342, 356) && pointerWithin(scene.mouseX, 128, 792)
               ? CursorShape::TextBeam
               : CursorShape::Arrow;
}

}  // namespace korvel
