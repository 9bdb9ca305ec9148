/*
 * Runs the help document viewer: it loads the current language's help file, draws one topic
 * through a 256-row window and draws the scroll bar beside it. The scroll offset and topic height
 * held in HelpState drive the bar: the thumb's length and place are computed from them. The arrow
 * keys, the bar's arrows and a dragged thumb all change the offset, then call redrawDocumentPage,
 * which repaints the window's backdrop before rendering the topic again. Paging changes the page
 * number and resets the offset to the top. The upper arrow sits at y 529 and the lower at 136, so
 * rows count upward on this page.
 */
#include "pages/HelpViewer.h"

#include <algorithm>
#include <cmath>

#include "base/Mainm.h"
#include "base/MessageNumbers.h"
#include "base/TextFile.h"
#include "commands/CommandTargets.h"
#include "editor/DataFolder.h"
#include "editor/Editor.h"
#include "editor/EditorCanvas.h"
#include "editor/Page.h"
#include "editor/Sound.h"
#include "pages/ListPanels.h"
#include "pages/PageChanges.h"
#include "pages/PageMouse.h"
#include "ui/HelpText.h"
#include "ui/Skin.h"
#include "ui/Text.h"

namespace korvel {

namespace {

constexpr int32_t kBarX = 778, kBarRight = 792;
constexpr int32_t kLowerArrowY = 136, kUpperArrowY = 529;
constexpr int32_t kTrackBottom = 151, kTrackRows = 377;
constexpr int32_t kLowerArrowId = 14001, kUpperArrowId = 14002;
constexpr int32_t kPageLabelMessage = 582;
constexpr int32_t kWindowLeft = 8, kWindowRight = 777, kWindowBottom = 136, kWindowTop = 543;
// The backdrop rows the page repaints: from the map view's bottom row up to the page label.
constexpr int32_t kRepaintRows = 420;

}  // namespace

int32_t documentScrollLimit(int32_t documentHeight) {
    // 64-bit so that a negative height cannot wrap; a 600-row topic allows offsets 0 to 344.
    return int32_t(std::max<int64_t>(0, int64_t(documentHeight) - kDocumentWindowRows));
}

bool clampDocumentScroll(HelpState& help) {
    const int32_t s = std::clamp(help.documentScroll, 0, documentScrollLimit(help.documentHeight));
    if (s == help.documentScroll) return false;
    help.documentScroll = s;
    return true;
}

DocumentThumb documentThumb(int32_t documentHeight, int32_t documentScroll) {
    // The height is at least 257, so the thumb stays shorter than the 377-row track.
    const double H = std::max(documentHeight, kDocumentWindowRows + 1);
    const int32_t s = std::clamp(documentScroll, 0, documentScrollLimit(int32_t(H)));
    // The thumb's length is the track scaled by the window's share of the topic: for a 512-row
    // topic, floor(377 / 2) = 188 rows.
    const int32_t L = int32_t(std::floor(kTrackRows / (H / kDocumentWindowRows)));
    // Offset 0 puts the thumb at the track's top. For the 512-row topic, offset 0 gives a bottom
    // of 151 + 189 = 340 and a top of 528, while the limit 256 gives a bottom of 151. The clamp
    // keeps rounding inside the track.
    const double b = std::floor(kTrackRows - L - double(s) * kTrackRows / H) + kTrackBottom;
    const int32_t bottom =
        int32_t(std::clamp(b, double(kTrackBottom), double(kTrackBottom + kTrackRows - L)));
    return {bottom, bottom + L};
}

void paintDocumentViewer(const Canvas& cv, const Skin& skin, const Fonts& fonts,
                         const HelpState& help, int32_t hoveredWidget, const std::string& label) {
    drawTextBg(cv, fonts, label, 168, 559, 0);
    // A topic that fits the window gets only the two plain arrow images: no thumb and no hover
    // images.
    if (help.documentHeight <= kDocumentWindowRows) {
        blitSkinOpaque(cv, skin, kBarX, kLowerArrowY, 138, 362, 15, 15);
        blitSkinOpaque(cv, skin, kBarX, kUpperArrowY, 138, 377, 15, 15);
        return;
    }
    const DocumentThumb t = documentThumb(help.documentHeight, help.documentScroll);
    drawFrame(cv, skin, kBarX, t.bottom, kBarRight, t.top, 78, 72);
    // An arrow under the pointer is drawn from a second skin image over the bar.
    if (hoveredWidget == kLowerArrowId)
        blitSkinOpaque(cv, skin, kBarX, kLowerArrowY, 138, 407, 15, 15);
    if (hoveredWidget == kUpperArrowId)
        blitSkinOpaque(cv, skin, kBarX, kUpperArrowY, 138, 422, 15, 15);
}

void drawDocumentViewer(Editor& ed) {
    const HelpState& h = ed.help;
    paintDocumentViewer(canvasOf(ed), ed.skin, ed.fonts, h, ed.app.hoveredWidget,
                        getMessage(kPageLabelMessage, ed.langs, std::to_string(h.documentPage)));
}

void repaintDocumentWindow(const Canvas& cv, const Skin& skin, uint8_t stripeColour) {
    FrameBuffer& fb = cv.frame;
    const size_t bytes = size_t(kRepaintRows) * kScreenWidth;
    const size_t at = size_t(kMapViewBottom) * kScreenWidth;
    // Copies 420 rows of the stored view backdrop into the background from the map view's bottom
    // row up. The copy runs only when both buffers are large enough.
    if (fb.viewBackdrop.size() >= bytes && fb.background.size() >= at + bytes)
        std::copy_n(fb.viewBackdrop.begin(), bytes, fb.background.begin() + ptrdiff_t(at));
    if (fb.background.size() >= size_t(kScreenWidth) * kScreenHeight) {
        // Each pixel of the text window is replaced by its entry in the blend table's row for
        // stripeColour, which tints the freshly copied backdrop.
        const uint8_t* blend = cv.colors.blendTable.data() + size_t(stripeColour) * 256;
        for (int32_t y = kWindowBottom; y <= kWindowTop; ++y)
            for (int32_t x = kWindowLeft; x <= kWindowRight; ++x) {
                uint8_t& p = fb.background[size_t(y) * kScreenWidth + size_t(x)];
                p = blend[p];
            }
    }
    drawSkinSlider(cv, skin, kBarX, kLowerArrowY, 408, 1);
}

void redrawDocumentPage(HelpState& help, const HelpCanvas& hc, const Skin& skin,
                        const ColorSettings& colors, const Languages& langs) {
    // The second pass runs only when the first layout moved the offset.
    for (int32_t pass = 0; pass < 2; ++pass) {
        // Each pass repaints the backdrop, so a second render does not draw over the first.
        repaintDocumentWindow(hc.cv, skin, colors.colorUiAls);
        renderHelpTopic(help, hc, langs);
        // clampDocumentScroll returns false when the offset was already in range, which ends the
        // loop after one pass.
        if (!clampDocumentScroll(help)) break;
    }
}

// PgUp and PgDn turn the document's pages.
void helpViewerPaging(Editor& ed, bool up, bool withShift) {
    if (withShift) return;
    HelpState& h = ed.help;
    // PgUp on page 0 does nothing. PgDn saturates rather than overflowing at INT32_MAX.
    if (up && h.documentPage <= 0) return;
    h.documentPage = up ? h.documentPage - 1 : saturate32(int64_t(h.documentPage) + 1);
    // A new page starts from its top.
    h.documentScroll = 0;
    cueCommand(ed.app, ed.settings);
    ed.calls.onPageChanged(ed);
}

namespace {

// Help viewer rows shown at once, in pixels, and one step of the arrow keys.
constexpr int32_t kHelpWindow = 256;
constexpr int32_t kHelpStep = 12;

void stepHelp(HelpState& h, const HelpCanvas& hc, const Skin& skin, const ColorSettings& colors,
              const Languages& langs, int32_t delta) {
    // This is the same limit as documentScrollLimit, since kHelpWindow equals kDocumentWindowRows.
    // A step that cannot move the offset, such as Up at offset 0, skips the redraw.
    const int64_t bottom = std::max<int64_t>(0, int64_t(h.documentHeight) - kHelpWindow);
    const int32_t next = int32_t(std::clamp<int64_t>(int64_t(h.documentScroll) + delta, 0, bottom));
    if (next == h.documentScroll) return;
    h.documentScroll = next;
    redrawDocumentPage(h, hc, skin, colors, langs);
}

}  // namespace

void helpViewerArrows(Editor& ed, Arrow a) {
    // Down raises the offset by 12 rows and Up lowers it; every other arrow is ignored.
    if (a == Arrow::Up || a == Arrow::Down)
        stepHelp(ed.help, helpCanvasOf(ed), ed.skin, ed.colorSettings, ed.langs,
                 a == Arrow::Down ? kHelpStep : -kHelpStep);
}

void helpViewerPanel(Editor& ed, const PanelContext& pc) {
    drawHelpViewerPanel(pc);
    // The flag is cleared before the reload, and the reload runs only when the callback is set.
    if (ed.help.modePanelDirty != 0) {
        ed.help.modePanelDirty = 0;
        if (ed.calls.loadHelpFile) ed.calls.loadHelpFile(ed);
    }
    renderHelpTopic(ed.help, helpCanvasOf(ed), ed.langs);
    // A topic shortened since the offset was set (another language) is shown at its end.
    if (clampDocumentScroll(ed.help))
        redrawDocumentPage(ed.help, helpCanvasOf(ed), ed.skin, ed.colorSettings, ed.langs);
}

namespace {

constexpr double kHelpRun = 377;

}  // namespace

void helpViewerHitAreas(Editor& ed, const Pointer& p) {
    HelpState& h = ed.help;
    const int64_t H = h.documentHeight;
    const int32_t before = h.documentScroll;
    const int64_t maxScroll = std::max<int64_t>(H - 256, 0);
    // Only a held pointer that hits no other widget, over the bar's columns, on a topic taller
    // than the window is handled here. The lower arrow covers rows 136 to 150 and the upper arrow
    // 529 to 543.
    if (p.held && ed.app.hoveredWidget == 0 && H > 256 && p.x >= 778 && p.x <= 792) {
        if (p.y >= 136 && p.y <= 150) ed.app.hoveredWidget = 14001;
        if (p.y >= 529 && p.y <= 543) ed.app.hoveredWidget = 14002;
        // A press outside both arrows tests the thumb with the same length K and offset O that
        // documentThumb computes. It records in panelDragMouseX how far above the thumb's bottom
        // the press landed, so the drag keeps that grip.
        if (p.press() && ed.app.hoveredWidget == 0) {
            const int32_t K = safeFloor(kHelpRun / (double(H) / 256));
            const int32_t O = safeFloor(kHelpRun - K - kHelpRun * h.documentScroll / double(H));
            if (p.y >= int64_t(O) + 151 && p.y <= int64_t(O) + 151 + K) {
                ed.app.hoveredWidget = 14003;
                ed.dispatch.panelDragMouseX = clamp32(int64_t(p.y) - O - 151);
            }
        }
    }
    int64_t s = h.documentScroll;
    // A held arrow moves the offset 12 rows on each repeat: the lower arrow raises it up to the
    // limit, the upper arrow lowers it to 0.
    if (p.repeat && ed.app.hoveredWidget == 14001) s = std::min<int64_t>(s + 12, maxScroll);
    if (p.repeat && ed.app.hoveredWidget == 14002) s = std::max<int64_t>(s - 12, 0);
    if (ed.app.hoveredWidget == 14003 && H > 256) {
        const int32_t K = safeFloor(kHelpRun / (double(H) / 256));
        const int64_t O = int64_t(p.y) - ed.dispatch.panelDragMouseX - 151;
        // Inverts the thumb formula O = 377 - K - s * 377 / H, then rounds and keeps the result
        // within 0 and the limit. For H = 512 (K = 188), dragging the thumb's bottom to row 151
        // gives O = 0, so 512 * 189 / 377 + 0.5 ≈ 257.2, which is floored and clamped to 256.
        s = floorWithin(double(H) * (double(K) + double(O) - kHelpRun) / -kHelpRun + 0.5, 0,
                        maxScroll);
    }
    h.documentScroll = int32_t(s);
    // Only a changed offset repaints the page.
    if (h.documentScroll != before)
        redrawDocumentPage(ed.help, helpCanvasOf(ed), ed.skin, ed.colorSettings, ed.langs);
}

namespace {

// The boot log's colour of a missing file.
constexpr uint8_t kMissingFileColour = 68;

}  // namespace

void loadHelpFile(Editor& ed) {
    const Languages& langs = ed.langs;
    const int32_t current = langs.currentLanguage;
    const std::string name =
        current < langs.languageCount() ? langs.languages[size_t(current)].helpFile : "";
    FileSystem& fs = ed.app.platform->fileSystem();
    std::string path;
    // Only a plain file name is looked up, case-insensitively, in the data folder. Otherwise path
    // stays empty and the missing-file branch runs.
    if (isPlainFileName(name)) path = findNoCase(fs, dataFolder(*ed.app.platform), name);
    if (path.empty() || !fs.fileExists(path)) {
        // The log line quotes the name, so an empty name shows as "".
        ed.calls.bootLog(ed, getMessage(kMsgHelpFileNotFound, langs, "\"" + name + "\""),
                         kMissingFileColour);
        return;
    }
    std::string text = fsoReadFile(fs, path);
    // The text is laid out before it replaces documentText, so the old text is dropped only after
    // the read and the layout are done.
    layoutHelpText(text, ed.fonts);
    ed.help.documentText = std::move(text);
}

void renderHelpTopic(HelpState& help, const HelpCanvas& hc, const Languages& langs) {
    // Fetches the no-help message in the current language on every call.
    renderHelpTopic(help, hc, getMessage(kMsgNoHelpOnPage, langs));
}

void stepDocumentPage(Editor& ed, int32_t step) {
    // The page moves by step with no bounds check, and the offset returns to the top.
    ed.help.documentPage += step;
    ed.help.documentScroll = 0;
    // The "command" sound plays before the page-change handler runs.
    playSound(ed.app, ed.settings, "command");
    onPageChanged(ed);
}

}  // namespace korvel
