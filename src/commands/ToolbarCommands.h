// What the toolbar's and the other UI items' actions do, and what the pull-down menus' items do
// where that is more than calling a key's command: one handler per command table row.
#pragma once

#include <cstdint>

namespace korvel {

class Document;
struct DrawVertexList;
struct Editor;
struct ToolState;
enum class Page : int32_t;
enum class SelectionMode : uint8_t;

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
void chooseBooleanNone(Editor& ed);
void chooseBooleanIntersect(Editor& ed);
void chooseBooleanJoin(Editor& ed);
void chooseBooleanSubtract(Editor& ed);
void chooseBooleanRip(Editor& ed);
void toggleDepthSortFirst3d(Editor& ed);
void toggleDepthSortRest3d(Editor& ed);
void toggleDither3d(Editor& ed);
void toggleClear3d(Editor& ed);
void toggleMouseLook3d(Editor& ed);

// Tool starts of the toolbar.
void startIntersectSectorsTool(Editor& ed);
void startJoinSectorsTool(Editor& ed);
void startSubtractSectorsTool(Editor& ed);
void startTransformBySegmentsTool(Editor& ed);
void startQuadWarp1Tool(Editor& ed);
void startQuadWarp2Tool(Editor& ed);
void startMirrorAcrossLineTool(Editor& ed);
void startPlaceStartPositionTool(Editor& ed);
void startAimSpritesTool(Editor& ed);
void startCurveThroughVerticesTool(Editor& ed);
void startLinearCutFromToolbar(Editor& ed);
void startDivideWallTool(Editor& ed);
void startCurveWallTool(Editor& ed);
void startTriangleLoopsTool(Editor& ed);
void startMergeVerticesTool(Editor& ed);
void startPickLightSpritesTool(Editor& ed);
void startShadeFromLightTool(Editor& ed);
void startCastShadowsTool(Editor& ed);
void startStrokeTool(Editor& ed);
void startRegularPolygonTool(Editor& ed);
void startEllipsePolygonTool(Editor& ed);
void startCircleTool(Editor& ed);
void startRectangleTool(Editor& ed);
void startCurveShapeTool(Editor& ed);
// The point picker of the wall lighting page (the light's position) and of the array page (the
// centre, in its first pattern).
void pickLightPointOnMap(Editor& ed);
void pickArrayCentreOnMap(Editor& ed);

// Pages, prompts and steps the toolbar opens.
void openTerrainSetupPage(Editor& ed);
void openWallLightingPage(Editor& ed);
void openReelSetupPage(Editor& ed);
void openArchSetupPage(Editor& ed);
void openSphereSetupPage(Editor& ed);
void openProfileSweepPage(Editor& ed);
void openProfileRevolvePage(Editor& ed);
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
void sectorsForwardOne(Editor& ed);
void sectorsBackOne(Editor& ed);
void sectorsToFront(Editor& ed);
void sectorsToBack(Editor& ed);

// What the pull-down menus' items do where that is more than a key's command.
// The menu's clipboard items on the script editor: while no field has the focus, the editor's own
// keys, pressed for this frame; else the map's commands.
void cutOnScriptEditor(Editor& ed);
void copyOnScriptEditor(Editor& ed);
void pasteOnScriptEditor(Editor& ed);
void deleteOnScriptEditor(Editor& ed);
void dragFree(Editor& ed);
void dragMove(Editor& ed);
void dragRotate(Editor& ed);
void dragScale(Editor& ed);
void editRecordsFromMenu(Editor& ed);
void promptGridSize(Editor& ed);
void toggleSnapToGridFromMenu(Editor& ed);
void menuToggleShowSprites(Editor& ed);
void menuToggleShowVertices(Editor& ed);
void menuToggleShowWalls(Editor& ed);
void menuToggleSectorHighlight(Editor& ed);
void menuToggleSpriteOrientation(Editor& ed);
void menuToggleSpriteTags(Editor& ed);
void menuToggleSpritesFilled(Editor& ed);
void menuToggleSpriteOffsets(Editor& ed);
void menuToggleSpriteNumbers(Editor& ed);
void menuToggleTagLabels(Editor& ed);
void menuToggleWallVectors(Editor& ed);
void menuToggleSectorsFilled(Editor& ed);
void menuToggleTwoColorBlend(Editor& ed);
void menuToggleCeilingView(Editor& ed);
void pickSectorsToJoinTool(Editor& ed);
void pickSectorsToIntersectTool(Editor& ed);
void pickSectorsToSubtractTool(Editor& ed);
void transformBySegmentsFromMenu(Editor& ed);
void quadWarp1FromMenu(Editor& ed);
void quadWarp2FromMenu(Editor& ed);
void repairWallLinks(Editor& ed);
void deleteZeroLengthWalls(Editor& ed);
void refindSpriteSectors(Editor& ed);
void findStartSector(Editor& ed);
void openAboutPage(Editor& ed);
void toggleAutoWallRepeat(Editor& ed);
void toggleAutoStartMove(Editor& ed);
void view3DLiveFromStart(Editor& ed);

}  // namespace korvel
