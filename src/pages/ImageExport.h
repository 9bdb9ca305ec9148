// The image export page: the drawing of the map written as a picture. The rectangle and the
// scale live with the view state.
#pragma once

#include <span>
#include <string>

#include "editor/Pages.h"
#include "ui/Cursor.h"
#include "editor/PageField.h"

namespace korvel {

struct CursorScene;
struct Editor;
struct Pointer;
class Document;
struct ViewState;
struct AppState;
struct Settings;
struct ColorTables;
struct Languages;
struct Skin;

// Painter of the page: the picture's size line and the file name with its caret.
void drawImageExportPage(Editor& ed);
// The export page's size line: the picture's size, or why there is none; with its colour.
std::string exportSizeLine(const ViewState& view, const Languages& langs, int32_t& colour);

// What writing the picture reads and changes.
struct ImageExportRun {
    AppState& app;
    Document& doc;
    const ImageExportState& page;
    const ViewState& view;
    const Skin& skin;
    const ColorTables& colors;
    const Languages& langs;
    const Settings& settings;
};
ImageExportRun imageExportRunOf(Editor& ed);
// The page's Run button, on its release: writes the picture, tells how that went, and goes back.
void runImageExport(const ImageExportRun& w);
// Buttons 24001 and 24002: the export box around the selected sprites and vertices, or around
// the whole map.
void setExportBox(const Document& doc, ViewState& v, const AppState& app, const Settings& settings,
                  bool wholeMap);

// The file name field takes the focus.
void imageExportHitAreas(Editor& ed, const Pointer& p);

CursorShape imageExportCursor(const CursorScene& scene);

// The export rectangle, the scale, the grid spacing and the file name.
std::span<const PageField> imageExportFields();
// The picture's two options, kept with the view.
std::span<const PageCheckBox> imageExportCheckBoxes();

// The area to export, then Export and Cancel.
std::span<const PagePushButton> imageExportPushButtons();

}  // namespace korvel
