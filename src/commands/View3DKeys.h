// The live 3D view's edit keys: each acts on the object aimed at in the 3D picture, or on the
// selection, and refreshes what the picture shows of it. Their rows in the command table apply
// on the live view alone, and the key chain tries them before every other row of the frame.
#pragma once

#include <cstdint>

namespace korvel {

struct Editor;
enum class PromptField;

// The rows' handlers.
void copyAttributes3d(Editor& ed);   // Tab
void pasteAttributes3d(Editor& ed);  // Enter
// Repeat and panning on the keypad's arrows.
enum class Keypad3d : uint8_t { Two, Eight, Four, Six };
void keypadTexture3d(Editor& ed, Keypad3d pad);
void resetTexture3d(Editor& ed);  // '/'
void squareWalls3d(Editor& ed);   // '\'
void cycleFlip3d(Editor& ed);     // F
// The value prompt on the aimed object's shade (Alt+S), palette (P), lotag (T) or hitag (H).
void prompt3d(Editor& ed, PromptField field);
// '-' darker (+1), '=' lighter (-1).
void shadeStep3d(Editor& ed, int32_t delta);
void cycleTranslucency3d(Editor& ed);    // Shift+T
void pickTile3d(Editor& ed);             // V
void toggleBottomAlign3d(Editor& ed);    // O
void resetSpriteAngle3d(Editor& ed);     // ',' and '.' together
void turnSpriteLeft3d(Editor& ed);       // ','
void alignOrTurnRight3d(Editor& ed);     // '.'
void toggleSpriteBit128_3d(Editor& ed);  // C
void lowerSprites3d(Editor& ed);         // Delete
void raiseSprites3d(Editor& ed);         // Insert
void toggleSpriteBit64_3d(Editor& ed);   // 1
void toggleSectorBit8_3d(Editor& ed);    // Shift+E
void toggleParallax3d(Editor& ed);       // Shift+P
void toggleRelativeAlign3d(Editor& ed);  // R
void promptVisibility3d(Editor& ed);     // Shift+V

}  // namespace korvel
