// The pages' own states, one member per page that keeps something across its visits. The editor
// state initialisation puts the tool and dialog pages' parameters back to a fresh start's.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor/MessageBoxState.h"
#include "map/MapStatistics.h"
#include "editor/ScriptState.h"
#include "ui/Sparks.h"
#include "view3d/HitQueries3d.h"
#include "view3d/View3DMode.h"
#include "views/ContourSegment.h"

namespace korvel {

struct Scene3d;

// Rows of a record as the record editor, the search template and the array tool list them.
constexpr int32_t kPropertyColumns = 23;
// Check-box bytes of the stat fields: 0..15 the kind's first stat field, 16..31 the second.
constexpr int32_t kPropertyStatBits = 32;

// Which records the record editor edits (recordEditorSubject holds its value).
enum class RecordEditorSubject : uint8_t {
    Sprite = 0,
    Sector = 1,
    Wall = 2,
    SelectedSprites = 3,
    SelectedSectors = 4,
    SelectedWalls = 5,
    Nothing = 6,
};

// The value columns the record editor and the select-and-set page share, one row per field of
// the record kind. A non-zero state or keep byte makes its row blank: the row shows no value
// (mixed over the selection, or unset) and, when applied, leaves the field alone.
struct PropertyColumns {
    std::array<int32_t, kPropertyColumns> propertyValues{};
    std::array<uint8_t, kPropertyColumns> propertyState{};
    std::array<int32_t, kPropertyColumns> propertyDeltas{};
    std::array<uint8_t, kPropertyColumns> propertyKeep{};
    std::array<uint8_t, kPropertyStatBits> propertyStatBits{};

    PropertyColumns() {
        propertyState.fill(1);
        propertyKeep.fill(1);
    }
};

// The page keeps its value columns beside its subject.
struct RecordEditorState : PropertyColumns {
    uint8_t recordEditorSubject = 0;  // RecordEditorSubject: the record kind and which records
    int32_t recordNumberInput = 0;    // the record number typed to load one
    uint8_t statPanelShowsFloor = 0;  // sectors: the bit boxes show floorstat, else ceilingstat
};

struct ArchSetupState {
    int32_t arch1A = 8192, arch1B = -24288, arch1C = 2048;
    int32_t arch2A = 0, arch2B = 16384, arch2C = 16;
};

// Angles in hundredths of a degree.
struct ArrayToolState {
    int32_t arrayCopyCount = 16;
    int32_t arrayRotationStep = 36000;
    uint8_t arrayRadioA = 2, arrayRadioB = 2;
    uint8_t arrayOption1 = 1;
    uint8_t arrayOption2 = 0, arrayOption3 = 0, arrayOption4 = 0, arrayOption5 = 0;
    uint8_t arrayOption6 = 0, arrayOption7 = 0;
    int32_t arrayParamA = 0, arrayParamB = 0, arrayParamC = 0, arrayParamD = 0;
    int32_t arrayAngleCenter = 0, arrayAngleRange = 0;
    uint8_t arrayPattern = 0;
    uint8_t arrayCheck = 0;  // the check box under the pattern descriptions
    int32_t arrayCenterX = 0, arrayCenterY = 0, arrayCenterZ = 0;
    std::array<int32_t, kPropertyColumns> arraySteps{};
};

// The selected setting and the one in the list's first row.
struct ColorSchemeEditorState {
    int32_t colorEditorSelected = 0;
    int32_t colorEditorTop = 0;
};

enum class FileBrowserPurpose : uint8_t { OpenMap = 0, MergeMap = 1, PlayDemo = 2 };

constexpr int32_t kBrowserListCapacity = 1024;
constexpr int32_t kBrowserVisibleRows = 32;

struct FileBrowserState {
    std::string browserFolder;  // the folder shown
    FileBrowserPurpose browserPurpose = FileBrowserPurpose::OpenMap;
    // ".." first unless the folder is a root, then the subfolder names, as shown (a character
    // Windows-1251 lacks is a '?').
    std::vector<std::string> browserFolders = std::vector<std::string>(kBrowserListCapacity);
    int32_t browserFolderCount = 0;
    std::vector<std::string> browserFiles = std::vector<std::string>(kBrowserListCapacity);
    // Beside each shown name the name the system gave, in path text (base/Cp1251.h): what a
    // folder is entered and a file opened by.
    std::vector<std::string> browserFolderNames = std::vector<std::string>(kBrowserListCapacity);
    std::vector<std::string> browserFileNames = std::vector<std::string>(kBrowserListCapacity);
    int32_t browserFileCount = 0;
    // The entries each list would have without its cap (".." counted): more than the count when
    // the folder holds more than a list keeps.
    int32_t browserFoldersFound = 0, browserFilesFound = 0;
    int32_t browserFolderTop = 0, browserFileTop = 0;        // first visible rows
    int32_t browserFolderCursor = 0, browserFileCursor = 0;  // selected rows
    uint8_t browserFocus = 0;                                // 0 folders, 1 files
    // The drive list: per letter A..Z 0 no folder, 1 it can be listed, 2 it cannot; the
    // highlighted letter.
    std::array<uint8_t, 26> driveAvailable{};
    int32_t driveCursor = 2;
};

struct ImageExportState {
    std::string exportFileName = "1.bmp";
};

struct ProblemListState {
    int32_t problemListOption = 1;
    int32_t problemListScroll = 0;  // index of the first entry shown
    uint8_t problemListDirty = 0;   // the list must be drawn into the background again
    MapStatistics statistics;
};

// A handle of a profile segment in the editor's pane: its four edges, which move the edge's two
// corners together, and its four corners. zA is a corner's lower height, zB its upper.
enum class ProfileHandle : int32_t {
    None = -1,
    LeftEdge = 0,
    RightEdge = 1,
    LowerEdge = 2,  // from the left zA corner to the right one
    UpperEdge = 3,  // from the left zB corner to the right one
    LeftA = 4,
    LeftB = 5,
    RightA = 6,
    RightB = 7,
};

struct ProfileEditorState {
    int32_t profileZoom = 16;
    int32_t profilePanX = 0, profilePanY = 0;
    std::vector<ContourSegment> contour = std::vector<ContourSegment>(kContourCapacity);
    int32_t contourCount = 0;
    int32_t contourSelected = -1;
    uint8_t profileToolKind = 0;  // what the page's start button starts: 0 sweep, 1 revolve
    // The pane's mouse: the pan anchor, the handle nearest the pointer and the one being dragged
    // (segment and handle, -1 none), and where the drag was last frame.
    int32_t profilePanAnchorX = 0, profilePanAnchorY = 0;
    int32_t profileNearSlice = -1;
    ProfileHandle profileNearHandle = ProfileHandle::None;
    int32_t profileDragSlice = -1;
    ProfileHandle profileDragHandle = ProfileHandle::None;
    int32_t profileLastDragX = 0, profileLastDragY = 0;
};

// Parameters of terrain made from a tile's heights.
struct TerrainSetupState {
    int32_t terrainParamA = 8, terrainParamB = 4;
    int32_t terrainHeightScale = 8192;
    int32_t terrainOption = 0, terrainTile = 0;
};

struct ReelSetupState {
    int32_t reelA = 0, reelB = 10000, reelC = 16, reelD = 2048;
};

enum class SearchObjectKind : uint8_t { Sectors = 0, Walls = 1, Sprites = 2 };

// The property columns are the record editor's as well: both pages type into the same rows.
struct SearchState : PropertyColumns {
    uint8_t searchIndexRange = 0;
    int32_t searchIndexMin = 0, searchIndexMax = 0;
    int32_t searchFraction = 65536;  // chance of taking a match, in 1/65536
    uint8_t searchFromProperties = 0;
    uint8_t searchObjectKind = 0;  // SearchObjectKind
};

// The picture of one spark: 65 x 65, entry (i, j) at 65 i + j; 255 transparent, 1..11 a shade.
using SparkShadeImage = std::array<uint8_t, 65 * 65>;

constexpr int32_t kSparkCapacity = kMaxSparks;

struct SparksToyState : Sparks {
    SparkShadeImage sparkShadeImage{};  // the picture of one spark, made by the page's panel
    int32_t sparkCount = 7;
    uint8_t sparkInteraction = 0;  // the sparks attract and repel each other
    uint8_t sparkDamping = 0;      // their speeds shrink each step
};

struct SphereSetupState {
    int32_t sphere1A = 16384, sphere1B = -16384, sphere1C = 16;
    int32_t sphere2A = -16384, sphere2B = 16384, sphere2C = 4;
    int32_t domePreviewHeight = 1024;
};

struct TileFilterState {
    int32_t tileWidthFilter = -1, tileHeightFilter = -1;  // -1: any size
    std::string tileNameFilter;                           // empty: any name
    uint8_t tileNameSubstring = 1;
    int32_t tileFilterColor = 0, tileFilterTransparency = 0;
};

struct TilePickerState {
    // The cell the cursor is on (an entry of tileList, or a tile number while every tile is
    // shown) and the first row shown.
    int32_t tilePickerCursor = 0;
    int32_t tilePickerTopRow = 0;
    uint8_t tilePickerShowAll = 0;
    // A wall target's tile is its masked-wall tile (overpicnum) rather than its picnum.
    uint8_t targetOverpicnum = 0;
    // 1: game colour 255 is left out of the thumbnails (T switches).
    uint8_t tileThumbMode = 0;
};

struct TileZoomState {
    float tilePreviewZoom = 1.0f;
    // Scratch tables of the painter: the tile column of each screen column, the tile row of
    // each screen row.
    std::vector<int32_t> zoomColumns, zoomRows;
};

struct View3DState {
    float detailScale3d = 1.0f;
    uint8_t depthSortFirst3d = 1, depthSortRest3d = 1;
    uint8_t dither3d = 0, clear3dEachFrame = 0, mouseLook3dOption = 0;
    View3DMode view3dState = View3DMode::Live;

    // The camera: position in map units across and BUILD z units (16 per map unit) up and down,
    // heading 2048 per turn, pitch and tilt 65536 per turn, and the lens.
    double camX = 0, camY = 0, camZ = 0;
    double camAngle = 0;
    double pitch3d = 0, tilt3d = 0;
    double zoom3d = 400;
    // Speeds the held keys build up and friction takes away.
    double strafeSpeed3d = 0, forwardSpeed3d = 0, verticalSpeed3d = 0, turnSpeed3d = 0;
    double pitchSpeed3d = 0, tiltSpeed3d = 0, zoomSpeed3d = 0;
    // 0 when the picture must be rendered again (every camera change clears it).
    uint8_t view3dValid = 0;
    // Raised by the toolbar's and the menu's ways into the page.
    uint8_t enter3dPending = 0;
    // The triangle cache and the frame buffers, allocated on first use and kept.
    std::shared_ptr<Scene3d> scene;
    // What the pointer aims at in the live view.
    Pick3d pick3d;
};

// Angles in hundredths of a degree.
struct WallLightingState {
    uint8_t lightDirectional = 1;
    int32_t lightAngle = 4500;
    uint8_t lightFalloffMode = 1;
    uint8_t lightDistanceFalloff = 1;
    uint8_t lightRelative = 0;
    int32_t lightX = 0, lightY = 0;
    int32_t lightShadeMin = 0, lightShadeMax = 20;
    // Work table of the lighting: entry b is 2^(-b/8) below 128 and 2^((255-b)/8) from 128 on.
    std::array<double, 256> shadeBrightness{};
};

struct Pages {
    RecordEditorState recordEditor;
    ProblemListState problemList;
    WallLightingState wallLighting;
    SparksToyState sparksToy;
    FileBrowserState fileBrowser;
    View3DState view3d;
    SearchState search;
    ArrayToolState arrayTool;
    TileZoomState tileZoom;
    TileFilterState tileFilter;
    ReelSetupState reelSetup;
    ArchSetupState archSetup;
    SphereSetupState sphereSetup;
    ProfileEditorState profileEditor;
    ColorSchemeEditorState colorSchemeEditor;
    ImageExportState imageExport;
    TerrainSetupState terrainSetup;
    ScriptState scriptEditor;  // the scripts and the current one's text
    MessageBoxState messageBox;
    TilePickerState tilePicker;
};

}  // namespace korvel
