#include "pages/PlanViewPage.h"

#include "editor/Editor.h"
#include "commands/AttributeCommands.h"
#include "commands/CommandTargets.h"
#include "commands/PageCommands.h"
#include "ui/Languages.h"
#include "views/DeletionSparks.h"
#include "editing/CursorRules.h"

namespace korvel {

HoverView planViewHover(View3DMode) {
    return HoverView::Plan;
}

void planViewTileKey(Editor& ed) {
    pickOnPlanView(targetSceneOf(ed), tilePickerOpeningOf(ed), ed.tiles, ed.cursor, ed.tool,
                   ed.chrome, ed.dispatch.altHeld, ed.dispatch.shiftHeld);
}

// Enter on both map views pastes the clipboard's attributes.
void mapPageConfirm(Editor& ed) {
    pasteOnMapPage(targetSceneOf(ed), ed.tool.selectionMode);
}

void planViewAreaAnchor(Editor& ed) {
    DispatchState& d = ed.dispatch;
    d.areaAnchorX = ed.hover.hitPointX;
    d.areaAnchorY = ed.hover.hitPointY;
    d.areaSelectLatch = 1;
}

std::string planViewCoordinates(const Editor& ed) {
    const HoverState& h = ed.hover;
    return getMessage(359, ed.langs, std::to_string(h.hitPointX), std::to_string(h.hitPointY));
}

// A sprite's height does not show from above.
std::optional<SparkPoint> planViewSparkPoint(const ViewState& view, int32_t x, int32_t y,
                                             int32_t) {
    return planSparkPoint(view, x, y);
}

// The map cross over the map, on the plan view and on the 3D page.
CursorShape mapViewCursor(const CursorScene& scene) {
    return pointerWithin(scene.mouseY, kMapViewBottom, kMapViewTop) ? CursorShape::MapCross
                                                                    : CursorShape::Arrow;
}

namespace {

// The property box over the plan shows a field of its object per row, typed into the map while
// that object exists.
constexpr PageField kPlanViewFields[] = {
    {.id = ValueField::PropertyBoxFirst,
     .rows = int32_t(ValueField::PropertyBoxLast) - int32_t(ValueField::PropertyBoxFirst) + 1,
     .type =
         [](const FieldInput& in, const PageField&, int32_t row) {
             const int32_t kind = int32_t(in.dispatch.propertyBoxKind) - 1;
             const int32_t object = in.dispatch.propertyBoxObject;
             const MapStore& m = in.doc.map();
             const bool exists = (kind == 0 && isSector(m, object)) ||
                                 (kind == 1 && isWall(m, object)) ||
                                 (kind == 2 && isSprite(m, object));
             if (!exists) return;
             typeIntoMap(in, [&](MapStore& map) {
                 return editRecordField(in.digits, map, kind, object, row);
             });
         }},
};

}  // namespace

std::span<const PageField> planViewFields() {
    return kPlanViewFields;
}

}  // namespace korvel
