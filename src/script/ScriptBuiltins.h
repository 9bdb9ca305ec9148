// The built-ins of the script machine that need nothing but the registers and the map: register
// arithmetic, fixed point and angles, record fields, selection and ignore flags, object counts,
// stat bits and the map queries. Every index is checked: out of range, nothing changes.
#pragma once

#include <array>
#include <cstdint>

#include "script/ScriptCompiler.h"
#include "script/ScriptKeywords.h"

namespace korvel {

struct MapStore;

constexpr int32_t kScriptRegisterCount = 100;
using ScriptRegisters = std::array<int32_t, kScriptRegisterCount>;

// Whether `length` registers from `first` on all exist.
constexpr bool scriptRegisterRun(int32_t first, int32_t length) {
    return first >= 0 && int64_t(first) + length <= kScriptRegisterCount;
}

// An instruction's operands read for its pattern: the value of each 'V' operand, the register
// number of each 'R' operand (with its current content in value) and each 'F' code as written.
struct ScriptOperands {
    std::array<int32_t, 4> value{};
    std::array<int32_t, 4> reg{};
};

// Reads the operands of ins; false when a register number lies outside 0..99, and then the
// instruction must do nothing.
bool readScriptOperands(const ScriptInstruction& ins, const ScriptRegisters& r, ScriptOperands& o);

// Register arithmetic and fixed point (Mov to Rectangular but Ptr); false for any other opcode.
bool runArithmeticBuiltin(ScriptOp opcode, const ScriptOperands& o, ScriptRegisters& r);

// Record fields, flags, counts, stat bits and map queries; false for any other opcode.
bool runMapBuiltin(ScriptOp opcode, const ScriptOperands& o, ScriptRegisters& r, MapStore& map);

// The kinds of map object a run of built-ins acts on, in the order of the run's opcodes (the
// record built-ins stop at Wall).
enum class ScriptObjectKind : int32_t { Sprite = 0, Sector = 1, Wall = 2, Vertex = 3 };
// The stat fields the cstat built-ins change, in the order of their opcodes.
enum class ScriptStatField : int32_t {
    SpriteCstat = 0,
    WallCstat = 1,
    FloorStat = 2,
    CeilingStat = 3,
};

// Field `code` of a record kind (Sprite, Sector or Wall): false when the kind has no such field
// or the index lies outside the array.
bool getScriptField(const MapStore& map, ScriptObjectKind kind, int32_t index, int32_t code,
                    int32_t& value);
bool setScriptField(MapStore& map, ScriptObjectKind kind, int32_t index, int32_t code,
                    int32_t value);

}  // namespace korvel
