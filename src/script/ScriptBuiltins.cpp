/*
 * Runs the script built-ins that need only the registers and the map. readScriptOperands first
 * turns an instruction into operand values and register numbers from its opcode's pattern.
 * runArithmeticBuiltin and runMapBuiltin then dispatch on the opcode and return false for one they
 * do not handle, so the caller can try other built-in sets. Record fields are reached through
 * kFields, which gives each field code a byte offset and width per record kind. Writes raise
 * map.recordExtent, and selection changes keep the selected counts in step with the flags.
 */
#include "script/ScriptBuiltins.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "base/Mainm.h"
#include "map/GeometryQueries.h"
#include "map/LoopOrientation.h"
#include "map/MapStore.h"
#include "map/Selection.h"
#include "script/ScriptKeywords.h"

namespace korvel {

namespace {

// The turn constant of script angles.
constexpr double kScriptPi = 3.14159265358979;

using Kind = ScriptObjectKind;

// Width and signedness of a record field. Reads sign-extend S16 and S8 and zero-extend U16 and U8,
// while writes keep only the low bytes whatever the sign. None marks a field code that the kind
// lacks.
enum class FieldType : uint8_t { None, I32, U16, S16, U8, S8 };

// The offset is kept in one byte, so every field listed must start within the first 256 bytes of
// its record, or the uint8_t cast in SP, SE and WA truncates it.
struct FieldSlot {
    FieldType type = FieldType::None;
    uint8_t offset = 0;
};

// One row per field code: the slot of that field in a sprite, a sector and a wall record.
struct FieldRow {
    FieldSlot sprite, sector, wall;
};

// SP, SE and WA build a slot from a member name and a FieldType tag; they are undefined right
// after the table.
#define SP(f, t)                                         \
    FieldSlot {                                          \
        FieldType::t, uint8_t(offsetof(SpriteRecord, f)) \
    }
#define SE(f, t)                                         \
    FieldSlot {                                          \
        FieldType::t, uint8_t(offsetof(SectorRecord, f)) \
    }
#define WA(f, t)                                       \
    FieldSlot {                                        \
        FieldType::t, uint8_t(offsetof(WallRecord, f)) \
    }
// Type None: the marker slotOf and the get/set functions treat as "this kind has no such field".
constexpr FieldSlot kNone{};

// Row i serves field code i, so the row order must follow the field code numbering. The table has
// one row fewer than there are codes, because slotOf rejects kScriptFieldWholeRecord and above.
// Example: code 3 gives lotag as U16 in all three kinds, while code 0 gives x as I32 for sprites
// and walls and nothing for sectors.
const std::array<FieldRow, kScriptFieldCount - 1> kFields = {{
    {SP(x, I32), kNone, WA(x, I32)},
    {SP(y, I32), kNone, WA(y, I32)},
    {SP(z, I32), kNone, kNone},
    {SP(lotag, U16), SE(lotag, U16), WA(lotag, U16)},
    {SP(hitag, U16), SE(hitag, U16), WA(hitag, U16)},
    {SP(extra, S16), SE(extra, S16), WA(extra, S16)},
    {SP(xrepeat, U8), kNone, WA(xrepeat, U8)},
    {SP(yrepeat, U8), kNone, WA(yrepeat, U8)},
    {SP(xoffset, S8), kNone, kNone},
    {SP(yoffset, S8), kNone, kNone},
    {kNone, kNone, WA(xpanning, U8)},
    {kNone, kNone, WA(ypanning, U8)},
    {SP(shade, S8), kNone, WA(shade, S8)},
    {SP(pal, U8), kNone, WA(pal, U8)},
    {SP(picnum, S16), kNone, WA(picnum, S16)},
    {kNone, kNone, WA(overpicnum, S16)},
    {SP(xvel, S16), kNone, kNone},
    {SP(yvel, S16), kNone, kNone},
    {SP(zvel, S16), kNone, kNone},
    {SP(cstat, U16), kNone, WA(cstat, U16)},
    {SP(owner, S16), kNone, kNone},
    {kNone, kNone, WA(point2, S16)},
    {SP(filler, U8), SE(filler, U8), kNone},
    {SP(ang, S16), kNone, kNone},
    {SP(statnum, S16), kNone, kNone},
    {SP(clipdist, U8), kNone, kNone},
    {kNone, kNone, WA(nextwall, S16)},
    {kNone, kNone, WA(nextsector, S16)},
    {kNone, SE(wallptr, S16), kNone},
    {kNone, SE(wallnum, S16), kNone},
    {kNone, SE(floorz, I32), kNone},
    {kNone, SE(floorstat, U16), kNone},
    {kNone, SE(floorpicnum, S16), kNone},
    {kNone, SE(floorheinum, S16), kNone},
    {kNone, SE(floorshade, S8), kNone},
    {kNone, SE(floorpal, U8), kNone},
    {kNone, SE(floorxpanning, U8), kNone},
    {kNone, SE(floorypanning, U8), kNone},
    {kNone, SE(ceilingz, I32), kNone},
    {kNone, SE(ceilingstat, U16), kNone},
    {kNone, SE(ceilingpicnum, S16), kNone},
    {kNone, SE(ceilingheinum, S16), kNone},
    {kNone, SE(ceilingshade, S8), kNone},
    {kNone, SE(ceilingpal, U8), kNone},
    {kNone, SE(ceilingxpanning, U8), kNone},
    {kNone, SE(ceilingypanning, U8), kNone},
    {kNone, SE(visibility, U8), kNone},
    {SP(sectnum, S16), kNone, kNone},
}};
#undef SP
#undef SE
#undef WA

// The bytes of record `index` of a kind, or nullptr outside its array; const with the map.
template <typename Store>
auto* recordBytes(Store& map, ScriptObjectKind kind, int32_t index) {
    using Byte = std::conditional_t<std::is_const_v<Store>, const uint8_t, uint8_t>;
    // Bounded by the array capacity, not the live count, so records above spriteCount, sectorCount
    // or wallCount can still be read and written. Vertex and any other kind get nullptr.
    if (kind == Kind::Sprite && index >= 0 && index < kMaxSprites)
        return reinterpret_cast<Byte*>(&map.sprites[index]);
    if (kind == Kind::Sector && index >= 0 && index < kMaxSectors)
        return reinterpret_cast<Byte*>(&map.sectors[index]);
    if (kind == Kind::Wall && index >= 0 && index < kMaxWalls)
        return reinterpret_cast<Byte*>(&map.walls[index]);
    // The cast gives the null return the same pointer type as the others, so auto* deduces one
    // type.
    return static_cast<Byte*>(nullptr);
}

// Every kind but Sprite and Sector gets the wall size; it is used only for the whole-record copy
// of the Set built-ins.
size_t recordSize(ScriptObjectKind kind) {
    return kind == Kind::Sprite   ? sizeof(SpriteRecord)
           : kind == Kind::Sector ? sizeof(SectorRecord)
                                  : sizeof(WallRecord);
}

// A record written above the count must be part of what edits keep and roll back.
void noteWrittenRecord(MapStore& map, ScriptObjectKind kind, int32_t index) {
    // The bound only grows, to index + 1. Example: writing sprite 40 while e.sprites is 30 makes
    // it 41; writing sprite 10 leaves it at 30.
    RecordExtent& e = map.recordExtent;
    int32_t& bound = kind == Kind::Sprite ? e.sprites : kind == Kind::Sector ? e.sectors : e.walls;
    bound = std::max(bound, index + 1);
}

// Negative codes and codes from kScriptFieldWholeRecord on give kNone, so get and set fail. A
// Vertex kind picks the wall slot, but recordBytes then gives nullptr for it.
FieldSlot slotOf(ScriptObjectKind kind, int32_t code) {
    if (code < 0 || code >= kScriptFieldWholeRecord) return kNone;
    const FieldRow& row = kFields[size_t(code)];
    return kind == Kind::Sprite ? row.sprite : kind == Kind::Sector ? row.sector : row.wall;
}

// The kind a member of a run of built-ins acts on: runs list their kinds in the enum's order.
ScriptObjectKind objectKindOf(ScriptOp op, ScriptOp first) {
    // Example: GetSector is one opcode after GetSprite, so its offset 1 yields Sector.
    return ScriptObjectKind(scriptOpOffset(op, first));
}

// The field a member of a run of stat built-ins changes, likewise.
ScriptStatField statFieldOf(ScriptOp op, ScriptOp first) {
    return ScriptStatField(scriptOpOffset(op, first));
}

// Every real-valued result below ends up here, so fixed-point and angle results are rounded by
// safeFloor.
int32_t fold(double v) {
    return safeFloor(v);
}

// The script angle of the vector (a, b).
double scriptAngle(double a, double b) {
    // Converts the radians from angleOfDouble into script angle units, where pi is 32768 and a
    // full turn is 65536.
    return angleOfDouble(0, 0, a, b) * 32768.0 / kScriptPi;
}

// Selection flags and their counts of a selectable kind.
struct FlagTable {
    // The kind's selection flags, one byte per object.
    uint8_t* flags;
    // The count of non-zero flags that must move whenever a flag changes between zero and
    // non-zero.
    int32_t* selectedCount;
    // Highest valid index plus one.
    int32_t count;
};

// The switch names every enum value; Vertex breaks out to the final return. Vertices use the wall
// count, because vertex i belongs to wall i.
FlagTable selectionTable(MapStore& map, ScriptObjectKind kind) {
    switch (kind) {
        case Kind::Sprite:
            return {map.spriteSelected.data(), &map.selectedSpriteCount, map.spriteCount};
        case Kind::Sector:
            return {map.sectorSelected.data(), &map.selectedSectorCount, map.sectorCount};
        case Kind::Wall:
            return {map.wallSelected.data(), &map.selectedWallCount, map.wallCount};
        case Kind::Vertex:
            break;
    }
    return {map.vertexSelected.data(), &map.selectedVertexCount, map.wallCount};
}

// Any kind but Sprite and Sector gets the wall flags; the ignore built-ins only run to Wall.
uint8_t* ignoreFlags(MapStore& map, ScriptObjectKind kind) {
    return kind == Kind::Sprite   ? map.spriteIgnored.data()
           : kind == Kind::Sector ? map.sectorIgnored.data()
                                  : map.wallIgnored.data();
}

// The live count, used to bound the ignore built-ins, unlike recordBytes which uses capacity.
int32_t countOf(const MapStore& map, ScriptObjectKind kind) {
    return kind == Kind::Sprite   ? map.spriteCount
           : kind == Kind::Sector ? map.sectorCount
                                  : map.wallCount;
}

// Sets an object count within 0..capacity. Flags above a lowered count are cleared and the
// selection recounted, so the counts keep matching the flags.
void setObjectCount(MapStore& map, ScriptObjectKind kind, int32_t n) {
    // Example: wallCount 10 set to 6 clears wall and vertex flags 6..9 and recounts. Set to 20
    // instead, it only changes the count, and walls 10..19 keep whatever they held. A negative n
    // gives 0, and an n above capacity gives the capacity.
    const bool sprites = kind == Kind::Sprite, sectors = kind == Kind::Sector;
    const int32_t capacity = sprites ? kMaxSprites : sectors ? kMaxSectors : kMaxWalls;
    n = std::clamp(n, 0, capacity);
    int32_t& count = sprites ? map.spriteCount : sectors ? map.sectorCount : map.wallCount;
    // The old count is clamped too, so the clearing loop stays inside the flag arrays even if the
    // stored count was out of range.
    const int32_t old = std::clamp(count, 0, capacity);
    count = n;
    if (n < old) {
        for (int32_t i = n; i < old; ++i) {
            if (sprites) map.spriteSelected[i] = 0;
            if (sectors) map.sectorSelected[i] = 0;
            if (kind == Kind::Wall) map.wallSelected[i] = map.vertexSelected[i] = 0;
        }
        // Recounting only after a lowered count; raising adds no selected objects.
        recountSelection(map);
    }
    // Runs for any change, raised or lowered.
    noteRecordExtent(map);
}

// Pointer to the stat word of the record, or nullptr when isSprite, isWall or isSector rejects the
// index. CeilingStat is handled after the switch.
uint16_t* statField(MapStore& map, ScriptStatField field, int32_t index) {
    switch (field) {
        case ScriptStatField::SpriteCstat:
            return isSprite(map, index) ? &map.sprites[index].cstat : nullptr;
        case ScriptStatField::WallCstat:
            return isWall(map, index) ? &map.walls[index].cstat : nullptr;
        case ScriptStatField::FloorStat:
            return isSector(map, index) ? &map.sectors[index].floorstat : nullptr;
        case ScriptStatField::CeilingStat:
            break;
    }
    return isSector(map, index) ? &map.sectors[index].ceilingstat : nullptr;
}

}  // namespace

// Reads at most four operands, as many as the pattern has. An operand whose kinds tag is non-zero
// reads a register even where the pattern says 'V'. Example: pattern "RV" with operands {5, 7} and
// a zero tag on the second gives reg[0] 5, value[0] r[5] and value[1] 7.
bool readScriptOperands(const ScriptInstruction& ins, const ScriptRegisters& r, ScriptOperands& o) {
    const std::string_view pattern = scriptOperandPattern(ins.opcode);
    for (size_t i = 0; i < pattern.size() && i < 4; ++i) {
        const int32_t raw = ins.operands[i];
        if (pattern[i] == 'F') {
            o.value[i] = raw;
        } else if (pattern[i] == 'R' || ins.kinds[i] != 0) {
            // Returns at the first bad register number, so o may be left partly filled; the caller
            // must not run the instruction.
            if (raw < 0 || raw >= kScriptRegisterCount) return false;
            o.reg[i] = raw;
            o.value[i] = r[size_t(raw)];
        } else {
            o.value[i] = raw;
        }
    }
    return true;
}

// Both the slot and the record must exist. memcpy reads from the byte pointer without alignment or
// aliasing concerns. Example: a stored byte 0xF0 gives -16 for shade (S8) and 240 for pal (U8).
bool getScriptField(const MapStore& map, ScriptObjectKind kind, int32_t index, int32_t code,
                    int32_t& value) {
    const FieldSlot slot = slotOf(kind, code);
    const uint8_t* rec = recordBytes(map, kind, index);
    if (slot.type == FieldType::None || !rec) return false;
    const uint8_t* p = rec + slot.offset;
    switch (slot.type) {
        case FieldType::I32:
            std::memcpy(&value, p, 4);
            break;
        case FieldType::U16: {
            uint16_t v;
            std::memcpy(&v, p, 2);
            value = v;
            break;
        }
        case FieldType::S16: {
            int16_t v;
            std::memcpy(&v, p, 2);
            value = v;
            break;
        }
        case FieldType::U8:
            value = *p;
            break;
        case FieldType::S8:
            value = int8_t(*p);
            break;
        case FieldType::None:
            return false;
    }
    return true;
}

// Stores only as many low bits as the field holds. Example: 70000 into a U16 field stores 4464,
// and -1 into an S8 field stores 0xFF. Signed and unsigned widths share one write because only the
// bits matter.
bool setScriptField(MapStore& map, ScriptObjectKind kind, int32_t index, int32_t code,
                    int32_t value) {
    const FieldSlot slot = slotOf(kind, code);
    uint8_t* rec = recordBytes(map, kind, index);
    if (slot.type == FieldType::None || !rec) return false;
    uint8_t* p = rec + slot.offset;
    const uint32_t bits = uint32_t(value);
    switch (slot.type) {
        case FieldType::I32:
            std::memcpy(p, &bits, 4);
            break;
        case FieldType::U16:
        case FieldType::S16: {
            const uint16_t v = uint16_t(bits);
            std::memcpy(p, &v, 2);
            break;
        }
        case FieldType::U8:
        case FieldType::S8:
            *p = uint8_t(bits);
            break;
        case FieldType::None:
            return false;
    }
    // Runs for every successful write; below the current extent it changes nothing.
    noteWrittenRecord(map, kind, index);
    return true;
}

// d is the destination register, the first operand, and cur is its current content; unary
// built-ins read the second operand. Fixed point here is 16.16, with 65536 meaning 1.0, and angles
// use 65536 units per turn.
bool runArithmeticBuiltin(ScriptOp op, const ScriptOperands& o, ScriptRegisters& r) {
    const int32_t d = o.reg[0];
    const int32_t cur = o.value[0];
    const int32_t a = o.value[1];
    auto set = [&](int32_t reg, int32_t v) { r[size_t(reg)] = v; };
    switch (op) {
        case ScriptOp::Mov:
            set(d, a);
            return true;
        case ScriptOp::Xor:
            set(d, cur ^ a);
            return true;
        case ScriptOp::Or:
            set(d, cur | a);
            return true;
        case ScriptOp::And:
            set(d, cur & a);
            return true;
        case ScriptOp::Not:
            set(d, ~a);
            return true;
        case ScriptOp::Min:
            set(d, std::min(cur, a));
            return true;
        case ScriptOp::Max:
            set(d, std::max(cur, a));
            return true;
        case ScriptOp::Sgn:
            set(d, a < 0 ? -1 : a > 0 ? 1 : 0);
            return true;
        // Add, Sub, Mul and Neg are computed in 64 bits, so the exact result reaches wrap32.
        case ScriptOp::Add:
            set(d, wrap32(int64_t(cur) + a));
            return true;
        case ScriptOp::Sub:
            set(d, wrap32(int64_t(cur) - a));
            return true;
        case ScriptOp::Mul:
            set(d, wrap32(int64_t(cur) * a));
            return true;
        // A zero divisor gives 0 rather than dividing. INT32_MIN / -1 fits in 64 bits before
        // wrap32.
        case ScriptOp::Div:
            set(d, a == 0 ? 0 : wrap32(int64_t(cur) / a));
            return true;
        case ScriptOp::Mod:
            set(d, a == 0 ? 0 : wrap32(int64_t(cur) % a));
            return true;
        // Example: a = 65536 (1.0) gives e * 65536 = 178145.47..., folded to 178145.
        case ScriptOp::Exp:
            set(d, fold(std::exp(a / 65536.0) * 65536.0));
            return true;
        case ScriptOp::Log:
            set(d, a <= 0 ? 0 : fold(std::log(a / 65536.0) * 65536.0));
            return true;
        case ScriptOp::Sqrt:
            set(d, isqrt(a));
            return true;
        // Example: a = 262144 (4.0) gives 2.0, that is 131072. Isqrt above works on the plain
        // integer instead.
        case ScriptOp::FpSqrt:
            set(d, a < 0 ? 0 : fold(std::sqrt(a / 65536.0) * 65536.0));
            return true;
        // Pow works on plain integers, unlike FpPow, which treats both operands as 16.16.
        case ScriptOp::Pow:
            set(d, fold(std::pow(double(cur), double(a))));
            return true;
        case ScriptOp::FpPow:
            set(d, fold(std::pow(cur / 65536.0, a / 65536.0) * 65536.0));
            return true;
        // Example: a = 0 gives Cos 65536 and Sin 0; a = 16384, a quarter turn, gives Sin 65536.
        case ScriptOp::Sin:
            set(d, fold(std::sin(a * kScriptPi / 32768.0) * 65536.0));
            return true;
        case ScriptOp::Cos:
            set(d, fold(std::cos(a * kScriptPi / 32768.0) * 65536.0));
            return true;
        case ScriptOp::Tan:
            set(d, fold(std::tan(a * kScriptPi / 32768.0) * 65536.0));
            return true;
        case ScriptOp::Asin:
            set(d, fold(arcSin(a / 65536.0) * 32768.0 / kScriptPi));
            return true;
        case ScriptOp::Acos:
            set(d, fold(arcCos(a / 65536.0) * 32768.0 / kScriptPi));
            return true;
        case ScriptOp::Atn:
            set(d, fold(std::atan(a / 65536.0) * 32768.0 / kScriptPi));
            return true;
        case ScriptOp::Neg:
            set(d, wrap32(-int64_t(cur)));
            return true;
        case ScriptOp::Inc:
            set(d, wrap32(int64_t(cur) + 1));
            return true;
        case ScriptOp::Dec:
            set(d, wrap32(int64_t(cur) - 1));
            return true;
        case ScriptOp::Hypot: {
            // Converted to double first, so the squares cannot overflow 32 bits.
            const double x = o.value[1], y = o.value[2];
            set(d, fold(std::sqrt(x * x + y * y)));
            return true;
        }
        case ScriptOp::Atan2:
            set(d, fold(scriptAngle(o.value[1], o.value[2])));
            return true;
        // Writes two registers: the length of (value[2], value[3]) to the first and its angle to
        // the second.
        case ScriptOp::Polar: {
            const double x = o.value[2], y = o.value[3];
            set(o.reg[0], fold(std::sqrt(x * x + y * y)));
            set(o.reg[1], fold(scriptAngle(x, y)));
            return true;
        }
        // Angle 0 points to negative y. Example: length 100 at angle 0 gives x 0 and y -100.
        case ScriptOp::Rectangular: {
            const double len = o.value[2];
            const double t = o.value[3] * kScriptPi / 32768.0;
            set(o.reg[0], fold(std::sin(t) * len));
            set(o.reg[1], fold(-len * std::cos(t)));
            return true;
        }
        // False tells the caller that this opcode belongs to another built-in set.
        default:
            return false;
    }
}

// Reads leave the destination register untouched when the index or field is rejected, and writes
// to rejected indices do nothing; the opcode is still reported as handled.
bool runMapBuiltin(ScriptOp op, const ScriptOperands& o, ScriptRegisters& r, MapStore& map) {
    const int32_t a = o.value[0];
    const int32_t b = o.value[1];
    auto set = [&](int32_t reg, int32_t v) { r[size_t(reg)] = v; };
    switch (op) {
        case ScriptOp::GetSprite:
        case ScriptOp::GetSector:
        case ScriptOp::GetWall: {
            int32_t v = 0;
            // Operands: index, field code, destination register.
            if (getScriptField(map, objectKindOf(op, ScriptOp::GetSprite), a, o.value[1], v))
                set(o.reg[2], v);
            return true;
        }
        case ScriptOp::SetSprite:
        case ScriptOp::SetSector:
        case ScriptOp::SetWall: {
            const ScriptObjectKind kind = objectKindOf(op, ScriptOp::SetSprite);
            // The whole-record code copies record value[2] over record a. memmove keeps the copy
            // correct when both are the same record.
            if (o.value[1] == kScriptFieldWholeRecord) {
                uint8_t* to = recordBytes(map, kind, a);
                const uint8_t* from = recordBytes(map, kind, o.value[2]);
                if (to && from) {
                    std::memmove(to, from, recordSize(kind));
                    noteWrittenRecord(map, kind, a);
                }
            } else {
                setScriptField(map, kind, a, o.value[1], o.value[2]);
            }
            return true;
        }
        case ScriptOp::GetSelSprite:
        case ScriptOp::GetSelSector:
        case ScriptOp::GetSelWall:
        case ScriptOp::GetSelVertex: {
            const ScriptObjectKind kind = objectKindOf(op, ScriptOp::GetSelSprite);
            const FlagTable t = selectionTable(map, kind);
            // Bounded by the live count, so flags above it are not read.
            if (a >= 0 && a < t.count) set(o.reg[1], t.flags[a]);
            return true;
        }
        case ScriptOp::SelectSprite:
        case ScriptOp::SelectSector:
        case ScriptOp::SelectWall:
        case ScriptOp::SelectVertex: {
            const ScriptObjectKind kind = objectKindOf(op, ScriptOp::SelectSprite);
            const FlagTable t = selectionTable(map, kind);
            if (a < 0 || a >= t.count) return true;
            const uint8_t low = uint8_t(b);
            // The count moves only when the flag changes between zero and non-zero. Example: a
            // flag of 1 set to 2 leaves the count alone, and set to 0 lowers it by one. Only the
            // low byte of b is stored, so 256 deselects.
            if (t.flags[a] == 0 && low != 0) ++*t.selectedCount;
            if (t.flags[a] != 0 && low == 0) --*t.selectedCount;
            t.flags[a] = low;
            return true;
        }
        case ScriptOp::GetIgnSprite:
        case ScriptOp::GetIgnSector:
        case ScriptOp::GetIgnWall: {
            const ScriptObjectKind kind = objectKindOf(op, ScriptOp::GetIgnSprite);
            if (a >= 0 && a < countOf(map, kind)) set(o.reg[1], ignoreFlags(map, kind)[a]);
            return true;
        }
        case ScriptOp::IgnoreSprite:
        case ScriptOp::IgnoreSector:
        case ScriptOp::IgnoreWall: {
            const ScriptObjectKind kind = objectKindOf(op, ScriptOp::IgnoreSprite);
            // No count is kept for ignore flags, so a plain store is enough.
            if (a >= 0 && a < countOf(map, kind)) ignoreFlags(map, kind)[a] = uint8_t(b);
            return true;
        }
        case ScriptOp::GetSpriteNumber:
            set(o.reg[0], map.spriteCount);
            return true;
        case ScriptOp::GetSectorNumber:
            set(o.reg[0], map.sectorCount);
            return true;
        case ScriptOp::GetWallNumber:
            set(o.reg[0], map.wallCount);
            return true;
        case ScriptOp::SetSpriteNumber:
            setObjectCount(map, Kind::Sprite, a);
            return true;
        case ScriptOp::SetSectorNumber:
            setObjectCount(map, Kind::Sector, a);
            return true;
        case ScriptOp::SetWallNumber:
            setObjectCount(map, Kind::Wall, a);
            return true;
        case ScriptOp::GetFirstSelectedSprite:
            set(o.reg[0], map.selectedSpriteCount > 0 ? getFirstSelectedSprite(map) : 0);
            return true;
        case ScriptOp::GetFirstSelectedSector:
            set(o.reg[0], map.selectedSectorCount > 0 ? getFirstSelectedSector(map) : 0);
            return true;
        case ScriptOp::GetFirstSelectedWall:
            set(o.reg[0], map.selectedWallCount > 0 ? getFirstSelectedWall(map) : 0);
            return true;
        case ScriptOp::GetFirstSelectedVertex:
            set(o.reg[0], map.selectedVertexCount > 0 ? getFirstSelectedVertex(map) : 0);
            return true;
        case ScriptOp::SetSpriteCstatOr:
        case ScriptOp::SetWallCstatOr:
        case ScriptOp::SetSectorFloorStatOr:
        case ScriptOp::SetSectorCeilingStatOr:
            // b is cut to 16 bits. The NotAnd run clears the bits of b: cstat 0x31 with b 0x10
            // becomes 0x21.
            if (uint16_t* f = statField(map, statFieldOf(op, ScriptOp::SetSpriteCstatOr), a))
                *f = uint16_t(*f | uint16_t(b));
            return true;
        case ScriptOp::SetSpriteCstatNotAnd:
        case ScriptOp::SetWallCstatNotAnd:
        case ScriptOp::SetSectorFloorStatNotAnd:
        case ScriptOp::SetSectorCeilingStatNotAnd:
            if (uint16_t* f = statField(map, statFieldOf(op, ScriptOp::SetSpriteCstatNotAnd), a))
                *f = uint16_t(*f & ~uint16_t(b));
            return true;
        case ScriptOp::SetSpriteCstatXor:
        case ScriptOp::SetWallCstatXor:
        case ScriptOp::SetSectorFloorStatXor:
        case ScriptOp::SetSectorCeilingStatXor:
            if (uint16_t* f = statField(map, statFieldOf(op, ScriptOp::SetSpriteCstatXor), a))
                *f = uint16_t(*f ^ uint16_t(b));
            return true;
        // Clears all four selections; the separate Deselect built-ins below each clear one.
        case ScriptOp::ResetSelection:
            deselectSectors(map);
            deselectVertices(map);
            deselectWalls(map);
            deselectSprites(map);
            return true;
        case ScriptOp::DeselectSectors:
            deselectSectors(map);
            return true;
        case ScriptOp::DeselectVertices:
            deselectVertices(map);
            return true;
        case ScriptOp::DeselectWalls:
            deselectWalls(map);
            return true;
        case ScriptOp::DeselectSprites:
            deselectSprites(map);
            return true;
        case ScriptOp::UpdateWallSectnums:
            updateWallSectnums(map);
            return true;
        case ScriptOp::GetLoopOrientation:
            // -1 for a clockwise loop, 0 otherwise.
            if (isWall(map, a)) set(o.reg[1], isWallLoopClockwise(map, a) ? -1 : 0);
            return true;
        case ScriptOp::GetPrevWall:
            if (isWall(map, a)) set(o.reg[1], getPrevWall(map, a));
            return true;
        case ScriptOp::GetWallSectnum:
            if (isWall(map, a)) set(o.reg[1], map.wallSector[a]);
            return true;
        case ScriptOp::GetTrueFloorZ:
        case ScriptOp::GetTrueCeilingZ:
            // Operands: point x, point y, sector, destination register; an invalid sector leaves
            // the register as it was.
            if (isSector(map, o.value[2]))
                set(o.reg[3], op == ScriptOp::GetTrueFloorZ
                                  ? getTrueFloorZ(map, a, b, o.value[2])
                                  : getTrueCeilingZ(map, a, b, o.value[2]));
            return true;
        case ScriptOp::IsPointInSector:
            if (isSector(map, o.value[2])) set(o.reg[3], isPointInSector(map, a, b, o.value[2]));
            return true;
        // This query checks no index, so it always writes its register.
        case ScriptOp::IsPointInVoidZone:
            set(o.reg[2], isPointInVoidZone(map, a, b));
            return true;
        case ScriptOp::IsPointInSectorByLoop:
            if (isSector(map, o.value[2]))
                set(o.reg[3], isPointInSectorByLoop(map, a, b, o.value[2]));
            return true;
        case ScriptOp::IsPointInLoop:
            if (isWall(map, o.value[2])) set(o.reg[3], isPointInLoop(map, a, b, o.value[2]));
            return true;
        case ScriptOp::GetWallMoveState:
            if (isWall(map, a)) set(o.reg[1], map.wallMoveState[a]);
            return true;
        default:
            return false;
    }
}

}  // namespace korvel
