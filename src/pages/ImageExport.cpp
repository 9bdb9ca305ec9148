/*
 * Runs the map picture export page: number fields for the export rectangle, scale and grid
 * spacing, two check boxes, a file-name line and four buttons. Each frame shows either the picture
 * size that the rectangle and scale give or a message that they give no picture, each in its own
 * colour. setExportBox fills the rectangle from the map's selection or from every sprite and wall.
 * runImageExport hands the map, view, skin and colour tables to exportMapImage, reports the
 * outcome and closes the page.
 */
#include "pages/ImageExport.h"

#include <algorithm>
#include <string>

#include "base/MessageNumbers.h"
#include "editing/CursorRules.h"
#include "editor/Editor.h"
#include "editor/EditorCanvas.h"
#include "editor/PageStack.h"
#include "editor/Sound.h"
#include "editor/StatusMessage.h"
#include "pages/PageMouse.h"
#include "ui/Text.h"
#include "views/MapImageExport.h"

namespace korvel {

namespace {

constexpr int32_t kMsgPictureSize = 1132;
constexpr int32_t kMsgExportAreaInvalid = 1310;
constexpr int64_t kMaxExportSpan = 1048576;
constexpr int64_t kMaxPictureSide = 32768;

void drawImageExport(const Canvas& cv, const Fonts& fonts, const ViewState& view,
                     const Languages& langs, const std::string& name, int32_t time,
                     int32_t focusedField) {
    int32_t colour = 0;
    const std::string line = exportSizeLine(view, langs, colour);
    drawText(cv, fonts, line, 8, 416, colour);
    drawText(cv, fonts, name, 132, 344, 0);
    // The double modulo keeps a negative frame time in 0 to 399. The caret shows in the first 200
    // of each 400, and only while the file-name field has focus.
    if (((time % 400) + 400) % 400 < 200 && focusedField == int32_t(ValueField::ExportFileName)) {
        // The caret goes one 8-pixel column past the name's last character as an 11-row line; a
        // name that pushes it past the screen's width shows no caret.
        const int64_t x = 132 + 8 * int64_t(name.size());
        if (x < kScreenWidth)
            for (int32_t y = 344; y <= 354; ++y) screenView(cv.frame).at(int32_t(x), y) = 0;
    }
}

}  // namespace

std::string exportSizeLine(const ViewState& v, const Languages& langs, int32_t& colour) {
    // Spans in 64 bits: the 32-bit difference of far-apart coordinates wraps.
    const int64_t spanX = int64_t(v.exportRight) - v.exportLeft;
    const int64_t spanY = int64_t(v.exportTop) - v.exportBottom;
    // The rectangle must be a real one: a scale of at least 1 and both spans positive and no
    // larger than 1048576. An inverted box from setExportBox always fails here.
    if (v.exportScale >= 1 && spanX > 0 && spanY > 0 && spanX <= kMaxExportSpan &&
        spanY <= kMaxExportSpan) {
        // Each side in pixels is span * 1000 / scale + 9: a 2048-unit span gives 2057 at scale
        // 1000 and 4105 at scale 500.
        const int64_t width = spanX * 1000 / v.exportScale + 9;
        const int64_t height = spanY * 1000 / v.exportScale + 9;
        // Both sides must stay under 32768, or the invalid message is returned instead.
        if (width < kMaxPictureSide && height < kMaxPictureSide) {
            // The caller draws the line in colour 28 for a valid size and in colour 4 for the
            // invalid message.
            colour = 28;
            return getMessage(kMsgPictureSize, langs, std::to_string(width),
                              std::to_string(height));
        }
    }
    colour = 4;
    return getMessage(kMsgExportAreaInvalid, langs);
}

void drawImageExportPage(Editor& ed) {
    drawImageExport(canvasOf(ed), ed.fonts, ed.view, ed.langs, ed.pages.imageExport.exportFileName,
                    ed.input.frameTime, ed.app.focusedField);
}

ImageExportRun imageExportRunOf(Editor& ed) {
    return {ed.app,         ed.doc,   ed.pages.imageExport, ed.view, ed.skin,
            ed.colorTables, ed.langs, ed.settings};
}

void runImageExport(const ImageExportRun& w) {
    MapImageResult result;
    // Without a platform nothing is exported and the outcome stays NotWritten.
    result.outcome = MapImageOutcome::NotWritten;
    const std::string& name = w.page.exportFileName;
    if (Platform* platform = w.app.platform) {
        result = exportMapImage(w.doc.map(), w.view, w.skin, w.colors, platform->fileSystem(),
                                platform->programFolder(), name);
    }
    // The auxiliary result is stored on the document's file whatever the outcome.
    w.doc.file.auxResult = result.auxResult();
    const MapImageOutcome outcome = result.outcome;
    // A failed write names the file in a status message, and running out of memory sets the status
    // text directly; a written picture leaves the status alone.
    if (outcome == MapImageOutcome::NotWritten)
        showStatusMessage(w.app, w.langs, {kMsgPictureNotWritten, {name}});
    else if (outcome == MapImageOutcome::NoMemory)
        w.app.statusText = getMessage(kMsgPictureNoMemory, w.langs);
    // "command" plays only for Written and "beep1" for any other outcome; the page is popped in
    // every case.
    playSound(w.app, w.settings, outcome == MapImageOutcome::Written ? "command" : "beep1");
    popPage(w.app);
}

// The box buttons: the export box becomes the bounds of the selected sprites and vertices, or
// of every sprite and wall. With nothing to bound the box is left inverted (left past right),
// which the page reports as no picture.
void setExportBox(const Document& doc, ViewState& v, const AppState& app, const Settings& settings,
                  bool wholeMap) {
    const MapStore& m = doc.map();
    // The first point taken replaces the starting bounds of ±16777216; with no point they stay
    // inverted.
    int32_t left = 16777216, bottom = 16777216, right = -16777216, top = -16777216;
    const auto take = [&](int32_t x, int32_t y) {
        left = std::min(left, x), right = std::max(right, x);
        bottom = std::min(bottom, y), top = std::max(top, y);
    };
    // Sprites count by their own selection flag and walls by their vertex's flag; with wholeMap
    // every sprite and wall is taken.
    for (int32_t k = 0; k < storedSprites(m); ++k)
        if (wholeMap || m.spriteSelected[size_t(k)])
            take(m.sprites[size_t(k)].x, m.sprites[size_t(k)].y);
    for (int32_t w = 0; w < storedWalls(m); ++w)
        if (wholeMap || m.vertexSelected[size_t(w)])
            take(m.walls[size_t(w)].x, m.walls[size_t(w)].y);
    // The scale and grid spacing are left as they were.
    v.exportLeft = left, v.exportBottom = bottom, v.exportRight = right, v.exportTop = top;
    playSound(app, settings, "command");
}

void imageExportHitAreas(Editor& ed, const Pointer& p) {
    // A press on the file-name line, x 128 to 792 and y 342 to 356, focuses field 177.
    // imageExportCursor shows a text beam over the same rectangle.
    if (p.press() && pointerIn(p, 128, 792, 342, 356)) ed.app.focusedField = 177;
}

CursorShape imageExportCursor(const CursorScene& scene) {
    return pointerWithin(scene.mouseY, 342, 356) && pointerWithin(scene.mouseX, 128, 792)
               ? CursorShape::TextBeam
               : CursorShape::Arrow;
}

namespace {

using F = ValueField;
using V = ViewState;

// The rectangle and the scale live with the view; the file name is the page's own line.
constexpr PageField kImageExportFields[] = {
    viewNumber<&V::exportLeft>(F::ExportLeft, 1, {68, 486, {}, 52}),
    viewNumber<&V::exportBottom>(F::ExportBottom, 1, {248, 486, {}, 53}),
    viewNumber<&V::exportRight>(F::ExportRight, 1, {428, 486, {}, 54}),
    viewNumber<&V::exportTop>(F::ExportTop, 1, {608, 486, {}, 55}),
    viewNumber<&V::exportScale>(F::ExportScale, 1, {12, 438, {1130}, 56}),
    viewNumber<&V::exportGridSpacing>(F::ExportGridSpacing, 1, {12, 390, {1133}, 57}),
    {.id = F::ExportFileName,
     .type = [](const FieldInput& in, const PageField& f,
                int32_t) { typeName(in, in.pages.imageExport.exportFileName, f.range); },
     .range = {.low = 0, .high = 82}},
};

}  // namespace

std::span<const PageField> imageExportFields() {
    return kImageExportFields;
}

namespace {

// Both options are stored on the view, beside the export rectangle.
constexpr PageCheckBox kImageExportCheckBoxes[] = {
    viewCheckBox<&ViewState::exportOptionA>(CheckBox::ExportOptionA, 0, {8, 366}),
    viewCheckBox<&ViewState::exportOptionB>(CheckBox::ExportOptionB, 0, {408, 366}),
};

}  // namespace

std::span<const PageCheckBox> imageExportCheckBoxes() {
    return kImageExportCheckBoxes;
}

namespace {

// The two box buttons sit on the row at y 462, and the export and cancel buttons on the row at y
// 318.
constexpr PagePushButton kImageExportPushButtons[] = {
    pushButton(PushButton::ExportSelectionArea, 35, 1, {8, 462}, 384, 1188),
    pushButton(PushButton::ExportWholeMap, 36, 1, {404, 462}, 388, 1189),
    pushButton(PushButton::ExportRun, 37, 1, {8, 318}, 388, 1190),
    pushButton(PushButton::ExportCancel, 38, 1, {404, 318}, 388, 433),
};

}  // namespace

std::span<const PagePushButton> imageExportPushButtons() {
    return kImageExportPushButtons;
}

}  // namespace korvel
