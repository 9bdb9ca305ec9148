/*
 * Sets up and drives the side view's test state. The constructor loads the fonts, gives each map
 * colour setting its plan rig colour and marks the pad rectangles in the skin. paint clears a
 * guarded screen and paints one frame through frame(), which bundles the rig's members into a
 * SideFrame. The view methods set the subject and rebuild the slices from the map. addTile and
 * decodableColours fill the tiles and tables that a test reads pixels back through, and
 * onlyMapViewTouched checks the screen after a paint.
 */
#include "support/SideViewRig.h"

#include <algorithm>

#include "platform/NativeFileSystem.h"
#include "platform/VirtualKeys.h"
#include "views/PlanFrame.h"
#include "views/SideView.h"
#include "views/SideViewSlices.h"

namespace korvel::test {

SideViewRig::SideViewRig() {
    NativeFileSystem fs;
    loadFontSheets(fonts, fs, KORVEL_DATA_DIR);
    ColorSettings& c = colorSettings;
    using P = PlanColours;
    c.colorSectorHighlight = P::sectorHighlight;
    c.colorGrid = P::grid;
    c.colorGridUnit = P::gridUnit;
    c.colorServiceLines = P::service;
    c.colorStartPosition = P::start;
    c.colorFiltered = P::filtered;
    c.colorHidden = P::hidden;
    c.colorWallOneSided = P::oneSided;
    c.colorWallOpen = P::open;
    c.colorWallBlocking = P::blocking;
    c.colorWallHalfBlocking = P::halfBlocking;
    c.colorVertex = P::vertex;
    c.colorSprite = P::sprite;
    c.colorSpriteBlocking = P::spriteBlocking;
    c.colorToolOverlay = P::toolOverlay;
    c.colorGuideLabel = SideColours::guideLabel;
    c.colorMeasure = SideColours::measure;
    settings.smoothLines = 0;
    settings.showGrid = 0;
    settings.snapToGrid = 0;
    view.sideViewOriginX = view.sideViewOriginZ = 0;
    view.sideViewScale = 1;
    map.startX = map.startY = 100000;
    // The pad rectangles of the skin: 24 x 24 from (114, 364) up to (114, 459).
    for (int32_t y = 364; y < 460; ++y)
        std::fill_n(&skin.skin[size_t(y) * kSkinSize + 114], 24, kPadSkinValue);
}

// Built afresh from the rig's present members on each call; the pad counts as pressed while Pad0's
// key state is negative.
SideFrame SideViewRig::frame() {
    return {{frameBuffer, colorTables, settings.smoothLines != 0},
            SideProjection(view),
            view,
            map,
            settings,
            colorSettings,
            hover,
            tool,
            dispatch,
            {input.mouseX, input.mouseY, app.cursorLabel, input.keyStates[vk::Pad0] < 0,
             app.sideViewPadButton},
            fonts,
            skin,
            langs,
            tiles,
            tileCatalog,
            overlays,
            lists,
            random,
            frameTime,
            blinkPhaseOn(frameTime)};
}

void SideViewRig::paint(int32_t time, int32_t frameNumber) {
    // Each row is kGuardedRowLength bytes: the first kScreenWidth take the backdrop and the rest
    // take kGuardByte, which onlyMapViewTouched checks for writes past the visible row.
    for (int32_t y = 0; y < kScreenHeight; ++y) {
        uint8_t* row = &frameBuffer.screen[size_t(y) * kGuardedRowLength];
        std::fill(row, row + kScreenWidth, backdrop);
        std::fill(row + kScreenWidth, row + kGuardedRowLength, kGuardByte);
    }
    // Both times are set before the frame is built, since frame() reads frameTime for the blink
    // phase.
    frameTime = time;
    input.frameTime = time;
    SideFrame sf = frame();
    paintSideView(sf, frameNumber);
}

void SideViewRig::viewPoint(int32_t x, int32_t y) {
    view.sideViewSubjectKind = SideViewSubjectKind::Point;
    view.sideViewX1 = x;
    view.sideViewY1 = y;
    buildSideViewSlices(map, view);
}

void SideViewRig::viewWall(int32_t wall) {
    const WallRecord& a = map.walls[wall];
    // point2 names the next wall of the loop, whose point is this wall's far end.
    const WallRecord& b = map.walls[a.point2];
    view.sideViewSubjectKind = SideViewSubjectKind::Wall;
    view.sideViewSubject = wall;
    view.sideViewX1 = a.x;
    view.sideViewY1 = a.y;
    view.sideViewX2 = b.x;
    view.sideViewY2 = b.y;
    buildSideViewSlices(map, view);
}

void SideViewRig::viewSection(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    view.sideViewSubjectKind = SideViewSubjectKind::Section;
    view.sideViewX1 = x1;
    view.sideViewY1 = y1;
    view.sideViewX2 = x2;
    view.sideViewY2 = y2;
    buildSideViewSlices(map, view);
}

int32_t SideViewRig::column(double p) const {
    return SideProjection(view).column(p);
}

int32_t SideViewRig::row(double z) const {
    return SideProjection(view).row(z);
}

void SideViewRig::addTile(int32_t t, int16_t w, int16_t h,
                          const std::function<uint8_t(int32_t, int32_t)>& value) {
    std::vector<uint8_t>& px = tiles.artPixels;
    // The spare kArtPadding bytes are cut off first, so the new tile starts where the last one
    // ended; an empty store starts at 0.
    const size_t end = px.size() >= size_t(kArtPadding) ? px.size() - size_t(kArtPadding) : 0;
    px.resize(end);
    // The offset stored is one before the tile's first byte: -1 for a tile at the start of an
    // empty store.
    tiles.tileOffsets[size_t(t)] = int32_t(end) - 1;
    tiles.tileWidths[size_t(t)] = w;
    tiles.tileHeights[size_t(t)] = h;
    // Column by column, so pixel (x, y) lands x * h + y bytes into the tile.
    for (int32_t x = 0; x < w; ++x)
        for (int32_t y = 0; y < h; ++y) px.push_back(value(x, y));
    // The spare bytes go back after the new last tile.
    px.resize(px.size() + size_t(kArtPadding), 0);
    tiles.artLoaded = 1;
}

void SideViewRig::decodableColours() {
    ColorTables& ct = colorTables;
    for (int32_t c = 0; c < 256; ++c) {
        // Shade s adds 7 s and pal p adds 11 p, wrapping at 256: texel 250 at shade 1 becomes 1.
        for (int32_t s = 0; s < 32; ++s) ct.gameShades[size_t(s * 256 + c)] = uint8_t(c + 7 * s);
        for (int32_t p = 0; p < 27; ++p) ct.palRemaps[size_t(p * 256 + c)] = uint8_t(c + 11 * p);
        // Low byte the colour itself, high byte 255 minus it: colour 3 gives 0xFC03.
        ct.gamePaletteMap[size_t(c)] = ColorPair(c | ((255 - c) << 8));
    }
}

bool SideViewRig::onlyMapViewTouched() const {
    for (int32_t y = 0; y < kScreenHeight; ++y) {
        const uint8_t* row = &frameBuffer.screen[size_t(y) * kGuardedRowLength];
        // The guards are checked on every row, those of the map view included.
        if (std::any_of(row + kScreenWidth, row + kGuardedRowLength,
                        [](uint8_t b) { return b != kGuardByte; }))
            return false;
        // Rows from kMapViewBottom to kMapViewTop, both ends included, may hold anything.
        if (y >= kMapViewBottom && y <= kMapViewTop) continue;
        if (std::any_of(row, row + kScreenWidth, [this](uint8_t b) { return b != backdrop; }))
            return false;
    }
    return true;
}

}  // namespace korvel::test
