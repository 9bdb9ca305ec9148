// The array tool page: repeated pastes of the selected sprites along a pattern. Its static panel,
// its mouse and its widgets are here; what is painted over them every frame is in
// pages/ArrayDialog.h.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "editor/PageField.h"
#include "editor/Pages.h"
#include "ui/Cursor.h"

namespace korvel {

struct CursorScene;
struct Editor;
struct PanelContext;
struct Pointer;

// The static panel: the sprite rows, the pattern labels and the chosen pattern's description.
void drawArrayToolPanel(const PanelContext& pc, uint8_t arrayPattern);

// The chrome's coordinates line on the page.
std::string arrayToolCoordinates(const Editor& ed);

void arrayToolPagePanel(Editor& ed, const PanelContext& pc);

void arrayToolHitAreas(Editor& ed, const Pointer& p);

CursorShape arrayToolCursor(const CursorScene& scene);

// The array tool's widgets under a condition: those under -1 always, and those of the pattern
// chosen.
bool arrayToolWidgetsShown(const Pages& pages, int32_t condition);

// The increments, the pattern's parameters and the number of copies.
std::span<const PageField> arrayToolFields();
// The patterns' options, and the two choices of the circle and line patterns.
std::span<const PageCheckBox> arrayToolCheckBoxes();
std::span<const PageRadioGroup> arrayToolRadioGroups();

// Cancel and Make copies, under every pattern.
std::span<const PagePushButton> arrayToolPushButtons();

}  // namespace korvel
