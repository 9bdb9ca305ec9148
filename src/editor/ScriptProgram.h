// A compiled script as the editor keeps it between runs: the instructions and the open blocks.
// The compiler writes it and the runner reads it; the editor only holds it.
#pragma once

#include <array>
#include <cstdint>

#include "base/ZeroedTable.h"

namespace korvel {

// One compiled instruction. Operand n of the statement is operands[n - 1]; its kind byte is
// non-zero when the operand names a register, 0 for an immediate (numbers and field codes).
// Control instructions: jump (opcode 0: operands[0] the target, -1 the program's end; kinds[0]
// the break marker), for-each header (1: operands[0] the exit, operands[2] the loop register,
// kinds[0] the filter bits, kinds[1] the object kind), if/while header (2: operands[0] the exit,
// operands[1] the left register, operands[2] the right value, kinds[0] the comparison).
struct ScriptInstruction {
    // A ScriptOp's code as the list numbers it; a code outside the list does nothing.
    int32_t opcode = 0;
    std::array<int32_t, 4> operands{};
    std::array<uint8_t, 4> kinds{};
    bool operator==(const ScriptInstruction&) const = default;
};

template <>
inline constexpr bool kNewIsZeroBytes<ScriptInstruction> = true;

constexpr int32_t kScriptCodeCapacity = 16384;
constexpr int32_t kScriptBlockCapacity = 256;

enum class ScriptBlockKind : uint8_t { If = 0, While = 1, ForEach = 2 };

struct ScriptProgram {
    // Untouched, and so taking no memory, until a script is compiled.
    ZeroedTable<ScriptInstruction> scriptCode =
        ZeroedTable<ScriptInstruction>(size_t(kScriptCodeCapacity));
    int32_t scriptCodeLength = 0;
    std::array<int32_t, kScriptBlockCapacity> scriptBlockStack{};
    std::array<ScriptBlockKind, kScriptBlockCapacity> scriptBlockKinds{};
    int32_t scriptBlockDepth = 0;
    // The text needed more instructions or more open blocks than there is room for: the
    // program is incomplete and must not run.
    bool overflow = false;
};

}  // namespace korvel
