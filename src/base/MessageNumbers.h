// The numbers of the messages the code names, so that a reader finds each text by name; a
// message's number is its line in the language file.
#pragma once

#include <cstdint>

namespace korvel {

// Start-up, the status line's greeting and the colour-table log.
constexpr int32_t kMsgCommandLine = 0;
constexpr int32_t kMsgWelcome = 1;
constexpr int32_t kMsgColorTablesMissing = 3;
constexpr int32_t kMsgBuildingColorTables = 4;
constexpr int32_t kMsgRemapRowsDone = 5;
constexpr int32_t kMsgBlendTableDone = 6;
constexpr int32_t kMsgShadeTablesDone = 7;
constexpr int32_t kMsgColorTablesWritten = 8;
constexpr int32_t kMsgLanguageLoaded = 321;
constexpr int32_t kMsgSkinLoaded = 322;
constexpr int32_t kMsgMissingFile = 323;
constexpr int32_t kMsgMenusLoaded = 324;
constexpr int32_t kMsgUntitled = 325;  // the title of a new map
constexpr int32_t kMsgLoadingMap = 326;
constexpr int32_t kMsgLoadingTiles = 327;
constexpr int32_t kMsgLoadingTileSets = 328;
constexpr int32_t kMsgLoadingNames = 329;
constexpr int32_t kMsgNamesRead = 1471;
constexpr int32_t kMsgNamesFileGaveNone = 1472;
constexpr int32_t kMsgNamesFileMissing = 1473;
constexpr int32_t kMsgLoadingHelp = 330;
constexpr int32_t kMsgLoadingColorTables = 331;
constexpr int32_t kMsgReady = 332;
constexpr int32_t kMsgTilesLoadedTextured = 333;
constexpr int32_t kMsgWallLinksRepaired = 334;
constexpr int32_t kMsgZeroWallsDeleted = 335;
constexpr int32_t kMsgSpriteSectorsFound = 336;
constexpr int32_t kMsgScriptFinished = 1317;
constexpr int32_t kMsgLoadingTileFile = 1213;
constexpr int32_t kMsgTilesLoaded = 1214;
constexpr int32_t kMsgFileNotUsed = 1334;  // too short or damaged
constexpr int32_t kMsgArtDamaged = 1350;
constexpr int32_t kMsgCouldNotWriteBuilt = 1351;
constexpr int32_t kMsgGamePaletteFrom = 1352;
constexpr int32_t kMsgNoGamePalette = 1353;
// No tile has a picture: where tiles are looked for, beside the program or in the archive named
// (the archive's path).
constexpr int32_t kMsgNoTilesBesideProgram = 1445;
constexpr int32_t kMsgLooseTilesWantPalette = 1446;
constexpr int32_t kMsgArchiveGaveNoTiles = 1447;

// Map files.
constexpr int32_t kMsgMapSaved = 252;
constexpr int32_t kMsgMapNotLoaded = 314;
constexpr int32_t kMsgMapLoaded = 315;
constexpr int32_t kMsgAutosavedAs = 603;
// An autosave that wrote nothing: the file it was due to write is another program's, and so is
// every other autosave number's (the file due).
constexpr int32_t kMsgNotAutosavedFileChanged = 1535;
constexpr int32_t kMsgSaveMapAs = 604;
constexpr int32_t kMsgNewMap = 605;
constexpr int32_t kMsgWindowCaption = 1308;
constexpr int32_t kMsgMapCutShort = 1354;  // a damaged file loaded all the same
// A file that counts more sectors, walls or sprites than a map holds is refused; each message
// names its list.
constexpr int32_t kMsgTooManySectors = 1420;
constexpr int32_t kMsgTooManyWalls = 1421;
constexpr int32_t kMsgTooManySprites = 1422;
// A save failed: the path it was to write and why (one of the reasons below, or the system's own
// words); with the file that keeps the new version of the map when there is one.
constexpr int32_t kMsgSaveFailedBecause = 1480;
constexpr int32_t kMsgSaveKeptNewFile = 1419;
constexpr int32_t kMsgReasonNoFolder = 1481;
constexpr int32_t kMsgReasonNoPermission = 1482;
constexpr int32_t kMsgReasonDiskFull = 1483;
constexpr int32_t kMsgReasonFolderInTheWay = 1484;
constexpr int32_t kMsgReasonNotGiven = 1485;
constexpr int32_t kMsgReasonNoName = 1486;  // a typed name that is only the extension
// A save stopped by the entry that has the name its new file is written under first, and is no
// file to clear: the entry's name, then the folder it is in, so that a status line too narrow
// for the folder still shows what is in the way.
constexpr int32_t kMsgSaveEntryInTheWay = 1576;
// The questions asked before a save that the game's loaders would misread or that drops part of
// the file it replaces, and the notices about such files and saves.
constexpr int32_t kMsgSaveBrokenReferences = 1435;
constexpr int32_t kMsgSaveDropsOtherVersion = 1436;  // over a file of another version
constexpr int32_t kMsgSaveDropsUnreadBytes = 1487;   // over bytes after the records
constexpr int32_t kMsgMapExtraBytes = 1437;  // a file with bytes after its records was loaded
constexpr int32_t kMsgSavePastGameLimits = 1438;
constexpr int32_t kMsgSavedWithoutTrashCopy = 1439;
// Saved, but the file it replaced was one another program put at the path while it saved, not
// the one the save check saw: its name in the trash and the trash folder, or its name beside the
// map where the trash could not take it.
constexpr int32_t kMsgSavedOverAnotherProgramsFile = 1610;
constexpr int32_t kMsgSavedOverAnotherProgramsFileBeside = 1640;
constexpr int32_t kMsgSaveCutShortLoad = 1461;  // the file the map was loaded from
// Another program wrote the file at the map's path since the map was read or saved.
constexpr int32_t kMsgSaveOverChangedFile = 1516;
// The map's own file can no longer be read to tell whether another program wrote it.
constexpr int32_t kMsgSaveOverUnreadableFile = 1575;
// A merge left out the file's sectors that have no wall of any length (how many).
constexpr int32_t kMsgMergeLeftOutSectors = 1463;

// Edits and their refusals.
constexpr int32_t kMsgZeroWallRemoved = 716;
constexpr int32_t kMsgSelectionInverted = 866;
constexpr int32_t kMsgNoRoomForWalls = 1335;
constexpr int32_t kMsgNoRoomForSprites = 1336;
constexpr int32_t kMsgNoRoomForSectors = 1337;
constexpr int32_t kMsgClipboardFull = 1338;
constexpr int32_t kMsgDamagedMap = 1339;
// A paste at the pointer that would put part of the piece out of the map's reach.
constexpr int32_t kMsgPasteOutOfReach = 1460;
// Sector operations: splits, boolean operations, cuts and rips.
constexpr int32_t kMsgSectorReshaped = 719;
constexpr int32_t kMsgSectorSplit = 720;
constexpr int32_t kMsgSectorsJoined = 723;
constexpr int32_t kMsgNothingCombined = 1383;     // the operation traced no outline
constexpr int32_t kMsgSameSectorTwice = 1384;     // both operands are one sector
constexpr int32_t kMsgNoSuchSectorOrWall = 1385;  // an operand outside the map
constexpr int32_t kMsgCutMetNothing = 1386;       // a cut that crosses no wall
constexpr int32_t kMsgSplitPathOnWall = 1423;     // a split path touches a wall between its ends
constexpr int32_t kMsgSplitPathCrossesItself = 1424;  // a split path meets itself
constexpr int32_t kMsgLoopLeavesSector = 1425;        // an inner loop crosses, touches or leaves it
constexpr int32_t kMsgLinearCutStarted = 303;
constexpr int32_t kMsgRipNeedsSelectedSector = 1462;  // the toolbar's rip with nothing selected

// The tile filter's result.
constexpr int32_t kMsgFilterOneTile = 608;
constexpr int32_t kMsgFilterFewTiles = 609;
constexpr int32_t kMsgFilterManyTiles = 610;
constexpr int32_t kMsgFilterNoTile = 611;

// Message boxes: questions and buttons.
constexpr int32_t kMsgConfirmQuit = 344;
constexpr int32_t kMsgSaveChanges = 345;
constexpr int32_t kMsgConfirmRevert = 346;
constexpr int32_t kMsgSaveBeforeQuit = 347;
constexpr int32_t kMsgFullScreenFailed = 348;
constexpr int32_t kMsgUnsupportedVersion = 349;
constexpr int32_t kMsgFileExists = 350;
constexpr int32_t kMsgDeleteScript = 1324;
constexpr int32_t kMsgButtonOk = 428;
constexpr int32_t kMsgButtonYes = 429;
constexpr int32_t kMsgButtonNo = 430;
constexpr int32_t kMsgButtonCancel = 431;
constexpr int32_t kMsgButtonSaveAnyway = 1517;

// Settings, scripts and demos.
constexpr int32_t kMsgSettingsSaved = 1194;
constexpr int32_t kMsgSettingsNotSaved = 1400;

// The 3D view.
constexpr int32_t kMsgTriangles3d = 1175;
constexpr int32_t kMsgPreparing3d = 1206;
constexpr int32_t kMsgScene3dFull = 1405;
constexpr int32_t kMsgScene3dNoRoom = 1406;
constexpr int32_t kMsgFrame3dFull = 1407;
constexpr int32_t kMsgNoSpriteInSector3d = 1408;
constexpr int32_t kMsgSpriteInNoSector3d = 1409;
// The start image cannot be read (&1 why). Before any language is loaded the English fallback
// is shown; two lines, so that a plain error box does not cut the advice off at its edge.
constexpr int32_t kMsgStartImageMissing = 1343;
constexpr const char* kStartImageMissingFallback =
    "Korvel cannot start: &1.\nThe data folder KorvelD beside the program must hold an "
    "800 x 600 picture mainscr.gif.";
constexpr int32_t kMsgDefaultScriptName = 1278;
constexpr int32_t kMsgDemoSaved = 1296;
constexpr int32_t kMsgDemoNotSaved = 1356;            // the path it was to be written to
constexpr int32_t kMsgDemoStartMapNotWritten = 1401;  // the start map's path
constexpr int32_t kMsgDemoNameRefused = 1402;         // the typed name
constexpr int32_t kMsgDemoTooLong = 1403;
constexpr int32_t kMsgDemoStartMapNotPlaced = 1404;  // the companion's path

// Export of the drawing as a picture.
constexpr int32_t kMsgPictureNotWritten = 1391;
constexpr int32_t kMsgPictureNoMemory = 1392;

// The side view.
constexpr int32_t kMsgSideViewCaption = 446;
constexpr int32_t kMsgMeasure = 1329;  // the measuring line's length and direction

// The toolkit: help, menus, widgets, toolbar and the report list.
constexpr int32_t kMsgHelpFileNotFound = 2;
constexpr int32_t kMsgNoHelpOnPage = 1161;
constexpr int32_t kMsgFirstReportCaption = 724;

// Drawing sectors and the value prompt.
constexpr int32_t kMsgStartedNewSector = 23;
constexpr int32_t kMsgStartedInsideSector = 24;
constexpr int32_t kMsgStartedOnVertex = 25;
constexpr int32_t kMsgDrawingFinished = 26;
constexpr int32_t kMsgLoopAdded = 717;
constexpr int32_t kMsgNewSectorMade = 718;
constexpr int32_t kMsgCalculatorResult = 1259;
constexpr int32_t kMsgCalculatorUnknownName = 1490;      // the first name it does not know
constexpr int32_t kMsgCalculatorNotAnExpression = 1491;  // the text typed
constexpr int32_t kMsgCalculatorXHasNoValue = 1492;      // x used with no field behind it
constexpr int32_t kMsgCalculatorFieldBlank = 1510;       // x used on a blank focused field
constexpr int32_t kMsgDrawingFull = 1348;                // the drawing holds no more points
constexpr int32_t kMsgTooFewCorners = 1349;              // a closed drawing of two corners or fewer
constexpr int32_t kMsgScriptStepLimit = 1410;            // a run stopped after its step budget
constexpr int32_t kMsgScriptAborted = 1411;              // a run stopped by Esc
constexpr int32_t kMsgScriptRunning = 1488;              // a long run, under the progress bar
// The long sector operations, under the progress bar.
constexpr int32_t kMsgRippingSector = 1493;
constexpr int32_t kMsgCombiningSectors = 1494;
constexpr int32_t kMsgCuttingSectors = 1495;
constexpr int32_t kMsgWorkStopped = 1496;  // Esc stopped a long operation
// What the rip of the selected sector did, and what it left outside all sectors. The refusals
// begin by saying that nothing was ripped, the status line showing only a message's beginning.
constexpr int32_t kMsgRippedOutOf = 1519;             // the cutter, how many sectors it cut
constexpr int32_t kMsgRippedNothing = 1520;           // the cutter overlapped no shown sector
constexpr int32_t kMsgRipLeftStartAndSprites = 1521;  // how many sprites, with the start
constexpr int32_t kMsgRipLeftSprites = 1522;          // how many sprites
constexpr int32_t kMsgRipLeftStart = 1523;
constexpr int32_t kMsgRipSectorDamaged = 1570;  // the sector the rip would cut, or the cutter
constexpr int32_t kMsgRipLinkDamaged = 1590;    // a sector beside the rip whose link is one-way
constexpr int32_t kMsgRipPartsShort = 1591;     // a sector whose parts would not cover it
constexpr int32_t kMsgRipShapeTouchesItself = 1592;
// A rip with a target that cut nothing: the cutter, the target, the target's new number.
constexpr int32_t kMsgRipTargetRenumbered = 1620;
// How many parts of sloped rooms a rip left with a slope only close to their room's.
constexpr int32_t kMsgRipPartsOffSlope = 1630;
// A drawn sector laid over another: the new sector and the first it overlaps.
constexpr int32_t kMsgNewSectorOverlaps = 1524;
constexpr int32_t kMsgScriptTooLong = 1412;      // a program too large to run
constexpr int32_t kMsgScriptNameRefused = 1413;  // a name no script file may have
constexpr int32_t kMsgScriptNotSaved = 1414;     // a script file could not be written
constexpr int32_t kMsgScriptNotDeleted = 1415;   // a script file could not be deleted
constexpr int32_t kMsgSaveScriptFirst = 1418;    // an edited script never saved would be dropped

// The map check and the statistics pages.
constexpr int32_t kMsgNoProblems = 337;
constexpr int32_t kMsgWallLengthSum = 338;
constexpr int32_t kMsgAreaBlocks = 339;
constexpr int32_t kMsgFileSizeBytes = 340;
constexpr int32_t kMsgCheckNoSectors = 737;  // the checks' texts run from here to 769
// The start or a sprite that no sector holds, kept in the sector its record names (sector 0
// where the editor put it).
constexpr int32_t kMsgCheckStartInNoSector = 1621;
constexpr int32_t kMsgCheckSpriteInNoSector = 1622;
constexpr int32_t kMsgCheckWallOutsideRanges = 1373;
constexpr int32_t kMsgCheckPoint2OutOfRange = 1374;
constexpr int32_t kMsgCheckShortLoop = 1375;
constexpr int32_t kMsgCheckFloorTileOutOfRange = 1376;
constexpr int32_t kMsgCheckCeilingTileOutOfRange = 1377;
constexpr int32_t kMsgCheckWallTileOutOfRange = 1378;
constexpr int32_t kMsgCheckMaskedTileOutOfRange = 1379;
constexpr int32_t kMsgCheckSpriteTileOutOfRange = 1380;
constexpr int32_t kMsgCheckFindingsLeftOut = 1381;
constexpr int32_t kMsgCheckZeroAreaLoop = 1426;
constexpr int32_t kMsgCheckSpike = 1427;
constexpr int32_t kMsgCheckDoubledWall = 1428;
constexpr int32_t kMsgCheckNoOuterLoop = 1429;
constexpr int32_t kMsgCheckHolePartlyOutside = 1430;
constexpr int32_t kMsgCheckSpriteStatus = 1431;
constexpr int32_t kMsgCheckLeftUnfinished = 1432;  // the check's work ran past its bound
constexpr int32_t kMsgCheckError = 1450;           // the report list's word for an error
constexpr int32_t kMsgCheckWarning = 1451;         // and for a warning
constexpr int32_t kMsgCheckMaskedNoTile = 1452;
constexpr int32_t kMsgCheckWallFarAway = 1453;
constexpr int32_t kMsgCheckSpriteFarAway = 1454;
// A command's change was undone because it would have left a sector broken, and the name
// used when the command has none.
constexpr int32_t kMsgEditUndoneBroken = 1433;
constexpr int32_t kMsgTheChange = 1434;
// Names of the operations in that message: their toolbar captions.
constexpr int32_t kMsgIntersectCaption = 470;
constexpr int32_t kMsgJoinCaption = 471;
constexpr int32_t kMsgSubtractCaption = 472;
constexpr int32_t kMsgStrokeCaption = 547;
constexpr int32_t kMsgMergeCaption = 792;
constexpr int32_t kMsgPasteCaption = 491;
constexpr int32_t kMsgCutCaption = 489;
constexpr int32_t kMsgArrayCaption = 500;
constexpr int32_t kMsgMirrorCaption = 476;
constexpr int32_t kMsgTerrainCaption = 497;
constexpr int32_t kMsgLinearCutCaption = 514;
constexpr int32_t kMsgCloneCaption = 517;
constexpr int32_t kMsgDeleteSectorsCaption = 505;
constexpr int32_t kMsgDeleteSpritesCaption = 499;
constexpr int32_t kMsgDeleteWallsCaption = 502;
constexpr int32_t kMsgDeleteVerticesCaption = 504;
constexpr int32_t kMsgDeleteLoopsCaption = 506;
// Generators, lighting and transforms.
constexpr int32_t kMsgTooFewPieces = 1198;         // a generator's counts below the pages' limits
constexpr int32_t kMsgStructureDegenerate = 1387;  // flat, or corners beyond the 32-bit range
constexpr int32_t kMsgMirrorLineEmpty = 1388;      // the mirror line's two points coincide
constexpr int32_t kMsgPointsOutOfRange = 1389;     // a transform would move points out of range
constexpr int32_t kMsgTargetSegmentEmpty = 1390;   // the target segment's two points coincide
constexpr int32_t kMsgSourceSegmentEmpty = 770;
constexpr int32_t kMsgSegmentsTransformed = 771;
constexpr int32_t kMsgWarpOutOfReach = 772;
constexpr int32_t kMsgParallelogramWarped = 773;
constexpr int32_t kMsgQuadWarped = 774;
constexpr int32_t kMsgNoFreePlace = 606;
constexpr int32_t kMsgCopiesMade = 607;
constexpr int32_t kMsgShadowsCut = 1489;  // the light sprite, and how many sectors the cut added

// Page and view switches.
constexpr int32_t kMsgSnapOn = 84;
constexpr int32_t kMsgSnapOff = 85;
constexpr int32_t kMsgFullScreenOn = 185;
constexpr int32_t kMsgFullScreenOff = 186;
constexpr int32_t kMsgAreaRectangle = 1186;
constexpr int32_t kMsgAreaCircle = 1187;
constexpr int32_t kMsgScreenshotFailed = 1365;
constexpr int32_t kMsgScreenshotNamesTaken = 1470;

// The file browser's lists.
constexpr int32_t kMsgFolderCount = 341;
constexpr int32_t kMsgFileCount = 342;
constexpr int32_t kMsgBrowserFoldersHeadingCut = 1474;
constexpr int32_t kMsgBrowserFilesHeadingCut = 1475;
constexpr int32_t kMsgBrowserFilesCut = 1476;
constexpr int32_t kMsgBrowserFoldersCut = 1477;

}  // namespace korvel
