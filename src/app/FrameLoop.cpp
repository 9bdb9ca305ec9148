/*
 * Runs the editor one frame at a time until a quit is requested. While the window is active,
 * runFrame starts a pending demo, samples input, measures the frame rate and runs the deferred
 * action and the frame's input through ed.calls. paintAndFinish then reacts to what changed since
 * the last frame and paints the background, page, chrome, cursor and tooltip. It applies the
 * optional screen effects and presents the picture. The previous* and shown* fields hold the last
 * frame's values and are compared before updateShownCopies overwrites them, so those checks must
 * come first. Each frame ends with the platform's events and a sleep chosen by the CPU-limit
 * setting, or at least 1 ms while the window is inactive.
 */
#include "app/FrameLoop.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "editing/ToolTable.h"
#include "editor/Editor.h"
#include "editor/EditorCanvas.h"
#include "app/InputSampling.h"
#include "app/ScreenMotion.h"
#include "editing/HiddenStates.h"
#include "map/MapFile.h"
#include "pages/MessageBox.h"
#include "editor/PageTable.h"
#include "platform/Platform.h"
#include "commands/Demo.h"
#include "app/DemoFrames.h"

namespace korvel {

namespace {

// Upper bound in ms for any sleep taken from the frame delay setting.
constexpr int32_t kMaxSleep = 1000;

void measureFrameRate(Editor& ed) {
    FrameLoopState& loop = ed.loop;
    // The alternate measure smooths the instantaneous rate: dt = 20 ms gives 50 fps, which moves a
    // reading of 40 by a tenth of the gap, to 41. A dt below 1 counts as 1000 fps.
    if (ed.settings.alternateFps) {
        const int64_t dt = int64_t(ed.input.frameTime) - loop.prevFrameTime;
        const float rate = dt < 1 ? 1000.0f : float(1000.0 / double(dt));
        loop.framesPerSecond += (rate - loop.framesPerSecond) * 0.1f;
        return;
    }
    // Otherwise frames are counted per clock second; paintAndFinish increments framesThisSecond.
    const double now = ed.app.platform->secondsClock();
    // The seconds clock starts again at midnight; so does the count.
    if (now >= loop.fpsNextTime || now < loop.fpsNextTime - 1.0) {
        loop.framesPerSecond = float(loop.framesThisSecond);
        loop.framesThisSecond = 0;
        loop.fpsNextTime = now + 1;
    }
}

void checkSelectionMode(Editor& ed) {
    ToolState& t = ed.tool;
    // convertSelection runs only on the frame where the selection mode changed.
    if (t.selectionMode == t.previousSelectionMode) return;
    ed.calls.convertSelection(ed);
    // Leaving the boolean target mode also drops the tool to Idle and resets the help popup step
    // to -1.
    if (t.previousSelectionMode == SelectionMode::BooleanTarget &&
        t.selectionMode != SelectionMode::BooleanTarget) {
        t.currentTool = Tool::Idle;
        ed.app.helpPopupStep = -1;
    }
    // A request is raised to 1 only from 0, so a higher pending request is kept.
    if (ed.app.redrawRequest == 0) ed.app.redrawRequest = 1;
}

void checkToolbarInputs(Editor& ed) {
    const MapStore& m = ed.doc.map();
    const FrameLoopState& l = ed.loop;
    // Sprite counts are compared only as zero against non-zero, the other counts exactly, and the
    // modified state only as modified or not.
    const bool changed =
        (m.selectedSpriteCount != 0) != (l.shownSelectedSpriteCount != 0) ||
        m.selectedVertexCount != l.shownSelectedVertexCount ||
        m.selectedWallCount != l.shownSelectedWallCount ||
        m.selectedSectorCount != l.shownSelectedSectorCount ||
        m.selectedLoopCount != l.shownSelectedLoopCount ||
        (m.mapModified != MapModifiedState::Unmodified) != (l.shownModified != 0) ||
        toolChanged(ed.tool);
    if (!changed) return;
    ed.calls.rebuildToolbar(ed);
    if (ed.app.redrawRequest == 0) ed.app.redrawRequest = 1;
}

// The new pixel where blending the previous frame's pixel over it changes nothing visible.
void blendWithPreviousFrame(Editor& ed) {
    const SurfaceView s = screenView(ed.frameBuffer);
    const auto& blend = ed.colorTables.blendTable;
    // Callers only blend once keepPreviousFrame has sized this buffer to a full screen.
    const std::vector<uint8_t>& prev = ed.loop.previousFrameImage;
    for (int32_t y = 0; y < kScreenHeight; ++y)
        for (int32_t x = 0; x < kScreenWidth; ++x) {
            uint8_t& n = s.at(x, y);
            const uint8_t p = prev[size_t(y) * kScreenWidth + size_t(x)];
            const uint8_t b = blend[size_t(n) * 256 + p];
            if (b != p) n = b;
        }
}

void keepPreviousFrame(Editor& ed) {
    std::vector<uint8_t>& prev = ed.loop.previousFrameImage;
    // The resize allocates on the first call only; later frames reuse the buffer.
    prev.resize(size_t(kScreenWidth) * kScreenHeight);
    const SurfaceView s = screenView(ed.frameBuffer);
    for (int32_t y = 0; y < kScreenHeight; ++y)
        std::memcpy(&prev[size_t(y) * kScreenWidth], &s.at(0, y), kScreenWidth);
}

void autoSaveWhenDue(Editor& ed) {
    const Settings& s = ed.settings;
    // A playback's autosaves would push the user's own out of their slots.
    if (demoPlaying(ed.demo)) return;
    // autoSaveDue decides from the frame time, the last autosave time, the delay, the modified
    // state and the number of slots.
    if (autoSaveDue(ed.input.frameTime, ed.doc.file.lastAutoSaveTime, s.autosaveDelay,
                    ed.doc.map().mapModified, s.maxAutosaves))
        ed.calls.autoSave(ed);
}

// Must run after onPageChanged, checkSelectionMode and checkToolbarInputs have compared against
// these copies, or no change would ever be seen.
void updateShownCopies(Editor& ed) {
    FrameLoopState& l = ed.loop;
    const MapStore& m = ed.doc.map();
    ed.app.previousPage = ed.app.currentPage;
    ed.tool.previousSelectionMode = ed.tool.selectionMode;
    l.shownSelectedSpriteCount = m.selectedSpriteCount;
    l.shownSelectedVertexCount = m.selectedVertexCount;
    l.shownSelectedWallCount = m.selectedWallCount;
    l.shownSelectedSectorCount = m.selectedSectorCount;
    l.shownSelectedLoopCount = m.selectedLoopCount;
    l.shownModified = uint8_t(m.mapModified);
    ed.tool.previousTool = ed.tool.currentTool;
    l.shownPromptKind = ed.prompt.promptKind;
}

void swingScreen(Editor& ed) {
    AppState& a = ed.app;
    // The picture is rotated by a quarter turn minus the current swing angle.
    rotateScreenImage(ed, float(3.14159265358979 / 2 - a.screenSwingAngle));
    // Friction of 0.0003 per frame pulls the speed towards zero and snaps it to zero inside that
    // band.
    if (a.screenSwingSpeed >= 0.0003f)
        a.screenSwingSpeed -= 0.0003f;
    else if (a.screenSwingSpeed > -0.0003f)
        a.screenSwingSpeed = 0;
    else
        a.screenSwingSpeed += 0.0003f;
    // State 0 keeps pushing: from rest, speed becomes (0 + 0.004) / 1.01 ≈ 0.00396. Each frame has
    // a 1% chance of moving to state 1, which only lets the speed die away.
    if (a.screenSwingState == 0) {
        a.screenSwingSpeed = (a.screenSwingSpeed + 0.004f) / 1.01f;
        if (randomSingle(ed.random) < 0.01f) a.screenSwingState = 1;
    } else if (a.screenSwingState == 1) {
        a.screenSwingSpeed = a.screenSwingSpeed / 1.01f;
    }
    a.screenSwingAngle += a.screenSwingSpeed;
}

void smearScreen(Editor& ed) {
    const SurfaceView s = screenView(ed.frameBuffer);
    for (int32_t y = 0; y < kScreenHeight; ++y) {
        uint8_t* row = &s.at(0, y);
        // Each row moves one pixel right and its first pixel turns black.
        std::memmove(row + 1, row, kScreenWidth - 1);
        row[0] = 0;
    }
}

void shakeScreen(Editor& ed) {
    // floor of a draw in [0, 1) times 33, minus 16, gives an offset in -16..16 on each axis.
    const int32_t dx = int32_t(std::floor(randomSingle(ed.random) * 33.0)) - 16;
    const int32_t dy = int32_t(std::floor(randomSingle(ed.random) * 33.0)) - 16;
    scrollScreenImage(ed, dx, dy);
}

void paintAndFinish(Editor& ed) {
    AppState& a = ed.app;
    EditorCalls& c = ed.calls;
    ViewState& v = ed.view;

    a.panelHasMouse = 0;
    // With auto grid on, the plan view's zoom or the side view's scale sets the grid spacing
    // through autoGridSpacing.
    if (ed.settings.autoGrid &&
        (a.currentPage == Page::PlanView || a.currentPage == Page::SideView))
        ed.settings.gridSpacing =
            autoGridSpacing(a.currentPage == Page::PlanView ? v.viewZoom : v.sideViewScale);
    // previousPage is updated only at the end of the frame, so this fires once per page switch.
    if (a.currentPage != a.previousPage) c.onPageChanged(ed);
    checkSelectionMode(ed);
    checkToolbarInputs(ed);

    // Copied before the background overwrites the screen, so it holds the last presented picture.
    if (a.frameBlend) keepPreviousFrame(ed);
    copyBackgroundToScreen(ed.frameBuffer);
    if (const auto prepare = currentPageEntry(ed).prepare) prepare(ed);
    c.paintPage(ed);
    c.drawFrameChrome(ed);
    c.drawCursor(ed);
    c.drawTooltip(ed);
    // Skipped until a previous image exists, as on the first frame with blending on.
    if (a.frameBlend && !ed.loop.previousFrameImage.empty()) blendWithPreviousFrame(ed);

    // The flag is cleared before the refresh, so each renumbering refreshes the bookmarks once.
    if (a.objectsRenumbered) {
        a.objectsRenumbered = 0;
        c.refreshBookmarkHiddenFlags(ed);
    }
    autoSaveWhenDue(ed);
    updateShownCopies(ed);
    // Only a change of the status text reaches the history, so a message that stays up is logged
    // once.
    if (a.statusText != a.lastLoggedStatus) {
        c.pushHistoryEntry(ed, a.statusText);
        a.lastLoggedStatus = a.statusText;
    }
    // A negative swing state leaves the swing off.
    if (a.screenSwingState >= 0) swingScreen(ed);
    if (a.screenSmearEffect) smearScreen(ed);
    if (a.screenShakeEffect) shakeScreen(ed);

    presentScreen(ed.frameBuffer, *a.platform);
    ++ed.loop.frameNumber;
    ++ed.loop.framesThisSecond;
    // The pending box is opened after presenting, then cleared, so it opens only once.
    if (a.pendingMessageBox) {
        openMessageBox(ed.app, ed.pages.messageBox, ed.settings, *a.pendingMessageBox);
        a.pendingMessageBox.reset();
    }
}

}  // namespace

// z = 1 gives floor(4.999) = 4, so 16; z = 0.5 gives 8 and z = 2 gives 32. Zero, negative, NaN or
// infinite zoom gives 1, and the exponent is clamped to 0..30.
int32_t autoGridSpacing(double z) {
    if (!(z > 0) || std::isinf(z)) return 1;
    const double n = std::floor(std::log2(z) + 4.999);
    return int32_t(1) << int32_t(std::clamp(n, 0.0, 30.0));
}

// With WhenFast, a 10 ms interval sleeps the clamped delay and a 20 ms interval does not sleep;
// unknown modes never sleep.
uint32_t frameSleep(uint8_t limitCpu, int32_t frameDelay, int32_t frameInterval) {
    const auto delay = uint32_t(std::clamp(frameDelay, 0, kMaxSleep));
    switch (CpuLimitMode(limitCpu)) {
        case CpuLimitMode::Always:
            return delay;
        case CpuLimitMode::WhenFast:
            return frameInterval < 17 ? delay : 0;
        default:
            return 0;
    }
}

void paintCurrentPage(Editor& ed) {
    if (const auto paint = pageEntry(ed.app.currentPage).paint) paint(ed);
}

// Each hover's selected flag is read only after its index is checked as a valid object.
MapCursorInputs mapCursorInputs(const Editor& ed) {
    const MapStore& m = ed.doc.map();
    const HoverState& h = ed.hover;
    MapCursorInputs map;
    map.currentPage = ed.app.currentPage;
    map.toolCursor = currentToolEntry(ed.tool).cursor;
    map.selectionMode = ed.tool.selectionMode;
    map.draggedSprite = ed.tool.draggedSprite;
    map.movedWallCount = m.movedWallCount;
    map.dragKind = ed.tool.dragKind;
    map.shiftHeld = ed.dispatch.shiftHeld != 0;
    map.ctrlHeld = ed.dispatch.ctrlHeld != 0;
    map.areaSelectLatch = ed.dispatch.areaSelectLatch != 0;
    map.hoveredSprite = h.hoveredSprite;
    map.hoveredVertex = h.hoveredVertex;
    map.hoveredSector = h.hoveredSector;
    map.hoveredWall = h.hoveredWall;
    map.hoveredSpriteSelected = isSprite(m, h.hoveredSprite) && m.spriteSelected[h.hoveredSprite];
    map.hoveredVertexSelected = isWall(m, h.hoveredVertex) && m.vertexSelected[h.hoveredVertex];
    map.hoveredSectorSelected = isSector(m, h.hoveredSector) && m.sectorSelected[h.hoveredSector];
    map.hoveredWallSelected = isWall(m, h.hoveredWall) && m.wallSelected[h.hoveredWall];
    map.selectedSpriteCount = m.selectedSpriteCount;
    map.selectedVertexCount = m.selectedVertexCount;
    map.selectedSectorCount = m.selectedSectorCount;
    map.selectedLoopCount = m.selectedLoopCount;
    return map;
}

void drawEditorCursor(Editor& ed) {
    // The third option is false while a demo plays.
    const CursorOptions options{ed.settings.pointerShadow != 0,
                                ed.settings.pointerInterpolation != 0, !demoPlaying(ed.demo)};
    drawCursor(canvasOf(ed), ed.skin, ed.cursor, options, mapCursorInputs(ed), ed.input,
               ed.app.dragStartMouseY, *ed.app.platform);
}

void runFrame(Editor& ed) {
    AppState& a = ed.app;
    if (a.quitRequested) return;
    Platform& p = *a.platform;
    if (!a.appInactive) {
        // Runs before sampleInput, so the first frame of a demo starts from the fixed values.
        if (ed.demo.demoStartPending) startDemoFrame(ed);
        sampleInput(ed);
        measureFrameRate(ed);
        ed.calls.runDeferredAction(ed);
        ed.calls.processFrameInput(ed);
        paintAndFinish(ed);
    }
    // Checked again rather than through else, so a frame that made the app inactive goes straight
    // to the idle sleep.
    if (a.appInactive) {
        p.processEvents();
        // Even with no delay configured an idle window must not spin.
        p.sleep(uint32_t(std::clamp(ed.settings.frameDelay, 1, kMaxSleep)));
        return;
    }
    p.processEvents();
    // Subtracting as unsigned survives the millisecond counter wrapping: 0xFFFFFFF0 to 0x10 gives
    // 32.
    const int32_t interval =
        int32_t(uint32_t(ed.input.frameTime) - uint32_t(ed.loop.prevFrameTime));
    const uint32_t sleep = frameSleep(ed.settings.limitCpu, ed.settings.frameDelay, interval);
    if (sleep > 0) p.sleep(sleep);
    // Stored last, because measureFrameRate and the next interval both read the previous frame's
    // time.
    ed.loop.prevFrameTime = ed.input.frameTime;
}

void runFrameLoop(Editor& ed) {
    while (!ed.app.quitRequested) runFrame(ed);
}

}  // namespace korvel
