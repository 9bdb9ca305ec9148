#include "editor/EditorEvents.h"

#include "base/MessageNumbers.h"
#include "commands/MapFileCommands.h"
#include "commands/MenuBar.h"
#include "commands/ToolbarButtons.h"
#include "commands/View3dScene.h"
#include "editor/ChordContext.h"
#include "editor/Editor.h"
#include "editor/EditorCanvas.h"
#include "editor/PageTable.h"
#include "editor/StatusMessage.h"
#include "map/MapFile.h"
#include "platform/VirtualKeys.h"
#include "ui/Languages.h"
#include "views/DeletionSparks.h"
#include "views/SideView.h"
#include "views/SideViewSlices.h"

namespace korvel {

void EditorMapEvents::statusMessage(int32_t number, std::vector<std::string> args, int32_t count) {
    showStatusMessage(ed_.app, ed_.langs, {number, std::move(args), count});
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
    // With sparks off (a batch mutes them) no spark draws a number: a long wall is not walked.
    if (ed_.settings.showSparks == 0) return;
    forEachWallSpark(ed_.view, x1, y1, x2, y2, [this](SparkPoint p) { addSpark(ed_, p); });
}

namespace {

// A work not shown yet keeps its passes' bars to itself: a short one shows nothing.
bool barWaits(const BootLogState& log) {
    return log.workDepth > 0 && !log.workShown;
}

// The bar of the work under way, with its count so far (none outside a pass), and its name
// under it.
void showWork(Editor& ed) {
    BootLogState& log = ed.bootLogState;
    // Before start-up there is no screen to draw on.
    if (log.workShown || ed.frameBuffer.screen.size() < size_t(kScreenWidth) * kScreenHeight)
        return;
    log.workShown = 1;
    const Canvas cv = canvasOf(ed);
    const int32_t done = log.progressDone;
    if (!log.progressShown) log.progressTotal = 0;
    log.progressShown = 1;
    drawProgressFrame(log, cv, *ed.app.platform);
    log.progressDone = done;
    drawProgressNote(log, cv, ed.fonts, log.workName);
    updateProgressBar(log, cv, *ed.app.platform);
    presentScreen(cv.frame, *ed.app.platform);
}

}  // namespace

void EditorMapEvents::progressBegin(int32_t total) {
    if (!ed_.app.platform) return;
    BootLogState& log = ed_.bootLogState;
    log.progressShown = 1;
    log.progressTotal = total;
    if (barWaits(log)) {
        log.progressDone = 0;
        log.progressDrawnWidth = 0;
        return;
    }
    drawProgressFrame(log, canvasOf(ed_), *ed_.app.platform);
}

void EditorMapEvents::progressStep() {
    if (!ed_.app.platform) return;
    BootLogState& log = ed_.bootLogState;
    ++log.progressDone;
    workLook();
    if (barWaits(log)) return;
    updateProgressBar(log, canvasOf(ed_), *ed_.app.platform);
}

void EditorMapEvents::progressEnd() {
    ed_.bootLogState.progressShown = 0;
}

void EditorMapEvents::workBegin(MessageRef name) {
    BootLogState& log = ed_.bootLogState;
    if (log.workDepth++ > 0) return;
    log.workName = messageText(ed_.langs, name);
    log.workShown = 0;
    log.workEscPressed = 0;
    log.workStopped = 0;
    Platform* platform = ed_.app.platform;
    log.workStart = log.workLastLook = platform ? platform->ticks() : 0;
    log.workEscHeld = platform && keyIsDown(platform->keyState(vk::Escape)) ? 1 : 0;
}

bool EditorMapEvents::workLook() {
    BootLogState& log = ed_.bootLogState;
    Platform* platform = ed_.app.platform;
    // A demo's replay must not depend on the clock or on keys outside its records.
    if (log.workDepth == 0 || !platform || ed_.demo.demoFrameIndex >= 0) return false;
    if (log.workEscPressed) return true;
    const uint32_t now = platform->ticks();
    if (now - log.workLastLook < kWorkLookIntervalMs) return false;
    log.workLastLook = now;
    if (now - log.workStart >= kWorkNoticeDelayMs) showWork(ed_);
    platform->processEvents();
    const bool down = keyIsDown(platform->keyState(vk::Escape));
    log.workEscPressed = down && !log.workEscHeld ? 1 : 0;
    if (!down) log.workEscHeld = 0;
    return log.workEscPressed != 0;
}

void EditorMapEvents::workEnd(bool stopped) {
    BootLogState& log = ed_.bootLogState;
    if (log.workDepth == 0) return;
    if (stopped) log.workStopped = 1;
    if (--log.workDepth > 0) return;
    if (log.workShown) log.progressShown = 0;
    log.workShown = 0;
    if (log.workStopped) {
        ++log.worksStopped;
        // Given up, the map as it was: what the work's steps said no longer holds.
        statusMessage(kMsgWorkStopped, {}, 0);
        playSound(ed_.app, ed_.settings, "cancel");
    }
}

int32_t EditorMapEvents::worksStopped() {
    return ed_.bootLogState.worksStopped;
}

void EditorMapEvents::objectsRenumbered() {
    ed_.app.objectsRenumbered = 1;
}

void EditorMapEvents::undoRestored() {
    if (ed_.app.currentPage == Page::SideView) buildSideViewSlices(ed_.doc.map(), ed_.view);
    if (liveViewShown(ed_.app.currentPage, ed_.pages)) build3dView(view3dBuildOf(ed_));
}

void EditorMapEvents::newMapStarted() {
    ed_.doc.file.mapPath.clear();
    forgetMapFileFindings(ed_.doc.file);
    ed_.doc.file.mapTitle = getMessage(kMsgUntitled, ed_.langs);
    setMapCaption(ed_.app, ed_.langs, ed_.doc);
}

void EditorChrome::toolbarChanged() {
    rebuildToolbar(ed_.toolbar, chromeFactsOf(ed_), ed_.colorSettings);
}

void EditorChrome::openMenuChanged() {
    drawOpenMenu(openMenuSceneOf(ed_));
}

void EditorChrome::panelChanged() {
    if (ed_.calls.onPageChanged) ed_.calls.onPageChanged(ed_);
}

}  // namespace korvel
