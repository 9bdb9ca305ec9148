/*
 * Passes the editor's frame buffer, and for scrolling its platform, to the screen-effect routines
 * of the same names.
 */
#include "app/ScreenMotion.h"

#include "editor/Editor.h"

namespace korvel {

void rotateScreenImage(Editor& ed, float angle) {
    rotateScreenImage(ed.frameBuffer, angle);
}

void scrollScreenImage(Editor& ed, int32_t dx, int32_t dy) {
    if (ed.app.platform != nullptr) scrollScreenImage(ed.frameBuffer, *ed.app.platform, dx, dy);
}

}  // namespace korvel
