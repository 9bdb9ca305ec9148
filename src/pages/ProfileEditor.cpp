/*
 * Edits the profile editor's segment list and wires up its page controls: the start button, the
 * zoom step, the panel, the two pan bars, the six value fields and the five push buttons. Every
 * part shares one ProfileEditorState. Its contour array holds contourCount live segments, and
 * contourSelected indexes one of them or is -1. Adding, deleting and the value fields all bound
 * the count by the array's capacity before indexing. The pan-bar handler runs each frame, and it
 * clamps both pans to -2048..2048 before and after stepping or dragging them.
 */
#include "pages/ProfileEditor.h"

#include <algorithm>
#include <optional>

#include "base/Mainm.h"
#include "commands/ToolbarButtons.h"
#include "editing/ToolTable.h"
#include "editor/Editor.h"
#include "editor/PageStack.h"
#include "editor/Sound.h"
#include "pages/PageButtons.h"
#include "pages/PageMouse.h"
#include "pages/ToolPanels.h"

namespace korvel {

// A new segment is appended and selected; a full profile takes no more.
void addProfileSegment(ProfileEditorState& p) {
    // A count outside 0..capacity is clamped first, so the slot written below always lies within
    // the array.
    const int32_t count = std::clamp(p.contourCount, 0, kContourCapacity);
    if (count >= kContourCapacity) return;
    // The new segment overwrites whatever an earlier delete or clear left in that slot.
    p.contour[size_t(count)] = {-256, 8192, -8192, 256, 8192, -8192};
    p.contourCount = count + 1;
    p.contourSelected = count;
}

// Removes the selected segment; with none selected nothing changes.
void deleteProfileSegment(ProfileEditorState& p) {
    const int32_t count = std::clamp(p.contourCount, 0, kContourCapacity);
    const int32_t s = p.contourSelected;
    if (s < 0 || s >= count) return;
    // Later segments shift down one slot and keep their order.
    std::copy(p.contour.begin() + s + 1, p.contour.begin() + count, p.contour.begin() + s);
    p.contourCount = count - 1;
    // The selection falls back to the new last segment: with 3 segments and 2 selected, the count
    // drops to 2 and the selection to 1. Deleting the only segment leaves -1.
    if (p.contourSelected >= p.contourCount) p.contourSelected = p.contourCount - 1;
}

// Segment data stays in the array; only the count and the selection reset.
void clearProfile(ProfileEditorState& p) {
    p.contourCount = 0;
    p.contourSelected = -1;
}

// The start button: the page closes and the sweep or, for the turning kind, the revolve tool
// waits for its first point.
void startProfileTool(const ToolStart& ts, const ProfileEditorState& p) {
    popPage(ts.app);
    playSound(ts.app, ts.settings, "command");
    // Any kind other than 1 arms the sweep tool.
    const bool revolve = p.profileToolKind == 1;
    armTool(ts.tool, ts.app, revolve ? Tool::ProfileRevolve : Tool::ProfileSweep);
    ts.doc.events().statusMessage(revolve ? 1192 : 1191, {}, 0);
    // The new tool starts with no points placed.
    ts.drawVertices.toolPointCount = 0;
}

// Minus scales the profile up, plus down, as the page's buttons do.
void profileEditorValueStep(Editor& ed, bool minus) {
    pressToolbarButton(ed.toolbar, toolbarSceneOf(ed), ed.dispatch,
                       minus ? UiAction::ProfileZoomIn : UiAction::ProfileZoomOut, false);
}

void profileEditorPanel(Editor& ed, const PanelContext& pc) {
    drawProfileEditorPanel(pc, ed.pages.profileEditor.profileToolKind != 0);
}

namespace {

// The pan bars, each along its own axis: an arrow at either end steps the pan by 16, and a thumb
// of `thumb` pixels rides a run of `run` pixels from `trackStart`.
struct PanBar {
    // A member pointer, so one loop serves both the X pan and the Y pan.
    int32_t ProfileEditorState::*pan;
    bool horizontal;
    int32_t acrossLow, acrossHigh;  // where the bar lies across its axis
    int32_t backLow, backHigh, backWidget;
    int32_t forthLow, forthHigh, forthWidget;
    int32_t trackStart, run, thumb, thumbWidget;
};

constexpr PanBar kPanBars[] = {
    {&ProfileEditorState::profilePanX, true, 288, 302, 8, 22, 22007, 762, 791, 22006, 23, 602, 137,
     22008},
    {&ProfileEditorState::profilePanY, false, 777, 791, 303, 317, 22010, 506, 520, 22009, 318, 179,
     9, 22011},
};

}  // namespace

void profileEditorHitAreas(Editor& ed, const Pointer& p) {
    ProfileEditorState& pe = ed.pages.profileEditor;
    pe.profilePanX = std::clamp(pe.profilePanX, -2048, 2048);
    pe.profilePanY = std::clamp(pe.profilePanY, -2048, 2048);
    int32_t& hovered = ed.app.hoveredWidget;
    // Hit testing runs only while the pointer is held and no widget has claimed it yet; once one
    // bar sets hovered, the other bar is skipped.
    if (p.held && hovered == 0) {
        for (const PanBar& bar : kPanBars) {
            const int32_t along = bar.horizontal ? p.x : p.y;
            const int32_t across = bar.horizontal ? p.y : p.x;
            if (hovered != 0 || across < bar.acrossLow || across > bar.acrossHigh) continue;
            if (along >= bar.backLow && along <= bar.backHigh) hovered = bar.backWidget;
            // Tested after the back arrow, so the forth arrow wins where the two ranges overlap.
            if (along >= bar.forthLow && along <= bar.forthHigh) hovered = bar.forthWidget;
            // The thumb can be grabbed only on the press itself, not while the button stays held.
            if (p.press() && hovered == 0) {
                // The pan maps onto the run as the thumb's offset. On the X bar (run 602), pan 0
                // gives floor(602·2048/4097 + 0.5) = 301.
                const int32_t O = safeFloor(double(bar.run) * (pe.*bar.pan + 2048) / 4097.0 + 0.5);
                if (along >= O + bar.trackStart && along <= O + bar.trackStart + bar.thumb) {
                    hovered = bar.thumbWidget;
                    // This keeps the grab point inside the thumb so it doesn't jump when dragged;
                    // both bars store it here.
                    ed.dispatch.panelDragMouseX = along - O - bar.trackStart;
                }
            }
        }
    }
    for (const PanBar& bar : kPanBars) {
        // The pan steps 16 for each repeat event while an arrow stays hovered.
        if (p.repeat && hovered == bar.forthWidget) pe.*bar.pan += 16;
        if (p.repeat && hovered == bar.backWidget) pe.*bar.pan -= 16;
    }
    for (const PanBar& bar : kPanBars) {
        if (hovered != bar.thumbWidget) continue;
        const int32_t along = bar.horizontal ? p.x : p.y;
        // This inverts the thumb mapping above, using the grab offset stored on the press.
        const int64_t O = int64_t(along) - ed.dispatch.panelDragMouseX - bar.trackStart;
        pe.*bar.pan = int32_t(floorWithin(4097.0 * double(O) / bar.run + 0.5, 0, 4096) - 2048);
    }
    // The clamp is repeated because the arrow steps may have pushed a pan past ±2048.
    pe.profilePanX = std::clamp(pe.profilePanX, -2048, 2048);
    pe.profilePanY = std::clamp(pe.profilePanY, -2048, 2048);
}

namespace {

// Value k of the selected segment, blank while no segment within the profile is selected.
template <int32_t K>
constexpr PageField contourValue(FieldPlace place) {
    // Field K takes the Kth id after Contour0 and the Kth member listed in kContourFields.
    return {.id = ValueField(int32_t(ValueField::Contour0) + K),
            .shownWhen = 1,
            .place = place,
            .value = [](const FieldSource& s, int32_t) -> std::optional<int64_t> {
                const ProfileEditorState& pe = s.pages.profileEditor;
                const int32_t at = pe.contourSelected;
                const int32_t count = std::min<int32_t>(pe.contourCount, int32_t(pe.contour.size()));
                // A selection outside the live segments shows a blank field.
                if (at < 0 || at >= count) return std::nullopt;
                return pe.contour[size_t(at)].*kContourFields[K];
            },
            .type = [](const FieldInput& in, const PageField& f, int32_t) {
                ProfileEditorState& pe = in.pages.profileEditor;
                const int32_t at = pe.contourSelected;
                // Typing does nothing while no live segment is selected.
                if (at < 0 || at >= std::min(pe.contourCount, kContourCapacity)) return;
                typeNumber(in, pe.contour[size_t(at)].*kContourFields[K], Digits::Signed,
                           f.range);
            }};
}

// Values 0–2 sit in one column and 3–5 in another, each column going down the page.
constexpr PageField kProfileEditorFields[] = {
    contourValue<0>({200, 208, {}, 58}), contourValue<1>({200, 188, {}, 59}), contourValue<2>({200, 168, {}, 60}),
    contourValue<3>({500, 208, {}, 61}), contourValue<4>({500, 188, {}, 62}), contourValue<5>({500, 168, {}, 63}),
};

}  // namespace

std::span<const PageField> profileEditorFields() {
    return kProfileEditorFields;
}

namespace {

constexpr PagePushButton kProfileEditorPushButtons[] = {
    pushButton(PushButton::ProfileStart, 39, 1, {8, 144}, 388, 434),
    pushButton(PushButton::ProfileCancel, 40, 1, {404, 144}, 388, 433),
    pushButton(PushButton::ProfileAddSegment, 41, 1, {8, 266}, 256, 1141),
    pushButton(PushButton::ProfileDeleteSegment, 42, 1, {272, 266}, 256, 1142),
    pushButton(PushButton::ProfileClear, 43, 1, {536, 266}, 256, 1143),
};

}  // namespace

std::span<const PagePushButton> profileEditorPushButtons() {
    return kProfileEditorPushButtons;
}

}  // namespace korvel
