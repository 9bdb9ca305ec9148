// The words of the script language: the built-in keywords with their opcodes, operand patterns
// and colour classes, the field names, the comparison, filter and object-kind words and the
// control words. The compiler, the interpreter and the editor's colouring all read these tables.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace korvel {

// The opcodes of compiled instructions, numbered as the documented code list numbers them: the
// control instructions 0 to 2 and the built-ins 3 to 223.
enum class ScriptOp : int32_t {
    Jump = 0,
    ForEach = 1,
    IfWhile = 2,
    Mov = 3,
    Ptr = 4,
    Xor = 5,
    Or = 6,
    And = 7,
    Not = 8,
    Min = 9,
    Max = 10,
    Sgn = 11,
    Add = 12,
    Sub = 13,
    Mul = 14,
    Div = 15,
    Mod = 16,
    Exp = 17,
    Log = 18,
    Sqrt = 19,
    FpSqrt = 20,
    Pow = 21,
    FpPow = 22,
    Sin = 23,
    Cos = 24,
    Tan = 25,
    Asin = 26,
    Acos = 27,
    Atn = 28,
    Neg = 29,
    Inc = 30,
    Dec = 31,
    Hypot = 32,
    Atan2 = 33,
    Polar = 34,
    Rectangular = 35,
    GetSprite = 36,
    GetSector = 37,
    GetWall = 38,
    SetSprite = 39,
    SetSector = 40,
    SetWall = 41,
    GetSelSprite = 42,
    GetSelSector = 43,
    GetSelWall = 44,
    GetSelVertex = 45,
    SelectSprite = 46,
    SelectSector = 47,
    SelectWall = 48,
    SelectVertex = 49,
    GetIgnSprite = 50,
    GetIgnSector = 51,
    GetIgnWall = 52,
    IgnoreSprite = 53,
    IgnoreSector = 54,
    IgnoreWall = 55,
    GetSpriteNumber = 56,
    GetSectorNumber = 57,
    GetWallNumber = 58,
    SetSpriteNumber = 59,
    SetSectorNumber = 60,
    SetWallNumber = 61,
    GetFirstSelectedSprite = 62,
    GetFirstSelectedSector = 63,
    GetFirstSelectedWall = 64,
    GetFirstSelectedVertex = 65,
    SetPntB1X = 66,
    SetPntB1Y = 67,
    SetPntB2X = 68,
    SetPntB2Y = 69,
    GetPntB1X = 70,
    GetPntB1Y = 71,
    GetPntB2X = 72,
    GetPntB2Y = 73,
    SetSpriteCstatOr = 74,
    SetWallCstatOr = 75,
    SetSectorFloorStatOr = 76,
    SetSectorCeilingStatOr = 77,
    SetSpriteCstatNotAnd = 78,
    SetWallCstatNotAnd = 79,
    SetSectorFloorStatNotAnd = 80,
    SetSectorCeilingStatNotAnd = 81,
    SetSpriteCstatXor = 82,
    SetWallCstatXor = 83,
    SetSectorFloorStatXor = 84,
    SetSectorCeilingStatXor = 85,
    GetHitPoint = 86,
    SetHitPoint = 87,
    GetTool = 88,
    SetTool = 89,
    GetToolDetail = 90,
    SetToolDetail = 91,
    GetToolSecDetail = 92,
    SetToolSecDetail = 93,
    GetFsmBooleanMode = 94,
    SetFsmBooleanMode = 95,
    GetSelectionMode = 96,
    SetSelectionMode = 97,
    GetSelAreaMode = 98,
    SetSelAreaMode = 99,
    GetSelAreaBelongMode = 100,
    SetSelAreaBelongMode = 101,
    SelectByArea = 102,
    PrepareFsmReel = 103,
    PrepareFsmArch1 = 104,
    PrepareFsmArch2 = 105,
    PrepareFsmSphere1 = 106,
    PrepareFsmSphere2 = 107,
    GetKAlt = 108,
    SetKAlt = 109,
    GetKCtrl = 110,
    SetKCtrl = 111,
    GetKShift = 112,
    SetKShift = 113,
    GetTileDim = 114,
    ResetSelection = 115,
    DeselectSectors = 116,
    DeselectVertices = 117,
    DeselectWalls = 118,
    DeselectSprites = 119,
    ResetMap = 120,
    MultiSectorRip = 121,
    UpdateStartPosSectnum = 122,
    SwapClipboard = 123,
    FlipSelSectorsX = 124,
    FlipSelSectorsY = 125,
    FlipSelSpritesX = 126,
    FlipSelSpritesY = 127,
    FlipSelVerticesX = 128,
    FlipSelVerticesY = 129,
    UpdateWallSectnums = 130,
    SelectOppositeWalls = 131,
    ResetSpriteOffsets = 132,
    ClearClipboard = 133,
    CompensateSpriteOffsets = 134,
    EqualizeCeilingHeights = 135,
    ExtractSelLoops = 136,
    ExtractSelLoopsWi = 137,
    HitSpace = 138,
    SquareWallTexture = 139,
    SkySelect = 140,
    UpdateSpriteSectnum = 141,
    UpdateNewSpriteSectnum = 142,
    UpdateSectorSlope = 143,
    ZShiftSelSectors = 144,
    ReverseSector = 145,
    ReverseLoop = 146,
    ClipbCheckWallPointer = 147,
    CloneLoop = 148,
    CopySpriteToClipboard = 149,
    DeleteLoop = 150,
    DeleteSector = 151,
    DeleteSectorWos = 152,
    DeleteSprite = 153,
    DeleteVertex = 154,
    DeleteWallSng = 155,
    ExtractLoop = 156,
    CheckWallPointer = 157,
    CheckZeroWall = 158,
    SplitSector = 159,
    JoinSectors = 160,
    IntersectSectors = 161,
    SubtractSectorsAB = 162,
    SubtractSectorsBA = 163,
    MoveSectorSp = 164,
    CreateSprite = 165,
    RipSectors = 166,
    CopySectorToClipboard = 167,
    DeleteWall = 168,
    GetSelectionBoundingBox = 169,
    GetLoopOrientation = 170,
    GetPrevWall = 171,
    ScanLine = 172,
    AllowSectorSplit = 173,
    LinearCutter = 174,
    LinearCutterWb = 175,
    GetSelectionBoundingRect = 176,
    Rnd = 177,
    GetLineWidth = 178,
    SetLineWidth = 179,
    GetWallSectnum = 180,
    GetTrueFloorZ = 181,
    GetTrueCeilingZ = 182,
    CloneSector = 183,
    CloneSprite = 184,
    CloneLoopTwin = 185,  // never compiled; runs as "cloneloop"
    CloneSelectedSectors = 186,
    CloneSelectedSprites = 187,
    CloneSelectedLoops = 188,
    InsertVertex = 189,
    IsPointInSector = 190,
    IsPointInVoidZone = 191,
    IsPointInSectorByLoop = 192,
    IsPointInLoop = 193,
    FindMovingWallsByVertices = 194,
    MakeSelectedWallsFirst = 195,
    SetSectorFirstWall = 196,
    ShiftSectorTile = 197,
    AlignWallTexture = 198,
    AlignSprite = 199,
    BalanceClipboard = 200,
    PasteClipboard = 201,
    GetToolVertX = 202,
    GetToolVertY = 203,
    SetToolVertX = 204,
    SetToolVertY = 205,
    GetWallMoveState = 206,
    GetToolVertQ = 207,
    SetToolVertQ = 208,
    JoinSelectedSectors = 209,
    SplitIsolatedLoops = 210,
    GetTile = 211,
    MirrorSelByZ = 212,
    MirrorSelSectors = 213,
    GetContourQ = 214,
    SetContourQ = 215,
    GetContourL = 216,
    SetContourL = 217,
    GetContourR = 218,
    SetContourR = 219,
    FindMovWalls = 220,
    MoveVertex = 221,
    BindVertex = 222,
    IsSelfIntersecting = 223,
};
constexpr int32_t kScriptOpcodeCount = 224;  // opcodes 0 to 223

// The opcode an instruction's code names; none for a code outside the list, which does nothing.
constexpr std::optional<ScriptOp> scriptOpOf(int32_t code) {
    if (code < 0 || code >= kScriptOpcodeCount) return std::nullopt;
    return ScriptOp(code);
}
// How far op lies after first in the code list: which member of a run of built-ins it is.
constexpr int32_t scriptOpOffset(ScriptOp op, ScriptOp first) {
    return int32_t(op) - int32_t(first);
}

// The comparisons of an if/while header, by the codes its comparison byte holds; a byte outside
// the list always holds.
enum class ScriptComparison : uint8_t {
    NotEqual = 0,
    Equal = 1,
    Greater = 2,
    GreaterEqual = 3,
    Less = 4,
    LessEqual = 5,
};

// How the script editor colours a built-in keyword.
enum class ScriptColourClass : uint8_t { Arithmetic = 0, Access = 1, Operation = 2 };

// One built-in: its word, its opcode and its operands in statement order, one letter each:
// 'R' a register, 'V' a register or a number, 'F' a field name.
struct ScriptKeyword {
    std::string_view word;
    ScriptOp opcode;
    std::string_view operands;
    ScriptColourClass colourClass;
};

constexpr int32_t kScriptBuiltinCount = 220;
constexpr int32_t kScriptFieldCount = 49;  // codes 0 to 48
constexpr int32_t kScriptFieldWholeRecord = 48;

const std::array<ScriptKeyword, kScriptBuiltinCount>& scriptKeywords();

// The built-in with this word, or nullptr.
const ScriptKeyword* findScriptKeyword(std::string_view word);
// The operand letters of an opcode ("" for none, for the control opcodes and unknown ones).
std::string_view scriptOperandPattern(int32_t opcode);
// The word that compiles to op ("" for the control opcodes and 185, which no word names).
std::string_view scriptOpWord(ScriptOp op);

// -1 when the word is not of that group.
int32_t scriptFieldCode(std::string_view word);
std::string_view scriptFieldName(int32_t code);
int32_t scriptComparisonCode(std::string_view word);  // a ScriptComparison's code
int32_t scriptFilterBit(std::string_view word);       // 1, 2, 4, 8
int32_t scriptObjectKind(std::string_view word);      // 0 sprite, 1 sector, 2 wall
bool isScriptCommentMarker(std::string_view word);
// "if", "else", "endif", "while", "for", "each", "continue", "break", "end", "include".
bool isScriptControlWord(std::string_view word);

}  // namespace korvel
