/*
 * Builds the press list: still-pressed keys of keyPressOrder first, each once, then every other
 * pressed key in ascending key order.
 */
#include "ui/InputState.h"

namespace korvel {

PressList pressesInOrder(const InputState& in) {
    PressList list;
    std::array<bool, 256> listed{};
    for (size_t i = 0; i < in.keyPressOrderCount && i < in.keyPressOrder.size(); ++i) {
        const uint8_t k = in.keyPressOrder[i];
        // A repeated entry or a cleared press is skipped.
        if (listed[k] || !in.keyPressed[k]) continue;
        listed[k] = true;
        list.keys[size_t(list.count++)] = k;
    }
    list.ordered = list.count;
    for (size_t k = 0; k < 256; ++k)
        if (in.keyPressed[k] && !listed[k]) list.keys[size_t(list.count++)] = uint8_t(k);
    return list;
}

}  // namespace korvel
