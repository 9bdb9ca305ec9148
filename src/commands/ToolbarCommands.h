// What the toolbar's and the other UI items' actions do, and what the pull-down menus' items do
// where that is more than calling a key's command: one handler per command table row.
#pragma once

#include <cstdint>

namespace korvel {

class Document;
struct DrawVertexList;
struct Editor;
struct Settings;
struct ToolState;
struct View3DState;
enum class BooleanMode : int32_t;
enum class DeferredAction : int32_t;
enum class DragKind : int32_t;
enum class Page : int32_t;
enum class SelectionMode : uint8_t;
enum class Tool : int32_t;

// Press actions of the toolbar: pages, selection modes, display switches.
void showMapPage(Editor& ed, Page page);
void chooseSelectionMode(Editor& ed, SelectionMode mode);
// 0 off, 1 by the floor, 2 by the ceiling.
void chooseZRange(Editor& ed, uint8_t mode);
// 0 the rectangle, 1 the circle.
void chooseAreaShape(Editor& ed, uint8_t shape);
// The menu's forms: the region test (0 any part inside, 1 wholly inside), and the area's shape
// with the message that names it.
void chooseRegionSelectMode(Editor& ed, uint8_t mode);
void chooseAreaShapeFromMenu(Editor& ed, uint8_t shape, int32_t message);
// The file menu's list of recent maps, slot 0 the latest.
void openRecent(Editor& ed, int32_t slot);
void toggleGridButton(Editor& ed);
void toggleCeilingViewButton(Editor& ed);
void chooseBooleanMode(Editor& ed, BooleanMode mode);
// A switch of the 3D view's drawing.
void toggle3dOption(Editor& ed, uint8_t View3DState::*option);
void toggleMouseLook3d(Editor& ed);

// A tool the toolbar or a menu arms, with the message that announces it (0: none). The menu's
// transform tools start without the press that chose the item reaching the map.
void startTool(Editor& ed, Tool tool, int32_t message);
void startTransformToolFromMenu(Editor& ed, Tool tool, int32_t message);
// The point picker of the wall lighting page (the light's position) and of the array page (the
// centre, in its first pattern).
void pickLightPointOnMap(Editor& ed);
void pickArrayCentreOnMap(Editor& ed);

// Pages, prompts and steps the toolbar opens.
void openCommandPage(Editor& ed, Page page);
// The profile page, for the sweep (0) or the revolve (1).
void openProfilePage(Editor& ed, int32_t kind);
void openLightPlanView3D(Editor& ed);
void openZShiftPrompt(Editor& ed);
void profileZoomIn(Editor& ed);
void profileZoomOut(Editor& ed);

// Changes of marks only (no undo step).
void clearLightSpritesCommand(Editor& ed);
void selectOppositeWallsCommand(Editor& ed);
void clearBooleanTarget(Editor& ed);

// Map edits of the toolbar, each in its own edit.
void resetSpriteOffsetsCommand(Editor& ed);
void compensateSpriteOffsetsCommand(Editor& ed);
void extractSelLoopsCommand(Editor& ed);
void extractSelLoopsWithHolesCommand(Editor& ed);
void disconnectSelectedWallsCommand(Editor& ed);
void pasteInPlaceCommand(Editor& ed);
void ripFirstSelectedSectorCommand(Editor& ed);
void splitWallsAtVerticesCommand(Editor& ed);
void deleteSelectedSpritesCommand(Editor& ed);
void copySelectedSpritesCommand(Editor& ed);
void deleteSelectedWallsCommand(Editor& ed);
void splitSelectedSectorsCommand(Editor& ed);
void deleteSelectedVerticesCommand(Editor& ed);
void deleteSelectedSectorsCommand(Editor& ed);
void deleteSelectedLoopsCommand(Editor& ed);
void alignSelectedSpritesCommand(Editor& ed);
void randomSpriteAnglesCommand(Editor& ed);
void reverseSelectedLoopsCommand(Editor& ed);
void makeSelectedWallsFirstCommand(Editor& ed);
// The selected sectors one place forward or back in the map's order, or to its front or back.
void sectorsOneStep(Editor& ed, bool forward);
void sectorsToEnd(Editor& ed, bool front);

// What the pull-down menus' items do where that is more than a key's command.
// The menu's clipboard items on the script editor: while no field has the focus, the editor's own
// keys, pressed for this frame; else the map's commands.
void cutOnScriptEditor(Editor& ed);
void copyOnScriptEditor(Editor& ed);
void pasteOnScriptEditor(Editor& ed);
void deleteOnScriptEditor(Editor& ed);
void chooseDragKind(Editor& ed, DragKind kind);
void editRecordsFromMenu(Editor& ed);
void promptGridSize(Editor& ed);
// A display setting the menu shows with a mark.
void menuToggle(Editor& ed, uint8_t Settings::*setting);
void menuToggleSectorsFilled(Editor& ed);
void menuToggleCeilingView(Editor& ed);
// A map repair the next frame runs, under the busy cursor.
void runLater(Editor& ed, DeferredAction action);
void findStartSector(Editor& ed);
void toggleAutoWallRepeat(Editor& ed);
void toggleAutoStartMove(Editor& ed);
void view3DLiveFromStart(Editor& ed);

}  // namespace korvel
