// What the toolbar's and the other UI items' actions do, and what the pull-down menus' items do
// where that is more than calling a key's command: one handler per command table row.
#pragma once

#include <cstdint>

namespace korvel {

class Document;
struct DrawVertexList;
struct Editor;
struct ToolState;

// Press actions of the toolbar: pages, selection modes, display switches.
void showPlanViewPage(Editor& ed);
void showSideViewPage(Editor& ed);
void showProblemListPage(Editor& ed);
void showStatisticsPage(Editor& ed);
void chooseSpritesMode(Editor& ed);
void chooseVerticesMode(Editor& ed);
void chooseWallsMode(Editor& ed);
void chooseSectorsMode(Editor& ed);
void chooseLoopsMode(Editor& ed);
void chooseSpritesAndVerticesMode(Editor& ed);
void chooseBooleanTargetMode(Editor& ed);
void chooseAreaSettingsMode(Editor& ed);
void toggleGridButton(Editor& ed);
void toggleCeilingViewButton(Editor& ed);
void zRangeOff(Editor& ed);
void zRangeByFloor(Editor& ed);
void zRangeByCeiling(Editor& ed);
void chooseBooleanNone(Editor& ed);
void chooseBooleanIntersect(Editor& ed);
void chooseBooleanJoin(Editor& ed);
void chooseBooleanSubtract(Editor& ed);
void chooseBooleanRip(Editor& ed);
void areaRectangleButton(Editor& ed);
void areaCircleButton(Editor& ed);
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
// The point picker of the wall lighting and array pages.
void pickPointOnMap(Editor& ed);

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
void openRecent0(Editor& ed);
void openRecent1(Editor& ed);
void openRecent2(Editor& ed);
void openRecent3(Editor& ed);
void openRecent4(Editor& ed);
void openRecent5(Editor& ed);
void openRecent6(Editor& ed);
void openRecent7(Editor& ed);
void openRecent8(Editor& ed);
void openRecent9(Editor& ed);
void openRecent10(Editor& ed);
void openRecent11(Editor& ed);
void openRecent12(Editor& ed);
void openRecent13(Editor& ed);
void openRecent14(Editor& ed);
void cutFromMenu(Editor& ed);
void copyFromMenu(Editor& ed);
void pasteFromMenu(Editor& ed);
void deleteFromMenu(Editor& ed);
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
void areaAnyPart(Editor& ed);
void areaWhollyInside(Editor& ed);
void areaRectangleFromMenu(Editor& ed);
void areaCircleFromMenu(Editor& ed);
void toggleAutoWallRepeat(Editor& ed);
void toggleAutoStartMove(Editor& ed);
void view3DLiveFromStart(Editor& ed);

}  // namespace korvel
