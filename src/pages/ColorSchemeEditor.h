// The colour-scheme editor page: the list of colour settings with the selected one pulsing in
// its colour's ramp, and the markers of that colour and of the interface colour offset.
#pragma once

#include <cstdint>
#include <span>

#include "editor/PageField.h"
#include "editor/Pages.h"
#include "ui/FrameBuffer.h"

namespace korvel {

struct ColorSettings;
struct Editor;
struct Pointer;
struct Fonts;
struct Languages;

// Per frame, over the page's static panel: the pulsing band of the selected setting, the names
// of the 29 listed settings, the marker of the selected colour in the palette grid and the marker
// of guiColor on the colour-offset strip.
void drawColorSchemeEditor(const Canvas& cv, const Fonts& fonts, const Languages& langs,
                           const ColorSettings& colors, const ColorSchemeEditorState& editor,
                           int32_t frameTime);
// Painter of the page: the above, for the editor's colours and state.
void drawColorSchemeEditorPage(Editor& ed);

// The interface colour strip, the list of settings and the palette.
void colorSchemeHitAreas(Editor& ed, const Pointer& p);

// OK.
std::span<const PagePushButton> colorSchemePushButtons();
// The scroll bar of the list of settings.
std::span<const PageScrollBar> colorSchemeScrollBars();

}  // namespace korvel
