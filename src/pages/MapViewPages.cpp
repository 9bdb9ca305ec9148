/*
 * Builds this frame's view frames from the editor's state, hands them to the plan or side painter,
 * then draws the help panel on top. planFrameOf gathers the canvas, a projection of the stored
 * view, the map, the settings and the editing overlays that read the current pointer. draw2DView
 * prepares the plan map before it paints. drawSideView builds its own SideFrame and has no
 * preparation step. The two page entry points pass the frame number the loop is painting.
 */
#include "pages/MapViewPages.h"

#include "editing/ToolTable.h"
#include "editor/ArtTiles.h"
#include "editor/Editor.h"
#include "editor/EditorCanvas.h"
#include "editor/PlanMapUpkeep.h"
#include "pages/HelpTopics.h"
#include "platform/VirtualKeys.h"
#include "ui/InputState.h"
#include "views/PlanView.h"
#include "views/SideFrame.h"
#include "views/SideView.h"

namespace korvel {

namespace {

// The pointer as the views read it: the mouse position, the cursor label, whether Pad0 is held and
// the side view's pad button.
ViewPointer pointerOf(const InputState& input, const AppState& app) {
    return {input.mouseX, input.mouseY, app.cursorLabel, keyHeld(input, vk::Pad0),
            app.sideViewPadButton};
}

}  // namespace

PlanFrame planFrameOf(Editor& ed) {
    PlanFrame pf{canvasOf(ed),
                 PlanProjection(ed.view),
                 ed.doc.map(),
                 ed.settings,
                 ed.colorSettings,
                 ed.hover,
                 ed.tool,
                 ed.fonts,
                 ed.tiles,
                 ed.tileCatalog,
                 ed.overlays,
                 ed.planView,
                 ed.input.frameTime,
                 blinkPhaseOn(ed.input.frameTime)};
    // Every plan frame built here carries the editing overlays. Any nonzero pasteHeinum counts as
    // on, and the tool's handle labels come from the current tool entry.
    pf.editing.emplace(PlanEditingOverlays{
        ed.bookmarks, ed.dispatch, ed.drawVertices, ed.langs, ed.doc.attributes.attributeClipboard,
        ed.random, pointerOf(ed.input, ed.app), ed.doc.attributes.pasteHeinum != 0,
        keyHeld(ed.input, vk::PadPoint), ed.app.focusedField,
        currentToolEntry(ed.tool).handleLabels});
    return pf;
}

void loadTilesForTexturedFill(Editor& ed) {
    // Loads the art only when the full sector fill is on and none is loaded yet. Once artLoaded is
    // nonzero, later calls do nothing.
    if (ed.settings.sectorsFull && ed.tiles.artLoaded == 0) loadArtTiles(ed.tiles, ed.app, ed.doc);
}

void draw2DView(Editor& ed, int32_t frameNumber) {
    PlanFrame pf = planFrameOf(ed);
    // Prepares the map with the same view the painter will use, and does so before painting, so
    // the painter sees this frame's prepared map.
    preparePlanMap(ed.doc, ed.settings, pf.view);
    paintPlanView(pf, frameNumber);
    drawHelpPanel(ed.app, ed.settings, helpTopicInputOf(ed, canvasOf(ed)));
}

void drawSideView(Editor& ed, int32_t frameNumber) {
    SideFrame sf{canvasOf(ed),
                 SideProjection(ed.view),
                 ed.view,
                 ed.doc.map(),
                 ed.settings,
                 ed.colorSettings,
                 ed.hover,
                 ed.tool,
                 ed.dispatch,
                 pointerOf(ed.input, ed.app),
                 ed.fonts,
                 ed.skin,
                 ed.langs,
                 ed.tiles,
                 ed.tileCatalog,
                 ed.overlays,
                 ed.planView,
                 ed.random,
                 ed.input.frameTime,
                 blinkPhaseOn(ed.input.frameTime)};
    paintSideView(sf, frameNumber);
    drawHelpPanel(ed.app, ed.settings, helpTopicInputOf(ed, canvasOf(ed)));
}

void drawPlanViewPage(Editor& ed) {
    draw2DView(ed, ed.loop.frameNumber);
}

void drawSideViewPage(Editor& ed) {
    drawSideView(ed, ed.loop.frameNumber);
}

}  // namespace korvel
