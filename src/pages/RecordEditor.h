// The record editor page: the fields of one map record, or of the selected records together, as
// rows of values to read and type.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "editor/PageField.h"
#include "editor/Pages.h"
#include "ui/Cursor.h"

namespace korvel {

struct AppState;
struct CursorScene;
class Document;
struct Editor;
struct HoverState;
struct MapStore;
class NameTable;
struct PanelContext;
struct Pointer;
struct Settings;
struct ValuePromptState;
struct ViewState;

// The painter of the page: values, deltas, carets, drag handles and the stat bit boxes.
void drawRecordEditor(Editor& ed);

// What the record editor's panel decides its subject from.
struct RecordPanelInput {
    int32_t targetSprite = -1, targetSector = -1, targetWall = -1;
    int32_t selectedSprites = 0, selectedSectors = 0, selectedWalls = 0;
    std::string tileName;  // the name of the target sprite's tile, empty for none
};

// The static panel: picks the subject (returned) and the record kind the rows show (kind, left
// alone for nothing to edit), then paints the header, the rows, the flag-bit labels or the
// explanation of how to choose something.
uint8_t drawRecordEditorPanel(const PanelContext& pc, const RecordPanelInput& in, uint8_t& kind);
// What the panel's subject and header are decided from, as the editor holds it now.
RecordPanelInput recordPanelInput(const ValuePromptState& prompt, const MapStore& map,
                                  const NameTable& tileNames);
// Paints the header line again over a clean backdrop, as the targets name it now.
void drawRecordEditorHeader(const PanelContext& pc, const RecordPanelInput& in);
// What opening and loading the record editor read and change: the page, the targets it loads
// into, the hovered subject (taken from the 3D view's aim there), the floor or ceiling tab.
struct RecordEditorOpening {
    AppState& app;
    Settings& settings;
    ValuePromptState& prompt;
    HoverState& hover;
    RecordEditorState& page;
    SearchState& search;
    const View3DState& view3d;
    const ViewState& view;
    const Document& doc;
};
RecordEditorOpening recordEditorOpeningOf(Editor& ed);

// Switches to the record editor with what it should load (force 1 when the toolbar asks, 0 from
// the keys and the mouse's second extra button).
void openRecordEditor(const RecordEditorOpening& w, int32_t force);

// The subject the three targets name (all selected of a kind first, then one record), and the
// same stored into recordEditorSubject.
RecordEditorSubject recordEditorSubjectOf(const ValuePromptState& p);
void updateRecordEditorSubject(RecordEditorState& re, const ValuePromptState& p);

// Fills the page from panelSubject (or the side view's wall) and sets the targets: one record
// from its target, or the selected records of a kind. A target that names no record leaves
// every row blank.
void loadRecordEditor(const RecordEditorOpening& w);

// Writes the page into its records (one snapshot, the map marked modified even with nothing to
// write), clears the deltas and loads the records again. A stale target writes nothing. A
// sprite's header is painted again, as its tile may have changed.
void applyRecordEditor(RecordEditorState& page, ValuePromptState& prompt, Document& doc,
                       const PanelContext& pc, const NameTable& tileNames);

// The toolbar's record steps (also Ctrl+Left, Ctrl+Right, Ctrl+Up): apply, then for one record
// load the previous (-1) or next (1) record of its kind when the neighbour exists (a selection,
// or a target the map no longer holds, stays where it is); or apply and forget the targets,
// leaving the page with nothing to edit.
void stepRecordInEditor(Editor& ed, int32_t step);
void applyAndClearRecordEditor(Editor& ed);

// Tab: the next value or delta field of the subject's rows, the values and then the deltas,
// round again; nothing with another field focused or without a subject.
void nextRecordEditorField(Editor& ed);

// The page's buttons: apply, apply and leave, leave, load the typed sprite, sector or wall
// number (refused with a message at or past the kind's count), and close.
enum class PushButton : int32_t;
void recordEditorButton(Editor& ed, PushButton id);

// Enter.
void recordEditorConfirm(Editor& ed);

// The panel, which also names the subject the editor shows.
void recordEditorPagePanel(Editor& ed, const PanelContext& pc);

void recordEditorHitAreas(Editor& ed, const Pointer& p);

CursorShape recordEditorCursor(const CursorScene& scene);

// The record editor's widgets under a condition: those of the subject shown, and with any subject
// those under 1.
bool recordEditorWidgetsShown(const Pages& pages, int32_t condition);

// The value and delta rows, and with nothing to edit the map's counts, the record number to load
// and the start position.
std::span<const PageField> recordEditorFields();

// Without a subject: the kind of record to open and Close; with one: Apply, OK and Cancel.
std::span<const PagePushButton> recordEditorPushButtons();

}  // namespace korvel
