/*
 * Implements the page and view commands on the editor state. Most of them set the current page in
 * AppState and play a sound cue, change view, menu or settings fields, and tell the chrome when
 * the toolbar or the open menu must be repainted. Many of them first clear the dispatch's
 * area-selection latch, so a key pressed during an area selection ends it. The second half opens
 * the tile picker. It picks a target (a whole selection, or the hovered sprite, sector or wall),
 * fills the catalog's tile list with the tiles the map uses for that kind of surface, and puts the
 * picker's cursor on the target's current tile.
 */
#include "commands/PageCommands.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "base/MessageNumbers.h"
#include "commands/CommandTargets.h"
#include "editing/DragCommit.h"
#include "editing/ToolTable.h"
#include "editor/DisplayMode.h"
#include "editor/Editor.h"
#include "editor/PageStack.h"
#include "editor/PageTable.h"
#include "editor/Pages.h"
#include "editor/Sound.h"
#include "map/GeometryQueries.h"
#include "map/Selection.h"
#include "resources/TileLists.h"
#include "ui/Menus.h"
#include "ui/Toolbar.h"
#include "views/SideView.h"
#include "views/SideViewSlices.h"

namespace korvel {

namespace {

// Menus are numbered 1 to kMenuCount, and 0 means none is open; stepMenu wraps within
// 1..kMenuCount.
constexpr int32_t kMenuCount = 6;
// The menu whose items show the snapping and area-shape switches.
constexpr uint8_t kEditMenu = 2;

// A null cue changes the page without a sound.
void switchPage(AppState& app, const Settings& settings, Page page, const char* cue) {
    app.currentPage = page;
    if (cue) playSound(app, settings, cue);
}

// A page a command opens outright: an area selection the key was part of is given up first.
void openPage(AppState& app, const Settings& settings, DispatchState& dispatch, Page page,
              const char* cue) {
    dispatch.areaSelectLatch = 0;
    switchPage(app, settings, page, cue);
}

}  // namespace

void cancelAction(Editor& ed) {
    // A drag is what Esc gives up first.
    if (dragUnderWay(ed.drag)) {
        cancelDrag(ed.drag, ed.tool, ed.doc);
        playSound(ed.app, ed.settings, "cancel");
        return;
    }
    // Off the plan view, cancelling leaves the current page by popping the page stack.
    if (!onPlanView(ed.app)) {
        popPage(ed.app);
        playSound(ed.app, ed.settings, "cancel");
        return;
    }
    // On the plan view, when cancelCurrentTool returns false there is no repaint and no sound.
    if (!cancelCurrentTool(ed)) return;
    ed.chrome.toolbarChanged();
    // The request is raised to at least 1, and a higher pending request is kept.
    ed.app.redrawRequest = std::max(ed.app.redrawRequest, 1);
    playSound(ed.app, ed.settings, "cancel");
}

void openDocumentViewer(Editor& ed) {
    switchPage(ed.app, ed.settings, Page::HelpViewer, "command");
}

// F8 and F10 pop first, so that switching between the two option pages never grows the stack.
void openOptionsPage(Editor& ed, Page page) {
    popPage(ed.app);
    switchPage(ed.app, ed.settings, page, "command");
}

void toggleMenuBar(Editor& ed) {
    // Any open menu closes; with none open, the first menu opens.
    ed.menus.openMenu = ed.menus.openMenu == 0 ? 1 : 0;
    ed.chrome.openMenuChanged();
    playSound(ed.app, ed.settings, "discont");
}

void moveCameraToStart(View3DState& view3d, const Document& doc) {
    View3DState& v = view3d;
    const MapStore& m = doc.map();
    v.camX = m.startX;
    v.camY = m.startY;
    v.camZ = m.startZ;
    v.camAngle = m.startAngle;
}

void enterWalkView(Editor& ed) {
    View3DState& v = ed.pages.view3d;
    moveCameraToStart(ed.pages.view3d, ed.doc);
    // Clearing view3dValid marks the view out of date. The walk view starts in its PlanByHeight
    // mode at the map's start position.
    v.view3dValid = 0;
    v.view3dState = View3DMode::PlanByHeight;
    switchPage(ed.app, ed.settings, Page::View3D, "command");
}

void enter3DView(Editor& ed) {
    ed.dispatch.areaSelectLatch = 0;
    View3DState& v = ed.pages.view3d;
    const HoverState& h = ed.hover;
    v.camX = h.hitPointX;
    v.camY = h.hitPointY;
    // Over a valid hovered sector the camera's z is the true floor at the hit point minus 6144 (a
    // floor of 8192 gives 2048). Outside any sector it is 0.
    v.camZ =
        isSector(ed.doc.map(), h.hoveredSector)
            ? double(getTrueFloorZ(ed.doc.map(), h.hitPointX, h.hitPointY, h.hoveredSector)) - 6144
            : 0.0;
    v.camAngle = 0;
    v.view3dValid = 0;
    v.view3dState = View3DMode::Live;
    switchPage(ed.app, ed.settings, Page::View3D, "command");
}

void enterMapView(Editor& ed) {
    ed.dispatch.areaSelectLatch = 0;
    // The mode stack depth is reset to 0 before the plan view is shown, with the mode1 cue.
    ed.app.modeStackDepth = 0;
    switchPage(ed.app, ed.settings, Page::PlanView, "mode1");
}

void openTileFilter(Editor& ed) {
    // Switches with no sound and leaves the area-selection latch as it is.
    ed.app.currentPage = Page::TileFilter;
}

void openSearchPage(Editor& ed) {
    SearchState& s = ed.pages.search;
    if (s.searchFromProperties) {
        // The rows the record editor loaded become the template: equal values take part,
        // differing and unset rows are ignored.
        const RecordEditorState& re = ed.pages.recordEditor;
        s.propertyValues = re.propertyValues;
        s.propertyState = re.propertyState;
        s.propertyDeltas = re.propertyDeltas;
        using K = SearchObjectKind;
        // The record editor's subject sets which kind of object the search looks for. For any
        // other subject the kind is unchanged, and every property row's state and keep flag are
        // set to 1.
        switch (RecordEditorSubject(re.recordEditorSubject)) {
            case RecordEditorSubject::Sprite:
            case RecordEditorSubject::SelectedSprites:
                s.searchObjectKind = uint8_t(K::Sprites);
                break;
            case RecordEditorSubject::Sector:
            case RecordEditorSubject::SelectedSectors:
                s.searchObjectKind = uint8_t(K::Sectors);
                break;
            case RecordEditorSubject::Wall:
            case RecordEditorSubject::SelectedWalls:
                s.searchObjectKind = uint8_t(K::Walls);
                break;
            default:
                s.propertyState.fill(1);
                s.propertyKeep.fill(1);
                break;
        }
    }
    // The flag is cleared whether or not it was set, so the next opening does not copy the
    // template unless it is set again.
    s.searchFromProperties = 0;
    // Popping before switching keeps repeated openings from growing the page stack.
    popPage(ed.app);
    switchPage(ed.app, ed.settings, Page::Search, "command");
}

void openPageByKey(Editor& ed, Page page, const char* cue) {
    openPage(ed.app, ed.settings, ed.dispatch, page, cue);
}

void endAreaSelection(Editor& ed) {
    ed.dispatch.areaSelectLatch = 0;
}

void openDriveList(Editor& ed) {
    ed.dispatch.areaSelectLatch = 0;
    ed.app.deferredAction = DeferredAction::ShowDrivePicker;
    ed.cursor.cursorShape = CursorShape::Busy;
    playSound(ed.app, ed.settings, "command");
}

void openSpriteArrayDialog(Editor& ed) {
    // The drag test reads the dispatch before its latch is cleared. While an area is being dragged
    // the dialog does not open.
    const bool dragging = areaBeingDragged(ed.app, ed.dispatch, ed.hover);
    ed.dispatch.areaSelectLatch = 0;
    if (dragging) return;
    const MapStore& map = ed.doc.map();
    if (map.selectedSpriteCount <= 0) return;
    // The start values lie outside any stored z, so the first selected sprite sets both bounds.
    // The count is clamped so indexing stays inside kMaxSprites.
    int32_t lowest = 16777216, highest = -16777216;
    const int32_t n = std::clamp<int32_t>(map.spriteCount, 0, kMaxSprites);
    for (int32_t k = 0; k < n; ++k) {
        if (!map.spriteSelected[size_t(k)]) continue;
        lowest = std::min(lowest, map.sprites[size_t(k)].z);
        highest = std::max(highest, map.sprites[size_t(k)].z);
    }
    ArrayToolState& a = ed.pages.arrayTool;
    // The sum is taken in 64 bits so two large z values cannot overflow: lowest -100 and highest
    // 300 give 100.
    a.arrayCenterZ = int32_t((int64_t(lowest) + highest) / 2);
    const IntPoint c = selectedSpritesCenter2D(map);
    a.arrayCenterX = c.x;
    a.arrayCenterY = c.y;
    switchPage(ed.app, ed.settings, Page::ArrayTool, "command");
}

void toggleFullscreen(Editor& ed) {
    ed.dispatch.areaSelectLatch = 0;
    Settings& s = ed.settings;
    // Leaving full screen restores the display mode and the normal window state; entering it can
    // be refused.
    if (s.fullScreen) {
        s.fullScreen = 0;
        restoreDisplayMode(ed.app);
        ed.app.platform->setWindowState(WindowState::Normal);
        ed.doc.events().statusMessage(kMsgFullScreenOff);
        return;
    }
    // A refused switch has opened its message box; the window stays as it was.
    if (!enterFullScreen(ed.app, ed.pages.messageBox, ed.settings)) return;
    s.fullScreen = 1;
    ed.doc.events().statusMessage(kMsgFullScreenOn);
}

void toggleSnapToGrid(Editor& ed) {
    toggleSnapToGrid(ed.settings, ed.menus, ed.doc.events(), ed.chrome);
}

void toggleSnapToGrid(Settings& s, const MenuState& menus, MapEvents& events,
                      ChromeEvents& chrome) {
    s.snapToGrid = s.snapToGrid ? 0 : 1;
    events.statusMessage(s.snapToGrid ? kMsgSnapOn : kMsgSnapOff, {}, 0);
    // The menu is repainted only when the menu that shows this switch is open.
    if (menus.openMenu == kEditMenu) chrome.openMenuChanged();
    events.playCue("command");
}

void toggleGrid(Editor& ed) {
    ed.settings.showGrid = ed.settings.showGrid ? 0 : 1;
    ed.chrome.toolbarChanged();
    playSound(ed.app, ed.settings, "command");
}

void toggleAreaSelectShape(Editor& ed) {
    ToolState& t = ed.tool;
    t.selAreaMode = t.selAreaMode ? 0 : 1;
    ed.doc.events().statusMessage(t.selAreaMode ? kMsgAreaCircle : kMsgAreaRectangle);
    // The toolbar and plan view repaint only when the area settings mode is showing on the plan
    // view.
    if (onPlanView(ed.app) && t.selectionMode == SelectionMode::AreaSettings) {
        ed.chrome.toolbarChanged();
        ed.app.redrawRequest = std::max(ed.app.redrawRequest, 1);
    }
    if (ed.menus.openMenu == kEditMenu) ed.chrome.openMenuChanged();
}

void showPropertyBox(Editor& ed) {
    DispatchState& d = ed.dispatch;
    // Over the map cross cursor the old box is cleared first, so no box stays if nothing below
    // matches.
    if (ed.cursor.cursorShape == CursorShape::MapCross) d.propertyBoxKind = PropertyBoxKind::None;
    const MapStore& map = ed.doc.map();
    const HoverState& h = ed.hover;
    // The box shows `object` of its kind, anchored at (x, y).
    auto show = [&](int32_t object, PropertyBoxKind boxKind, int32_t x, int32_t y) {
        d.propertyBoxObject = object;
        d.propertyBoxKind = boxKind;
        d.propertyBoxX = x;
        d.propertyBoxY = y;
        return true;
    };
    // Tries one kind ('k' sprite, 's' sector, 'w' wall) against the hovered object and shows it
    // when the index is valid. A sector is anchored at the mouse, a wall at the hovered wall
    // point, and a sprite at its own position.
    auto grab = [&](char kind) {
        if (kind == 's' && isSector(map, h.hoveredSector))
            return show(h.hoveredSector, PropertyBoxKind::Sector, h.mouseMapX, h.mouseMapY);
        if (kind == 'w' && isWall(map, h.hoveredWall))
            return show(h.hoveredWall, PropertyBoxKind::Wall, h.hoverWallPointX, h.hoverWallPointY);
        if (kind == 'k' && isSprite(map, h.hoveredSprite)) {
            const SpriteRecord& k = map.sprites[size_t(h.hoveredSprite)];
            return show(h.hoveredSprite, PropertyBoxKind::Sprite, k.x, k.y);
        }
        return false;
    };
    // The order sets which hovered object wins. By default it is sprite, sector, wall; wall and
    // loop modes prefer walls; sector mode prefers sectors. Boolean-target and area modes show no
    // box.
    const char* order = "ksw";
    switch (ed.tool.selectionMode) {
        case SelectionMode::Walls:
        case SelectionMode::Loops:
            order = "wks";
            break;
        case SelectionMode::Sectors:
            order = "skw";
            break;
        case SelectionMode::BooleanTarget:
        case SelectionMode::AreaSettings:
            order = "";
            break;
        default:
            break;
    }
    // The first kind with a valid hovered object is shown, and the search stops there.
    for (const char* c = order; *c; ++c)
        if (grab(*c)) return;
}

void gotoOtherWallSide(Editor& ed) {
    ViewState& v = ed.view;
    if (v.sideViewSubjectKind != SideViewSubjectKind::Wall) return;
    const MapStore& map = ed.doc.map();
    if (!isWall(map, v.sideViewSubject)) return;
    // Only a wall subject whose nextwall twin is a valid wall switches sides; any other case
    // returns silently.
    const int32_t twin = map.walls[size_t(v.sideViewSubject)].nextwall;
    if (!isWall(map, twin)) return;
    const WallRecord& a = map.walls[size_t(twin)];
    // point2 is clamped into the wall range before indexing. The side view then runs from the
    // twin's start to that end point, and its slices are rebuilt.
    const WallRecord& b = map.walls[size_t(clampWall(map, a.point2))];
    v.sideViewSubject = twin;
    v.sideViewX1 = a.x;
    v.sideViewY1 = a.y;
    v.sideViewX2 = b.x;
    v.sideViewY2 = b.y;
    buildSideViewSlices(ed.doc.map(), ed.view);
    playSound(ed.app, ed.settings, "command");
}

namespace {

void stepMenu(MenuState& m, ChromeEvents& chrome, const AppState& app, const Settings& settings,
              int32_t delta) {
    // Maps 1..6 onto 0..5, steps, and maps back. Menu 1 with delta -1 gives (0 - 1 + 6) % 6 + 1 =
    // 6, and menu 6 with +1 gives 1.
    m.openMenu = uint8_t((m.openMenu - 1 + delta + kMenuCount) % kMenuCount + 1);
    m.menuKeyNavigated = 1;
    chrome.openMenuChanged();
    playSound(app, settings, "discont");
}

}  // namespace

void navigate(Editor& ed, Arrow a) {
    const bool horizontal = a == Arrow::Left || a == Arrow::Right;
    // While a menu is open, left and right step between menus and up and down are swallowed.
    // Otherwise the current page's arrows handler, if it has one, takes the key.
    if (ed.menus.openMenu > 0) {
        if (horizontal)
            stepMenu(ed.menus, ed.chrome, ed.app, ed.settings, a == Arrow::Right ? 1 : -1);
        return;
    }
    if (const auto arrows = currentPageEntry(ed).arrows) arrows(ed, a);
}

void noOpCommand(Editor&) {}

}  // namespace korvel

namespace korvel {

namespace {

using PicnumList = std::vector<int16_t>;

enum class TileListKind { Floor, Ceiling, Sprite, Wall, MaskedWall };

// Fills tileList with the tiles the map uses for one kind of surface, most used first.
void fillTileList(const MapStore& map, TileCatalog& cat, TileListKind kind) {
    // Every slot is reset to -1 first; cursorOnTile treats -1 as the list's end.
    std::fill(cat.tileList.begin(), cat.tileList.end(), -1);
    PicnumList picnums;
    switch (kind) {
        case TileListKind::Floor:
        case TileListKind::Ceiling:
            for (int32_t s = 0; s < storedSectors(map); ++s)
                picnums.push_back(kind == TileListKind::Floor ? map.sectors[s].floorpicnum
                                                              : map.sectors[s].ceilingpicnum);
            if (kind == TileListKind::Floor)
                listUsedFloorTiles(cat, picnums);
            else
                listUsedCeilingTiles(cat, picnums);
            break;
        case TileListKind::Sprite:
            for (int32_t k = 0; k < storedSprites(map); ++k)
                picnums.push_back(map.sprites[k].picnum);
            listUsedSpriteTiles(cat, picnums);
            break;
        case TileListKind::Wall:
        case TileListKind::MaskedWall:
            for (int32_t w = 0; w < storedWalls(map); ++w)
                picnums.push_back(kind == TileListKind::Wall ? map.walls[w].picnum
                                                             : map.walls[w].overpicnum);
            if (kind == TileListKind::Wall)
                listUsedWallTiles(cat, picnums);
            else
                listUsedMaskedWallTiles(cat, picnums);
            break;
    }
}

// Puts the picker's cursor on the list entry of tile, or leaves it where it was.
void cursorOnTile(const TileCatalog& cat, TilePickerState& picker, int32_t tile) {
    const std::vector<int32_t>& list = cat.tileList;
    // Stops at the first -1; a tile not found, including -1, leaves the cursor unchanged.
    for (size_t i = 0; i < list.size() && list[i] != -1; ++i)
        if (list[i] == tile) {
            picker.tilePickerCursor = int32_t(i);
            return;
        }
}

// A field of -1 means that kind is not the target, and kWholeSelection means the whole selection.
// The callers here set exactly one of the three.
struct PickerTarget {
    int32_t sprite = -1, sector = -1, wall = -1;
    bool masked = false;
};

// Opens the picker for one target: its list, its cursor and the target fields.
void pickFor(const TargetScene& scene, const TilePickerOpening& to, const PickerTarget& t,
             int32_t firstObject) {
    const MapStore& map = scene.doc.map();
    ValuePromptState& p = to.prompt;
    TilePickerState& picker = to.picker;
    p.targetSprite = t.sprite;
    p.targetSector = t.sector;
    p.targetWall = t.wall;
    // The tile stays -1 when firstObject is not valid for the target's kind, so the cursor does
    // not move.
    int32_t tile = -1;
    // The first target that is set decides the list. A sector uses the ceiling list when the
    // ceiling view is on, and the floor list otherwise. A wall uses overpicnum when masked.
    if (t.sprite != -1) {
        fillTileList(map, to.catalog, TileListKind::Sprite);
        if (isSprite(map, firstObject)) tile = map.sprites[size_t(firstObject)].picnum;
    } else if (t.sector != -1) {
        const bool ceiling = scene.settings.ceilingView != 0;
        fillTileList(map, to.catalog, ceiling ? TileListKind::Ceiling : TileListKind::Floor);
        if (isSector(map, firstObject))
            tile = ceiling ? map.sectors[size_t(firstObject)].ceilingpicnum
                           : map.sectors[size_t(firstObject)].floorpicnum;
    } else {
        picker.targetOverpicnum = t.masked ? 1 : 0;
        fillTileList(map, to.catalog, t.masked ? TileListKind::MaskedWall : TileListKind::Wall);
        if (isWall(map, firstObject))
            tile = t.masked ? map.walls[size_t(firstObject)].overpicnum
                            : map.walls[size_t(firstObject)].picnum;
    }
    to.app.currentPage = Page::TilePicker;
    // Each opening starts with the filtered list scrolled to the top, before the cursor is placed.
    picker.tilePickerShowAll = 0;
    picker.tilePickerTopRow = 0;
    cursorOnTile(to.catalog, picker, tile);
}

// Without the tile art the picker opens after the art is loaded, at the start of a frame.
bool deferWithoutArt(const TileStore& tiles, AppState& app, CursorState& cursor,
                     MapEvents& events) {
    // Returns true when it has deferred the opening and set the busy cursor; the caller must then
    // stop.
    if (tiles.artLoaded) return false;
    app.deferredAction = DeferredAction::TilePickerForHovered;
    cursor.cursorShape = CursorShape::Busy;
    events.playCue("command");
    return true;
}

void selectionTaken(MapEvents& events, ToolState& tool, ChromeEvents& chrome) {
    events.playCue("command");
    updateSelectionLayerMask(tool);
    chrome.toolbarChanged();
}

}  // namespace

TilePickerOpening tilePickerOpeningOf(Editor& ed) {
    return {ed.app, ed.pages.tilePicker, ed.tileCatalog, ed.prompt};
}

void pickOnPlanView(const TargetScene& scene, const TilePickerOpening& to, const TileStore& tiles,
                    CursorState& cursor, ToolState& tool, ChromeEvents& chrome, bool alt,
                    bool shift) {
    const MapStore& map = scene.doc.map();
    MapEvents& events = scene.doc.events();
    const HoverState& h = scene.hover;
    const bool sprite = isSprite(map, h.hoveredSprite), sector = isSector(map, h.hoveredSector),
               wall = isWall(map, h.hoveredWall);
    PickerTarget t;
    int32_t first = -1;
    bool selection = true;
    // Without Alt, a sprite selection wins over a sector selection; with Alt, a wall selection is
    // the target, masked with Shift. With no matching selection, the hovered object is used
    // instead.
    if (map.selectedSpriteCount > 0 && !alt) {
        t.sprite = kWholeSelection;
        first = getFirstSelectedSprite(map);
    } else if (map.selectedSectorCount > 0 && !alt) {
        t.sector = kWholeSelection;
        first = getFirstSelectedSector(map);
    } else if (map.selectedWallCount > 0 && alt) {
        t.wall = kWholeSelection;
        t.masked = shift;
        first = getFirstSelectedWall(map);
    } else if (!sprite && !sector && (!alt || !wall)) {
        return;
    } else {
        selection = false;
        // The hovered sprite wins without Alt. With Alt only a hovered wall counts; otherwise the
        // hovered sector is used.
        if (sprite && !alt) {
            t.sprite = first = h.hoveredSprite;
        } else if (alt && wall) {
            t.wall = first = h.hoveredWall;
            t.masked = shift;
        } else if (sector && !alt) {
            t.sector = first = h.hoveredSector;
        } else {
            return;
        }
    }
    // The art check comes after a target has been found, so the busy cursor and deferral happen
    // only when there is something to pick.
    if (deferWithoutArt(tiles, to.app, cursor, events)) return;
    pickFor(scene, to, t, first);
    if (selection)
        selectionTaken(events, tool, chrome);
    else
        events.playCue("command");
}

void pickOnSideView(const TargetScene& scene, const TilePickerOpening& to, ToolState& tool,
                    ChromeEvents& chrome, bool alt) {
    const MapStore& map = scene.doc.map();
    MapEvents& events = scene.doc.events();
    const ViewState& v = scene.view;
    const SideWallPart part = scene.hover.sideViewWallPart;
    // A hovered part of a valid wall subject opens the picker for that wall first. Without Alt, a
    // sprite selection or a hovered sprite then opens it again and becomes the target.
    if (v.sideViewSubjectKind == SideViewSubjectKind::Wall && part != SideWallPart::None &&
        isWall(map, v.sideViewSubject)) {
        const int32_t w = v.sideViewSubject;
        PickerTarget t;
        t.wall = w;
        // The lower part of a wall whose bottom is swapped shows its twin's texture; a twin
        // index outside the walls leaves the wall itself.
        if (part == SideWallPart::Lower && (map.walls[size_t(w)].cstat & 2) &&
            isWall(map, map.walls[size_t(w)].nextwall))
            t.wall = map.walls[size_t(w)].nextwall;
        t.masked = part == SideWallPart::Masked;
        pickFor(scene, to, t, t.wall);
        events.playCue("command");
    }
    // Sprites take the target over from the wall part; Alt keeps it on the wall.
    if (alt) return;
    if (map.selectedSpriteCount > 0) {
        // The fields are set in order: sprite, sector, wall, masked.
        pickFor(scene, to, {kWholeSelection, -1, -1, false}, getFirstSelectedSprite(map));
        selectionTaken(events, tool, chrome);
    } else if (isSprite(map, scene.hover.hoveredSprite)) {
        const int32_t sprite = scene.hover.hoveredSprite;
        pickFor(scene, to, {sprite, -1, -1, false}, sprite);
    }
}

}  // namespace korvel
