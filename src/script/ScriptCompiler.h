// The script compiler: one pass over the text, an instruction emitted as soon as its keyword is
// read, operands written into it as their tokens arrive and block exits patched when a block is
// continued or closed. Errors are silent: a token that does not fit ends its line's statement.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <string>
#include <vector>

#include "editor/ScriptProgram.h"

namespace korvel {

// Includes: how deep they nest, and how many one compile reads.
constexpr int32_t kScriptIncludeDepth = 16;
constexpr int32_t kScriptIncludesPerCompile = 1024;

enum class ScriptParseState : int8_t {
    Comment = -1,
    Error = 0,
    Register = 1,
    StatementStart = 2,
    Value = 3,
    FieldName = 4,
    Comparison = 5,
    AfterFor = 6,
    ForEachSpec = 7,
    IncludeNumber = 8,
};

// Gives the text of the script with that name; empty when there is none.
using ScriptIncludeReader = std::function<std::string(const std::string& name)>;

// Compiles text from an empty program. Includes are named after scriptName (the script loaded
// in the editor), an underscore and the number as written. Blocks still open at the end exit to
// the program's end. Returns false when the program overflowed.
bool compileScript(ScriptProgram& program, const std::string& text, const std::string& scriptName,
                   const ScriptIncludeReader& readInclude);

// Palette indices of the script editor's colours, by the class of the token.
constexpr int32_t kScriptColourControl = 212;
constexpr int32_t kScriptColourField = 92;
constexpr int32_t kScriptColourNumber = 83;
constexpr int32_t kScriptColourRegister = 176;
constexpr int32_t kScriptColourError = 78;
// Longer tokens are errors to the colouring.
constexpr int32_t kScriptColourTokenLimit = 256;

enum class ScriptColourClass : uint8_t;
int32_t scriptClassColour(ScriptColourClass c);

// The compiler's grammar without a program: it follows the states token by token and says how
// the editor colours each one. Unlike the compiler it takes "include" and "end" only at a
// statement's start.
class ScriptColouring {
public:
    ScriptColouring();
    ~ScriptColouring();
    ScriptColouring(const ScriptColouring&) = delete;
    ScriptColouring& operator=(const ScriptColouring&) = delete;

    // The token's colour, or -1 when the colour before it stays (an empty token).
    int32_t token(std::string_view t);
    // A carriage return: back at a statement's start, the colour unchanged.
    void lineEnd();
    bool inComment() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A register token: "r" and two ASCII digits; -1 otherwise.
int32_t scriptRegisterToken(std::string_view token);
// A decimal number token (sign, digits, fraction, exponent), rounded to the nearest integer with
// halves to even; false when it is no number or the result leaves the signed 32-bit range.
bool scriptNumberToken(std::string_view token, int32_t& value);

}  // namespace korvel
