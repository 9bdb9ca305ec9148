#include "pages/PagePanels.h"

#include "editor/PageTable.h"

namespace korvel {

void drawPagePanel(Editor& ed, const PanelContext& pc) {
    // The views, the tile pages and the message box have widgets only.
    if (const auto panel = currentPageEntry(ed).panel) panel(ed, pc);
}

}  // namespace korvel
