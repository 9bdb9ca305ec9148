/*
 * Maps a toolbar button code to its tooltip message number, one run per code range; any other code
 * gives -1.
 */
#include "ui/Toolbar.h"

#include "base/MessageNumbers.h"

namespace korvel {

int32_t toolbarTooltip(int32_t code) {
    if (code >= 0 && code <= 5) return kMsgFirstToolbarTip + code;
    if (code == 16) return 446;
    if (code >= 18 && code <= 21) return 447 + (code - 18);
    if (code >= 32 && code <= 135) return 451 + (code - 32);
    if (code >= 144 && code <= 170) return 555 + (code - 144);
    return -1;
}

}  // namespace korvel
