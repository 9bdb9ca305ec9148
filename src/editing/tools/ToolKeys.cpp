#include "editing/tools/ToolKeys.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

#include "editing/ToolTable.h"
#include "editor/ChordContext.h"
#include "editor/Editor.h"

namespace korvel {

namespace {

constexpr int32_t kMsgToolDetail = 133;

bool modifiersAre(const ChordContext& held, ToolKeyMods mods) {
    return held.ctrlHeld == (mods == ToolKeyMods::Ctrl ? 1 : 0) && held.altHeld == 0 &&
           held.shiftHeld == 0;
}

}  // namespace

const ToolKey* toolKeyOf(const ToolEntry& tool, uint8_t key, const ChordContext& where) {
    if (key == 0) return nullptr;
    for (const ToolKey& k : tool.keys)
        if (std::find(k.keys.begin(), k.keys.end(), key) != k.keys.end() &&
            modifiersAre(where, k.mods) && contextHolds(k.where, where))
            return &k;
    return nullptr;
}

bool activeToolTakesKey(Editor& ed, uint8_t key) {
    const ToolKey* k = toolKeyOf(currentToolEntry(ed.tool), key, chordContextOf(ed));
    if (k == nullptr) return false;
    InputState& in = ed.input;
    DispatchState& d = ed.dispatch;
    // Alt was not the modifier of a tool's key: no area selection is under way either.
    d.areaSelectLatch = 0;
    // The tool's action sees no press of this frame, its own key included, so that it cannot
    // act on another key too; afterwards the frame's other presses and the modifiers are back
    // for the rows, and this key is used up.
    const std::array<uint8_t, 256> frame = in.keyPressed;
    const DispatchState held = d;
    in.keyPressed.fill(0);
    k->run(ed);
    in.keyPressed = frame;
    in.keyPressed[key] = 0;
    d.ctrlHeld = held.ctrlHeld;
    d.altHeld = held.altHeld;
    d.shiftHeld = held.shiftHeld;
    d.areaSelectLatch = 0;
    return true;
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
