// Page and view keys: leaving pages, opening the dialog pages, the map, side and 3D views,
// full screen, snapping, the grid, the area shape, the property box and list navigation.
#pragma once

#include "commands/SideViewCommands.h"  // enterSideView

#include <cstdint>

namespace korvel {

class ChromeEvents;
class Document;
class MapEvents;
struct AppState;
struct CursorState;
struct Editor;
struct MenuState;
struct Settings;
struct TargetScene;
struct TileCatalog;
struct TilePickerState;
struct TileStore;
struct ToolState;
struct ValuePromptState;
struct View3DState;
enum class Arrow;
enum class Page : int32_t;

void cancelAction(Editor& ed);
void openDocumentViewer(Editor& ed);
void toggleMenuBar(Editor& ed);
// F8 and F10: the general or the display options.
void openOptionsPage(Editor& ed, Page page);
void enterWalkView(Editor& ed);
// The 3D camera at the map's start position.
void moveCameraToStart(View3DState& view3d, const Document& doc);
void enter3DView(Editor& ed);
void enterMapView(Editor& ed);
void openSearchPage(Editor& ed);
// Ctrl+F on the tile picker: its filter.
void openTileFilter(Editor& ed);
// A page a key opens outright, with its cue: an area selection the key was part of is given up.
void openPageByKey(Editor& ed, Page page, const char* cue);
// Alt+F1 on the file browser; elsewhere the key only ends an Alt area selection.
void openDriveList(Editor& ed);
void endAreaSelection(Editor& ed);
void openSpriteArrayDialog(Editor& ed);
// What opening the tile picker changes: the page shown (or the action deferred until the art is
// loaded), the picker with the list of tiles it offers, and the targets its choice goes to.
struct TilePickerOpening {
    AppState& app;
    TilePickerState& picker;
    TileCatalog& catalog;
    ValuePromptState& prompt;
};
TilePickerOpening tilePickerOpeningOf(Editor& ed);
// V on the map views: the picker for the selection or the object under the pointer (Alt: the
// walls, Shift with Alt: their masked texture); on the side view, its wall part first. Without
// the art, the plan view's picker waits for it under the busy cursor; a selection taken as the
// target renews the tool's selection-layer mask and the toolbar.
void pickOnPlanView(const TargetScene& scene, const TilePickerOpening& opening,
                    const TileStore& tiles, CursorState& cursor, ToolState& tool,
                    ChromeEvents& chrome, bool alt, bool shift);
void pickOnSideView(const TargetScene& scene, const TilePickerOpening& opening, ToolState& tool,
                    ChromeEvents& chrome, bool alt);
void toggleFullscreen(Editor& ed);
void toggleGrid(Editor& ed);
void toggleAreaSelectShape(Editor& ed);
void showPropertyBox(Editor& ed);
void gotoOtherWallSide(Editor& ed);
// An arrow key: through the open menu bar (left and right), or what the page does with it.
void navigate(Editor& ed, Arrow a);
void noOpCommand(Editor& ed);
// L (on the map views and the 3D page's plans) and the menu item (anywhere): snapping to the
// grid on or off.
void toggleSnapToGrid(Settings& settings, const MenuState& menus, MapEvents& events,
                      ChromeEvents& chrome);
void toggleSnapToGrid(Editor& ed);

}  // namespace korvel
