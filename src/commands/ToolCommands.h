// Tool launchers and two-pick commands: the keys that start the plan editor's tools and run the
// operations on one or two picked objects. The key chain asks the current tool first: a key its
// tool row lists never reaches these.
#pragma once

namespace korvel {

struct Editor;

void placeStartPosition(Editor& ed);
void toggleWallSegmentTool(Editor& ed);
void toggleAffineGridTool(Editor& ed);
void hideSpritesOrIntersect(Editor& ed);
void joinSectorsCommand(Editor& ed);
void subtractSectorsTool(Editor& ed);
void dropPointOrToggleCeilView(Editor& ed);
void alignSpriteCommand(Editor& ed);
// C: the sprites' centring bit, else the wall curve tool on the hovered wall.
void toggleSpriteCentreOrBendWall(Editor& ed);
void fillLoopWithSector(Editor& ed);
void setFirstWallCommand(Editor& ed);
void pasteAttributesAroundLoop(Editor& ed);
void alignWallTextureCommand(Editor& ed);

}  // namespace korvel
