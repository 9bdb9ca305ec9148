// The document viewer page: one help topic in a window of 256 rows, its page label and the
// scroll bar whose thumb shows where the window lies in the topic.
#pragma once

#include <cstdint>
#include <string>

#include "editor/Page.h"
#include "ui/FrameBuffer.h"

namespace korvel {

struct ColorSettings;
struct Editor;
struct Pointer;
struct PanelContext;
struct Fonts;
struct HelpCanvas;
struct HelpState;
struct Languages;
struct Skin;

constexpr int32_t kDocumentWindowRows = 256;

// Rows of the thumb, both ends inclusive: lower edge and the edge L rows above it.
struct DocumentThumb {
    int32_t bottom = 0, top = 0;
};

// The largest scroll offset the topic allows: 0 while it fits the window.
int32_t documentScrollLimit(int32_t documentHeight);
// Puts documentScroll back into 0 .. documentScrollLimit; true when it moved.
bool clampDocumentScroll(HelpState& help);
// The thumb of a topic taller than the window, kept inside its track (rows 151..528).
DocumentThumb documentThumb(int32_t documentHeight, int32_t documentScroll);

// The page label (into the background) and the scroll bar's arrows and thumb (onto the screen).
void paintDocumentViewer(const Canvas& cv, const Skin& skin, const Fonts& fonts,
                         const HelpState& help, int32_t hoveredWidget, const std::string& label);
void drawDocumentViewer(Editor& ed);

// The text window's backdrop, tint and scroll track, repainted into the background before the
// topic is drawn over them.
void repaintDocumentWindow(const Canvas& cv, const Skin& skin, uint8_t stripeColour);
// After a scroll: the window repainted and the topic drawn at the new offset. A topic that has
// become shorter than the offset (a language change) is drawn again at its last offset.
void redrawDocumentPage(HelpState& help, const HelpCanvas& hc, const Skin& skin,
                        const ColorSettings& colors, const Languages& langs);

// PgUp and PgDn without Shift.
void helpViewerPaging(Editor& ed, bool up, bool withShift);

// Up and down scroll the document by a line.
void helpViewerArrows(Editor& ed, Arrow a);

// The panel, the help file read again if asked and the topic drawn.
void helpViewerPanel(Editor& ed, const PanelContext& pc);

// The document's scroll bar.
void helpViewerHitAreas(Editor& ed, const Pointer& p);

// Loads the current language's help file from the data folder and lays it out. A missing file
// (or a help-file name that is not a plain file name) logs message 2 and keeps the text loaded
// before, if any.
void loadHelpFile(Editor& ed);
// Draws the help topic (renderHelpTopic) with the current language's text for a missing topic.
void renderHelpTopic(HelpState& help, const HelpCanvas& hc, const Languages& langs);

// The document's next (1) or previous (-1) topic, from the top again.
void stepDocumentPage(Editor& ed, int32_t step);

}  // namespace korvel
