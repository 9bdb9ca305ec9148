// The search page: select the objects that match a template, and set values on the selection.
#pragma once

#include <cstdint>
#include <span>

#include "pages/RecordEditor.h"

#include "editor/Editor.h"
#include "editor/PageField.h"
#include "editor/Pages.h"
#include "ui/Cursor.h"

namespace korvel {

struct CursorScene;
struct Editor;
struct Pointer;
class MapEdit;
class Document;
struct AppState;
struct Settings;
struct Languages;
struct Random;

enum class TemplateSelectOp : uint8_t { Add = 1, Keep = 2, Remove = 3 };

// What a selection by template and the page's buttons work on: the map, the page's template,
// the random draws, and what its cue, the closing page and the count it reports need.
struct TemplateSearch {
    Document& doc;
    SearchState& search;
    Random& random;
    AppState& app;
    const Settings& settings;
    const Languages& langs;
};

inline TemplateSearch templateSearchOf(Editor& ed) {
    return {ed.doc, ed.pages.search, ed.random, ed.app, ed.settings, ed.langs};
}

// Painter of the page.
void drawSearchPage(Editor& ed);

// The objects of the searched kind that match the template rows taking part, lie in the index
// range when it is on, and win their draw against searchFraction (one draw per visible object
// examined, matching or not). Hidden objects are never examined.
// A new selection of the taken objects.
void selectByTemplate(const TemplateSearch& ts);
// Add the taken objects, keep only them, or remove them; the other kinds are deselected.
void combineSelectionByTemplate(const TemplateSearch& ts, TemplateSelectOp op);
// From the one selected sector, through two-sided walls, every neighbour taken, depth first.
// Refused (message, no change, the page stays) unless sectors are searched and exactly one is
// selected.
void growSelectionByTemplate(const TemplateSearch& ts);
// The second column into every selected object of the searched kind, rows not kept, written
// through the caller's edit.
void applyPropertiesToSelection(const SearchState& s, MapEdit& edit);
// The page's buttons: back, the selection operations, select-and-set, reset and grow.
void searchPageButton(const TemplateSearch& ts, PushButton id);
struct PanelContext;
// The static panel: title, labels, stripes and the rows of the kind chosen (none for a kind
// outside 0..2).
void drawSearchPanel(const PanelContext& pc, uint8_t searchObjectKind);

void searchPagePanel(Editor& ed, const PanelContext& pc);

// The rows, and the radio buttons of the object kind.
void searchHitAreas(Editor& ed, const Pointer& p);

CursorShape searchCursor(const CursorScene& scene);

// The template and value rows, the index range and the fraction.
std::span<const PageField> searchFields();
// Whether the index range limits the search.
std::span<const PageCheckBox> searchCheckBoxes();

// One column of what to do with the records that match.
std::span<const PagePushButton> searchPushButtons();

}  // namespace korvel
