/*
 * Checks that initEditorState returns a used editor to its starting state, and that
 * loadConfigAndInit reads the configuration before that reset so that configured values survive
 * it. The first test dirties the map, clipboards, tool pages, sound, demo, input and language
 * state, then checks each of them against its start value. It also checks members the reset must
 * leave alone. A second call is shown to change nothing by comparing the formatted configuration
 * text before and after it. The second test confirms that a value read at load is the one
 * saveConfig later writes back.
 */
#include "commands/EditorInit.h"
#include "support/DocumentAccess.h"

#include <gtest/gtest.h>

#include <cmath>

#include "editor/ConfigFile.h"
#include "support/EditorRig.h"

namespace korvel {
namespace {

using test::EditorRig;

TEST(EditorInit, ReinitialisingStartsFreshIncludingParticlesAndTheAutosaveClock) {
    EditorRig r("", false);
    Editor& ed = *r.ed;
    // This clock reading becomes the loop's start tick once the reset runs.
    r.platform->setClock(5000);
    // Leave traces of a session everywhere.
    mapOf(ed.doc).sectorCount = 3;
    mapOf(ed.doc).walls[100].x = 7;
    mapOf(ed.doc).sectorSelected[2] = 1;
    mapOf(ed.doc).wallIgnored[5] = 1;
    mapOf(ed.doc).wallMoveState[6] = 1;
    mapOf(ed.doc).spriteStackCount[7] = 2;
    mapOf(ed.doc).mostUsedSpriteTile = 1405;
    mapOf(ed.doc).booleanTargetSector = 1;
    mapOf(ed.doc).mapModified = MapModifiedState::Modified;
    ed.doc.clipboard.clipSpriteCount = 4;
    ed.doc.clipboard.clipSprites[3].picnum = 9;
    AttributeClipboard& attributes = ed.doc.attributes.attributeClipboard;
    attributes.kind = AttributeClipboardKind::Wall;
    attributes.picnum = 12;
    attributes.stat = 3;
    attributes.xrepeat = 8;
    attributes.lotag = 4;
    attributes.extra = 7;
    ed.particles.particleCount = 77;
    // Grown past the starting size so that the reset's return to 4096 entries shows.
    ed.particles.particles.resize(8192);
    ed.doc.file.lastAutoSaveTime = 123456;
    ed.doc.file.nextAutoSaveNumber = 4;
    ed.app.currentPage = Page::Search;
    ed.view.viewZoom = 3;
    ed.tool.selectionMode = SelectionMode::Walls;
    ed.pages.arrayTool.arrayCopyCount = 99;
    ed.pages.arrayTool.arraySteps[0] = 5;
    ed.pages.arrayTool.arraySteps[22] = 6;
    ed.pages.wallLighting.lightAngle = 1;
    ed.pages.sphereSetup.domePreviewHeight = 2;
    ed.pages.profileEditor.contourSelected = 3;
    ed.pages.terrainSetup.terrainTile = 4;
    ed.pages.imageExport.exportFileName = "x.bmp";
    ed.pages.tileFilter.tileWidthFilter = 5;
    ed.pages.tileZoom.tilePreviewZoom = 6;
    ed.pages.search.propertyKeep[22] = 0;
    ed.pages.recordEditor.recordEditorSubject = 2;
    ed.pages.sparksToy.sparkCount = 8;
    ed.pages.view3d.view3dState = View3DMode::PlanByHeight;
    ed.pages.problemList.problemListOption = 0;
    ed.viewMotion.glideStep = 9;
    ed.input.cyrillicKeyboard = 1;
    ed.pages.colorSchemeEditor.colorEditorTop = 10;
    ed.sound.batchDepth = 2;
    ed.demo.demoFrameIndex = 40;
    ed.input.frameTime = 999;
    // The reset leaves currentLanguage at 5, the low byte of this index.
    ed.langs.languageIndex = 0x105;
    // repeatStart itself is kept, and the reset copies it into repeatStartEdit.
    ed.settings.repeatStart = 321;

    initEditorState(ed);
    EXPECT_EQ(ed.particles.particleCount, 0);
    EXPECT_EQ(ed.particles.particles.size(), 4096u);
    EXPECT_EQ(ed.doc.file.lastAutoSaveTime, 0);
    EXPECT_EQ(ed.doc.file.nextAutoSaveNumber, 0);
    EXPECT_EQ(mapOf(ed.doc).sectorCount, 0);
    EXPECT_EQ(mapOf(ed.doc).walls[100].x, 0);
    EXPECT_EQ(mapOf(ed.doc).sectorSelected[2], 0);
    EXPECT_EQ(mapOf(ed.doc).wallIgnored[5], 0);
    EXPECT_EQ(mapOf(ed.doc).wallMoveState[6], 0);
    EXPECT_EQ(mapOf(ed.doc).spriteStackCount[7], 0);
    EXPECT_EQ(mapOf(ed.doc).mostUsedSpriteTile, 0) << "unlike a new map, a fresh editor forgets it";
    // Resets to -2, not to 0 like the other map members.
    EXPECT_EQ(mapOf(ed.doc).booleanTargetSector, -2);
    EXPECT_EQ(mapOf(ed.doc).mapModified, MapModifiedState::Unmodified);
    EXPECT_EQ(ed.doc.clipboard.clipSpriteCount, 0);
    EXPECT_EQ(ed.doc.clipboard.clipSprites[3].picnum, 0);
    // Every member 0 (a sector clip), the extra tag -1.
    EXPECT_EQ(attributes.kind, AttributeClipboardKind::Sector);
    EXPECT_EQ(attributes.picnum, 0);
    EXPECT_EQ(attributes.stat, 0);
    EXPECT_EQ(attributes.xrepeat, 0);
    EXPECT_EQ(attributes.lotag, 0);
    EXPECT_EQ(attributes.extra, -1);
    EXPECT_EQ(ed.app.currentPage, Page::PlanView);
    EXPECT_EQ(ed.app.redrawRequest, 2);
    EXPECT_EQ(ed.view.viewZoom, 16);
    EXPECT_EQ(ed.tool.selectionMode, SelectionMode::SpritesAndVertices);
    EXPECT_EQ(ed.tool.draggedSprite, -1);
    EXPECT_EQ(ed.pages.arrayTool.arrayCopyCount, 16);
    EXPECT_EQ(ed.pages.arrayTool.arraySteps[0], 0);
    EXPECT_EQ(ed.pages.arrayTool.arraySteps[22], 6) << "only the first 22 array steps are reset";
    EXPECT_EQ(ed.pages.wallLighting.lightAngle, 4500);
    EXPECT_EQ(ed.pages.sphereSetup.domePreviewHeight, 1024);
    EXPECT_EQ(ed.pages.profileEditor.contourSelected, -1);
    EXPECT_EQ(ed.pages.terrainSetup.terrainTile, 0);
    EXPECT_EQ(ed.pages.imageExport.exportFileName, "1.bmp");
    EXPECT_EQ(ed.pages.tileFilter.tileWidthFilter, -1);
    EXPECT_EQ(ed.pages.tileZoom.tilePreviewZoom, 1.0f);
    EXPECT_EQ(ed.pages.search.propertyKeep[22], 1);
    EXPECT_EQ(ed.pages.recordEditor.recordEditorSubject, 0);
    EXPECT_EQ(ed.pages.sparksToy.sparkCount, 7);
    EXPECT_EQ(ed.pages.view3d.view3dState, View3DMode::Live);
    EXPECT_EQ(ed.pages.problemList.problemListOption, 1);
    EXPECT_EQ(ed.viewMotion.glideStep, -1);
    EXPECT_EQ(ed.input.cyrillicKeyboard, 0);
    EXPECT_EQ(ed.pages.colorSchemeEditor.colorEditorTop, 10) << "not a tool page's parameter";
    EXPECT_EQ(ed.sound.batchDepth, 0);
    EXPECT_EQ(ed.sound.batchFinished, 1);
    EXPECT_EQ(ed.demo.demoFrameIndex, -1);
    EXPECT_EQ(ed.input.frameTime, 0);
    EXPECT_EQ(ed.loop.loopStartTick, 5000u);
    EXPECT_EQ(ed.langs.currentLanguage, 5);
    EXPECT_EQ(ed.settings.repeatStartEdit, 321);
    // For indexes 1 to 254, shadeBrightness[i] equals 2^((255 - i) / 8), so 254 gives 2^(1/8) and
    // 128 gives 2^(127/8); both ends are exactly 1.
    const auto& shades = ed.pages.wallLighting.shadeBrightness;
    EXPECT_EQ(shades[0], 1.0);
    EXPECT_EQ(shades[255], 1.0);
    EXPECT_DOUBLE_EQ(shades[254], std::exp2(1.0 / 8));
    EXPECT_DOUBLE_EQ(shades[128], std::exp2(127.0 / 8));
    // The file browser starts in the platform's program folder.
    EXPECT_EQ(ed.pages.fileBrowser.browserFolder, r.platform->programFolder());

    // Twice is the same as once.
    const std::string once = formatConfigText(configTargetOf(ed), ed.doc.file.recentFiles);
    initEditorState(ed);
    EXPECT_EQ(formatConfigText(configTargetOf(ed), ed.doc.file.recentFiles), once);
    EXPECT_EQ(ed.particles.particleCount, 0);
}

TEST(EditorInit, ConfigurationIsReadBeforeTheStateIsInitialised) {
    EditorRig r;
    // Both values must already be in place after init, which is only true if the file is read
    // before the state is set up.
    r.dir.write("KorvelD/korvel.cfg", "repstart250\r\nlanguage2\r\n");
    loadConfigAndInit(*r.ed);
    EXPECT_EQ(r.ed->settings.repeatStart, 250);
    // Equal to repeatStart because init copies it over.
    EXPECT_EQ(r.ed->settings.repeatStartEdit, 250);
    EXPECT_EQ(r.ed->langs.currentLanguage, 2);
    // The changed value, not the one loaded, is written back as repstart111 followed by CR LF.
    r.ed->settings.repeatStart = 111;
    ASSERT_TRUE(
        saveConfig(configTargetOf(*r.ed), r.ed->doc.file.recentFiles, r.ed->app, r.ed->demo));
    EXPECT_NE(r.dir.read("KorvelD/korvel.cfg").find("repstart111\r\n"), std::string::npos);
}

}  // namespace
}  // namespace korvel
