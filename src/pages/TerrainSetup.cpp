/*
 * Wires the terrain set-up page into the page framework. Constant tables describe its number
 * fields, its one radio group and its three push buttons, and each table is returned as a span.
 * terrainSetupButton acts on the buttons. The tables point into the terrainSetup page state, so
 * the tile, parameters and option the page edits live there.
 */
#include "pages/TerrainSetup.h"

#include <algorithm>

#include "editing/tools/TerrainTool.h"
#include "commands/CommandTargets.h"
#include "editor/Editor.h"
#include "editor/PanelWidgets.h"
#include "editor/Sound.h"
#include "pages/PageButtons.h"
#include "pages/ToolPanels.h"

namespace korvel {

void terrainSetupPanel(Editor&, const PanelContext& pc) {
    drawTerrainSetupPanel(pc);
}

void terrainSetupButton(Editor& ed, PushButton id) {
    switch (id) {
        case PushButton::TerrainChooseTile: {
            ed.app.currentPage = Page::TilePicker;
            ed.prompt.targetSector = ed.prompt.targetSprite = ed.prompt.targetWall = -1;
            TilePickerState& t = ed.pages.tilePicker;
            // The picker opens in show-all mode with its cursor on the current terrain tile. The
            // list is filled with -1, so it holds no entries, and show-all mode does not read it.
            t.tilePickerShowAll = 1;
            t.tilePickerCursor = ed.pages.terrainSetup.terrainTile;
            std::fill(ed.tileCatalog.tileList.begin(), ed.tileCatalog.tileList.end(), -1);
            cueCommand(ed.app, ed.settings);
            break;
        }
        case PushButton::TerrainStart:
            // Start begins the terrain tool with the drawing vertices and the document; it does
            // not close the page.
            startTerrainTool(ed.app, ed.tool, ed.drawVertices, ed.doc);
            cueCommand(ed.app, ed.settings);
            break;
        case PushButton::TerrainCancel:
            // Cancel closes the page and leaves its values as they are.
            closePage(ed.app, ed.settings);
            break;
        default:
            break;
    }
}

namespace {

using F = ValueField;
constexpr auto kTerrain = &Pages::terrainSetup;
using T = TerrainSetupState;

// Each field writes one TerrainSetupState member through kTerrain, so typing edits the shared page
// state directly.
constexpr PageField kTerrainSetupFields[] = {
    pageNumber<kTerrain, &T::terrainTile>(F::TerrainTile, 1, {16, 510, {1263}, 66}),
    pageNumber<kTerrain, &T::terrainParamA>(F::TerrainParamA, 1, {16, 486, {1265}, 67}),
    pageNumber<kTerrain, &T::terrainParamB>(F::TerrainParamB, 1, {416, 486, {1266}, 68}),
    pageNumber<kTerrain, &T::terrainHeightScale>(F::TerrainHeightScale, 1, {16, 462, {1267}, 69}),
};

}  // namespace

std::span<const PageField> terrainSetupFields() {
    return kTerrainSetupFields;
}

namespace {

constexpr WidgetPlace kTerrainChoices[] = {{16, 438, {1268}}, {48, 438, {1268, 1269}}};
constexpr PageRadioGroup kTerrainSetupRadioGroups[] = {
    pageRadioGroup<kTerrain, &T::terrainOption>(32, 1, kTerrainChoices),
};

}  // namespace

std::span<const PageRadioGroup> terrainSetupRadioGroups() {
    return kTerrainSetupRadioGroups;
}

namespace {

constexpr PagePushButton kTerrainSetupPushButtons[] = {
    pushButton(PushButton::TerrainChooseTile, 48, 1, {128, 508, {1263}}, 128, 1264),
    pushButton(PushButton::TerrainStart, 49, 1, {8, 144}, 388, 434),
    pushButton(PushButton::TerrainCancel, 50, 1, {404, 144}, 388, 433),
};

}  // namespace

std::span<const PagePushButton> terrainSetupPushButtons() {
    return kTerrainSetupPushButtons;
}

}  // namespace korvel
