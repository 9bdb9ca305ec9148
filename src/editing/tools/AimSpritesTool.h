// The sprite aimer: a press turns every selected sprite to face the hit point.
#pragma once

namespace korvel {

struct Editor;

void pressAimSpritesTool(Editor& ed);

}  // namespace korvel
