#include "commands/ToolbarButtons.h"

#include <initializer_list>

#include "commands/MenuBar.h"
#include "editing/ToolTable.h"
#include "editor/Editor.h"

namespace korvel {

namespace {

// The rows of the bottom panel's button lines.
constexpr int16_t kTopRow = 102, kSettingsRow = 42, kOptionsRow = 18, kToolRow = 4;

// The contexts of the buttons that belong to a page or a page state.
enum class PageContext : int32_t {
    RecordEditorWithSubject = 8,
    ArrayToolFirstPattern = 9,
    FileBrowser = 10,
    WallLightingFromPoint = 11,
    HelpViewer = 12,
    ProfileEditor = 13,
    SideViewOfWall = 14,
    View3DLive = 15,
    Always = kContextAlways,
};

// Writes the rows in table order.
class RowWriter {
public:
    RowWriter(ToolbarState& t, uint8_t guiColor) : t_(t), panelOffset_(int16_t(guiColor - 72)) {}

    void put(int16_t x, int16_t y, int16_t code, int32_t context, bool enabled, bool lit) {
        ToolbarButton& b = t_.toolbarButtons[size_t(next_++)];
        b.x = x;
        b.y = y;
        b.code = code;
        b.context = context;
        // The buttons placed on the pages keep their own colours.
        b.colorOffset = context >= 8 && context <= 13 ? int16_t(0) : panelOffset_;
        b.enabled = enabled ? 1 : 0;
        b.lit = lit ? 1 : 0;
    }
    // Buttons side by side from x, each with its own enabled and lit state.
    struct Entry {
        int16_t code;
        bool enabled;
        bool lit;
    };
    void strip(int16_t x, int16_t y, int32_t context, std::initializer_list<Entry> entries,
               int16_t step = kToolbarButtonSize) {
        for (const Entry& e : entries) {
            put(x, y, e.code, context, e.enabled, e.lit);
            x = int16_t(x + step);
        }
    }
    int32_t written() const { return next_; }

private:
    ToolbarState& t_;
    int16_t panelOffset_;
    int32_t next_ = 0;
};

}  // namespace

ToolbarScene toolbarSceneOf(const Editor& ed) {
    return {ed.app, ed.tool, ed.view, ed.pages};
}

bool toolbarContextHolds(const ToolbarScene& scene, int32_t context) {
    const Pages& pages = scene.pages;
    const Page page = scene.app.currentPage;
    if (context >= 0 && context <= 7)
        return page == Page::PlanView && int32_t(scene.tool.selectionMode) == context;
    switch (PageContext(context)) {
        case PageContext::RecordEditorWithSubject:
            return page == Page::RecordEditor && pages.recordEditor.recordEditorSubject < 6;
        case PageContext::ArrayToolFirstPattern:
            return page == Page::ArrayTool && pages.arrayTool.arrayPattern == 1;
        case PageContext::FileBrowser:
            return page == Page::FileBrowser;
        case PageContext::WallLightingFromPoint:
            return page == Page::WallLighting && pages.wallLighting.lightDirectional == 0;
        case PageContext::HelpViewer:
            return page == Page::HelpViewer;
        case PageContext::ProfileEditor:
            return page == Page::ProfileEditor;
        case PageContext::SideViewOfWall:
            return page == Page::SideView &&
                   scene.view.sideViewSubjectKind == SideViewSubjectKind::Wall;
        case PageContext::View3DLive:
            return page == Page::View3D && pages.view3d.view3dState == View3DMode::Live;
        case PageContext::Always:
            return true;
    }
    return false;
}

void rebuildToolbar(ToolbarState& t, const ToolbarScene& scene, const Document& doc,
                    const Settings& s, const ColorSettings& colors, const HelpState& help) {
    t.toolbarButtons.fill(ToolbarButton{});
    RowWriter w(t, colors.guiColor);

    const MapStore& m = doc.map();
    const ToolState& tool = scene.tool;
    const Pages& pages = scene.pages;
    const auto page = int32_t(scene.app.currentPage);
    const auto layer = int32_t(tool.selectionMode);
    const auto drag = int32_t(tool.dragKind);
    const bool sprites = m.selectedSpriteCount != 0, vertices = m.selectedVertexCount != 0;
    const bool walls = m.selectedWallCount != 0, sectors = m.selectedSectorCount != 0;
    const bool loops = m.selectedLoopCount != 0;
    // The button of the current tool shows pressed.
    const int16_t toolButton = currentToolEntry(tool).toolbarIcon;
    const bool undo = scene.app.currentPage == Page::ScriptEditor
                          ? pages.scriptEditor.scriptUndoAvailable != 0
                          : m.undoState != UndoState::Nothing;
    const bool clip = doc.clipboard.clipSectorCount != 0 || doc.clipboard.clipSpriteCount != 0;
    const View3DState& v3 = pages.view3d;
    constexpr int32_t always = kContextAlways;

    // Rows 0..51: the top line and the settings of the bottom panel, always there.
    w.strip(4, kTopRow, always,
            {{18, true, page == 0},
             {16, true, page == 1},
             {19, true, page == 2},
             {20, true, page == 3},
             {21, true, page == 4}});
    for (int16_t code = 0; code <= 5; ++code)
        w.put(int16_t(122 + kToolbarButtonSize * code), kTopRow, code, always, true, layer == code);
    w.put(254, kTopRow, 88, always, true, layer == 6);
    w.put(276, kTopRow, 89, always, true, layer == 7);
    w.strip(306, kTopRow, always,
            {{64, true, false},
             {65, true, false},
             {66, m.mapModified != MapModifiedState::Unmodified, false},
             {67, true, false},
             {69, true, false}});
    w.strip(424, kTopRow, always,
            {{68, undo, false},
             {70, sprites || sectors, false},
             {71, sprites || sectors, false},
             {72, clip, false},
             {73, true, false},
             {117, true, false}});
    const bool dragKinds = tool.selectionMode != SelectionMode::BooleanTarget;
    w.strip(564, kTopRow, always,
            {{58, dragKinds, drag == 0},
             {48, dragKinds, drag == 1},
             {49, dragKinds, drag == 2},
             {50, dragKinds, drag == 3}});
    w.put(660, kTopRow, 59, always, true, s.regionSelectMode == 0);
    w.put(682, kTopRow, 60, always, true, s.regionSelectMode == 1);
    w.put(712, kTopRow, 61, always, true, s.autoWallSquare != 0);
    w.put(760, kTopRow, 116, always, true, false);
    w.put(466, kOptionsRow, 38, always, true, false);
    w.put(488, kOptionsRow, 115, always, true, false);
    w.strip(466, kSettingsRow, always,
            {{41, true, s.showSprites != 0},
             {39, true, s.showVertices != 0},
             {40, true, s.showWalls != 0},
             {42, true, s.sectorHighlight != 0},
             {32, true, s.spriteOrientation != 0},
             {33, true, s.spriteTags != 0},
             {34, true, s.spritesFull != 0},
             {36, true, s.spriteOffsets != 0},
             {37, true, s.spriteNumbers != 0},
             {47, true, s.wallTags != 0},
             {43, true, s.wallVectors != 0},
             {35, true, s.sectorsFull != 0},
             {44, true, s.showGrid != 0},
             {46, true, s.twoColorBlend != 0},
             {45, true, s.ceilingView != 0}});
    w.strip(522, kToolRow, always,
            {{112, true, s.zRangeMode == 0},
             {113, true, s.zRangeMode == 1},
             {114, true, s.zRangeMode == 2}});

    // Rows 52..69: the boolean-target layer.
    const BooleanMode boolean = tool.booleanMode;
    w.strip(4, kToolRow, 6,
            {{151, true, boolean == BooleanMode::None},
             {148, true, boolean == BooleanMode::Intersect},
             {149, true, boolean == BooleanMode::Join},
             {150, true, boolean == BooleanMode::Subtract},
             {159, true, boolean == BooleanMode::Rip}});
    w.strip(122, kToolRow, 6,
            {{144, true, toolButton == 144},
             {145, true, toolButton == 145},
             {146, true, toolButton == 146},
             {147, true, toolButton == 147},
             {158, true, toolButton == 158},
             {128, true, toolButton == 128}});
    w.strip(262, kToolRow, 6, {{153, true, false}, {154, true, false}, {155, true, false}});
    w.strip(336, kToolRow, 6, {{156, true, false}, {157, true, false}, {78, true, false}});
    w.put(410, kToolRow, 152, 6, true, false);

    // Rows 70..72: the record editor's record steps, for one record.
    const bool oneRecord = pages.recordEditor.recordEditorSubject <= 2;
    w.strip(352, 132, 8,
            {{160, oneRecord, false}, {162, oneRecord, false}, {161, oneRecord, false}}, 30);

    // Rows 73..83: the sprite layer.
    w.strip(4, kToolRow, 0,
            {{80, sprites, false},
             {82, sprites, false},
             {81, sprites, false},
             {91, sprites, false},
             {92, sprites, false},
             {93, sprites, toolButton == 93}});
    w.strip(144, kToolRow, 0, {{74, sprites, false}, {75, sprites, false}});
    const auto warps = [&](int16_t x, int32_t context, bool enabled) {
        w.strip(x, kToolRow, context,
                {{54, enabled, toolButton == 54},
                 {55, enabled, toolButton == 55},
                 {56, enabled, toolButton == 56}});
    };
    warps(196, 0, sprites);

    // Rows 84, 85: the array tool's and the file browser's page buttons.
    w.put(736, 392, 96, 9, true, false);
    w.put(16, 550, 97, 10, true, false);

    // Rows 86..91: the vertex layer.
    w.strip(4, kToolRow, 1,
            {{85, vertices, false},
             {94, vertices, toolButton == 94},
             {106, true, toolButton == 106}});
    warps(78, 1, vertices);

    // Rows 92..99: the wall layer.
    w.strip(4, kToolRow, 2,
            {{83, walls, false},
             {99, walls, toolButton == 99},
             {100, m.selectedWallCount == 1, toolButton == 100},
             {101, walls, false},
             {119, walls, false},
             {127, walls, false},
             {63, walls, false},
             {77, walls, false}});

    // Rows 100..114: the sector layer.
    w.strip(4, kToolRow, 3,
            {{86, sectors, false},
             {98, sectors, false},
             {84, sectors, false},
             {90, m.selectedSectorCount > 1, false},
             {95, true, toolButton == 95},
             {104, sectors, toolButton == 104},
             {57, sectors, toolButton == 57},
             {105, sectors, false},
             {76, m.selectedSectorCount == 1, false}});
    w.strip(210, kToolRow, 3,
            {{51, true, toolButton == 51},
             {52, true, toolButton == 52},
             {53, true, toolButton == 53}});
    warps(284, 3, sectors);

    // Rows 115..119: the loop layer.
    w.strip(4, kToolRow, 4,
            {{87, loops, false},
             {102, loops, false},
             {103, loops, false},
             {125, loops, false},
             {126, loops, false}});

    // Rows 120..122: the wall lighting's and the help viewer's page buttons.
    w.put(452, 507, 96, 11, true, false);
    w.put(480, 554, 164, 12, help.documentPage != 0, false);
    w.put(510, 554, 163, 12, true, false);

    // Rows 123..134: the area and lighting layer.
    w.strip(4, kToolRow, 7,
            {{107, true, false},
             {120, true, toolButton == 120},
             {123, true, false},
             {124, true, toolButton == 124},
             {79, true, false}});
    w.strip(122, kToolRow, 7,
            {{108, true, toolButton == 108},
             {109, true, false},
             {110, true, toolButton == 110},
             {111, true, toolButton == 111},
             {118, true, false}});
    w.put(240, kToolRow, 121, 7, true, tool.selAreaMode == 0);
    w.put(262, kToolRow, 122, 7, true, tool.selAreaMode == 1);

    // Rows 135..148: the profile editor, the sectors' order, the texture line of the side view
    // on a wall and the live 3D view's switches.
    w.put(748, 525, 129, 13, true, false);
    w.put(770, 525, 130, 13, true, false);
    w.strip(358, kToolRow, 3,
            {{167, sectors, false},
             {165, sectors, false},
             {166, sectors, false},
             {168, sectors, false}});
    w.put(734, kTopRow, 62, always, true, s.autoTextureMove != 0);
    w.strip(4, kToolRow, 14, {{169, true, false}, {170, true, false}});
    w.strip(4, kToolRow, 15,
            {{131, true, v3.depthSortFirst3d != 0},
             {132, true, v3.depthSortRest3d != 0},
             {133, true, v3.dither3d != 0},
             {134, true, v3.clear3dEachFrame != 0},
             {135, true, v3.mouseLook3dOption != 0}});
}

void hitTestToolbarAndMenu(ToolbarState& t, MenuState& menus, const InputState& in,
                           const ToolbarScene& scene, const Languages& langs,
                           std::string& tooltipText) {
    t.hoveredElement = -1;
    if (!menus.menuHasMouse) {
        const int32_t mx = in.mouseX, my = in.mouseY;
        for (int32_t i = 0; i < kToolbarSlots; ++i) {
            const ToolbarButton& b = t.toolbarButtons[size_t(i)];
            if (!toolbarContextHolds(scene, b.context)) continue;
            if (my < b.y || my >= b.y + kToolbarButtonSize || mx < b.x ||
                mx >= b.x + kToolbarButtonSize)
                continue;
            t.hoveredElement = i;
            const int32_t tip = toolbarTooltip(b.code);
            if (tip >= 0) tooltipText = getMessage(tip, langs);
        }
    }
    hitTestMenu(menus, in, t);
}

void pressToolbarButton(const ToolbarState& toolbar, const ToolbarScene& scene,
                        DispatchState& dispatch, int32_t code, bool force) {
    const auto& buttons = toolbar.toolbarButtons;
    for (int32_t i = 0; i < kToolbarSlots; ++i) {
        const ToolbarButton& b = buttons[size_t(i)];
        if (b.code != code || !b.enabled || b.context == kContextEmpty) continue;
        if (!force && !toolbarContextHolds(scene, b.context)) continue;
        dispatch.pendingClickId = i;
        dispatch.pendingClick = 1;
    }
}

}  // namespace korvel
