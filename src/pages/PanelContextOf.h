// The panel drawing context of the whole editor: its surfaces, fonts, skin, language, colour
// settings and random generator.
#pragma once

#include "editor/EditorCanvas.h"
#include "pages/PanelKit.h"

namespace korvel {

inline PanelContext panelContextOf(Editor& ed) {
    return {canvasOf(ed), ed.fonts, ed.skin, ed.langs, ed.colorSettings, ed.random};
}

}  // namespace korvel
