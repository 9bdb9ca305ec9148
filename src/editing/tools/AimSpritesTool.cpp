/*
 * Aims each selected sprite at the hit point within one snapshot edit. The tool is put away first,
 * then the edit is committed, the command sound plays and status message 309 is posted.
 */
#include "editing/tools/AimSpritesTool.h"

#include "base/Mainm.h"
#include "editing/ToolTable.h"
#include "editor/Editor.h"
#include "editor/Sound.h"
#include "map/MapEdit.h"

namespace korvel {

void pressAimSpritesTool(Editor& ed) {
    MapEdit edit(ed.doc, EditUndo::Snapshot);
    MapStore& m = edit.map();
    putToolAway(ed.tool, ed.app);
    const auto hx = float(ed.hover.hitPointX), hy = float(ed.hover.hitPointY);
    for (int32_t k = 0; k < m.spriteCount; ++k) {
        if (!m.spriteSelected[k]) continue;
        SpriteRecord& r = m.sprites[k];
        const float a = angleOfSingle(float(r.y), hx, hy, float(r.x));
        // The angle in radians is scaled to 2048 units per full turn and floored.
        r.ang = int16_t(safeFloor(double(a) / 3.14159265358979 * 1024));
    }
    edit.commit();
    playSound(ed.app, ed.settings, "command");
    ed.doc.events().statusMessage(309, {}, 0);
}

}  // namespace korvel
