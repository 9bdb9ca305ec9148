#include "app/FrameChrome.h"

#include "app/ChromeTexts.h"
#include "app/MessageLog.h"
#include "app/PanelBackground.h"
#include "app/ParticleShow.h"
#include "editor/Editor.h"
#include "editor/PageTable.h"
#include "editor/PanelWidgets.h"
#include "pages/PanelContextOf.h"
#include "pages/PanelInfo.h"
#include "ui/MessageHistory.h"

namespace korvel {

void drawPageInformation(Editor& ed) {
    if (const auto information = currentPageEntry(ed).information) information(ed);
}

// The order is fixed: what comes later lies on top, and the rebuild of the background only shows
// from the next frame on.
void drawFrameChrome(Editor& ed) {
    drawKeyboardIndicator(ed);
    drawWindowButtons(ed);
    drawMapTitle(ed);
    drawToolbarOverlay(ed);
    drawStatusArea(ed);
    drawZRangeGauge(panelContextOf(ed), ed.settings, ed.hover, ed.doc.map());
    drawPageInformation(ed);
    drawWidgets(widgetSceneOf(ed));
    drawOpenMenuOverlay(ed);
    rebuildBackground(ed);
    if (ed.app.messageLogAnim >= 0) drawMessageLogPanel(ed);
    drawCornerTexts(ed);
    stepParticles(ed);
    stepFireworkShow(ed);
}

}  // namespace korvel
