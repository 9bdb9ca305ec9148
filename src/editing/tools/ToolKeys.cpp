#include "editing/tools/ToolKeys.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

#include "editing/ToolTable.h"
#include "editor/Editor.h"
#include "platform/VirtualKeys.h"

namespace korvel {

namespace {

constexpr int32_t kMsgToolDetail = 133;

bool onPages(const AppState& app, ToolKeyPages pages) {
    const Page page = app.currentPage;
    const bool map = page == Page::PlanView || page == Page::SideView;
    switch (pages) {
        case ToolKeyPages::PlanView:
            return page == Page::PlanView;
        case ToolKeyPages::MapPages:
            return map;
        case ToolKeyPages::MapPagesAnd3D:
            return map || page == Page::View3D;
    }
    return false;
}

bool modifiersAre(const DispatchState& d, ToolKeyMods mods) {
    return d.ctrlHeld == (mods == ToolKeyMods::Ctrl ? 1 : 0) && d.altHeld == 0 && d.shiftHeld == 0;
}

}  // namespace

bool takeToolKey(Editor& ed, uint8_t key, ToolKeyPages pages, ToolKeyMods mods) {
    uint8_t& pressed = ed.input.keyPressed[key];
    if (pressed == 0 || !modifiersAre(ed.dispatch, mods) || !onPages(ed.app, pages)) return false;
    pressed = 0;
    // Alt was not the modifier of a tool's key: no area selection is under way either.
    ed.dispatch.areaSelectLatch = 0;
    return true;
}

std::optional<bool> takeMinusOrPlus(Editor& ed, ToolKeyPages pages, ToolKeyMods mods) {
    for (const uint8_t key : {vk::Minus, vk::PadMinus})
        if (takeToolKey(ed, key, pages, mods)) return true;
    for (const uint8_t key : {vk::Equals, vk::PadPlus})
        if (takeToolKey(ed, key, pages, mods)) return false;
    return std::nullopt;
}

bool offerKeyToTool(Editor& ed, uint8_t key, ToolKeyMods mods) {
    const auto keys = currentToolEntry(ed.tool).keys;
    if (keys == nullptr) return false;
    // The row matched the key and its modifiers already, and cleared the area selection's latch
    // as it fired: the tool sees the key as the row did, whoever ran the handler.
    InputState& in = ed.input;
    DispatchState& d = ed.dispatch;
    const std::array<uint8_t, 256> frame = in.keyPressed;
    const DispatchState modifiers = d;
    in.keyPressed.fill(0);
    in.keyPressed[key] = 1;
    d.ctrlHeld = mods == ToolKeyMods::Ctrl ? 1 : 0;
    d.altHeld = 0;
    d.shiftHeld = 0;
    const bool took = keys(ed);
    in.keyPressed = frame;
    d.ctrlHeld = modifiers.ctrlHeld;
    d.altHeld = modifiers.altHeld;
    d.shiftHeld = modifiers.shiftHeld;
    d.areaSelectLatch = modifiers.areaSelectLatch;
    return took;
}

void stepToolDetail(Editor& ed, bool minus, int32_t floor) {
    ToolState& t = ed.tool;
    if (!minus)
        t.toolDetail = steppedToolValue(t.toolDetail, 1);
    else if (t.toolDetail > floor)
        --t.toolDetail;
    ed.doc.events().statusMessage(kMsgToolDetail, {std::to_string(t.toolDetail)});
}

int32_t steppedToolValue(int32_t value, int32_t by) {
    return int32_t(std::clamp<int64_t>(int64_t(value) + by, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()));
}

}  // namespace korvel
