/*
 * The editor's toolbar and menu commands. Each public function takes the Editor, picks out the
 * parts a press touches and passes them to a helper in the unnamed namespace. Map edits go through
 * toolbarEdit, which opens a MapEdit, runs a body on its map and commits it; the cue and status
 * message follow only when the change is kept. Changes of marks only use withMarks, which leaves
 * no undo step. Tool starts arm the tool, then run its row's start function, and setting toggles
 * flip a byte, then redraw the toolbar and any open menu that shows the mark.
 */
#include "commands/ToolbarCommands.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "commands/CommandTargets.h"
#include "commands/FileCommands.h"
#include "commands/MapFileCommands.h"
#include "commands/PageCommands.h"
#include "commands/SelectionCommands.h"
#include "commands/SideViewCommands.h"
#include "commands/ValuePrompt.h"
#include "editing/tools/DrawingTool.h"
#include "editing/tools/LightTools.h"
#include "editing/tools/LinearCutTool.h"
#include "editing/ToolStart.h"
#include "editing/ToolTable.h"
#include "editing/tools/HandleTools.h"
#include "editing/tools/PointPickTools.h"
#include "editor/DemoState.h"
#include "editor/Editor.h"
#include "editor/MessageBoxState.h"
#include "editor/PageStack.h"
#include "editor/PageTable.h"
#include "geometry/ClipboardPaste.h"
#include "geometry/LinearCutter.h"
#include "geometry/LoopCopies.h"
#include "geometry/RipReport.h"
#include "geometry/SectorDeletion.h"
#include "geometry/SectorOrder.h"
#include "geometry/SectorRips.h"
#include "geometry/SkyAndSpriteTools.h"
#include "geometry/SpritePrimitives.h"
#include "geometry/SpriteTools.h"
#include "geometry/TransformTools.h"
#include "geometry/WallPrimitives.h"
#include "geometry/WallRemoval.h"
#include "map/GeometryQueries.h"
#include "map/MapClipboard.h"
#include "map/MapEdit.h"
#include "map/Selection.h"
#include "platform/VirtualKeys.h"
#include "views/SideView.h"
#include "views/SideViewSlices.h"

namespace korvel {

namespace {

// The menu number redrawMenu compares with the open menu when the grid or ceiling view changes
// from a button.
constexpr uint8_t kViewMenu = 3;

// A menu that shows the changed setting is drawn again while it is open.
void redrawMenu(const MenuState& menus, ChromeEvents& chrome, uint8_t menu) {
    // Nothing is redrawn when another menu, or none, is open.
    if (menus.openMenu == menu) chrome.openMenuChanged();
}
// An openMenu of 0 is taken as no menu open; any other open menu is redrawn.
void redrawOpenMenu(const MenuState& menus, ChromeEvents& chrome) {
    if (menus.openMenu != 0) chrome.openMenuChanged();
}

// Any nonzero value becomes 0 and 0 becomes 1, so a byte holding 2 reads as set and a flip turns
// it off.
void flip(uint8_t& v) {
    v = v ? 0 : 1;
}

// --- Press actions ---

void switchToMapPage(AppState& app, const Settings& settings, const MapStore& map, ViewState& view,
                     Page page) {
    app.currentPage = page;
    // Showing the plan view empties the mode stack; the side view rebuilds its slices from the
    // current map so it shows the geometry as it is now.
    if (page == Page::PlanView) app.modeStackDepth = 0;
    if (page == Page::SideView) buildSideViewSlices(map, view);
    playSound(app, settings, "mode1");
}

void setSelectionMode(const AppState& app, const Settings& settings, Document& doc, ToolState& tool,
                      SelectionMode mode) {
    tool.selectionMode = mode;
    // Entering the boolean target mode resets the target through a marks-only edit, so the reset
    // adds no undo step.
    if (mode == SelectionMode::BooleanTarget) {
        MapEdit marks(doc, EditUndo::MarksOnly);
        marks.map().booleanTargetSector = -2;
        marks.commit();
    }
    playSound(app, settings, "mode2");
}

// --- Tool starts ---

// A tool a button or a menu item arms: what its row starts from, then the message that
// announces it (0: none).
void beginTool(const ToolStart& s, Tool tool, int32_t message) {
    // The tool is armed before its row's start function runs; a row whose start is null only arms
    // it.
    armTool(s.tool, s.app, tool);
    if (const auto start = toolEntry(tool).start) start(s);
    if (message != 0) s.doc.events().statusMessage(message);
    playSound(s.app, s.settings, "command");
}

void openPage(AppState& app, const Settings& settings, Page page) {
    app.currentPage = page;
    playSound(app, settings, "command");
}

// --- Map edits ---

// The edit bracket of a toolbar edit: the snapshot first, then the cue and the message.
// A body that pastes names what it puts into the map, whose own faults are not the edit's.
// True when the change was kept.
template <typename Body>
bool toolbarEdit(Document& doc, const AppState& app, const Settings& settings, int32_t message,
                 const char* cue, Body body, EditUndo undo = EditUndo::Snapshot,
                 const MapClipboard* pasted = nullptr) {
    // The edit is opened before the body runs, and a pasted clipboard's faults are attached to it
    // before anything is put into the map.
    MapEdit edit(doc, undo);
    if (pasted != nullptr) edit.carryFaultsOf(*pasted);
    if (!body(edit.map(), edit.events())) return false;  // refused: the map as it was
    if (!edit.commit()) return false;  // it would have broken a sector: the status line says so
    // Sound and message follow only a committed change; a refused body or a failed commit returns
    // before either.
    playSound(app, settings, cue);
    if (message != 0) doc.events().statusMessage(message);
    return true;
}

// Clears both links to the wall on the other side and its sector.
void unlink(WallRecord& w) {
    w.nextwall = -1;
    w.nextsector = -1;
}

// Returns true whatever it finds, so the edit always commits.
bool disconnectSelectedWalls(MapStore& m) {
    for (int32_t w = 0; w < m.wallCount; ++w) {
        const int32_t nw = m.walls[w].nextwall;
        // First pass: a shown wall whose partner is selected drops its link, which covers walls
        // pointing at a selected wall even where that wall's own link points elsewhere.
        if (m.wallIgnored[w] == uint8_t(HiddenState::Shown) && isWall(m, nw) && m.wallSelected[nw])
            unlink(m.walls[w]);
    }
    // Second pass: each selected wall with a partner unlinks that partner, when it is a wall, and
    // then itself. Example: wall 5 selected, its partner 9 not: pass one unlinks 9 (if shown),
    // pass two unlinks 9 again and then 5.
    for (int32_t w = 0; w < m.wallCount; ++w) {
        const int32_t nw = m.walls[w].nextwall;
        if (!m.wallSelected[w] || nw < 0) continue;
        if (isWall(m, nw)) unlink(m.walls[nw]);
        unlink(m.walls[w]);
    }
    return true;
}

// Without a selected sector there is no cutter: ripping sector 0, which the user never picked,
// through every other sector would cut up the whole map.
bool ripFirstSelectedSector(const DrawingScene& scene, MapStore& m, MapEvents& ev,
                            MessageRef& report) {
    // The lowest-numbered selected sector is the one ripped.
    int32_t s = 0;
    while (s < m.sectorCount && !m.sectorSelected[s]) ++s;
    if (s >= m.sectorCount) {
        ev.statusMessage(kMsgRipNeedsSelectedSector);
        return false;
    }
    // Recorded before the sector is moved or cut, so the report can compare with what it was.
    const RipWitness witness = witnessSectorRip(m, s);
    // When the sector is not already last it is moved to the last place; a failed move refuses the
    // whole edit.
    if (s != m.sectorCount - 1 && !moveSectorSp(m, ev, s, m.sectorCount - 1)) return false;
    // The held Ctrl and Alt flags are cleared before the drawing feed is built from the scene.
    scene.dispatch.ctrlHeld = 0;
    scene.dispatch.altHeld = 0;
    DrawingToolFeed feed(scene);
    // Filled in by the rip and handed to the report.
    int32_t offSlope = 0;
    if (!multiSectorRip(m, ev, feed, s, &offSlope)) return false;
    deselectSectors(m);
    report = ripReport(m, witness, offSlope);
    return true;
}

// Scans the selected objects upward and acts on each; an index is examined again after the
// action removed the object, and passed over when the action refused it.
template <typename Selected, typename Act>
void removeSelected(int32_t& count, Selected selected, Act act) {
    // The index advances only when the object is not selected or the action refused it; a removal
    // shifts the next object into place i. Example: of 5 sprites, 2 and 3 selected: i=2 removes 2,
    // the former 3 now sits at 2 and is removed next, then count is 3 and the loop ends.
    for (int32_t i = 0; i < count;) {
        if (!selected(i) || !act(i)) ++i;
    }
}

bool copySelectedSprites(MapStore& m, MapEvents& ev) {
    // Only the sprites present before copying are scanned, so the appended clones are never cloned
    // again.
    const int32_t before = m.spriteCount;
    int32_t copies = 0;
    for (int32_t k = 0; k < before; ++k) copies += m.spriteSelected[k] ? 1 : 0;
    // The room is checked up front: with 3 selected and room for only 2, nothing is copied and the
    // edit is refused.
    if (copies > kMaxSprites - before) {
        ev.statusMessage(kMsgNoRoomForSprites);
        return false;
    }
    for (int32_t k = 0; k < before; ++k) {
        if (!m.spriteSelected[k]) continue;
        if (!cloneSprite(m, ev, k)) return false;
        // The selection moves from the original to its clone, so afterwards the copies are the
        // selected sprites.
        m.spriteSelected[m.spriteCount - 1] = 1;
        m.spriteSelected[k] = 0;
    }
    m.selectedSpriteCount = copies;
    // The sprite stacks are marked out of date since sprites were added.
    m.spriteStacksValid = 0;
    return true;
}

// Counts the nonzero flags among the first count entries.
int32_t countFlags(const FixedArray<uint8_t, kMaxSectors>& flags, int32_t count) {
    int32_t n = 0;
    for (int32_t i = 0; i < count; ++i) n += flags[i] ? 1 : 0;
    return n;
}

bool splitSelectedSectors(MapStore& m, MapEvents& ev) {
    // Held at 1 while splitting and recounted from the flags at the end.
    m.selectedSectorCount = 1;
    // Each split may append sectors; a sector is examined again while its splits change the
    // count, and the scan ends within a bound however the records are damaged.
    int32_t steps = 2 * kMaxSectors + m.sectorCount;
    for (int32_t s = 0; s < m.sectorCount && steps-- > 0;) {
        const int32_t before = m.sectorCount;
        if (m.sectorSelected[s]) splitIsolatedLoops(m, ev, s);
        // A split that appended sectors keeps s in place, so the same sector is examined again.
        if (m.sectorCount == before) ++s;
    }
    m.selectedSectorCount = countFlags(m.sectorSelected, m.sectorCount);
    return true;
}

// Found by the flags themselves, whatever the count says; at most one pass per wall.
bool deleteSelectedVertices(MapStore& m, MapEvents& ev) {
    // Each pass rescans from 0 for the lowest selected vertex and deletes it; it stops when none
    // is left, when a deletion fails, or after as many passes as there were walls at the start.
    for (int32_t n = m.wallCount; n > 0; --n) {
        int32_t v = 0;
        while (v < m.wallCount && !m.vertexSelected[v]) ++v;
        if (v >= m.wallCount || !deleteVertex(m, ev, v)) break;
    }
    return true;
}

bool reverseSelectedLoops(MapStore& m, MapEvents& ev) {
    int32_t previousPoint2 = -1;
    for (int32_t w = 0; w < m.wallCount; ++w) {
        // A selected wall is passed over when it is the point2 of the wall just before it, read
        // after that wall was reversed.
        if (m.wallSelected[w] && w != previousPoint2) reverseLoop(m, ev, w);
        previousPoint2 = m.walls[w].point2;
    }
    return true;
}

// Selected sectors one place towards the front (or the back); a run of them already at that
// end stays.
bool moveSelectedSectorsOneStep(MapStore& m, MapEvents& ev, bool towardsFront) {
    const int32_t n = m.sectorCount;
    // Whether the place one step ahead is free to move into; an unselected sector frees it, a
    // selected sector at the end blocks it.
    bool free = true;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t s = towardsFront ? i : n - 1 - i;
        if (!m.sectorSelected[s]) {
            free = true;
        } else if (s == (towardsFront ? 0 : n - 1)) {
            free = false;
        } else if (free) {
            // Example towards the front with 0, 1 and 3 selected: 0 is at the end and blocks, 1
            // stays behind it, 2 frees the place, 3 moves to 2. free stays true after a move, so a
            // following selected sector moves as well.
            moveSectorSp(m, ev, s, towardsFront ? s - 1 : s + 1);
        }
    }
    return true;
}

// Selected sectors gathered at the front (or the back), in their order.
bool moveSelectedSectorsToEnd(MapStore& m, MapEvents& ev, bool towardsFront) {
    const int32_t n = m.sectorCount;
    // Each selected sector, met in the direction of travel, goes to the next place from that end.
    // Example towards the front with 2 and 5 selected: 2 goes to 0, target becomes 1, 5 goes to 1.
    int32_t target = towardsFront ? 0 : n - 1;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t s = towardsFront ? i : n - 1 - i;
        if (!m.sectorSelected[s]) continue;
        if (s != target) moveSectorSp(m, ev, s, target);
        target += towardsFront ? 1 : -1;
    }
    return true;
}

// A change of marks only (selection, the light list): no undo step, the map stays unmodified.
template <typename Body>
void withMarks(Document& doc, const AppState& app, const Settings& settings, Body body) {
    MapEdit marks(doc, EditUndo::MarksOnly);
    // The body gets only the map, without events; commit's result is not checked and the cue
    // always plays.
    body(marks.map());
    marks.commit();
    playSound(app, settings, "command");
}

void setZRangeMode(const AppState& app, Settings& settings, uint8_t mode) {
    // The z range lives in Settings; the boolean mode and area shape below live in ToolState.
    settings.zRangeMode = mode;
    playSound(app, settings, "mode2");
}

void setBooleanMode(const AppState& app, const Settings& settings, ToolState& tool,
                    BooleanMode mode) {
    tool.booleanMode = mode;
    playSound(app, settings, "mode1");
}

void setAreaShape(const AppState& app, const Settings& settings, ToolState& tool, uint8_t shape) {
    tool.selAreaMode = shape;
    playSound(app, settings, "mode1");
}

// The 3D view's drawing options: the picture is drawn again with the option.
void flip3dOption(const AppState& app, const Settings& settings, View3DState& view3d,
                  uint8_t View3DState::*option) {
    flip(view3d.*option);
    // view3dValid cleared so the 3D picture is drawn again with the option.
    view3d.view3dValid = 0;
    playSound(app, settings, "mode2");
}

// What a menu setting's change touches: the redraw, the cue, and the toolbar and open menu that
// show its mark.
struct MenuToggle {
    AppState& app;
    Settings& settings;
    const MenuState& menus;
    ChromeEvents& chrome;
};
MenuToggle menuToggleOf(Editor& ed) {
    return {ed.app, ed.settings, ed.menus, ed.chrome};
}

// The menu's settings: the changed mark shows in the open menu.
void afterMenuToggle(const MenuToggle& m, const char* cue) {
    // Raises the redraw request to at least 1 without lowering a larger one already pending.
    m.app.redrawRequest = std::max(m.app.redrawRequest, 1);
    m.chrome.toolbarChanged();
    redrawOpenMenu(m.menus, m.chrome);
    playSound(m.app, m.settings, cue);
}

void openRecentFile(Editor& ed, int32_t slot) {
    MapFileState& f = ed.doc.file;
    // A modified map is not replaced at once: a message box asks first, and nothing is loaded
    // here.
    if (ed.doc.map().mapModified != MapModifiedState::Unmodified) {
        // The answer opens the slot remembered here.
        f.mapLoadFailed = slot;
        openMessageBox(ed.app, ed.pages.messageBox, ed.settings,
                       MessageBoxKind::SaveBeforeOpenRecent);
        return;
    }
    // An empty recent slot does nothing, not even a sound.
    const std::string path = f.recentFiles[size_t(slot)];
    if (path.empty()) return;
    loadMap(ed, path, false);
    reportMapLoad(ed.app, ed.doc, ed.langs, path);
    // A nonzero mapLoadFailed after the load is read as failure and beeps.
    playSound(ed.app, ed.settings, f.mapLoadFailed != 0 ? "beep1" : "command");
}

// Cut, copy, paste and delete act on the script text while the script editor has no field in
// focus: the editor's own keys are pressed for this frame.
bool pressScriptEditorKey(const AppState& app, DispatchState& dispatch, InputState& input,
                          uint8_t key, bool ctrl) {
    // While a field has focus nothing is pressed and false is returned.
    if (app.focusedField != -1) return false;
    // With ctrl the key is read this frame as Ctrl held with the key, as the script editor's cut,
    // copy and paste.
    if (ctrl) dispatch.ctrlHeld = 1;
    input.keyPressed[key] = 1;
    return true;
}

void startTransformTool(const ToolStart& s, DispatchState& dispatch, Tool tool, int32_t message) {
    // Sets the dispatcher's ignoreMousePress before arming, which beginTool alone does not.
    dispatch.ignoreMousePress = 1;
    beginTool(s, tool, message);
}

void runDeferred(AppState& app, const Settings& settings, CursorState& cursor,
                 DeferredAction action) {
    // The cursor shows busy and the action is stored in app.deferredAction, to be performed from
    // there rather than here.
    cursor.cursorShape = CursorShape::Busy;
    app.deferredAction = action;
    playSound(app, settings, "command");
}

void toggleMenuSetting(const MenuToggle& m, uint8_t Settings::*setting) {
    flip(m.settings.*setting);
    afterMenuToggle(m, "command");
}

void setDragKind(const MenuToggle& m, ToolState& tool, DragKind kind) {
    tool.dragKind = kind;
    afterMenuToggle(m, "mode3");
}

void setRegionSelectMode(const MenuToggle& m, ToolState& tool, uint8_t mode) {
    m.settings.regionSelectMode = mode;
    // The selection layer mask is updated after the mode, since it is computed from the tool state
    // with the new mode set.
    updateSelectionLayerMask(tool);
    afterMenuToggle(m, "mode3");
}

void setAreaShapeFromMenu(const MenuToggle& m, ToolState& tool, MapEvents& events, uint8_t shape,
                          int32_t message) {
    tool.selAreaMode = shape;
    events.statusMessage(message);
    // The toolbar is redrawn only while the plan view is shown in the area settings selection
    // mode; the status message and cue come either way.
    if (onPlanView(m.app) && tool.selectionMode == SelectionMode::AreaSettings)
        m.chrome.toolbarChanged();
    playSound(m.app, m.settings, "command");
    redrawOpenMenu(m.menus, m.chrome);
}

}  // namespace

// --- Press actions ---

void showMapPage(Editor& ed, Page page) {
    // Thin entry points: each passes the Editor's parts to the matching helper above.
    switchToMapPage(ed.app, ed.settings, ed.doc.map(), ed.view, page);
}
void chooseSelectionMode(Editor& ed, SelectionMode mode) {
    setSelectionMode(ed.app, ed.settings, ed.doc, ed.tool, mode);
}
void chooseZRange(Editor& ed, uint8_t mode) {
    setZRangeMode(ed.app, ed.settings, mode);
}
void chooseAreaShape(Editor& ed, uint8_t shape) {
    setAreaShape(ed.app, ed.settings, ed.tool, shape);
}
void chooseRegionSelectMode(Editor& ed, uint8_t mode) {
    setRegionSelectMode(menuToggleOf(ed), ed.tool, mode);
}
void chooseAreaShapeFromMenu(Editor& ed, uint8_t shape, int32_t message) {
    setAreaShapeFromMenu(menuToggleOf(ed), ed.tool, ed.doc.events(), shape, message);
}
void openRecent(Editor& ed, int32_t slot) {
    openRecentFile(ed, slot);
}

void toggleGridButton(Editor& ed) {
    flip(ed.settings.showGrid);
    playSound(ed.app, ed.settings, "command");
    // Only the view menu is redrawn, and only when it is the one open.
    redrawMenu(ed.menus, ed.chrome, kViewMenu);
}

void toggleCeilingViewButton(Editor& ed) {
    flip(ed.settings.ceilingView);
    // The 3D picture is invalidated only when the shown map view is the 3D scene.
    if (shownMapView(ed.app) == MapView::Scene3d) ed.pages.view3d.view3dValid = 0;
    playSound(ed.app, ed.settings, "command");
    redrawMenu(ed.menus, ed.chrome, kViewMenu);
}

void chooseBooleanMode(Editor& ed, BooleanMode mode) {
    setBooleanMode(ed.app, ed.settings, ed.tool, mode);
}

void toggle3dOption(Editor& ed, uint8_t View3DState::*option) {
    flip3dOption(ed.app, ed.settings, ed.pages.view3d, option);
}
void toggleMouseLook3d(Editor& ed) {
    // Unlike the other 3D options, mouse look does not invalidate the picture.
    flip(ed.pages.view3d.mouseLook3dOption);
    playSound(ed.app, ed.settings, "mode2");
}

// --- Tool starts ---

void startTool(Editor& ed, Tool tool, int32_t message) {
    beginTool(toolStartOf(ed), tool, message);
}
void startTransformToolFromMenu(Editor& ed, Tool tool, int32_t message) {
    startTransformTool(toolStartOf(ed), ed.dispatch, tool, message);
}

void pickLightPointOnMap(Editor& ed) {
    startLightPointPick(ed);
}

void pickArrayCentreOnMap(Editor& ed) {
    // The array centre is picked on the map only when arrayPattern is 1; otherwise the press does
    // nothing.
    if (ed.pages.arrayTool.arrayPattern != 1) return;
    startArrayCentrePick(ed);
}

// --- Pages ---

void openCommandPage(Editor& ed, Page page) {
    openPage(ed.app, ed.settings, page);
}
void openProfilePage(Editor& ed, int32_t kind) {
    // The profile kind is set before the page opens, so the page starts with it.
    ed.pages.profileEditor.profileToolKind = kind;
    openPage(ed.app, ed.settings, Page::ProfileEditor);
}

void openLightPlanView3D(Editor& ed) {
    View3DState& v3 = ed.pages.view3d;
    // Entering is flagged and the picture invalidated so the 3D page starts fresh in the by-light
    // plan mode.
    v3.enter3dPending = 1;
    v3.view3dValid = 0;
    v3.view3dState = View3DMode::PlanByLight;
    openPage(ed.app, ed.settings, Page::View3D);
}

void openZShiftPrompt(Editor& ed) {
    ValuePromptState& p = ed.prompt;
    p.promptKind = int32_t(ValuePromptKind::ZShift);
    // The prompt shows message 310 and starts from the last promptNumber, not negative.
    p.promptText = getMessage(310, ed.langs);
    p.promptInput = std::to_string(p.promptNumber);
    p.promptNegative = 0;
    playSound(ed.app, ed.settings, "command");
}

void profileZoomIn(Editor& ed) {
    // Doubles up to 256: 128 becomes 256, and 256 stays.
    if (ed.pages.profileEditor.profileZoom < 256) ed.pages.profileEditor.profileZoom *= 2;
}
void profileZoomOut(Editor& ed) {
    // Halves while at least 2, so 1 stays 1; an odd value rounds down, 3 becoming 1.
    if (ed.pages.profileEditor.profileZoom >= 2) ed.pages.profileEditor.profileZoom /= 2;
}

// --- Marks ---

void clearLightSpritesCommand(Editor& ed) {
    withMarks(ed.doc, ed.app, ed.settings, [&](MapStore& m) { clearLightSprites(m); });
}
void selectOppositeWallsCommand(Editor& ed) {
    withMarks(ed.doc, ed.app, ed.settings, [&](MapStore& m) { selectOppositeWalls(m); });
}
void clearBooleanTarget(Editor& ed) {
    withMarks(ed.doc, ed.app, ed.settings, [&](MapStore& m) {
        // The same reset value the boolean target mode writes, with the sector selection cleared
        // in one marks-only edit.
        m.booleanTargetSector = -2;
        deselectSectors(m);
    });
}

// --- Map edits ---

void resetSpriteOffsetsCommand(Editor& ed) {
    toolbarEdit(ed.doc, ed.app, ed.settings, 0, "command", [&](MapStore& m, MapEvents&) {
        resetSpriteOffsets(m);
        return true;
    });
}

void compensateSpriteOffsetsCommand(Editor& ed) {
    toolbarEdit(ed.doc, ed.app, ed.settings, 0, "command", [&](MapStore& m, MapEvents&) {
        compensateSpriteOffsets(m, ed.tiles.tileAnims);
        return true;
    });
}

void extractSelLoopsCommand(Editor& ed) {
    // Goes past toolbarEdit: finish takes the result, with no cue or message from here.
    MapEdit edit(ed.doc, EditUndo::Snapshot);
    edit.finish(extractSelLoops(edit.map(), edit.events()));
}

void extractSelLoopsWithHolesCommand(Editor& ed) {
    MapEdit edit(ed.doc, EditUndo::Snapshot);
    // As above, with the loops' holes extracted as well.
    edit.finish(extractSelLoopsWi(edit.map(), edit.events()));
}

void disconnectSelectedWallsCommand(Editor& ed) {
    toolbarEdit(ed.doc, ed.app, ed.settings, 309, "command",
                [&](MapStore& m, MapEvents&) { return disconnectSelectedWalls(m); });
}

void pasteInPlaceCommand(Editor& ed) {
    // The clipboard is passed as the pasted source so its own faults are carried by the edit.
    toolbarEdit(
        ed.doc, ed.app, ed.settings, 238, "command",
        [&](MapStore& m, MapEvents& ev) { return pasteClipboardInPlace(m, ed.doc.clipboard, ev); },
        EditUndo::Snapshot, &ed.doc.clipboard);
}

void ripFirstSelectedSectorCommand(Editor& ed) {
    const DrawingScene scene = drawingSceneOf(ed);
    MessageRef report;
    // The rip's report becomes the status message only when the edit was kept; the bracket's own
    // message is 0.
    if (toolbarEdit(ed.doc, ed.app, ed.settings, 0, "command", [&](MapStore& m, MapEvents& ev) {
            return ripFirstSelectedSector(scene, m, ev, report);
        }))
        ed.doc.events().statusMessage(report.number, report.args, report.count);
}

void splitWallsAtVerticesCommand(Editor& ed) {
    toolbarEdit(ed.doc, ed.app, ed.settings, 0, "command", [&](MapStore& m, MapEvents& ev) {
        // The automatic wall repeat setting decides how the split walls are treated.
        splitWallsAtVertices(m, ev, ed.settings.autoWallSquare != 0);
        return true;
    });
}

void deleteSelectedSpritesCommand(Editor& ed) {
    // Sprites are removed through removeSelected, which rechecks an index after each deletion.
    toolbarEdit(ed.doc, ed.app, ed.settings, 32, "spriexpl", [&](MapStore& m, MapEvents& ev) {
        removeSelected(
            m.spriteCount, [&](int32_t k) { return m.spriteSelected[k] != 0; },
            [&](int32_t k) { return deleteSprite(m, ev, k); });
        return true;
    });
}

void copySelectedSpritesCommand(Editor& ed) {
    toolbarEdit(ed.doc, ed.app, ed.settings, 184, "command",
                [&](MapStore& m, MapEvents& ev) { return copySelectedSprites(m, ev); });
}

void deleteSelectedWallsCommand(Editor& ed) {
    toolbarEdit(ed.doc, ed.app, ed.settings, 36, "spriexpl", [&](MapStore& m, MapEvents& ev) {
        removeSelected(
            m.wallCount, [&](int32_t w) { return m.wallSelected[w] != 0; },
            [&](int32_t w) { return deleteWall(m, ev, w, true); });
        return true;
    });
}

void splitSelectedSectorsCommand(Editor& ed) {
    toolbarEdit(ed.doc, ed.app, ed.settings, 309, "command",
                [&](MapStore& m, MapEvents& ev) { return splitSelectedSectors(m, ev); });
}

void deleteSelectedVerticesCommand(Editor& ed) {
    toolbarEdit(ed.doc, ed.app, ed.settings, 34, "spriexpl",
                [&](MapStore& m, MapEvents& ev) { return deleteSelectedVertices(m, ev); });
}

void deleteSelectedSectorsCommand(Editor& ed) {
    toolbarEdit(ed.doc, ed.app, ed.settings, 226, "sectexpl", [&](MapStore& m, MapEvents& ev) {
        removeSelected(
            m.sectorCount, [&](int32_t s) { return m.sectorSelected[s] != 0; },
            [&](int32_t s) { return deleteSector(m, ev, s); });
        return true;
    });
}

void deleteSelectedLoopsCommand(Editor& ed) {
    toolbarEdit(ed.doc, ed.app, ed.settings, 308, "sectexpl", [&](MapStore& m, MapEvents& ev) {
        removeSelected(
            m.wallCount, [&](int32_t w) { return m.wallSelected[w] != 0; },
            [&](int32_t w) { return deleteLoop(m, ev, w) != LoopDeletion::Refused; });
        return true;
    });
}

void alignSelectedSpritesCommand(Editor& ed) {
    toolbarEdit(ed.doc, ed.app, ed.settings, 311, "command", [&](MapStore& m, MapEvents&) {
        for (int32_t k = 0; k < m.spriteCount; ++k)
            if (m.spriteSelected[k]) alignSprite(m, k);
        return true;
    });
}

void randomSpriteAnglesCommand(Editor& ed) {
    toolbarEdit(ed.doc, ed.app, ed.settings, 309, "command", [&](MapStore& m, MapEvents&) {
        for (int32_t k = 0; k < m.spriteCount; ++k)
            if (m.spriteSelected[k])
                m.sprites[k].ang = int16_t(std::floor(randomSingle(ed.random) * 2048.0f));
        return true;
    });
}

void reverseSelectedLoopsCommand(Editor& ed) {
    toolbarEdit(ed.doc, ed.app, ed.settings, 309, "command",
                [&](MapStore& m, MapEvents& ev) { return reverseSelectedLoops(m, ev); });
}

void makeSelectedWallsFirstCommand(Editor& ed) {
    toolbarEdit(ed.doc, ed.app, ed.settings, 0, "command", [&](MapStore& m, MapEvents& ev) {
        makeSelectedWallsFirst(m, ev);
        return true;
    });
}

void sectorsOneStep(Editor& ed, bool forward) {
    toolbarEdit(ed.doc, ed.app, ed.settings, 0, "command", [&](MapStore& m, MapEvents& ev) {
        return moveSelectedSectorsOneStep(m, ev, forward);
    });
}
void sectorsToEnd(Editor& ed, bool front) {
    toolbarEdit(ed.doc, ed.app, ed.settings, 0, "command",
                [&](MapStore& m, MapEvents& ev) { return moveSelectedSectorsToEnd(m, ev, front); });
}

// --- Menu items ---

void cutOnScriptEditor(Editor& ed) {
    pressScriptEditorKey(ed.app, ed.dispatch, ed.input, 'X', true);
}
void copyOnScriptEditor(Editor& ed) {
    pressScriptEditorKey(ed.app, ed.dispatch, ed.input, 'C', true);
}
void pasteOnScriptEditor(Editor& ed) {
    pressScriptEditorKey(ed.app, ed.dispatch, ed.input, 'V', true);
}
void deleteOnScriptEditor(Editor& ed) {
    pressScriptEditorKey(ed.app, ed.dispatch, ed.input, vk::Delete, false);
}

void chooseDragKind(Editor& ed, DragKind kind) {
    setDragKind(menuToggleOf(ed), ed.tool, kind);
}

void editRecordsFromMenu(Editor& ed) {
    // All three record targets are reset to -1 before the record editor page is set.
    ed.prompt.targetSprite = ed.prompt.targetSector = ed.prompt.targetWall = -1;
    ed.app.currentPage = Page::RecordEditor;
    // The mask is updated after the page change, so it is computed with the record editor set as
    // the current page.
    updateSelectionLayerMask(ed.tool);
    playSound(ed.app, ed.settings, "command");
}

void promptGridSize(Editor& ed) {
    ValuePromptState& p = ed.prompt;
    p.promptKind = int32_t(ValuePromptKind::GridSize);
    p.promptText = getMessage(316, ed.langs);
    // The prompt starts from the current grid spacing and message 316.
    p.promptInput = std::to_string(ed.settings.gridSpacing);
    p.promptNegative = 0;
    playSound(ed.app, ed.settings, "command");
}

void menuToggle(Editor& ed, uint8_t Settings::*setting) {
    toggleMenuSetting(menuToggleOf(ed), setting);
}
void menuToggleSectorsFilled(Editor& ed) {
    Settings& s = ed.settings;
    flip(s.sectorsFull);
    // Missing tiles are reported only when filled sectors are turned on.
    if (s.sectorsFull) reportMissingTiles(ed.tiles, ed.doc.events());
    afterMenuToggle(menuToggleOf(ed), "command");
}

void menuToggleCeilingView(Editor& ed) {
    flip(ed.settings.ceilingView);
    if (shownMapView(ed.app) == MapView::Scene3d) ed.pages.view3d.view3dValid = 0;
    afterMenuToggle(menuToggleOf(ed), "mode1");
}

void runLater(Editor& ed, DeferredAction action) {
    runDeferred(ed.app, ed.settings, ed.cursor, action);
}

void findStartSector(Editor& ed) {
    // The start sector is recomputed inside a snapshot edit; message 320 then shows the number
    // read back after commit.
    MapEdit edit(ed.doc, EditUndo::Snapshot);
    updateStartPosSectnum(edit.map());
    edit.commit();
    ed.doc.events().statusMessage(320, {std::to_string(ed.doc.map().startSector)});
    playSound(ed.app, ed.settings, "command");
}

void toggleAutoWallRepeat(Editor& ed) {
    flip(ed.settings.autoWallSquare);
    afterMenuToggle(menuToggleOf(ed), "command");
}

void toggleAutoStartMove(Editor& ed) {
    Settings& s = ed.settings;
    flip(s.autoTextureMove);
    // Message 1257 when turned on, 1258 when turned off.
    ed.doc.events().statusMessage(s.autoTextureMove ? 1257 : 1258);
    afterMenuToggle(menuToggleOf(ed), "command");
}

void view3DLiveFromStart(Editor& ed) {
    View3DState& v = ed.pages.view3d;
    // The camera goes to the start before the 3D page opens in live mode.
    moveCameraToStart(ed.pages.view3d, ed.doc);
    v.enter3dPending = 1;
    v.view3dValid = 0;
    v.view3dState = View3DMode::Live;
    openPage(ed.app, ed.settings, Page::View3D);
}

}  // namespace korvel
