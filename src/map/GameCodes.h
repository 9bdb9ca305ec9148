// Numbers the game gives meaning to, which the editor reads to link, count and flip things: the
// tiles of its special sprites, the lotags of the sector effector sprite and the lotags of
// sectors. The names say what the game does with each; the values are the game's and never
// change. The help lists (data/lang/english.txt) describe the same codes to the user.
#pragma once

#include <cstdint>

namespace korvel {

// Tiles (picnum) of sprites the game treats specially.
constexpr int16_t kTileSectorEffector = 1;
constexpr int16_t kTileActivator = 2;
constexpr int16_t kTileLockedActivator = 4;
constexpr int16_t kTileCycler = 7;
constexpr int16_t kTileMasterSwitch = 8;
constexpr int16_t kTileRespawn = 9;  // its hitag is the tile of the actor it brings back
constexpr int16_t kTileViewScreen2 = 499;
constexpr int16_t kTileViewScreen = 502;
constexpr int16_t kTileCamera = 621;
constexpr int16_t kTileNaturalLightning = 4890;

// Lotags of a sector effector sprite: what it makes its sector do.
constexpr int16_t kEffectorRotatingSector = 0;
constexpr int16_t kEffectorRotationPivot = 1;
constexpr int16_t kEffectorEarthquake = 2;
constexpr int16_t kEffectorShotOutLight = 3;  // flickers after being shot out
constexpr int16_t kEffectorFlickeringLight = 4;
constexpr int16_t kEffectorSubwayEngine = 6;
constexpr int16_t kEffectorTeleporter = 7;
constexpr int16_t kEffectorDoorLightsUp = 8;
constexpr int16_t kEffectorDoorLightsDown = 9;
constexpr int16_t kEffectorDoorAutoClose = 10;
constexpr int16_t kEffectorSwingingDoor = 11;
constexpr int16_t kEffectorLightSwitch = 12;
constexpr int16_t kEffectorExplosive = 13;
constexpr int16_t kEffectorSubwayCar = 14;
constexpr int16_t kEffectorSlidingDoor = 15;
constexpr int16_t kEffectorElevatorTeleporter = 17;
constexpr int16_t kEffectorFloorInSteps = 18;  // the floor rises or falls in steps
constexpr int16_t kEffectorCeilingFallsWhenShot = 19;
constexpr int16_t kEffectorStretchingBridge = 20;
constexpr int16_t kEffectorDroppingFloor = 21;
constexpr int16_t kEffectorTeethDoor = 22;
constexpr int16_t kEffectorTeleporterExit = 23;  // the exit of a one-way teleporter
constexpr int16_t kEffectorConveyorBelt = 24;
constexpr int16_t kEffectorPiston = 25;
constexpr int16_t kEffectorDemoCamera = 27;
constexpr int16_t kEffectorLightning = 28;
constexpr int16_t kEffectorWaves = 29;  // a floating floor
constexpr int16_t kEffectorTwoWayTrain = 30;
constexpr int16_t kEffectorFloorRisesOrFalls = 31;
constexpr int16_t kEffectorCeilingRisesOrFalls = 32;
constexpr int16_t kEffectorQuakeDebris = 33;
constexpr int16_t kEffectorShooter = 36;
// Room over room, added by later ports of the game: 40 .. 45.
constexpr int16_t kEffectorRoomOverRoomUpper = 40;
constexpr int16_t kEffectorRoomOverRoomLower = 41;
constexpr int16_t kEffectorRoomOverRoomUpperWater = 42;
constexpr int16_t kEffectorRoomOverRoomLowerWater = 43;
constexpr int16_t kEffectorRoomOverRoomView = 44;
constexpr int16_t kEffectorRoomOverRoomSecondView = 45;

// Lotags of a sector: what the sector is.
constexpr int16_t kSectorPlain = 0;
constexpr int16_t kSectorAboveWater = 1;  // the player dives down from it
constexpr int16_t kSectorUnderWater = 2;  // the player swims up from it
constexpr int16_t kSectorSidewaysDoors = 9;
constexpr int16_t kSectorTeleportingElevator = 15;
constexpr int16_t kSectorPlatformStartsDown = 16;
constexpr int16_t kSectorPlatformStartsUp = 17;
constexpr int16_t kSectorElevatorStartsDown = 18;
constexpr int16_t kSectorElevatorStartsUp = 19;
constexpr int16_t kSectorDoorOpensUp = 20;
constexpr int16_t kSectorDoorOpensDown = 21;
constexpr int16_t kSectorDoorSplitsUpAndDown = 22;
constexpr int16_t kSectorSwingingDoor = 23;
constexpr int16_t kSectorSlidingDoor = 25;
constexpr int16_t kSectorSidewaysDoorsTwoParts = 26;
constexpr int16_t kSectorStretchingBridge = 27;
constexpr int16_t kSectorDroppingFloor = 28;
constexpr int16_t kSectorTeethDoor = 29;
constexpr int16_t kSectorTurningBridge = 30;
constexpr int16_t kSectorTwoWayTrain = 31;

}  // namespace korvel
