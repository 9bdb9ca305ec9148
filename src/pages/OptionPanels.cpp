/*
 * Paints the static panels of five settings pages through the PanelContext helpers: titles,
 * message labels at fixed or language-given positions, frames, value boxes, dithered panes and
 * tracks. Each panel function is a fixed run of draw calls at screen coordinates, with y growing
 * upward (later rows have smaller y). labelPair lets a second message follow the first one's drawn
 * width, so the pair holds together in any language. swatchGameColour turns a swatch column into a
 * game palette index, which the tile filter panel draws as two-colour dithered strips.
 */
#include "pages/OptionPanels.h"

#include "pages/PanelKit.h"
#include "ui/Languages.h"
#include "ui/Raster.h"

namespace korvel {

namespace {

// Message `second` on the line of `first` (at x = 8), k pixels after it.
void labelPair(const PanelContext& pc, int32_t first, int32_t second, int32_t y, int32_t k) {
    pc.label(first, 8, y);
    pc.label(second, pc.after(first, k), y);
}

}  // namespace

void drawDisplayOptionsPanel(const PanelContext& pc) {
    pc.title(982, 64);
    pc.label(983, 32, 526);
    labelPair(pc, 984, 985, 502, 112);
    labelPair(pc, 986, 987, 478, 112);
    pc.label(988, 24, 454);
    pc.frameB(96, 435, 163, 470);
    pc.label(989, 32, 418);
    labelPair(pc, 990, 992, 394, 112);
    labelPair(pc, 991, 993, 370, 112);
    pc.labels({{994, 32, 346}, {995, 432, 346}, {996, 32, 322}, {997, 432, 322},
               {998, 32, 298}, {999, 432, 298}, {1304, 32, 274}, {1000, 432, 274},
               {1001, 32, 250}, {1123, 432, 250}, {1119, 8, 192}, {1120, 32, 176},
               {1121, 152, 176}, {1122, 272, 176}});
    // The brace goes where the language puts it, beside its own wording of the options.
    const TextPosition at = messagePosition(pc.langs, 1002);
    // The brace is drawn at the position the language gives for message 1002, not at fixed
    // coordinates, so it follows that language's layout of the option texts.
    drawBraceBg(pc.cv, at.x, at.y, 8, 38, pc.labelColour());
}

void drawGeneralOptionsPanel(const PanelContext& pc) {
    pc.title(1005, 220);
    pc.labels({{1006, 8, 536}, {1007, 32, 520}, {1008, 232, 520}, {1009, 432, 520},
               {1010, 32, 496}, {1011, 432, 496}, {1012, 32, 472}, {1013, 432, 472},
               {1014, 32, 448}, {1015, 432, 448}});
    labelPair(pc, 1016, 1017, 424, 118);
    pc.label(1018, 8, 400);
    pc.label(1109, 508, 376);
    pc.frameB(500, 172, 783, 372, 80);
    pc.ditheredPane(502, 264, 174, 370);
    pc.track(767, 174, 197, true);
    labelPair(pc, 1110, 1111, 376, 120);
    labelPair(pc, 1112, 1113, 352, 120);
    pc.labels({{1114, 8, 328}, {1115, 32, 312}, {1116, 182, 312}, {1117, 332, 312}});
    labelPair(pc, 1159, 1160, 288, 120);
    pc.label(1313, 32, 264);
    labelPair(pc, 1315, 1316, 240, 118);
}

// Each case maps column j (0..31) into its class's range; a half-width class repeats each colour
// over two columns, so j = 31 gives 144 + 15 = 159 for Colours144To159.
int32_t swatchGameColour(PaletteRange range, int32_t j) {
    using R = PaletteRange;
    switch (range) {
        case R::Colours0To31:
            return j;
        case R::Colours32To63:
            return 32 + j;
        case R::Colours64To95:
            // The strip starts halfway through the range and wraps: j = 0 gives 64 + 16 = 80, j =
            // 16 gives 64 and j = 31 gives 79; the double modulo keeps the negative remainders of
            // j < 16 in 0..31.
            return 64 + ((j - 16) % 32 + 32) % 32;
        case R::Colours96To127:
            return 96 + j;
        case R::Colours128To143And208To223:
            // Two 16-colour runs side by side: j = 15 gives 143, and j = 16 jumps to 192 + 16 =
            // 208, ending at 223 for j = 31.
            return j < 16 ? 128 + j : 192 + j;
        case R::Colours144To159:
            return 144 + j / 2;
        case R::Colours160To191:
            return 160 + j;
        case R::Colours192To207:
            return 192 + j / 2;
        case R::Colours224To239:
            return 224 + j / 2;
    }
    // Reached only for a value outside the listed enumerators; the tile filter's caller masks with
    // 255, so -1 would read entry 255.
    return -1;
}

void drawTileFilterPanel(const PanelContext& pc) {
    pc.title(1082, 16, 340);
    pc.valueBox(68, 318, 138, 332);
    pc.valueBox(204, 318, 274, 332);
    pc.valueBox(68, 298, 790, 312);
    pc.labels({{1083, 8, 320}, {1084, 144, 320}, {1085, 8, 300}, {1086, 524, 320}});
    pc.propText(pc.msg(1087), 8, 284, pc.labelColour());
    pc.label(1153, 8, 260);
    // Ten frames, 48 pixels wide and 80 apart; frame k spans x = 24 + 80k to 72 + 80k.
    for (int32_t k = 0; k < 10; ++k) pc.frameB(24 + 80 * k, 243, 72 + 80 * k, 256);
    pc.label(1155, pc.centredOn(1155, 49), 244, 83);
    // Class k's strip runs from x = 106 + 80(k - 1) to 150 + 80(k - 1), two pixels inside the
    // frame drawn for that k, and rows 245..254, inside the frame's 243..256.
    for (int32_t k = 1; k <= kPaletteRangeCount; ++k)
        for (int32_t i = 0; i <= 44; ++i) {
            // The 45 columns are squeezed onto the 32 colour columns: i = 44 gives 32 * 44 / 45 =
            // 31.
            const int32_t g = swatchGameColour(PaletteRange(k), 32 * i / 45);
            // A ColorPair holds two colours, low byte and high byte; even rows use the low one and
            // odd rows the high one, so the rows alternate between them.
            const ColorPair pair = pc.cv.colors.gamePaletteMap[size_t(g & 255)];
            const int32_t x = 106 + 80 * (k - 1) + i;
            for (int32_t y = 245; y <= 254; ++y)
                pc.pixel(x, y, (y - 245) % 2 == 0 ? (pair & 255) : (pair >> 8));
        }
    pc.labels({{1154, 8, 220}, {1156, 32, 204}, {1157, 232, 204}, {1158, 432, 204}});
}

void drawColorSchemePanel(const PanelContext& pc) {
    pc.title(1215, 124);
    pc.frameB(595, 168, 791, 524);
    pc.frameB(8, 168, 586, 524);
    pc.ditheredPane(10, 559, 170, 522);
    // All 256 colours in a 12-column grid of 15-pixel squares on a 16-pixel pitch, filling
    // downward from y = 507; colour 255 lands in column 3, row 21, at x = 646, y = 171, inside the
    // frame at 595..791, 168..524.
    for (int32_t c = 0; c < 256; ++c) {
        const int32_t x = 598 + 16 * (c % 12), y = 507 - 16 * (c / 12);
        pc.fill(x, y, x + 14, y + 14, c);
    }
    // The label ends at x = 400, counting 8 pixels per character of the message.
    pc.label(1118, 400 - 8 * pc.len(1118), 534);
    pc.frameA(408, 529, 668, 549);
    pc.frameB(410, 531, 666, 547);
    // Twenty-one 11-pixel squares 12 apart, in colours 7, 19, … 247 (i = 20), the last spanning
    // 653..663 inside the inner frame that ends at 666.
    for (int32_t i = 0; i <= 20; ++i) pc.fill(413 + 12 * i, 534, 423 + 12 * i, 544, (12 * i + 7) % 256);
}

void drawImageExportPanel(const PanelContext& pc) {
    pc.title(1124, 76);
    pc.label(1125, 8, 512, 15);
    pc.labels({{1126, 40, 488}, {1127, 220, 488}, {1128, 400, 488}, {1129, 580, 488}});
    labelPair(pc, 1130, 1131, 440, 112);
    pc.labels({{1133, 8, 392}, {1136, 32, 368}, {1135, 432, 368}, {1134, 8, 344}});
    pc.filledPanel(128, 342, 792, 356, 83);
}

}  // namespace korvel
