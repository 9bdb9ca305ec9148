// Flag toggles: blocking, hitscan, masking, one-sided, orientation, translucency, flips,
// parallax and alignment bits of walls, sprites and sector surfaces, and the resets.
#pragma once

#include <cstdint>

namespace korvel {

struct Editor;

// B and Ctrl+H: a flag of the sprites or the walls the key aims at, the sprites' bit or the
// walls' (blocking, hitscan).
void toggleSpriteOrWallFlag(Editor& ed, uint16_t spriteBit, uint16_t wallBit);
// B and F on the sparks page: the balls' interaction and their damping.
void toggleSparkInteraction(Editor& ed);
void toggleSparkDamping(Editor& ed);
void toggleWallMasking(Editor& ed);
void toggleWallSwapBottom(Editor& ed);
void toggleOneSided(Editor& ed);
void cycleSpriteOrientation(Editor& ed);
void cycleTranslucency(Editor& ed);
void cycleTextureFlip(Editor& ed);
void toggleSectorRelativeAlign(Editor& ed);
void toggleParallax(Editor& ed);
void promptStatnumOrToggleExpand(Editor& ed);
void resetProperties(Editor& ed);
void squareWallOrToggleBookmarks(Editor& ed);

}  // namespace korvel
