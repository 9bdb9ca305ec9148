// The dialog pages through the headless platform's keys: whole frames of the loop, the results
// read off the presented frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/ExitTransition.h"
#include "app/FrameLoop.h"
#include "app/Startup.h"
#include "base/MessageNumbers.h"
#include "commands/ToolbarButtons.h"
#include "map/MapFile.h"
#include "pages/HelpViewer.h"
#include "support/DocumentAccess.h"
#include "support/EditorRig.h"
#include "support/MapBuilder.h"
#include "support/TileFixtures.h"
#include "ui/Text.h"
#include "ui/Toolbar.h"

namespace korvel {
namespace {

constexpr int kCtrl = 17, kF8 = 119, kF10 = 121, kF11 = 122;

std::string roomMap() {
    auto map = std::make_unique<MapStore>();
    test::MapBuilder b(*map);
    b.addRoom(0, 0, 1024, 1024);
    b.link();
    b.addSprite(512, 512, 0, 0, 7);
    return serializeMap(*map);
}

struct KeysRig {
    // secondLanguage: a copy of the English language file as a second language.
    explicit KeysRig(bool secondLanguage = false) {
        if (secondLanguage)
            rig.dir.write("KorvelD/lang001.dat", rig.dir.read("KorvelD/lang000.dat"));
        const std::string path = rig.dir.write("maps/ROOM.MAP", roomMap());
        rig.dir.write("maps/OTHER.MAP", roomMap());
        rig.start("\"" + path + "\"");
    }
    void frame() { rig.frame(); }
    void press(std::initializer_list<int> keys) {
        for (int k : keys) rig.platform->setKeyDown(k, true);
        frame();
        for (int k : keys) rig.platform->setKeyDown(k, false);
        frame();
    }
    // The pointer at (x, y), rows counted from the bottom, for one frame.
    void pointAt(int32_t x, int32_t y) {
        rig.platform->setPointer(x, kScreenTop - y);
        frame();
    }
    void button(bool down) {
        rig.platform->setKeyDown(1, down);
        frame();
    }
    // The pointer at (x, y) in frame coordinates with the left button down or up: one frame.
    void mouse(int32_t x, int32_t y, bool down) {
        rig.platform->setPointer(x, 599 - y);
        rig.platform->setKeyDown(1, down);
        frame();
    }
    void click(int32_t x, int32_t y) {
        mouse(x, y, true);
        mouse(x, y, false);
    }
    uint8_t pixel(int32_t x, int32_t y) const {
        return rig.platform->lastFrame()[size_t(y) * 800 + size_t(x)];
    }
    // The presented 16 x 16 box at (x, y), counted from the bottom row.
    std::string box(int32_t x, int32_t y) const {
        std::string out;
        for (int32_t r = y; r < y + 16; ++r)
            for (int32_t c = x; c < x + 16; ++c) out += char(pixel(c, r));
        return out;
    }
    test::EditorRig rig;
};

// The pixels an outlined caption of the panels paints (colour 0 elsewhere), as rows from the
// bottom of 800 pixels.
std::vector<uint8_t> outlinedCaption(Editor& ed, const std::string& text, int32_t y,
                                     int32_t colour) {
    FrameBuffer scratch;
    std::fill(scratch.background.begin(), scratch.background.end(), uint8_t(0));
    drawOutlinedTextBg(Canvas{scratch, ed.colorTables, false}, ed.fonts, text,
                       400 - 4 * int32_t(text.size()), y, colour);
    return scratch.background;
}

// How many of the caption's pixels the last presented frame shows otherwise.
int32_t captionMisses(const KeysRig& r, const std::vector<uint8_t>& caption) {
    int32_t misses = 0, ink = 0;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == 0) continue;
        ++ink;
        misses += r.pixel(int32_t(i % 800), int32_t(i / 800)) != caption[i];
    }
    EXPECT_GT(ink, 0);
    return misses;
}

TEST(DialogPagesByKeys, OptionsPagesShowTheSettings) {
    KeysRig r;
    Editor& ed = *r.rig.ed;
    r.press({kF10});
    ASSERT_EQ(ed.app.currentPage, Page::DisplayOptions);
    ed.settings.showFps = 0;
    r.frame();
    const std::string off = r.box(8, 344);
    ed.settings.showFps = 1;
    r.frame();
    EXPECT_NE(r.box(8, 344), off);

    r.press({kF8});
    ASSERT_EQ(ed.app.currentPage, Page::GeneralOptions);
    ed.settings.enableSounds = 0;
    r.frame();
    const std::string quiet = r.box(8, 446);
    ed.settings.enableSounds = 1;
    r.frame();
    EXPECT_NE(r.box(8, 446), quiet);
}

TEST(DialogPagesByKeys, FileBrowserListsTheMapFolderWithItsBand) {
    KeysRig r;
    Editor& ed = *r.rig.ed;
    r.press({kCtrl, 'O'});
    ASSERT_EQ(ed.app.currentPage, Page::FileBrowser);
    const FileBrowserState& b = ed.pages.fileBrowser;
    EXPECT_EQ(b.browserFileCount, 2);
    // The folder list has the focus: its first row carries the band.
    ASSERT_EQ(b.browserFocus, 0);
    const uint8_t band = r.pixel(8, 507);
    EXPECT_GE(band, 25);
    EXPECT_LE(band, 32);
}

// A folder holding more maps than the list keeps: Ctrl+O says so, and how many it shows.
TEST(DialogPagesByKeys, FileBrowserSaysWhenItsListWasCut) {
    KeysRig r;
    Editor& ed = *r.rig.ed;
    for (int i = 0; i < 1100; ++i) r.rig.dir.write("maps/m" + std::to_string(i) + ".map", "");
    r.press({kCtrl, 'O'});
    ASSERT_EQ(ed.app.currentPage, Page::FileBrowser);
    const FileBrowserState& b = ed.pages.fileBrowser;
    EXPECT_EQ(b.browserFileCount, 1024);
    EXPECT_EQ(b.browserFilesFound, 1102);
    EXPECT_EQ(ed.app.statusText,
              getMessage(kMsgBrowserFilesCut, ed.langs, b.browserFolder, "1102", "1024"));
}

// Ctrl+O and Enter on a file report its version, or the damage of a file cut short, as the
// command line and the recent list do.
TEST(DialogPagesByKeys, OpeningFromTheBrowserReportsTheVersionOrTheDamage) {
    KeysRig r;
    Editor& ed = *r.rig.ed;
    const std::string room = roomMap();
    r.rig.dir.write("maps/CUT.MAP", room.substr(0, room.size() - 10));
    struct Case {
        int letter;
        std::string status;
    } const cases[] = {
        {'O', getMessage(315, ed.langs, "7")},
        {'C', getMessage(1354, ed.langs, "CUT.MAP")},
    };
    for (const Case& c : cases) {
        r.press({kCtrl, 'O'});
        ASSERT_EQ(ed.app.currentPage, Page::FileBrowser);
        // Tab into the file list (the browser keeps the list it had the focus in).
        if (ed.pages.fileBrowser.browserFocus == 0) r.press({9});
        r.press({c.letter});
        r.press({13});
        EXPECT_EQ(ed.app.currentPage, Page::PlanView);
        EXPECT_EQ(ed.doc.file.mapLoadFailed, 0);
        EXPECT_EQ(ed.app.statusText, c.status);
    }
}

// A merged file of any version but 7 asks the user to check the map, version 8 too.
TEST(DialogPagesByKeys, MergingAVersion8FileAsksToCheckTheMap) {
    KeysRig r;
    Editor& ed = *r.rig.ed;
    std::string v8 = roomMap();
    v8[0] = 8;
    r.rig.dir.write("maps/V8.MAP", v8);
    r.press({kCtrl, 'M'});
    ASSERT_EQ(ed.app.currentPage, Page::FileBrowser);
    r.press({9});  // Tab: into the file list
    r.press({'V'});
    r.press({13});
    EXPECT_EQ(mapOf(ed.doc).sectorCount, 2);
    EXPECT_EQ(ed.app.currentPage, Page::MessageBox);
    EXPECT_EQ(ed.pages.messageBox.messageBoxKind, MessageBoxKind::UnsupportedMapVersion);
}

TEST(DialogPagesByKeys, View3DPageRendersOnceOverTwoFrames) {
    KeysRig r;
    Editor& ed = *r.rig.ed;
    int renders = 0;
    const auto real = ed.calls.renderFrame;
    ed.calls.renderFrame = [&](Editor& e) {
        ++renders;
        real(e);
    };
    r.press({kF11});
    if (ed.app.currentPage != Page::View3D) r.frame();
    ASSERT_EQ(ed.app.currentPage, Page::View3D);
    const int afterEntering = renders;
    EXPECT_GE(afterEntering, 1);
    r.frame();
    r.frame();
    EXPECT_EQ(renders, afterEntering);
    for (int32_t y : {128, 133}) EXPECT_EQ(r.pixel(799, y), 0) << y;
}

TEST(DialogPagesByKeys, HelpViewerScrollsByKeyAndThumb) {
    KeysRig r;
    Editor& ed = *r.rig.ed;
    constexpr int kF1 = 112, kDown = 40;
    r.press({kF1});
    ASSERT_EQ(ed.app.currentPage, Page::HelpViewer);
    const int32_t H = ed.help.documentHeight;
    ASSERT_GT(H, 300) << "the first topic is taller than the window";
    ASSERT_EQ(ed.help.documentScroll, 0);
    // Thumb rows as the frame shows them: its fill inside, the track above it once it moved.
    const auto thumbShown = [&](int32_t scroll) {
        const DocumentThumb t = documentThumb(H, scroll);
        EXPECT_EQ(r.pixel(785, (t.bottom + t.top) / 2), 78) << scroll;
        if (t.top < 520) EXPECT_NE(r.pixel(785, t.top + 4), 78) << scroll;
        return t;
    };
    const DocumentThumb atTop = thumbShown(0);
    EXPECT_EQ(atTop.top, 528);

    r.press({kDown});
    EXPECT_EQ(ed.help.documentScroll, 12);
    r.frame();
    thumbShown(12);

    // Grab the thumb in its middle and drag it 40 rows down.
    const DocumentThumb t = documentThumb(H, 12);
    const int32_t grabY = (t.bottom + t.top) / 2;
    r.pointAt(785, grabY);
    r.button(true);
    r.pointAt(785, grabY - 40);
    r.button(false);
    const int32_t dragged = ed.help.documentScroll;
    EXPECT_GT(dragged, 12 + 30 * H / 377);
    EXPECT_LE(dragged, documentScrollLimit(H));
    r.pointAt(400, 300);  // the pointer (drawn a frame late) off the bar
    r.frame();
    const DocumentThumb after = thumbShown(dragged);
    EXPECT_NEAR(after.bottom, t.bottom - 40, 1);
}

TEST(DialogPagesByKeys, TilePickerOverAWallListsTheWallTilesAndPicksOne) {
    KeysRig r;
    Editor& ed = *r.rig.ed;
    test::installFixtureTiles(ed.tiles);
    ed.tiles.artLoaded = 1;
    // Three walls of one tile, the fourth of another.
    for (int32_t w = 0; w < mapOf(ed.doc).wallCount; ++w)
        mapOf(ed.doc).walls[size_t(w)].picnum = int16_t(w == 0 ? test::kTile16x4 : test::kTile8x8);
    ed.app.currentPage = Page::PlanView;
    r.frame();
    // The middle of wall 1 on the screen.
    const WallRecord& w0 = mapOf(ed.doc).walls[1];
    const WallRecord& w1 = mapOf(ed.doc).walls[size_t(w0.point2)];
    const ViewState& v = ed.view;
    const float mx = (w0.x + w1.x) / 2.0f, my = (w0.y + w1.y) / 2.0f;
    const int32_t sx = int32_t((mx + v.viewOriginX) / v.viewZoom + 400);
    const int32_t sy = int32_t((v.viewOriginY - my) / v.viewZoom + 300);
    r.pointAt(sx, sy);
    r.frame();
    ASSERT_EQ(ed.hover.hoveredWall, 1);
    r.press({18, 'V'});
    if (ed.app.currentPage != Page::TilePicker) r.frame();
    ASSERT_EQ(ed.app.currentPage, Page::TilePicker);
    const TileCatalog& cat = ed.tileCatalog;
    EXPECT_EQ(cat.tileList[0], test::kTile8x8);
    EXPECT_EQ(cat.tileUseCounts[0], mapOf(ed.doc).wallCount - 1);
    EXPECT_EQ(cat.tileList[1], test::kTile16x4);
    EXPECT_EQ(cat.tileUseCounts[1], 1);
    EXPECT_EQ(cat.tileList[2], -1);
    // The counts in the cells' top rows of the presented frame.
    r.pointAt(400, 300);
    r.frame();
    int32_t ink = 0;
    for (int32_t y = 574; y <= 579; ++y)
        for (int32_t x = 16; x < 21; ++x) ink += r.pixel(x, y) == 83;
    EXPECT_GT(ink, 0);
    // A click on the second cell and Enter give the wall its tile, in the saved map too.
    r.pointAt(100, 540);
    r.button(true);
    r.button(false);
    EXPECT_EQ(ed.pages.tilePicker.tilePickerCursor, 1);
    r.press({13});
    EXPECT_NE(ed.app.currentPage, Page::TilePicker);
    EXPECT_EQ(mapOf(ed.doc).walls[1].picnum, test::kTile16x4);
    EXPECT_EQ(mapOf(ed.doc).walls[2].picnum, test::kTile8x8);
    r.press({kCtrl, 'S'});
    const std::string saved = r.rig.dir.read("maps/ROOM.MAP");
    const auto layout = parseMapFile(saved);
    ASSERT_TRUE(layout.has_value());
    ASSERT_GE(layout->wallCount, 2);
    WallRecord wall;
    std::memcpy(&wall, saved.data() + layout->wallOffset + sizeof(WallRecord), sizeof wall);
    EXPECT_EQ(wall.picnum, test::kTile16x4);
}

// V on the side view of a wall: the wall part under the pointer is the target, unless selected
// sprites, or else a sprite under the pointer, take it over (and Alt keeps it on the wall).
TEST(DialogPagesByKeys, TilePickerOnTheSideViewGoesToSpritesWithoutAlt) {
    struct Case {
        const char* what;
        bool selected, alt;
        bool spriteTarget;
    } const cases[] = {
        {"selected sprite", true, false, true},
        {"selected sprite, Alt", true, true, false},
        {"sprite under the pointer", false, false, true},
        {"sprite under the pointer, Alt", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeysRig r;
        Editor& ed = *r.rig.ed;
        test::installFixtureTiles(ed.tiles);
        ed.tiles.artLoaded = 1;
        const WallRecord& w0 = mapOf(ed.doc).walls[1];
        const WallRecord& w1 = mapOf(ed.doc).walls[size_t(w0.point2)];
        const int32_t mx = (w0.x + w1.x) / 2, my = (w0.y + w1.y) / 2;
        // A sprite standing on the wall's middle, half way up: the side view shows it there.
        const int32_t onWall = test::MapBuilder(mapOf(ed.doc)).addSprite(mx, my, -8192, 0);
        // The side view opened on the wall from a point of it away from the sprite.
        const ViewState& v = ed.view;
        const float px = w0.x + (w1.x - w0.x) / 16.0f, py = w0.y + (w1.y - w0.y) / 16.0f;
        r.pointAt(int32_t((px + v.viewOriginX) / v.viewZoom + 400),
                  int32_t((v.viewOriginY - py) / v.viewZoom + 300));
        ASSERT_EQ(ed.hover.hoveredWall, 1);
        ASSERT_EQ(ed.hover.hoveredSprite, -1);
        r.press({18, 'Z'});
        ASSERT_EQ(ed.app.currentPage, Page::SideView);
        ASSERT_EQ(ed.view.sideViewSubjectKind, SideViewSubjectKind::Wall);
        ASSERT_EQ(ed.view.sideViewSubject, 1);
        r.pointAt(400, 300);  // the middle of the wall
        r.frame();
        ASSERT_EQ(ed.hover.sideViewWallPart, SideWallPart::Whole);
        ASSERT_EQ(ed.hover.hoveredSprite, onWall);
        if (c.selected) {
            mapOf(ed.doc).spriteSelected[0] = 1;
            mapOf(ed.doc).selectedSpriteCount = 1;
        }
        if (c.alt)
            r.press({18, 'V'});
        else
            r.press({'V'});
        ASSERT_EQ(ed.app.currentPage, Page::TilePicker);
        const int32_t sprite = c.selected ? 0xFFFFFF : onWall;
        EXPECT_EQ(ed.prompt.targetSprite, c.spriteTarget ? sprite : -1);
        EXPECT_EQ(ed.prompt.targetWall, c.spriteTarget ? -1 : 1);
    }
}

// Apply on one sprite whose tile changed: the header names the new tile at once.
TEST(DialogPagesByMouse, RecordEditorHeaderFollowsTheAppliedSprite) {
    KeysRig r;
    Editor& ed = *r.rig.ed;
    ed.tileCatalog.tileNames.set(7, "SEVEN");
    ed.tileCatalog.tileNames.set(17, "SEVENTEEN");
    const SpriteRecord& sp = mapOf(ed.doc).sprites[0];
    const ViewState& v = ed.view;
    r.pointAt(int32_t((sp.x + v.viewOriginX) / v.viewZoom + 400),
              int32_t((v.viewOriginY - sp.y) / v.viewZoom + 300));
    ASSERT_EQ(ed.hover.hoveredSprite, 0);
    r.press({'E'});
    ASSERT_EQ(ed.app.currentPage, Page::RecordEditor);
    ASSERT_EQ(ed.prompt.targetSprite, 0);
    const std::string before = getMessage(870, ed.langs, "0") + " [SEVEN]";
    EXPECT_EQ(captionMisses(r, outlinedCaption(ed, before, 560, 244)), 0);
    // The PICNUM row's spin handle dragged up 10, then Apply.
    r.mouse(200, 452, true);
    for (int32_t dy = 2; dy <= 10; dy += 2) r.mouse(200, 452 + dy, true);
    r.mouse(200, 462, false);
    r.click(600, 187);
    ASSERT_EQ(mapOf(ed.doc).sprites[0].picnum, 17);
    r.frame();
    const std::string after = getMessage(870, ed.langs, "0") + " [SEVENTEEN]";
    EXPECT_EQ(captionMisses(r, outlinedCaption(ed, after, 560, 244)), 0);
}

// The profile editor's title follows what its start button starts: the revolve page of
// Ctrl+Alt+Minus (toolbar action 157, offered beside the boolean target) is titled as such.
TEST(DialogPagesByKeys, ProfileEditorTitleNamesTheToolItStarts) {
    struct Case {
        int key;
        int32_t title;
    } const cases[] = {{'0', 1137}, {189, 1138}};
    for (const Case& c : cases) {
        KeysRig r;
        Editor& ed = *r.rig.ed;
        ed.tool.selectionMode = SelectionMode::BooleanTarget;
        rebuildToolbar(ed.toolbar, chromeFactsOf(ed), ed.colorSettings);
        r.press({kCtrl, 18, c.key});
        ASSERT_EQ(ed.app.currentPage, Page::ProfileEditor);
        r.frame();
        EXPECT_EQ(captionMisses(r, outlinedCaption(ed, getMessage(c.title, ed.langs), 560, 40)),
                  0)
            << c.title;
    }
}

// Entering the live 3D view prepares the scene once: as many progress pictures as one
// preparation shows.
TEST(DialogPagesByKeys, Live3DViewIsPreparedOnceOnEntering) {
    KeysRig r;
    Editor& ed = *r.rig.ed;
    r.pointAt(400, 300);
    const int before = r.rig.platform->presentCount();
    r.press({18, kF11});
    ASSERT_EQ(ed.app.currentPage, Page::View3D);
    ASSERT_EQ(ed.pages.view3d.view3dState, View3DMode::Live);
    const int entering = r.rig.platform->presentCount() - before - 2;  // less the two frames
    const int rebuilt = r.rig.platform->presentCount();
    static_cast<MapEvents&>(ed.doc.events()).undoRestored();  // one preparation of the live view
    const int once = r.rig.platform->presentCount() - rebuilt;
    ASSERT_GT(once, 0);
    EXPECT_EQ(entering, once);
}

TEST(DialogPagesByMouse, GeneralOptionsTakeTheSoundsBoxAndALanguageIntoTheConfiguration) {
    KeysRig r(true);
    Editor& ed = *r.rig.ed;
    ASSERT_EQ(ed.langs.languageCount(), 2);
    r.press({kF8});
    ASSERT_EQ(ed.app.currentPage, Page::GeneralOptions);
    const uint8_t sounds = ed.settings.enableSounds;
    const std::string box = r.box(8, 446);
    r.click(14, 452);
    EXPECT_NE(ed.settings.enableSounds, sounds);
    EXPECT_NE(r.box(8, 446), box);
    // The language rows run down from row 359; the second one lies 12 rows lower.
    const int32_t before = ed.langs.languageIndex;
    const std::string row = r.box(600, 346);
    r.click(600, 350);
    EXPECT_EQ(ed.langs.languageIndex, 1 - before);
    r.frame();
    EXPECT_NE(r.box(600, 346), row);

    ed.settings.exitEffect = 0;
    ASSERT_TRUE(playExitTransition(ed));
    const std::string config = r.rig.dir.read("KorvelD/korvel.cfg");
    EXPECT_NE(config.find("\r\nensounds" + std::to_string(ed.settings.enableSounds) + "\r\n"),
              std::string::npos);
    EXPECT_NE(config.find("\r\nlanguage" + std::to_string(1 - before) + "\r\n"), std::string::npos);
}

TEST(DialogPagesByMouse, RecordEditorSpinAndFlagBitReachTheSavedSprite) {
    KeysRig r;
    Editor& ed = *r.rig.ed;
    ASSERT_EQ(mapOf(ed.doc).spriteCount, 1);
    mapOf(ed.doc).spriteSelected[0] = 1;
    mapOf(ed.doc).selectedSpriteCount = 1;
    r.press({'E'});
    ASSERT_EQ(ed.app.currentPage, Page::RecordEditor);
    // PICNUM is the fifth row (rows 445..460): its spin handle at x 195..209, dragged up 10.
    r.mouse(200, 452, true);
    for (int32_t dy = 2; dy <= 10; dy += 2) r.mouse(200, 452 + dy, true);
    r.mouse(200, 462, false);
    // Bit 0 of CSTAT: the box at x 400..413, rows 512..525.
    r.click(406, 518);
    r.click(600, 187);  // Apply
    r.press({kCtrl, 'S'});
    const std::string bytes = r.rig.dir.read("maps/ROOM.MAP");
    const auto layout = parseMapFile(bytes);
    ASSERT_TRUE(layout && layout->spriteCount == 1);
    int16_t cstat = 0, picnum = 0;
    std::memcpy(&cstat, bytes.data() + layout->spriteOffset + 12, 2);
    std::memcpy(&picnum, bytes.data() + layout->spriteOffset + 14, 2);
    EXPECT_EQ(picnum, 17);
    EXPECT_EQ(cstat & 1, 1);
}

}  // namespace
}  // namespace korvel
