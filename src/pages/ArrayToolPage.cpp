/*
 * Builds the array tool page's static panel, mouse handling, cursor, coordinates line and widget
 * tables. drawArrayToolPanel draws the sprite rows, the five pattern labels and the chosen
 * pattern's description. arrayToolHitAreas passes the increment rows to the shared row handler
 * and, on a press, switches the pattern or the check box. arrayToolWidgetsShown lets the field,
 * check box, radio and button tables appear under a pattern index or under -1 for always. The
 * tables write through member pointers into Pages::arrayTool.
 */
#include "pages/ArrayToolPage.h"

#include "base/Mainm.h"
#include "editing/CursorRules.h"
#include "editor/Editor.h"
#include "geometry/ArrayTool.h"
#include "pages/PageMouse.h"
#include "pages/PanelKit.h"
#include "pages/RecordRows.h"
#include "ui/Languages.h"

namespace korvel {

namespace {

// One line of a pattern's description: its message and where it is drawn.
struct Line {
    int32_t message, x, y;
};

// The description of each pattern.
constexpr Line kPattern0[] = {{1041, 354, 408}, {1042, 354, 396}};
constexpr Line kPattern1[] = {
    {1043, 354, 408}, {1044, 354, 392}, {1045, 480, 392}, {1046, 606, 392}, {1047, 354, 368},
    {1048, 498, 368}, {1049, 598, 368}, {1050, 698, 368}, {1051, 354, 344}, {1052, 602, 344},
    {1053, 354, 320}, {1054, 498, 320}, {1055, 598, 320}, {1056, 698, 320}, {1057, 378, 296}};
constexpr Line kPattern2[] = {{1058, 354, 384}, {1059, 378, 360}, {1060, 378, 336}};
constexpr Line kPattern3[] = {{1061, 354, 384}, {1062, 378, 360}, {1063, 378, 336},
                              {1064, 378, 312}, {1065, 354, 288}, {1066, 642, 288},
                              {1067, 354, 264}, {1068, 642, 264}};
constexpr Line kPattern4[] = {{1069, 354, 384}, {1070, 354, 360}, {1071, 378, 336}};

}  // namespace

void drawArrayToolPanel(const PanelContext& pc, uint8_t arrayPattern) {
    pc.title(1032, 232);
    // The stripes cover 23 rows, one for each increment.
    pc.rowStripes(509, 200, 23);
    pc.label(1033, 8, 536, 28);
    pc.label(1034, 200, 536, 28);
    pc.label(1035, 330, 536, 28);
    drawRecordRows(pc, RecordKind::Sprite, 512, 148, 200, -1);
    // The five pattern labels are 20 rows apart, beside the radio buttons the dialog paints at 510
    // - 20k.
    for (int32_t k = 0; k < 5; ++k) pc.label(1036 + k, 354, 512 - 20 * k);
    pc.tintOver(83, 330, 234, 792, 424);
    std::span<const Line> lines;
    // A pattern value outside the five leaves lines empty, so no description is drawn.
    switch (ArrayPattern(arrayPattern)) {
        case ArrayPattern::Increments:
            lines = kPattern0;
            break;
        case ArrayPattern::TurnAboutCentre:
            lines = kPattern1;
            break;
        case ArrayPattern::Scatter:
            lines = kPattern2;
            break;
        case ArrayPattern::Walk:
            lines = kPattern3;
            break;
        case ArrayPattern::Path:
            lines = kPattern4;
            break;
    }
    for (const Line& l : lines) pc.label(l.message, l.x, l.y);
    pc.label(1072, 330, 216);
    pc.label(1073, 354, 192);
}

// The coordinates line counts the sprites the map will have: 32-bit arithmetic, wrapping as the
// count field does.
std::string arrayToolCoordinates(const Editor& ed) {
    // At least one copy is counted. For example, 3 copies of 4 selected sprites on a map of 100
    // gives 3 x 4 + 100 = 112.
    const uint32_t copies = uint32_t(maxLong(ed.pages.arrayTool.arrayCopyCount, 1));
    const auto n = int32_t(copies * uint32_t(ed.doc.map().selectedSpriteCount) +
                           uint32_t(ed.doc.map().spriteCount));
    return getMessage(361, ed.langs, std::to_string(n));
}

void arrayToolPagePanel(Editor& ed, const PanelContext& pc) {
    drawArrayToolPanel(pc, ed.pages.arrayTool.arrayPattern);
}

// The rows of steps, then on a press the pattern's radio buttons and the check box.
void arrayToolHitAreas(Editor& ed, const Pointer& p) {
    // The values 512, 23, 200, 103 and 13010 match the rows, row count, column, field ids and
    // handle ids the dialog painter uses for the increments.
    RowColumns c{512, 23, 200, -1, -1, 103, 0, 13010, 2};
    c.steps = ed.pages.arrayTool.arraySteps.data();
    // The radio buttons and the check box react only when recordRowsMouse returns true and the
    // pointer was pressed.
    if (!recordRowsMouse(ed.app, p, c) || !p.press()) return;
    // Each box is 14 pixels square in the column at x = 330.
    if (p.x >= 330 && p.x <= 343) {
        for (int32_t k = 0; k < 5; ++k)
            if (p.y >= 510 - 20 * k && p.y <= 523 - 20 * k) {
                ed.pages.arrayTool.arrayPattern = uint8_t(k);
                // Marks the panel changed, so the static panel is redrawn with the new pattern's
                // description.
                ed.chrome.panelChanged();
            }
        // The same place as the check box in the dialog.
        if (p.y >= 190 && p.y <= 203) toggleFlag(ed.pages.arrayTool.arrayCheck);
    }
}

CursorShape arrayToolCursor(const CursorScene& scene) {
    CursorShape shape = CursorShape::Arrow;
    // The text beam shows over the increments' value column.
    if (overValueColumns(scene.mouseX, {200}) && overValueRows(scene.mouseY, 524, 23))
        shape = CursorShape::TextBeam;
    // A hovered handle, ids 13010 to 13032 for the 23 rows, overrides the text beam.
    if (pointerWithin(scene.hoveredWidget, 13010, 13032)) shape = CursorShape::ValueDrag;
    return shape;
}

bool arrayToolWidgetsShown(const Pages& pages, int32_t condition) {
    // The second argument of each table entry below is this condition: a pattern index, or -1 for
    // always.
    return condition == -1 || condition == pages.arrayTool.arrayPattern;
}

}  // namespace korvel

namespace korvel {

namespace {

using F = ValueField;
constexpr auto kArray = &Pages::arrayTool;
using A = ArrayToolState;

// The increments are the page's own table; the pattern's parameters show under the pattern
// chosen, the number of copies always.
constexpr PageField kArrayToolFields[] = {
    {.id = F::ArrayStepFirst,
     .rows = kPropertyColumns,
     .type =
         [](const FieldInput& in, const PageField& f, int32_t row) {
             // Typing into an increment row edits arraySteps at that row as a signed number.
             typeNumber(in, in.pages.arrayTool.arraySteps[size_t(row)], Digits::Signed, f.range);
         }},
    pageNumber<kArray, &A::arrayCenterX>(F::ArrayCenterX, 1, {378, 390, {}, 0}),
    pageNumber<kArray, &A::arrayCenterY>(F::ArrayCenterY, 1, {504, 390, {}, 1}),
    pageNumber<kArray, &A::arrayCenterZ>(F::ArrayCenterZ, 1, {630, 390, {}, 2}),
    pageNumber<kArray, &A::arrayRotationStep>(F::ArrayRotationStep, 1, {506, 342, {}, 3}),
    pageNumber<kArray, &A::arrayParamA>(F::ArrayParamA, 2, {594, 382, {}, 4}),
    pageNumber<kArray, &A::arrayParamB>(F::ArrayParamB, 3, {546, 382, {}, 5}),
    pageNumber<kArray, &A::arrayAngleCenter>(F::ArrayAngleCenter, 3, {546, 286, {}, 6}),
    pageNumber<kArray, &A::arrayAngleRange>(F::ArrayAngleRange, 3, {546, 262, {}, 7}),
    pageNumber<kArray, &A::arrayParamC>(F::ArrayParamC, 4, {546, 382, {}, 8}),
    pageNumber<kArray, &A::arrayParamD>(F::ArrayParamD, 4, {546, 358, {}, 9}),
    pageNumber<kArray, &A::arrayCopyCount, Digits::Unsigned>(F::ArrayCopyCount, -1,
                                                             {338, 214, {1072}, 65}),
};

}  // namespace

std::span<const PageField> arrayToolFields() {
    return kArrayToolFields;
}

namespace {

using C = CheckBox;

// Each pattern shows its own options, in one column.
constexpr PageCheckBox kArrayToolCheckBoxes[] = {
    pageCheckBox<kArray, &A::arrayOption1>(C::ArrayOption1, 1, {354, 294}),
    pageCheckBox<kArray, &A::arrayOption2>(C::ArrayOption2, 2, {354, 358}),
    pageCheckBox<kArray, &A::arrayOption3>(C::ArrayOption3, 2, {354, 334}),
    pageCheckBox<kArray, &A::arrayOption5>(C::ArrayOption5, 3, {354, 358}),
    pageCheckBox<kArray, &A::arrayOption4>(C::ArrayOption4, 3, {354, 334}),
    pageCheckBox<kArray, &A::arrayOption6>(C::ArrayOption6, 3, {354, 310}),
    pageCheckBox<kArray, &A::arrayOption7>(C::ArrayOption7, 4, {354, 334}),
};

// Each radio group offers three choices in a row, 100 pixels apart.
constexpr WidgetPlace kRadioAChoices[] = {{474, 366}, {574, 366}, {674, 366}};
constexpr WidgetPlace kRadioBChoices[] = {{474, 318}, {574, 318}, {674, 318}};
constexpr PageRadioGroup kArrayToolRadioGroups[] = {
    pageRadioGroup<kArray, &A::arrayRadioA>(0, 1, kRadioAChoices),
    pageRadioGroup<kArray, &A::arrayRadioB>(3, 1, kRadioBChoices),
};

}  // namespace

std::span<const PageCheckBox> arrayToolCheckBoxes() {
    return kArrayToolCheckBoxes;
}

std::span<const PageRadioGroup> arrayToolRadioGroups() {
    return kArrayToolRadioGroups;
}

namespace {

// Under condition -1, so both buttons show under every pattern.
constexpr PagePushButton kArrayToolPushButtons[] = {
    pushButton(PushButton::ArrayCancel, 21, -1, {330, 144}, 438, 433),
    pushButton(PushButton::ArrayMakeCopies, 22, -1, {330, 168}, 438, 1166),
};

}  // namespace

std::span<const PagePushButton> arrayToolPushButtons() {
    return kArrayToolPushButtons;
}

}  // namespace korvel
