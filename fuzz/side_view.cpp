// Any bytes become a small map whose records hold anything, a side-view subject of any kind and
// index, its section slices (built from the map, or taken from the bytes as they stand), the view
// transform (not-a-number and infinities included), the settings, hover and marks the side view
// reads, and tile sizes and offsets. Building and painting must finish without touching
// anything outside the screen rows of the map view.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "FuzzMap.h"
#include "editor/Editor.h"
#include "pages/MapViewPages.h"
#include "support/DocumentAccess.h"
#include "views/SideView.h"
#include "views/SideViewSlices.h"

using namespace korvel;

namespace {

// FrameBuffer is built with this row stride, so each row's bytes from kScreenWidth to the end form
// a tail that drawing must leave alone and that the check after drawSideView reads back.
constexpr int32_t kRowLength = 832;  // 32 guard bytes after every screen row
// Written into every row tail before drawing; any other value found there afterwards means a write
// went past the visible width.
constexpr uint8_t kGuard = 0xA5;
// Only this many art bytes get the pattern; tile offsets below are reduced modulo kPixelBytes +
// 16, giving -8207 to 8207, so a tile may start before the pixels or past the patterned bytes.
constexpr size_t kPixelBytes = 8192;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The editor is static and kept between inputs, so each field the side view reads has to be
    // set again on every run, or one input's values leak into the next.
    static auto owner = [] {
        auto ed = std::make_unique<Editor>();
        ed->frameBuffer = FrameBuffer(kRowLength);
        // The kArtPadding bytes after the pattern stay zero; the pattern i * 7 wraps at 256, so i
        // = 37 gives 3.
        ed->tiles.artPixels.assign(kPixelBytes + size_t(kArtPadding), 0);
        for (size_t i = 0; i < kPixelBytes; ++i) ed->tiles.artPixels[i] = uint8_t(i * 7);
        return ed;
    }();
    Editor& ed = *owner;
    MapStore& map = mapOf(ed.doc);
    Settings& set = ed.settings;
    ViewState& v = ed.view;
    FuzzReader in{data, size};

    // The counts come first in the input: sectors 0 to 32, walls 0 to 255 with no modulo, sprites
    // 0 to 64.
    map.sectorCount = in.get<uint8_t>() % 33;
    map.wallCount = in.get<uint8_t>();
    map.spriteCount = in.get<uint8_t>() % 65;
    // The kind is one of four values, but the subject index is any int32, negative or past the
    // counts.
    v.sideViewSubjectKind = SideViewSubjectKind(in.get<uint8_t>() % 4);
    v.sideViewSubject = in.get<int32_t>();
    v.sideViewX1 = in.get<int32_t>();
    v.sideViewY1 = in.get<int32_t>();
    v.sideViewX2 = in.get<int32_t>();
    v.sideViewY2 = in.get<int32_t>();
    v.sideViewOriginX = in.get<float>();
    v.sideViewOriginZ = in.get<float>();
    v.sideViewScale = in.get<float>();
    ed.input.frameTime = in.get<int32_t>();
    const int32_t frameNumber = in.get<int32_t>();
    // Bits 0 to 14 feed the switches in order, bit 20 picks raw slices, bits 21 and 22 give
    // zRangeMode 0 to 3, bit 23 the key; for example 0x00300001 turns on showGrid, raw slices and
    // zRangeMode 1.
    const uint32_t bits = in.get<uint32_t>();
    uint8_t* switches[] = {
        &set.showGrid,          &set.showSprites,     &set.spriteTags,
        &set.spriteOrientation, &set.spriteOffsets,   &set.constantSpriteSize,
        &set.transparentGrid,   &set.sectorHighlight, &set.smoothLines,
        &ed.tiles.artLoaded,    &set.spritesFull,     &set.snapToGrid,
        &set.twoColorBlend,     &v.measureActive,     &ed.dispatch.areaSelectLatch};
    // The switch list has 15 entries, so bits 15 to 19 are never read.
    for (size_t i = 0; i < sizeof(switches) / sizeof(switches[0]); ++i)
        *switches[i] = uint8_t((bits >> i) & 1);
    const bool slicesFromBytes = (bits >> 20) & 1;
    set.zRangeMode = uint8_t((bits >> 21) & 3);
    ed.input.keyStates[96] = int16_t((bits >> 23) & 1 ? -128 : 0);
    set.gridSpacing = in.get<int32_t>();
    set.tagDrawLimit = in.get<int32_t>();
    set.spriteZoomLimit = in.get<int32_t>();
    set.zRangeLow = in.get<int32_t>();
    set.zRangeHigh = in.get<int32_t>();
    HoverState& h = ed.hover;
    h.hoveredSector = in.get<int16_t>();
    h.hoveredSprite = in.get<int16_t>();
    h.sideHoverPart = in.get<uint8_t>();
    h.sideMousePos = in.get<int32_t>();
    h.sideMouseZ = in.get<int32_t>();
    h.sideHitPos = in.get<int32_t>();
    h.hitPointZ = in.get<int32_t>();
    ed.tool.draggedSprite = in.get<int16_t>();
    v.measureStartPos = in.get<int32_t>();
    v.measureStartZ = in.get<int32_t>();
    ed.dispatch.areaAnchorX = in.get<int32_t>();
    ed.dispatch.areaAnchorY = in.get<int32_t>();
    ed.app.sideViewPadButton = in.get<int8_t>();
    ed.input.mouseX = in.get<int16_t>();
    ed.input.mouseY = in.get<int16_t>();
    // The label length is 0 to 199 characters.
    ed.app.cursorLabel.assign(in.get<uint8_t>() % 200, 'A');
    ed.app.helpPopupStep = -1;
    map.startX = in.get<int32_t>();
    map.startY = in.get<int32_t>();
    map.startZ = in.get<int32_t>();
    // Both colour arrays must keep the same length, since the loop indexes colourFields by the
    // size of colours.
    uint8_t colours[17];
    in.bytes(colours, sizeof(colours));
    ColorSettings& cs = ed.colorSettings;
    uint8_t* colourFields[] = {
        &cs.colorSectorHighlight,  &cs.colorGrid,           &cs.colorGridUnit,
        &cs.colorServiceLines,     &cs.colorStartPosition,  &cs.colorFiltered,
        &cs.colorHidden,           &cs.colorWallOneSided,   &cs.colorWallOpen,
        &cs.colorSprite,           &cs.colorSpriteBlocking, &cs.colorToolOverlay,
        &cs.colorGuideLabel,       &cs.colorMeasure,        &cs.colorWallBlocking,
        &cs.colorWallHalfBlocking, &cs.colorVertex};
    for (size_t i = 0; i < sizeof(colours); ++i) *colourFields[i] = colours[i];
    // Six tiles get fuzzed sizes; the same tile may be picked twice, and then the later values
    // win.
    for (int32_t t = 0; t < 6; ++t) {
        const int32_t tile = in.get<uint16_t>() % kTileCount;
        ed.tiles.tileAnims[size_t(tile)] = in.get<int32_t>();
        ed.tiles.tileWidths[size_t(tile)] = in.get<int16_t>();
        ed.tiles.tileHeights[size_t(tile)] = in.get<int16_t>();
        ed.tiles.tileOffsets[size_t(tile)] = in.get<int32_t>() % int32_t(kPixelBytes + 16);
    }

    // Fills the records after all the header fields are read; the callback does nothing here.
    readFuzzedRecords(in, map, false, [](int32_t, uint8_t) {});

    // Slices are always built from the map first; with raw slices chosen, the count and the first
    // 16 slices are then overwritten.
    buildSideViewSlices(ed.doc.map(), ed.view);
    if (slicesFromBytes) {
        // Stale or hostile slices: whatever the bytes say, with a count of any value.
        v.sectionSliceCount = in.get<int32_t>();
        for (int32_t i = 0; i < 16; ++i) in.bytes(&v.sectionSlices[i], sizeof(SectionSlice));
        for (int32_t k = 0; k < 64; ++k) {
            v.pickedSectors[k] = in.get<uint8_t>() & 1;
            v.sideViewSprites[k] = in.get<uint8_t>() & 1;
        }
    }

    // Row y starts at y * kRowLength, so row 2 starts at 1664; its visible part is zeroed and its
    // tail set to kGuard.
    std::vector<uint8_t>& screen = ed.frameBuffer.screen;
    for (int32_t y = 0; y < kScreenHeight; ++y) {
        std::memset(&screen[size_t(y) * kRowLength], 0, kScreenWidth);
        std::memset(&screen[size_t(y) * kRowLength + kScreenWidth], kGuard,
                    kRowLength - kScreenWidth);
    }
    drawSideView(ed, frameNumber);
    // Tails must still hold kGuard on every row, and rows outside kMapViewBottom to kMapViewTop
    // must stay zero across the visible width; only map rows may change.
    for (int32_t y = 0; y < kScreenHeight; ++y) {
        const uint8_t* row = &screen[size_t(y) * kRowLength];
        const bool mapRow = y >= kMapViewBottom && y <= kMapViewTop;
        for (int32_t x = 0; x < kRowLength; ++x) {
            const uint8_t want = x >= kScreenWidth ? kGuard : 0;
            if ((x >= kScreenWidth || !mapRow) && row[x] != want) std::abort();
        }
    }
    return 0;
}
