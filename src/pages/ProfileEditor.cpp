#include "pages/ProfileEditor.h"

#include <algorithm>

#include "editor/Editor.h"
#include "editor/Sound.h"
#include "editor/PageStack.h"
#include "pages/PageButtons.h"
#include "commands/ToolbarButtons.h"
#include "pages/ToolPanels.h"
#include "base/Mainm.h"
#include "pages/PageMouse.h"

namespace korvel {

// A new segment is appended and selected; a full profile takes no more.
void addProfileSegment(Editor& ed) {
    ProfileEditorState& p = ed.pages.profileEditor;
    const int32_t count = std::clamp(p.contourCount, 0, kContourCapacity);
    if (count >= kContourCapacity) return;
    p.contour[size_t(count)] = {-256, 8192, -8192, 256, 8192, -8192};
    p.contourCount = count + 1;
    p.contourSelected = count;
}

// Removes the selected segment; with none selected nothing changes.
void deleteProfileSegment(Editor& ed) {
    ProfileEditorState& p = ed.pages.profileEditor;
    const int32_t count = std::clamp(p.contourCount, 0, kContourCapacity);
    const int32_t s = p.contourSelected;
    if (s < 0 || s >= count) return;
    std::copy(p.contour.begin() + s + 1, p.contour.begin() + count, p.contour.begin() + s);
    p.contourCount = count - 1;
    if (p.contourSelected >= p.contourCount) p.contourSelected = p.contourCount - 1;
}

void clearProfile(Editor& ed) {
    ed.pages.profileEditor.contourCount = 0;
    ed.pages.profileEditor.contourSelected = -1;
}

// The start button: the page closes and the sweep or, for the turning kind, the revolve tool
// waits for its first point.
void startProfileTool(Editor& ed) {
    popPage(ed);
    playSound(ed, "command");
    const bool revolve = ed.pages.profileEditor.profileToolKind == 1;
    ed.tool.currentTool = revolve ? Tool::ProfileRevolve : Tool::ProfileSweep;
    ed.app.helpTopic = revolve ? 35 : 34;
    ed.doc.events().statusMessage(revolve ? 1192 : 1191, {}, 0);
    ed.drawVertices.toolPointCount = 0;
    ed.app.helpPopupStep = 0;
}

namespace {
constexpr int32_t kUiProfileScaleUp = 129, kUiProfileScaleDown = 130;
}  // namespace

// Minus scales the profile up, plus down, as the page's buttons do.
void profileEditorValueStep(Editor& ed, bool minus) {
    pressToolbarButton(ed, minus ? kUiProfileScaleUp : kUiProfileScaleDown, false);
}

void profileEditorPanel(Editor& ed, const PanelContext& pc) {
    drawProfileEditorPanel(pc, ed.pages.profileEditor.profileToolKind != 0);
}

void profileEditorHitAreas(Editor& ed, const Pointer& p) {
    ProfileEditorState& pe = ed.pages.profileEditor;
    pe.profilePanX = std::clamp(pe.profilePanX, -2048, 2048);
    pe.profilePanY = std::clamp(pe.profilePanY, -2048, 2048);
    // The thumbs as the page draws them: 137 and 9 pixels over runs of 602 and 179.
    constexpr int32_t kKx = 137, kRunX = 602, kKy = 9, kRunY = 179;
    int32_t& hovered = ed.app.hoveredWidget;
    if (p.held && hovered == 0) {
        if (p.y >= 288 && p.y <= 302) {
            if (p.x >= 8 && p.x <= 22) hovered = 22007;
            if (p.x >= 762 && p.x <= 791) hovered = 22006;
            if (p.press() && hovered == 0) {
                const int32_t O = safeFloor(double(kRunX) * (pe.profilePanX + 2048) / 4097.0 + 0.5);
                if (p.x >= O + 23 && p.x <= O + 23 + kKx) {
                    hovered = 22008;
                    ed.dispatch.panelDragMouseX = p.x - O - 23;
                }
            }
        }
        if (p.x >= 777 && p.x <= 791 && hovered == 0) {
            if (p.y >= 303 && p.y <= 317) hovered = 22010;
            if (p.y >= 506 && p.y <= 520) hovered = 22009;
            if (p.press() && hovered == 0) {
                const int32_t O = safeFloor(double(kRunY) * (pe.profilePanY + 2048) / 4097.0 + 0.5);
                if (p.y >= O + 318 && p.y <= O + 318 + kKy) {
                    hovered = 22011;
                    ed.dispatch.panelDragMouseX = p.y - O - 318;
                }
            }
        }
    }
    if (p.repeat) {
        if (hovered == 22006) pe.profilePanX += 16;
        if (hovered == 22007) pe.profilePanX -= 16;
        if (hovered == 22009) pe.profilePanY += 16;
        if (hovered == 22010) pe.profilePanY -= 16;
    }
    if (hovered == 22008) {
        const int64_t O = int64_t(p.x) - ed.dispatch.panelDragMouseX - 23;
        pe.profilePanX = int32_t(floorWithin(4097.0 * double(O) / kRunX + 0.5, 0, 4096) - 2048);
    }
    if (hovered == 22011) {
        const int64_t O = int64_t(p.y) - ed.dispatch.panelDragMouseX - 318;
        pe.profilePanY = int32_t(floorWithin(4097.0 * double(O) / kRunY + 0.5, 0, 4096) - 2048);
    }
    pe.profilePanX = std::clamp(pe.profilePanX, -2048, 2048);
    pe.profilePanY = std::clamp(pe.profilePanY, -2048, 2048);
}

}  // namespace korvel
