#include "editor/EditorEvents.h"

#include "base/MessageNumbers.h"
#include "commands/MapFileCommands.h"
#include "commands/MenuBar.h"
#include "commands/ToolbarButtons.h"
#include "commands/View3dScene.h"
#include "editor/Editor.h"
#include "editor/EditorCanvas.h"
#include "editor/PageTable.h"
#include "map/MapFile.h"
#include "ui/Languages.h"
#include "views/DeletionSparks.h"
#include "views/SideView.h"
#include "views/SideViewSlices.h"

namespace korvel {

void EditorMapEvents::statusMessage(int32_t number, std::vector<std::string> args, int32_t count) {
    ed_.app.statusText = messageText(ed_.langs, {number, std::move(args), count});
}

void EditorMapEvents::changeUndone(int32_t caption, int32_t sector, int32_t wall,
                                   MessageRef reason) {
    const std::string name =
        messageText(ed_.langs, {caption != 0 ? caption : kMsgTheChange, {}, 0});
    ed_.app.statusText = messageText(
        ed_.langs,
        {kMsgEditUndoneBroken,
         {name, std::to_string(sector), std::to_string(wall), messageText(ed_.langs, reason)}});
}

void EditorMapEvents::bootLogMessage(int32_t number, uint8_t colour, std::vector<std::string> args,
                                     int32_t count) {
    ed_.calls.bootLog(ed_, messageText(ed_.langs, {number, std::move(args), count}), colour);
}

void EditorMapEvents::playCue(const std::string& cue) {
    playSound(ed_.app, ed_.settings, cue);
}

namespace {

void addSpark(Editor& ed, SparkPoint p) {
    addParticle(ed.particles, ed.random, ed.settings.showSparks != 0, p.x, p.y,
                ParticleKind::Spark);
}

void sparkBurst(Editor& ed, std::optional<SparkPoint> p) {
    if (!p) return;
    for (int i = 0; i < 6; ++i) addSpark(ed, *p);
}

}  // namespace

// A wall's point is placed on the plan view whatever page is shown.
void EditorMapEvents::sparksAtPoint(int32_t x, int32_t y) {
    sparkBurst(ed_, planSparkPoint(ed_.view, x, y));
}

// A sprite's sparks show on the map view the page shows, and on no other page.
void EditorMapEvents::sparksAtSprite(int32_t x, int32_t y, int32_t z) {
    if (const auto point = currentPageEntry(ed_).spriteSparkPoint)
        sparkBurst(ed_, point(ed_.view, x, y, z));
}

void EditorMapEvents::sparksAlongWall(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    forEachWallSpark(ed_.view, x1, y1, x2, y2, [this](SparkPoint p) { addSpark(ed_, p); });
}

void EditorMapEvents::progressBegin(int32_t total) {
    if (!ed_.app.platform) return;
    ed_.bootLogState.progressShown = 1;
    ed_.bootLogState.progressTotal = total;
    drawProgressFrame(ed_.bootLogState, canvasOf(ed_), *ed_.app.platform);
}

void EditorMapEvents::progressStep() {
    if (!ed_.app.platform) return;
    ++ed_.bootLogState.progressDone;
    updateProgressBar(ed_.bootLogState, canvasOf(ed_), *ed_.app.platform);
}

void EditorMapEvents::progressEnd() {
    ed_.bootLogState.progressShown = 0;
}

void EditorMapEvents::objectsRenumbered() {
    ed_.app.objectsRenumbered = 1;
}

void EditorMapEvents::undoRestored() {
    if (ed_.app.currentPage == Page::SideView) buildSideViewSlices(ed_.doc.map(), ed_.view);
    if (ed_.app.currentPage == Page::View3D && ed_.pages.view3d.view3dState == View3DMode::Live)
        build3dView(view3dBuildOf(ed_));
}

void EditorMapEvents::newMapStarted() {
    ed_.doc.file.mapPath.clear();
    forgetMapFileFindings(ed_.doc.file);
    ed_.doc.file.mapTitle = getMessage(kMsgUntitled, ed_.langs);
    setMapCaption(ed_.app, ed_.langs, ed_.doc);
}

void EditorChrome::toolbarChanged() {
    rebuildToolbar(ed_.toolbar, toolbarSceneOf(ed_), ed_.doc, ed_.settings, ed_.colorSettings,
                   ed_.help);
}

void EditorChrome::openMenuChanged() {
    drawOpenMenu(openMenuSceneOf(ed_));
}

void EditorChrome::panelChanged() {
    if (ed_.calls.onPageChanged) ed_.calls.onPageChanged(ed_);
}

}  // namespace korvel
