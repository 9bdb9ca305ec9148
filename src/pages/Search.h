// The search page: its painter, its buttons, its static panel, its mouse and its widgets. The
// selection by template the buttons run is in pages/TemplateSelection.h.
#pragma once

#include <cstdint>
#include <span>

#include "editor/PageField.h"
#include "editor/Pages.h"
#include "pages/TemplateSelection.h"
#include "ui/Cursor.h"

namespace korvel {

struct CursorScene;
struct Editor;
struct PanelContext;
struct Pointer;

// Painter of the page.
void drawSearchPage(Editor& ed);

// The page's buttons: back, the selection operations, select-and-set, reset and grow.
void searchPageButton(const TemplateSearch& ts, PushButton id);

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
