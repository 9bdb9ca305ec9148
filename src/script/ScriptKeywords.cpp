/*
 * Turns the built-in table of the script language into the lookups that the compiler, interpreter
 * and editor call. kKeywords lists each built-in once, grouped by colour class and operand shape
 * rather than by opcode, so OpcodeIndex inverts it at compile time into arrays indexed by opcode.
 * That gives direct lookup of an opcode's operand letters and word, while findScriptKeyword
 * resolves a word through a hash map built on first use. Field names and the small word groups
 * (comparisons, filters, object kinds) take their codes from their positions in fixed arrays, so
 * the order of those arrays is part of what compiled scripts mean. The field-name search is
 * guarded by a per-first-character length filter.
 */
#include "script/ScriptKeywords.h"

#include <algorithm>
#include <unordered_map>

namespace korvel {

namespace {

using A = ScriptColourClass;
using Op = ScriptOp;

// Each entry ties a word to its opcode through the opcode member, not through its position, so
// entries can be moved within the table without changing any compiled code. The order does matter
// to scriptKeywords callers, which see the built-ins in this listing order. The operand string is
// read left to right in statement order. "polar" with "RRVV", for example, takes two registers
// followed by two values that may each be a register or a number.
constexpr std::array<ScriptKeyword, kScriptBuiltinCount> kKeywords = {{
    {"mov", Op::Mov, "RV", A::Arithmetic},
    {"xor", Op::Xor, "RV", A::Arithmetic},
    {"or", Op::Or, "RV", A::Arithmetic},
    {"and", Op::And, "RV", A::Arithmetic},
    {"not", Op::Not, "RV", A::Arithmetic},
    {"min", Op::Min, "RV", A::Arithmetic},
    {"max", Op::Max, "RV", A::Arithmetic},
    {"sgn", Op::Sgn, "RV", A::Arithmetic},
    {"add", Op::Add, "RV", A::Arithmetic},
    {"sub", Op::Sub, "RV", A::Arithmetic},
    {"mul", Op::Mul, "RV", A::Arithmetic},
    {"div", Op::Div, "RV", A::Arithmetic},
    {"mod", Op::Mod, "RV", A::Arithmetic},
    {"exp", Op::Exp, "RV", A::Arithmetic},
    {"log", Op::Log, "RV", A::Arithmetic},
    {"sqrt", Op::Sqrt, "RV", A::Arithmetic},
    {"fpsqrt", Op::FpSqrt, "RV", A::Arithmetic},
    {"pow", Op::Pow, "RV", A::Arithmetic},
    {"fppow", Op::FpPow, "RV", A::Arithmetic},
    {"sin", Op::Sin, "RV", A::Arithmetic},
    {"cos", Op::Cos, "RV", A::Arithmetic},
    {"tan", Op::Tan, "RV", A::Arithmetic},
    {"asin", Op::Asin, "RV", A::Arithmetic},
    {"acos", Op::Acos, "RV", A::Arithmetic},
    {"atn", Op::Atn, "RV", A::Arithmetic},
    {"neg", Op::Neg, "R", A::Arithmetic},
    {"inc", Op::Inc, "R", A::Arithmetic},
    {"dec", Op::Dec, "R", A::Arithmetic},
    {"rnd", Op::Rnd, "R", A::Arithmetic},
    {"hypot", Op::Hypot, "RVV", A::Arithmetic},
    {"atan2", Op::Atan2, "RVV", A::Arithmetic},
    {"polar", Op::Polar, "RRVV", A::Arithmetic},
    {"rectangular", Op::Rectangular, "RRVV", A::Arithmetic},
    {"ptr", Op::Ptr, "VV", A::Arithmetic},
    {"getspritenumber", Op::GetSpriteNumber, "R", A::Access},
    {"getsectornumber", Op::GetSectorNumber, "R", A::Access},
    {"getwallnumber", Op::GetWallNumber, "R", A::Access},
    {"getfirstselectedsprite", Op::GetFirstSelectedSprite, "R", A::Access},
    {"getfirstselectedsector", Op::GetFirstSelectedSector, "R", A::Access},
    {"getfirstselectedwall", Op::GetFirstSelectedWall, "R", A::Access},
    {"getfirstselectedvertex", Op::GetFirstSelectedVertex, "R", A::Access},
    {"gettool", Op::GetTool, "R", A::Access},
    {"gettooldetail", Op::GetToolDetail, "R", A::Access},
    {"gettoolsecdetail", Op::GetToolSecDetail, "R", A::Access},
    {"getfsmbooleanmode", Op::GetFsmBooleanMode, "R", A::Access},
    {"getselectionmode", Op::GetSelectionMode, "R", A::Access},
    {"getselareamode", Op::GetSelAreaMode, "R", A::Access},
    {"getselareabelongmode", Op::GetSelAreaBelongMode, "R", A::Access},
    {"getkalt", Op::GetKAlt, "R", A::Access},
    {"getkctrl", Op::GetKCtrl, "R", A::Access},
    {"getkshift", Op::GetKShift, "R", A::Access},
    {"getlinewidth", Op::GetLineWidth, "R", A::Access},
    {"gettoolvertq", Op::GetToolVertQ, "R", A::Access},
    {"getcontourq", Op::GetContourQ, "R", A::Access},
    {"setspritenumber", Op::SetSpriteNumber, "V", A::Access},
    {"setsectornumber", Op::SetSectorNumber, "V", A::Access},
    {"setwallnumber", Op::SetWallNumber, "V", A::Access},
    {"settool", Op::SetTool, "V", A::Access},
    {"settooldetail", Op::SetToolDetail, "V", A::Access},
    {"settoolsecdetail", Op::SetToolSecDetail, "V", A::Access},
    {"setfsmbooleanmode", Op::SetFsmBooleanMode, "V", A::Access},
    {"setselectionmode", Op::SetSelectionMode, "V", A::Access},
    {"setselareamode", Op::SetSelAreaMode, "V", A::Access},
    {"setselareabelongmode", Op::SetSelAreaBelongMode, "V", A::Access},
    {"setkalt", Op::SetKAlt, "V", A::Access},
    {"setkctrl", Op::SetKCtrl, "V", A::Access},
    {"setkshift", Op::SetKShift, "V", A::Access},
    {"setlinewidth", Op::SetLineWidth, "V", A::Access},
    {"settoolvertq", Op::SetToolVertQ, "V", A::Access},
    {"setcontourq", Op::SetContourQ, "V", A::Access},
    {"getsprite", Op::GetSprite, "VFR", A::Access},
    {"getsector", Op::GetSector, "VFR", A::Access},
    {"getwall", Op::GetWall, "VFR", A::Access},
    {"setsprite", Op::SetSprite, "VFV", A::Access},
    {"setsector", Op::SetSector, "VFV", A::Access},
    {"setwall", Op::SetWall, "VFV", A::Access},
    {"getselsprite", Op::GetSelSprite, "VR", A::Access},
    {"getselsector", Op::GetSelSector, "VR", A::Access},
    {"getselwall", Op::GetSelWall, "VR", A::Access},
    {"getselvertex", Op::GetSelVertex, "VR", A::Access},
    {"getignsprite", Op::GetIgnSprite, "VR", A::Access},
    {"getignsector", Op::GetIgnSector, "VR", A::Access},
    {"getignwall", Op::GetIgnWall, "VR", A::Access},
    {"getpntb1x", Op::GetPntB1X, "VR", A::Access},
    {"getpntb1y", Op::GetPntB1Y, "VR", A::Access},
    {"getpntb2x", Op::GetPntB2X, "VR", A::Access},
    {"getpntb2y", Op::GetPntB2Y, "VR", A::Access},
    {"getwallsectnum", Op::GetWallSectnum, "VR", A::Access},
    {"gettoolvertx", Op::GetToolVertX, "VR", A::Access},
    {"gettoolverty", Op::GetToolVertY, "VR", A::Access},
    {"getwallmovestate", Op::GetWallMoveState, "VR", A::Access},
    {"selectsprite", Op::SelectSprite, "VV", A::Access},
    {"selectsector", Op::SelectSector, "VV", A::Access},
    {"selectwall", Op::SelectWall, "VV", A::Access},
    {"selectvertex", Op::SelectVertex, "VV", A::Access},
    {"ignoresprite", Op::IgnoreSprite, "VV", A::Access},
    {"ignoresector", Op::IgnoreSector, "VV", A::Access},
    {"ignorewall", Op::IgnoreWall, "VV", A::Access},
    {"setpntb1x", Op::SetPntB1X, "VV", A::Access},
    {"setpntb1y", Op::SetPntB1Y, "VV", A::Access},
    {"setpntb2x", Op::SetPntB2X, "VV", A::Access},
    {"setpntb2y", Op::SetPntB2Y, "VV", A::Access},
    {"setspritecstator", Op::SetSpriteCstatOr, "VV", A::Access},
    {"setwallcstator", Op::SetWallCstatOr, "VV", A::Access},
    {"setsectorfloorstator", Op::SetSectorFloorStatOr, "VV", A::Access},
    {"setsectorceilingstator", Op::SetSectorCeilingStatOr, "VV", A::Access},
    {"setspritecstatnotand", Op::SetSpriteCstatNotAnd, "VV", A::Access},
    {"setwallcstatnotand", Op::SetWallCstatNotAnd, "VV", A::Access},
    {"setsectorfloorstatnotand", Op::SetSectorFloorStatNotAnd, "VV", A::Access},
    {"setsectorceilingstatnotand", Op::SetSectorCeilingStatNotAnd, "VV", A::Access},
    {"setspritecstatxor", Op::SetSpriteCstatXor, "VV", A::Access},
    {"setwallcstatxor", Op::SetWallCstatXor, "VV", A::Access},
    {"setsectorfloorstatxor", Op::SetSectorFloorStatXor, "VV", A::Access},
    {"setsectorceilingstatxor", Op::SetSectorCeilingStatXor, "VV", A::Access},
    {"sethitpoint", Op::SetHitPoint, "VV", A::Access},
    {"settoolvertx", Op::SetToolVertX, "VV", A::Access},
    {"settoolverty", Op::SetToolVertY, "VV", A::Access},
    {"gethitpoint", Op::GetHitPoint, "RR", A::Access},
    {"gettiledim", Op::GetTileDim, "VRR", A::Access},
    {"getcontourl", Op::GetContourL, "VRRR", A::Access},
    {"getcontourr", Op::GetContourR, "VRRR", A::Access},
    {"preparefsmarch1", Op::PrepareFsmArch1, "VVV", A::Access},
    {"preparefsmarch2", Op::PrepareFsmArch2, "VVV", A::Access},
    {"preparefsmsphere1", Op::PrepareFsmSphere1, "VVV", A::Access},
    {"preparefsmsphere2", Op::PrepareFsmSphere2, "VVV", A::Access},
    {"selectbyarea", Op::SelectByArea, "VVVV", A::Access},
    {"preparefsmreel", Op::PrepareFsmReel, "VVVV", A::Access},
    {"setcontourl", Op::SetContourL, "VVVV", A::Access},
    {"setcontourr", Op::SetContourR, "VVVV", A::Access},
    {"gettile", Op::GetTile, "VVVR", A::Access},
    {"resetselection", Op::ResetSelection, "", A::Operation},
    {"deselectsectors", Op::DeselectSectors, "", A::Operation},
    {"deselectvertices", Op::DeselectVertices, "", A::Operation},
    {"deselectwalls", Op::DeselectWalls, "", A::Operation},
    {"deselectsprites", Op::DeselectSprites, "", A::Operation},
    {"resetmap", Op::ResetMap, "", A::Operation},
    {"multisectorrip", Op::MultiSectorRip, "", A::Operation},
    {"updatestartpossectnum", Op::UpdateStartPosSectnum, "", A::Operation},
    {"swapclipboard", Op::SwapClipboard, "", A::Operation},
    {"flipselsectorsx", Op::FlipSelSectorsX, "", A::Operation},
    {"flipselsectorsy", Op::FlipSelSectorsY, "", A::Operation},
    {"flipselspritesx", Op::FlipSelSpritesX, "", A::Operation},
    {"flipselspritesy", Op::FlipSelSpritesY, "", A::Operation},
    {"flipselverticesx", Op::FlipSelVerticesX, "", A::Operation},
    {"flipselverticesy", Op::FlipSelVerticesY, "", A::Operation},
    {"updatewallsectnums", Op::UpdateWallSectnums, "", A::Operation},
    {"selectoppositewalls", Op::SelectOppositeWalls, "", A::Operation},
    {"resetspriteoffsets", Op::ResetSpriteOffsets, "", A::Operation},
    {"clearclipboard", Op::ClearClipboard, "", A::Operation},
    {"compensatespriteoffsets", Op::CompensateSpriteOffsets, "", A::Operation},
    {"equalizeceilingheights", Op::EqualizeCeilingHeights, "", A::Operation},
    {"extractselloops", Op::ExtractSelLoops, "", A::Operation},
    {"extractselloopswi", Op::ExtractSelLoopsWi, "", A::Operation},
    {"hitspace", Op::HitSpace, "", A::Operation},
    {"cloneselectedsectors", Op::CloneSelectedSectors, "", A::Operation},
    {"cloneselectedsprites", Op::CloneSelectedSprites, "", A::Operation},
    {"cloneselectedloops", Op::CloneSelectedLoops, "", A::Operation},
    {"findmovingwallsbyvertices", Op::FindMovingWallsByVertices, "", A::Operation},
    {"makeselectedwallsfirst", Op::MakeSelectedWallsFirst, "", A::Operation},
    {"balanceclipboard", Op::BalanceClipboard, "", A::Operation},
    {"pasteclipboard", Op::PasteClipboard, "", A::Operation},
    {"joinselectedsectors", Op::JoinSelectedSectors, "", A::Operation},
    {"mirrorselbyz", Op::MirrorSelByZ, "", A::Operation},
    {"squarewalltexture", Op::SquareWallTexture, "V", A::Operation},
    {"skyselect", Op::SkySelect, "V", A::Operation},
    {"updatespritesectnum", Op::UpdateSpriteSectnum, "V", A::Operation},
    {"updatenewspritesectnum", Op::UpdateNewSpriteSectnum, "V", A::Operation},
    {"updatesectorslope", Op::UpdateSectorSlope, "V", A::Operation},
    {"zshiftselsectors", Op::ZShiftSelSectors, "V", A::Operation},
    {"reversesector", Op::ReverseSector, "V", A::Operation},
    {"reverseloop", Op::ReverseLoop, "V", A::Operation},
    {"clipbcheckwallpointer", Op::ClipbCheckWallPointer, "V", A::Operation},
    {"cloneloop", Op::CloneLoop, "V", A::Operation},
    {"copyspritetoclipboard", Op::CopySpriteToClipboard, "V", A::Operation},
    {"deleteloop", Op::DeleteLoop, "V", A::Operation},
    {"deletesector", Op::DeleteSector, "V", A::Operation},
    {"deletesectorwos", Op::DeleteSectorWos, "V", A::Operation},
    {"deletesprite", Op::DeleteSprite, "V", A::Operation},
    {"deletevertex", Op::DeleteVertex, "V", A::Operation},
    {"deletewallsng", Op::DeleteWallSng, "V", A::Operation},
    {"extractloop", Op::ExtractLoop, "V", A::Operation},
    {"checkwallpointer", Op::CheckWallPointer, "V", A::Operation},
    {"checkzerowall", Op::CheckZeroWall, "V", A::Operation},
    {"clonesector", Op::CloneSector, "V", A::Operation},
    {"clonesprite", Op::CloneSprite, "V", A::Operation},
    {"alignwalltexture", Op::AlignWallTexture, "V", A::Operation},
    {"alignsprite", Op::AlignSprite, "V", A::Operation},
    {"splitisolatedloops", Op::SplitIsolatedLoops, "V", A::Operation},
    {"findmovwalls", Op::FindMovWalls, "V", A::Operation},
    {"splitsector", Op::SplitSector, "VV", A::Operation},
    {"joinsectors", Op::JoinSectors, "VV", A::Operation},
    {"intersectsectors", Op::IntersectSectors, "VV", A::Operation},
    {"subtractsectorsab", Op::SubtractSectorsAB, "VV", A::Operation},
    {"subtractsectorsba", Op::SubtractSectorsBA, "VV", A::Operation},
    {"movesectorsp", Op::MoveSectorSp, "VV", A::Operation},
    {"createsprite", Op::CreateSprite, "VV", A::Operation},
    {"ripsectors", Op::RipSectors, "VV", A::Operation},
    {"copysectortoclipboard", Op::CopySectorToClipboard, "VV", A::Operation},
    {"deletewall", Op::DeleteWall, "VV", A::Operation},
    {"setsectorfirstwall", Op::SetSectorFirstWall, "VV", A::Operation},
    {"bindvertex", Op::BindVertex, "VV", A::Operation},
    {"getlooporientation", Op::GetLoopOrientation, "VR", A::Operation},
    {"getprevwall", Op::GetPrevWall, "VR", A::Operation},
    {"getselectionboundingbox", Op::GetSelectionBoundingBox, "RR", A::Operation},
    {"getselectionboundingrect", Op::GetSelectionBoundingRect, "RRRR", A::Operation},
    {"insertvertex", Op::InsertVertex, "VVV", A::Operation},
    {"movevertex", Op::MoveVertex, "VVV", A::Operation},
    {"linearcutter", Op::LinearCutter, "VVVV", A::Operation},
    {"linearcutterwb", Op::LinearCutterWb, "VVVV", A::Operation},
    {"shiftsectortile", Op::ShiftSectorTile, "VVVV", A::Operation},
    {"mirrorselsectors", Op::MirrorSelSectors, "VVVV", A::Operation},
    {"scanline", Op::ScanLine, "VVR", A::Operation},
    {"ispointinvoidzone", Op::IsPointInVoidZone, "VVR", A::Operation},
    {"allowsectorsplit", Op::AllowSectorSplit, "VVVR", A::Operation},
    {"gettruefloorz", Op::GetTrueFloorZ, "VVVR", A::Operation},
    {"gettrueceilingz", Op::GetTrueCeilingZ, "VVVR", A::Operation},
    {"ispointinsector", Op::IsPointInSector, "VVVR", A::Operation},
    {"ispointinsectorbyloop", Op::IsPointInSectorByLoop, "VVVR", A::Operation},
    {"ispointinloop", Op::IsPointInLoop, "VVVR", A::Operation},
    {"isselfintersecting", Op::IsSelfIntersecting, "VVVR", A::Operation},
}};

// A field's code is its index here, and scriptFieldCode and scriptFieldName rely on that. "=" sits
// at index 48, the value of kScriptFieldWholeRecord. Inserting or reordering names would renumber
// every field after that point.
constexpr std::array<std::string_view, kScriptFieldCount> kFieldNames = {"x",
                                                                         "y",
                                                                         "z",
                                                                         "lotag",
                                                                         "hitag",
                                                                         "extra",
                                                                         "xrepeat",
                                                                         "yrepeat",
                                                                         "xoffset",
                                                                         "yoffset",
                                                                         "xpanning",
                                                                         "ypanning",
                                                                         "shade",
                                                                         "pal",
                                                                         "picnum",
                                                                         "overpicnum",
                                                                         "xvel",
                                                                         "yvel",
                                                                         "zvel",
                                                                         "cstat",
                                                                         "owner",
                                                                         "point2",
                                                                         "filler",
                                                                         "ang",
                                                                         "statnum",
                                                                         "clipdist",
                                                                         "nextwall",
                                                                         "nextsector",
                                                                         "wallptr",
                                                                         "wallnum",
                                                                         "floorz",
                                                                         "floorstat",
                                                                         "floorpicnum",
                                                                         "floorheinum",
                                                                         "floorshade",
                                                                         "floorpal",
                                                                         "floorxpanning",
                                                                         "floorypanning",
                                                                         "ceilingz",
                                                                         "ceilingstat",
                                                                         "ceilingpicnum",
                                                                         "ceilingheinum",
                                                                         "ceilingshade",
                                                                         "ceilingpal",
                                                                         "ceilingxpanning",
                                                                         "ceilingypanning",
                                                                         "visibility",
                                                                         "sectnum",
                                                                         "="};

// Inverts kKeywords into opcode order so that scriptOperandPattern and scriptOpWord can index
// directly instead of searching. Opcodes that no keyword names keep an empty string_view: the
// control opcodes 0 to 2, and 185 apart from its pattern.
struct OpcodeIndex {
    // Operand letters per opcode. Each view points into the string literals in kKeywords, which
    // live for the whole program.
    std::array<std::string_view, kScriptOpcodeCount> patterns{};
    // The word that compiles to each opcode.
    std::array<std::string_view, kScriptOpcodeCount> words{};
    // Runs during constant evaluation because kOpcodeIndex is constexpr, so no table is built at
    // startup. If two keywords shared an opcode, the later entry in kKeywords would overwrite the
    // earlier one.
    constexpr OpcodeIndex() {
        for (const ScriptKeyword& k : kKeywords) {
            patterns[size_t(k.opcode)] = k.operands;
            words[size_t(k.opcode)] = k.word;
        }
        // Opcode 185 gets cloneloop's pattern so that the interpreter can read its operands, but
        // it gets no word. As a result, scriptOperandPattern(185) gives "V" while scriptOpWord
        // gives "". This line must follow the loop, because CloneLoop's slot is empty until the
        // loop fills it.
        patterns[size_t(Op::CloneLoopTwin)] = patterns[size_t(Op::CloneLoop)];
    }
};
// A single constant shared by both opcode lookups below.
constexpr OpcodeIndex kOpcodeIndex;

// Linear search that returns the position of the first exact, case-sensitive match, or -1 when the
// word is absent. Callers turn that position straight into a code.
template <size_t N>
int32_t indexIn(const std::array<std::string_view, N>& words, std::string_view w) {
    const auto it = std::find(words.begin(), words.end(), w);
    // The arrays searched here hold at most a few dozen entries, so the distance always fits in
    // int32_t.
    return it == words.end() ? -1 : int32_t(it - words.begin());
}

}  // namespace

// Gives the table in listing order, grouped by colour class, not in opcode order.
const std::array<ScriptKeyword, kScriptBuiltinCount>& scriptKeywords() {
    return kKeywords;
}

// An exact, case-sensitive match: "mov" is found, "Mov" is not.
const ScriptKeyword* findScriptKeyword(std::string_view word) {
    // Built on the first call. C++ guarantees a function-local static is initialised once, even
    // when the first calls come from several threads. The keys are views of kKeywords' literals,
    // so no strings are copied.
    static const std::unordered_map<std::string_view, const ScriptKeyword*> index = [] {
        std::unordered_map<std::string_view, const ScriptKeyword*> m;
        // emplace keeps the first entry if a word were ever listed twice.
        for (const ScriptKeyword& k : kKeywords) m.emplace(k.word, &k);
        return m;
    }();
    const auto it = index.find(word);
    // Unknown words give nullptr, not an empty keyword.
    return it == index.end() ? nullptr : it->second;
}

// The bounds check comes before indexing. For example, 224 or -1 return "" at once, while 2
// (IfWhile) passes the check and still returns "" because no keyword fills its slot.
std::string_view scriptOperandPattern(int32_t opcode) {
    if (opcode < 0 || opcode >= kScriptOpcodeCount) return {};
    return kOpcodeIndex.patterns[size_t(opcode)];
}

// ScriptOp can hold any int32_t, such as ScriptOp(300). Passing the code through scriptOpOf
// therefore keeps an out-of-range value from indexing the array.
std::string_view scriptOpWord(ScriptOp op) {
    const std::optional<ScriptOp> known = scriptOpOf(int32_t(op));
    return known ? kOpcodeIndex.words[size_t(*known)] : std::string_view{};
}

namespace {

// For each first character, the lengths of the field names starting with it (bit n: length n;
// names of 64 characters or more set bit 63): most words are turned away without a search.
struct FieldNameFilter {
    // One mask per first byte. The byte is read as uint8_t, so characters of 128 and above index
    // entries 128 to 255 instead of a negative slot.
    std::array<uint64_t, 256> lengths{};
    // Worked example for 'x': the names "x", "xvel", "xrepeat", "xoffset" and "xpanning" set bits
    // 1, 4, 7, 7 and 8, so lengths['x'] has bits 1, 4, 7 and 8 set. Clamping the length to 63
    // keeps the shift below 64, which would be undefined for a 64-bit value.
    constexpr FieldNameFilter() {
        for (const std::string_view w : kFieldNames)
            if (!w.empty()) lengths[uint8_t(w[0])] |= uint64_t(1) << std::min<size_t>(w.size(), 63);
    }
    // Never turns away a real field name, since each name sets its own bit, but it can let through
    // words that are not fields. With the 'x' mask, "xyz" (length 3) is rejected at once, while
    // "xoff" (length 4) passes on the bit that "xvel" set and is then rejected by the search. The
    // empty check comes first so that w[0] is never read on an empty view. The >> binds tighter
    // than &, so the result is bit n of the mask.
    constexpr bool mayBeField(std::string_view w) const {
        return !w.empty() && (lengths[uint8_t(w[0])] >> std::min<size_t>(w.size(), 63) & 1) != 0;
    }
};
// Built at compile time from kFieldNames, so it cannot fall out of step with that table.
constexpr FieldNameFilter kFieldNameFilter;

}  // namespace

// Returns the index in kFieldNames. For example, "ceilingz" gives 38 and "=" gives 48, the whole
// record. Words the filter turns away skip the linear search and give -1.
int32_t scriptFieldCode(std::string_view word) {
    return kFieldNameFilter.mayBeField(word) ? indexIn(kFieldNames, word) : -1;
}

// The inverse of scriptFieldCode. Codes outside 0 to 48 give "" rather than reading past the
// array.
std::string_view scriptFieldName(int32_t code) {
    if (code < 0 || code >= kScriptFieldCount) return {};
    return kFieldNames[size_t(code)];
}

// The two arrays share an order, and the index in either one is the ScriptComparison code. Both
// spellings of a comparison therefore compile alike: "ge" and ">=" both give 3 (GreaterEqual). The
// word array is tried first, and the sign array only when the word is absent from it.
int32_t scriptComparisonCode(std::string_view word) {
    static constexpr std::array<std::string_view, 6> kWords = {"ne", "e", "g", "ge", "l", "le"};
    static constexpr std::array<std::string_view, 6> kSigns = {"!=", "==", ">", ">=", "<", "<="};
    const int32_t c = indexIn(kWords, word);
    return c >= 0 ? c : indexIn(kSigns, word);
}

// The word's position becomes a single bit: "selected" gives 1, "ignored" 2, "nonselected" 4 and
// "nonignored" 8. Unknown words give -1 instead of a bit.
int32_t scriptFilterBit(std::string_view word) {
    static constexpr std::array<std::string_view, 4> kWords = {"selected", "ignored", "nonselected",
                                                               "nonignored"};
    const int32_t i = indexIn(kWords, word);
    return i < 0 ? -1 : 1 << i;
}

// The position in this array is the object-kind code, so the order sprite, sector, wall is fixed.
int32_t scriptObjectKind(std::string_view word) {
    static constexpr std::array<std::string_view, 3> kWords = {"sprite", "sector", "wall"};
    return indexIn(kWords, word);
}

// Compares the whole word, so only a token that is exactly one of the four markers counts; "//x"
// or "!!" does not.
bool isScriptCommentMarker(std::string_view word) {
    return word == "!!!" || word == "~~~" || word == "***" || word == "//";
}

// Only membership is used here, not position, so the order of this list carries no meaning. The
// match is case-sensitive, like the other lookups.
bool isScriptControlWord(std::string_view word) {
    static constexpr std::array<std::string_view, 10> kWords = {
        "if", "else", "endif", "while", "for", "each", "continue", "break", "end", "include"};
    return indexIn(kWords, word) >= 0;
}

}  // namespace korvel
