/*
 * Holds one static table of page rows and the lookups that read it. Each row names the callbacks a
 * page supplies for painting, its panel, widgets, keys and commands, and leaves out the ones it
 * has no use for. Lookups by page go through pageEntry, which returns an empty row for a page with
 * no row, so callers only ever test a callback or span for emptiness. The reverse lookups (field,
 * check box, push button, scroll bar, radio group) scan every row in table order and return the
 * first match, so an id declared on two pages resolves to the earlier row.
 */
#include "editor/PageTable.h"

#include <array>

#include "editor/Editor.h"
#include "pages/PanelInfo.h"
#include "commands/AttributeCommands.h"
#include "commands/CommandTable.h"
#include "commands/FileCommands.h"
#include "commands/FlagCommands.h"
#include "commands/PageCommands.h"
#include "commands/SelectionCommands.h"
#include "commands/ToolbarCommands.h"
#include "commands/PromptCommands.h"
#include "commands/ValueGridCommands.h"
#include "pages/About.h"
#include "pages/ArrayDialog.h"
#include "pages/ArrayToolPage.h"
#include "pages/ColorSchemeEditor.h"
#include "pages/DisplayOptions.h"
#include "pages/DrivePicker.h"
#include "pages/FileBrowser.h"
#include "pages/GeneralOptions.h"
#include "pages/HelpViewer.h"
#include "pages/ImageExport.h"
#include "pages/ListPanels.h"
#include "pages/MapViewPages.h"
#include "pages/MessageBox.h"
#include "pages/OptionPanels.h"
#include "pages/PageButtons.h"
#include "pages/PanelKit.h"
#include "pages/PlanViewPage.h"
#include "pages/ProblemList.h"
#include "pages/ProfileEditor.h"
#include "pages/RecordEditor.h"
#include "pages/ScriptEditor.h"
#include "pages/Search.h"
#include "pages/SideViewPage.h"
#include "pages/SparksToy.h"
#include "pages/Statistics.h"
#include "pages/TerrainSetup.h"
#include "pages/TileFilter.h"
#include "pages/TilePicker.h"
#include "pages/TileZoom.h"
#include "pages/ToolPanels.h"
#include "pages/View3D.h"
#include "pages/WallLighting.h"
#include "views/DeletionSparks.h"
#include "pages/SphereSetup.h"
#include "pages/ReelSetup.h"
#include "pages/ArchSetup.h"

namespace korvel {

namespace {

using Id = CommandId;

// What the shared commands do on the pages that have their own use for them.
constexpr PageCommand kPlanViewCommands[] = {
    {Id::PromptSectorLotag, &promptPlanSectorLotag},
    {Id::OpenTilePicker, &planViewTileKey},
    // The way back to the plan view is taken here and leads nowhere.
    {Id::EnterMapView, &noOpCommand},
};
// The side view answers the same lotag and tile keys as the plan view through its own handlers,
// and it leaves EnterMapView out, so pageCommandHandlerOn returns null for that command here.
constexpr PageCommand kSideViewCommands[] = {
    {Id::PromptSectorLotag, &sideViewLotagKey},
    {Id::OpenTilePicker, &sideViewTileKey},
    // Comma and period together set an angle on the plan alone; here they step to no wall.
    {Id::ResetSpriteAngle, &noOpCommand},
};
// On the lighting page, picking a point on the map goes to the light's own point picker.
constexpr PageCommand kWallLightingCommands[] = {
    {Id::UiPickPointOnMap, &pickLightPointOnMap},
};
// The sparks toy reuses the blocking and texture-flip command ids for its two switches,
// interaction and damping.
constexpr PageCommand kSparksToyCommands[] = {
    {Id::ToggleBlocking, &toggleSparkInteraction},
    {Id::CycleTextureFlip, &toggleSparkDamping},
};
// While the file browser is shown, the drive list command opens the drive list from the browser.
constexpr PageCommand kFileBrowserCommands[] = {
    {Id::OpenDriveList, &openDriveList},
};
// On the array tool, a point picked on the map becomes the array's centre.
constexpr PageCommand kArrayToolCommands[] = {
    {Id::UiPickPointOnMap, &pickArrayCentreOnMap},
};
// Copy and CopyCommand lead to the same handler, so both ids copy the tile number; the lotag key
// shares tileThumbsKey with the tile zoom page.
constexpr PageCommand kTilePickerCommands[] = {
    {Id::PromptSectorLotag, &tileThumbsKey},
    {Id::OpenTilePicker, &tilePickerTileKey},
    {Id::Find, &openTileFilter},
    {Id::InsertSprite, &toggleTileCellSize},
    {Id::Copy, &copyTileNumber},
    {Id::CopyCommand, &copyTileNumber},
};
// The zoom page keeps the picker's thumbnail key and tile-number copy but none of its other
// overrides.
constexpr PageCommand kTileZoomCommands[] = {
    {Id::PromptSectorLotag, &tileThumbsKey},
    {Id::Copy, &copyTileNumber},
    {Id::CopyCommand, &copyTileNumber},
};
// Captureless lambdas convert to plain function pointers, which lets them sit in this constexpr
// table; both fix the grid to GridOf::Profile and differ only in direction.
constexpr PageCommand kProfileEditorCommands[] = {
    {Id::GridFiner, [](Editor& ed) { gridStepKey(ed, true, GridOf::Profile); }},
    {Id::GridCoarser, [](Editor& ed) { gridStepKey(ed, false, GridOf::Profile); }},
};
// While no field has the focus, the clipboard items of the menu act on the script's text.
constexpr PageCommand kScriptEditorCommands[] = {
    {Id::SelectAll, &selectAllScriptText}, {Id::Cut, &cutOnScriptEditor},
    {Id::Copy, &copyOnScriptEditor},       {Id::Paste, &pasteOnScriptEditor},
    {Id::Delete, &deleteOnScriptEditor},
};

// The size 28 must equal the number of rows written out; a larger size would add value-initialized
// rows. Designated initializers must follow PageEntry's member order. Any member a row leaves out
// keeps its default, so only three rows set a mapView and About and TerrainSetup have no paint.
// The lambda panels adapt drawers that need only the PanelContext to the (Editor&, const
// PanelContext&) shape.
constexpr std::array<PageEntry, 28> kPages = {{
    {.page = Page::PlanView,
     .mapView = MapView::Plan,
     .prepare = &loadTilesForTexturedFill,
     .paint = &drawPlanViewPage,
     .fields = &planViewFields,
     .cursor = &mapViewCursor,
     .hoverView = &planViewHover,
     .confirm = &mapPageConfirm,
     .nextField = &copyOnMapPage,
     .valueStep = &stepTargetShade,
     .commands = kPlanViewCommands,
     .areaAnchor = &planViewAreaAnchor,
     .coordinates = &planViewCoordinates,
     .information = &drawPlanViewInformation,
     .spriteSparkPoint = &planViewSparkPoint},
    {.page = Page::SideView,
     .mapView = MapView::Side,
     .paint = &drawSideViewPage,
     .cursor = &sideViewCursor,
     .hitAreas = &sideViewHitAreas,
     .hoverView = &sideViewHover,
     .confirm = &mapPageConfirm,
     .nextField = &copyOnMapPage,
     .valueStep = &stepTargetShade,
     .commands = kSideViewCommands,
     .press = &sideViewPress,
     .areaAnchor = &sideViewAreaAnchor,
     .coordinates = &sideViewCoordinates,
     .information = &drawSideViewInformation,
     .spriteSparkPoint = &sideSparkPoint},
    {.page = Page::RecordEditor,
     .paint = &drawRecordEditor,
     .panel = &recordEditorPagePanel,
     .widgetsShown = &recordEditorWidgetsShown,
     .fields = &recordEditorFields,
     .pushButtons = &recordEditorPushButtons,
     .cursor = &recordEditorCursor,
     .hitAreas = &recordEditorHitAreas,
     .button = &recordEditorButton,
     .confirm = &recordEditorConfirm,
     .nextField = &nextRecordEditorField},
    {.page = Page::ProblemList,
     .paint = &drawProblemListPage,
     .panel = &problemListPanel,
     .radioGroups = &problemListRadioGroups,
     .hitAreas = &problemListHitAreas},
    {.page = Page::Statistics, .paint = &drawStatisticsPage, .panel = &statisticsPanel},
    {.page = Page::WallLighting,
     .paint = &drawWallLightingPage,
     .panel = &wallLightingPanel,
     .widgetsShown = &wallLightingWidgetsShown,
     .fields = &wallLightingFields,
     .checkBoxes = &wallLightingCheckBoxes,
     .radioGroups = &wallLightingRadioGroups,
     .pushButtons = &wallLightingPushButtons,
     .hitAreas = &wallLightingHitAreas,
     .button = &wallLightingButton,
     .commands = kWallLightingCommands},
    {.page = Page::DrivePicker,
     .paint = &drawDrivePickerPage,
     .panel = &drivePickerPanel,
     .arrows = &drivePickerArrows,
     .confirm = &drivePickerConfirm},
    {.page = Page::SparksToy,
     .paint = &stepSparks,
     .panel = &sparksToyPanel,
     .valueStep = &sparksToyValueStep,
     .commands = kSparksToyCommands,
     .press = &sparksToyPress},
    {.page = Page::DisplayOptions,
     .paint = &drawDisplayOptionsPage,
     .panel = [](Editor&, const PanelContext& pc) { drawDisplayOptionsPanel(pc); },
     .fields = &displayOptionsFields,
     .checkBoxes = &displayOptionsCheckBoxes,
     .radioGroups = &displayOptionsRadioGroups,
     .pushButtons = &displayOptionsPushButtons,
     .hitAreas = &displayOptionsHitAreas,
     .button = &displayOptionsButton},
    {.page = Page::FileBrowser,
     .paint = &drawFileBrowserPage,
     .keys = &fileBrowserKeys,
     .panel = &fileBrowserPanel,
     .hitAreas = &fileBrowserHitAreas,
     .listPaging = &fileBrowserPaging,
     .arrows = &fileBrowserArrows,
     .confirm = &fileBrowserConfirm,
     .nextField = &fileBrowserNextField,
     .commands = kFileBrowserCommands},
    {.page = Page::View3D,
     .mapView = MapView::Scene3d,
     .paint = &draw3DViewPage,
     .panel = &view3dPanel,
     .widgetsShown = &view3dWidgetsShown,
     .cursor = &mapViewCursor,
     .hitAreas = &view3dHitAreas,
     .hoverView = &view3dHover,
     .arrows = &view3dArrows},
    {.page = Page::GeneralOptions,
     .paint = &drawGeneralOptionsPage,
     .panel = &generalOptionsPanel,
     .fields = &generalOptionsFields,
     .checkBoxes = &generalOptionsCheckBoxes,
     .radioGroups = &generalOptionsRadioGroups,
     .pushButtons = &generalOptionsPushButtons,
     .hitAreas = &generalOptionsHitAreas,
     .button = &generalOptionsButton},
    {.page = Page::Search,
     .paint = &drawSearchPage,
     .panel = &searchPagePanel,
     .fields = &searchFields,
     .checkBoxes = &searchCheckBoxes,
     .pushButtons = &searchPushButtons,
     .cursor = &searchCursor,
     .hitAreas = &searchHitAreas,
     .button = [](Editor& ed, PushButton id) { searchPageButton(templateSearchOf(ed), id); }},
    {.page = Page::ArrayTool,
     .paint = &drawSpriteArrayDialog,
     .panel = &arrayToolPagePanel,
     .widgetsShown = &arrayToolWidgetsShown,
     .fields = &arrayToolFields,
     .checkBoxes = &arrayToolCheckBoxes,
     .radioGroups = &arrayToolRadioGroups,
     .pushButtons = &arrayToolPushButtons,
     .cursor = &arrayToolCursor,
     .hitAreas = &arrayToolHitAreas,
     .button = &arrayToolButton,
     .commands = kArrayToolCommands,
     .coordinates = &arrayToolCoordinates},
    {.page = Page::HelpViewer,
     .paint = &drawDocumentViewer,
     .panel = &helpViewerPanel,
     .hitAreas = &helpViewerHitAreas,
     .listPaging = &helpViewerPaging,
     .arrows = &helpViewerArrows},
    {.page = Page::About,
     .panel = &aboutPanel,
     .pushButtons = &aboutPushButtons,
     .button = &aboutButton},
    {.page = Page::TilePicker,
     .paint = &drawTilePicker,
     .hitAreas = &tilePickerHitAreas,
     .listPaging = &tilePickerPaging,
     .arrows = &tilePickerArrows,
     .confirm = &confirmTile,
     .commands = kTilePickerCommands,
     .press = &tilePickerPress,
     .information = &drawTilePickerInformation},
    {.page = Page::TileZoom,
     .paint = &drawTileZoomPage,
     .listPaging = &tileZoomPaging,
     .confirm = &tileZoomConfirm,
     .valueStep = &tileZoomValueStep,
     .commands = kTileZoomCommands,
     .press = &tileZoomPress,
     .information = &drawTileZoomInformation},
    {.page = Page::TileFilter,
     .paint = &drawTileFilterPage,
     .panel = [](Editor&, const PanelContext& pc) { drawTileFilterPanel(pc); },
     .fields = &tileFilterFields,
     .checkBoxes = &tileFilterCheckBoxes,
     .radioGroups = &tileFilterRadioGroups,
     .pushButtons = &tileFilterPushButtons,
     .cursor = &tileFilterCursor,
     .hitAreas = &tileFilterHitAreas,
     .button = &tileFilterButton,
     .confirm = &confirmTileFilter},
    {.page = Page::ReelSetup,
     .paint = &drawReelToolPage,
     .panel = [](Editor&, const PanelContext& pc) { drawGeneratorPanel(pc, Page::ReelSetup); },
     .fields = &reelSetupFields,
     .pushButtons = &reelSetupPushButtons,
     .button = &generatorPageButton},
    {.page = Page::ArchSetup,
     .paint = &drawArchToolPage,
     .panel = [](Editor&, const PanelContext& pc) { drawGeneratorPanel(pc, Page::ArchSetup); },
     .fields = &archSetupFields,
     .pushButtons = &archSetupPushButtons,
     .button = &generatorPageButton},
    {.page = Page::SphereSetup,
     .paint = &drawSphereToolPage,
     .panel = [](Editor&, const PanelContext& pc) { drawGeneratorPanel(pc, Page::SphereSetup); },
     .fields = &sphereSetupFields,
     .pushButtons = &sphereSetupPushButtons,
     .button = &generatorPageButton},
    {.page = Page::ProfileEditor,
     .paint = &drawProfileEditor,
     .mouse = &editProfilePanel,
     .panel = &profileEditorPanel,
     .fields = &profileEditorFields,
     .pushButtons = &profileEditorPushButtons,
     .hitAreas = &profileEditorHitAreas,
     .button = &profileEditorButton,
     .valueStep = &profileEditorValueStep,
     .commands = kProfileEditorCommands},
    {.page = Page::ColorSchemeEditor,
     .paint = &drawColorSchemeEditorPage,
     .panel = [](Editor&, const PanelContext& pc) { drawColorSchemePanel(pc); },
     .pushButtons = &colorSchemePushButtons,
     .scrollBars = &colorSchemeScrollBars,
     .hitAreas = &colorSchemeHitAreas,
     .button = &colorSchemeButton},
    {.page = Page::ImageExport,
     .paint = &drawImageExportPage,
     .panel = [](Editor&, const PanelContext& pc) { drawImageExportPanel(pc); },
     .fields = &imageExportFields,
     .checkBoxes = &imageExportCheckBoxes,
     .pushButtons = &imageExportPushButtons,
     .cursor = &imageExportCursor,
     .hitAreas = &imageExportHitAreas,
     .button = &imageExportButton},
    {.page = Page::TerrainSetup,
     .panel = &terrainSetupPanel,
     .fields = &terrainSetupFields,
     .radioGroups = &terrainSetupRadioGroups,
     .pushButtons = &terrainSetupPushButtons,
     .button = &terrainSetupButton},
    {.page = Page::ScriptEditor,
     .paint = &drawScriptEditor,
     .panel = &scriptEditorPanel,
     .fields = &scriptEditorFields,
     .pushButtons = &scriptEditorPushButtons,
     .scrollBars = &scriptEditorScrollBars,
     .cursor = &scriptEditorCursor,
     .hitAreas = &scriptEditorHitAreas,
     .button = &scriptEditorButton,
     .commands = kScriptEditorCommands,
     .undo = &undoScriptText},
    {.page = Page::MessageBox,
     .paint = &drawMessageBox,
     .hitAreas = &messageBoxHitAreas,
     .button = &messageBoxButton,
     .confirm = &messageBoxConfirm},
}};

// A value-initialized row whose callbacks are all null and whose command list is empty; pageEntry
// returns it for a page that has no row.
constexpr PageEntry kNoPage{};

}  // namespace

// Looks a page up by value first and scans only when that slot holds a different page.
const PageEntry& pageEntry(Page page) {
    // The rows are in the order of the pages' values, so most are found at their value.
    const auto at = uint32_t(int32_t(page));
    // Casting through uint32_t turns a negative value into a huge index that fails the bounds
    // test; for example -1 becomes 4294967295, which is not below 28.
    if (at < kPages.size() && kPages[at].page == page) return kPages[at];
    // Reached when a page's value is out of range or its row sits elsewhere; the first row naming
    // the page wins.
    for (const PageEntry& e : kPages)
        if (e.page == page) return e;
    return kNoPage;
}

// The current page's row, or kNoPage when the current page has no row.
const PageEntry& currentPageEntry(const Editor& ed) {
    return pageEntry(ed.app.currentPage);
}

// Pages whose rows set no mapView give the default MapView here.
MapView shownMapView(const AppState& app) {
    return mapViewOf(app.currentPage);
}

MapView mapViewOf(Page page) {
    return pageEntry(page).mapView;
}

// Returns a function pointer taking Editor&; null means the current page does not override this
// command.
void (*pageCommandHandler(const Editor& ed, CommandId command))(Editor&) {
    return pageCommandHandlerOn(ed.app.currentPage, command);
}

void (*pageCommandHandlerOn(Page page, CommandId command))(Editor&) {
    // The page's overrides are searched in order and the first pair with this command wins;
    // kNoPage's empty list makes any unknown page return null.
    for (const PageCommand& c : pageEntry(page).commands)
        if (c.command == command) return c.handler;
    return nullptr;
}

// A view over the static table in row order; it stays valid for the whole run.
std::span<const PageEntry> pageEntries() {
    return kPages;
}

// Each PageField covers a block of ids that starts at f.id and runs for f.rows rows, and the
// result names the field and the row within it. For example, with f.id 300 and f.rows 4, id 302
// gives row 2 and id 304 falls to a later field.
FieldAt pageFieldOf(int32_t id) {
    for (const PageEntry& e : kPages) {
        // Rows that declare no fields are skipped before the call.
        if (!e.fields) continue;
        for (const PageField& f : e.fields()) {
            // The difference is taken in 64 bits so ids far apart cannot overflow.
            const int64_t row = int64_t(id) - int64_t(f.id);
            if (row >= 0 && row < f.rows) return {&f, int32_t(row)};
        }
    }
    // An empty FieldAt means no page declares this id.
    return {};
}

namespace {

// The first widget of one column of the rows (check boxes, radio groups, ...) that `match` takes.
template <class T, class Match>
const T* firstDeclared(std::span<const T> (*PageEntry::*column)(), Match match) {
    // column points at a PageEntry member that returns a span of widgets; e.*column reads that
    // member from each row and calls it.
    for (const PageEntry& e : kPages) {
        // A row without this kind of widget has a null member and is skipped.
        if (!(e.*column)) continue;
        for (const T& item : (e.*column)())
            if (match(item)) return &item;
    }
    // No row declares a widget that match accepts.
    return nullptr;
}

}  // namespace

// Compares the check box's type as an int32_t against the number given.
const PageCheckBox* pageCheckBoxOf(int32_t type) {
    return firstDeclared(&PageEntry::checkBoxes,
                         [&](const PageCheckBox& c) { return int32_t(c.type) == type; });
}

// Compares the push button's id as an int32_t; the first row that declares it wins.
const PagePushButton* pagePushButtonOf(int32_t id) {
    return firstDeclared(&PageEntry::pushButtons,
                         [&](const PagePushButton& b) { return int32_t(b.id) == id; });
}

// Scroll bars are found by the source they scroll rather than by a number.
const PageScrollBar* pageScrollBarOf(ScrollSource source) {
    return firstDeclared(&PageEntry::scrollBars,
                         [&](const PageScrollBar& b) { return b.source == source; });
}

// A group answers every code from first through last() inclusive; for example, with first 10 and
// last() 12, code 11 returns that group.
const PageRadioGroup* pageRadioGroupOf(int32_t code) {
    return firstDeclared(&PageEntry::radioGroups, [&](const PageRadioGroup& g) {
        return code >= g.first && code <= g.last();
    });
}

}  // namespace korvel
