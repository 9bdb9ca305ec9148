// Every shortcut a pull-down menu shows beside an item is a key that does what the item does:
// two editors are set up alike, one chooses the item and the other presses the keys the label
// names through the headless platform, and both must end in the same state.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/FrameLoop.h"
#include "app/MenuCommands.h"
#include "commands/CommandTable.h"
#include "commands/EnablingRules.h"
#include "map/MapFile.h"
#include "map/Selection.h"
#include "platform/VirtualKeys.h"
#include "support/CommandRig.h"
#include "support/DocumentAccess.h"

namespace korvel::test {
namespace {

constexpr int kPageUp = 33;

// What the editor is left with that a command could change: the page and the dialogs over it,
// the tools, modes and switches, the map with its selection, hidden objects and undo, the
// clipboard and the status line.
std::string stateOf(Editor& ed, bool withStatus = true) {
    const MapStore& map = ed.doc.map();
    std::ostringstream s;
    s << "page " << int(ed.app.currentPage) << " box " << int(ed.pages.messageBox.messageBoxKind)
      << " prompt " << ed.prompt.promptKind << " deferred " << int(ed.app.deferredAction)
      << " quit " << int(ed.app.quitRequested) << " view3d " << int(ed.pages.view3d.view3dState)
      << "\ntool " << int(ed.tool.currentTool) << " on " << ed.tool.toolTargetSector << " layer "
      << int(ed.tool.selectionMode) << " drag " << int(ed.tool.dragKind) << " boolean "
      << int(ed.tool.booleanMode) << " area " << int(ed.settings.regionSelectMode) << "/"
      << int(ed.tool.selAreaMode) << " bookmarks " << int(ed.bookmarks.bookmarkTool) << "\nsnap "
      << int(ed.settings.snapToGrid) << " grid " << int(ed.settings.showGrid) << " ceiling "
      << int(ed.settings.ceilingView) << " wallRepeat " << int(ed.settings.autoWallSquare)
      << " textureMove " << int(ed.settings.autoTextureMove) << "\nselected "
      << map.selectedSectorCount << "/" << map.selectedWallCount << "/" << map.selectedSpriteCount
      << "/" << map.selectedVertexCount << " undo " << int(map.undoState) << " modified "
      << int(map.mapModified) << " clipboard " << ed.doc.clipboard.clipSectorCount << "/"
      << ed.doc.clipboard.clipSpriteCount << "\nhidden";
    for (int32_t i = 0; i < map.sectorCount; ++i) s << " " << int(map.sectorIgnored[i]);
    for (int32_t i = 0; i < map.spriteCount; ++i) s << " " << int(map.spriteIgnored[i]);
    if (withStatus) s << "\nstatus " << ed.app.statusText;
    s << "\nmap " << std::hash<std::string>()(serializeMap(map));
    return s.str();
}

// The virtual keys a label such as "[CTRL+ALT+SHIFT+P]" names; empty for a name it does not know.
std::vector<int> keysOf(const std::string& label) {
    std::vector<int> keys;
    std::string rest = label.substr(1, label.size() - 2);
    for (size_t plus; (plus = rest.find('+')) != std::string::npos; rest = rest.substr(plus + 1)) {
        const std::string modifier = rest.substr(0, plus);
        keys.push_back(modifier == "CTRL" ? kCtrlKey : modifier == "ALT" ? kAltKey : kShiftKey);
    }
    if (rest.size() == 1) {
        keys.push_back(rest[0]);
    } else if (rest[0] == 'F') {
        keys.push_back(111 + std::stoi(rest.substr(1)));
    } else if (rest == "Delete") {
        keys.push_back(46);
    } else if (rest == "Backspace") {
        keys.push_back(8);
    } else if (rest == "BackSlash") {
        keys.push_back(220);
    } else {
        ADD_FAILURE() << "no key for " << label;
    }
    return keys;
}

// What the map and the editor hold before the item is chosen or its keys are pressed.
enum class Start {
    Plain,        // two rooms side by side with a sprite in the first, modified since saved
    Edited,       // the first room's floor raised: there is an undo step
    OneSector,    // the sector layer, the first room selected
    TwoSectors,   // the sector layer, both rooms selected
    Sprite,       // the sprite layer, the sprite selected
    Clipboard,    // the first room copied, nothing selected
    AreaCircle,   // areas are circles
    ScriptSaved,  // the current script has its file
    FourSprites,  // four sprites selected (the array dialog wants sprites)
    SecondRoom,   // the pointer over the second room, where no sprite stands
};

struct ShortcutRig : CommandRig {
    explicit ShortcutRig(Start setup) {
        MapBuilder b(mapOf(ed->doc));
        b.addRoom(256, 0, 512, 256);
        b.addSprite(96, 96, 0, 0);
        b.link();
        pointAtMap(128, 128);  // in the first room, away from its sprite
        runFrame(*ed);
        MapStore& map = mapOf(ed->doc);
        switch (setup) {
            case Start::Plain:
                break;
            case Start::Edited:
                press({kPageUp});
                break;
            case Start::TwoSectors:
            case Start::OneSector:
                // The layer first: a frame that sees it change converts the selection.
                ed->tool.selectionMode = SelectionMode::Sectors;
                runFrame(*ed);
                map.sectorSelected[0] = 1;
                map.sectorSelected[1] = setup == Start::TwoSectors ? 1 : 0;
                recountSelection(map);
                break;
            case Start::FourSprites:
            case Start::Sprite:
                for (int32_t i = 0; setup == Start::FourSprites && i < 3; ++i)
                    MapBuilder(map).addSprite(120 + 20 * i, 96, 0, 0);
                ed->tool.selectionMode = SelectionMode::Sprites;
                runFrame(*ed);
                for (int32_t i = 0; i < map.spriteCount; ++i) map.spriteSelected[i] = 1;
                recountSelection(map);
                break;
            case Start::Clipboard:
                ed->tool.selectionMode = SelectionMode::Sectors;
                runFrame(*ed);
                map.sectorSelected[0] = 1;
                recountSelection(map);
                press({kCtrlKey, 'C'});
                press({kCtrlKey, 'D'});
                break;
            case Start::AreaCircle:
                ed->tool.selAreaMode = 1;
                break;
            case Start::ScriptSaved:
                dir.write("KorvelD/" + ed->pages.scriptEditor.scriptName + ".kvs", "");
                break;
            case Start::SecondRoom:
                pointAtMap(480, 224);
                break;
        }
        runFrame(*ed);
        platform->clearPlayedSounds();
    }
    // The pointer over map point (x, y) of the plan view.
    void pointAtMap(int32_t x, int32_t y) {
        const ViewState& v = ed->view;
        const double column = (x + v.viewOriginX) / v.viewZoom + 400;
        const double row = (v.viewOriginY - y) / v.viewZoom + 300;
        platform->setPointer(int32_t(column), 599 - int32_t(row));
    }
    // One frame with the keys held down, then one with them up again.
    void pressAll(const std::vector<int>& keys) {
        for (int k : keys) platform->setKeyDown(k, true);
        runFrame(*ed);
        for (int k : keys) platform->setKeyDown(k, false);
        runFrame(*ed);
    }
};

TEST(MenuShortcutKeysEndToEnd, EachLabelsKeysDoWhatItsItemDoes) {
    // A tool item leaves the first pick to Space, where its key picks the sector under the
    // pointer at once (the pick by Space is silent, so the item's own message stays); the area
    // shape's key switches without the item's cue.
    struct Case {
        int32_t code;
        Start setup = Start::Plain;
        bool itemThenSpace = false;
        bool sameCues = true;
    } const cases[] = {
        {768},
        {769},
        {770},
        {771},
        {772},
        {773},
        {774},
        {790},
        {791, Start::Edited},
        {792, Start::OneSector},
        {793, Start::OneSector},
        {794, Start::Clipboard},
        {795, Start::OneSector},
        {796},
        {797, Start::OneSector},
        {798, Start::OneSector},
        {799},
        {800},
        {801},
        {802},
        {803},
        {806},
        {807},
        {820},
        {822},
        {826, Start::TwoSectors},
        {828, Start::FourSprites},
        {829, Start::SecondRoom, true},
        {830, Start::SecondRoom, true},
        {831, Start::SecondRoom, true},
        {835, Start::OneSector},
        {836, Start::TwoSectors},
        {837},
        {838},
        {839},
        {844},
        {845},
        {847},
        {848},
        {849, Start::AreaCircle, false, false},
        {850, Start::Plain, false, false},
        {851},
        {852},
        {853},
        {854},
        {855},
        {856},
        {857},
        {863},
        {864, Start::ScriptSaved},
        {865, Start::Sprite},
        {866, Start::Sprite},
        {867, Start::OneSector},
        {868},
    };
    for (const Case& c : cases) {
        const CommandRow* row = findMenuCommand(c.code);
        ASSERT_NE(row, nullptr);
        const std::string label = shortcutLabel(*row);
        SCOPED_TRACE(std::to_string(c.code) + " " + label);
        ASSERT_FALSE(label.empty());

        ShortcutRig byMenu(c.setup), byKeys(c.setup);
        ASSERT_TRUE(row->enabled(chromeFactsOf(*byMenu.ed))) << "the item can be chosen";
        byMenu.ed->toolbar.hoveredElement = c.code;
        runMenuCommand(*byMenu.ed);
        runFrame(*byMenu.ed);
        if (c.itemThenSpace)
            byMenu.pressAll({vk::Space});
        else
            runFrame(*byMenu.ed);
        byKeys.pressAll(keysOf(label));

        EXPECT_EQ(stateOf(*byKeys.ed, !c.itemThenSpace), stateOf(*byMenu.ed, !c.itemThenSpace));
        if (c.sameCues && !c.itemThenSpace)
            EXPECT_EQ(byKeys.platform->playedCues(), byMenu.platform->playedCues());
    }
}

}  // namespace
}  // namespace korvel::test
