// The tools that combine two picked sectors: intersect, join and subtract. The first pick over a
// sector starts the tool on it; the next runs the operation on that sector and the one then
// hovered, in one undo step. Their keys and their toolbar buttons both pick.
#pragma once

#include <cstdint>

namespace korvel {

struct Editor;
struct ToolStart;

enum class SectorPick : uint8_t { Intersect, Join, Subtract };

// One pick: with no tool in use it starts the pick tool on the hovered sector; with the pick
// tool in use it takes the hovered sector as the target or, with a target, runs the operation.
void pickSectors(Editor& ed, SectorPick pick);
// Armed from the toolbar or a menu: no sector picked yet.
void startSectorPick(const ToolStart& s);

}  // namespace korvel
