/*
 * Compiles script text into a ScriptProgram in one pass, and drives the same grammar without a
 * program for the editor's token colouring. compileText splits the text into tokens at spaces and
 * feeds each one to a Parser. The Parser's small stack of Expectations says what the next token
 * must be and which operand of which instruction it fills; a carriage return puts it back at a
 * statement's start. Instructions are appended through Compile, which also keeps the program's
 * block stack so that endif, else and continue can patch the exit operand of a block's header.
 * Includes are compiled by the same Compile with a fresh Parser, so they share the program, the
 * block stack and the overflow flag with the text that includes them.
 */
#include "script/ScriptCompiler.h"

#include <cctype>
#include <cfenv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "base/TextCase.h"
#include "base/ValueConv.h"
#include "script/ScriptKeywords.h"

namespace korvel {

namespace {

using PS = ScriptParseState;

// What the next token must be, and where it goes: instruction `at` (-1 when it could not be
// emitted), operand `operand` (1 to 4; -1 the include number).
struct Expectation {
    PS state = PS::StatementStart;
    int32_t at = -1;
    // Operands are numbered from 1 here and stored at operands[operand - 1]; 0 marks the
    // comparison, which is written to kinds[0] instead.
    int32_t operand = 0;
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The state shared by a top-level compile and its includes.
struct Compile {
    ScriptProgram& p;
    const std::string& scriptName;
    const ScriptIncludeReader& readInclude;
    std::vector<std::string> compiling;  // names of the texts being compiled, outermost first
    // Counts every include that passes the depth and cycle guards, even one whose text comes back
    // empty; it is capped for the whole compile, includes of includes too.
    int32_t includesRead = 0;

    // Null outside the emitted instructions, so after a failed emit (-1) every later operand write
    // for that statement does nothing.
    ScriptInstruction* at(int32_t i) {
        return i >= 0 && i < p.scriptCodeLength ? &p.scriptCode[size_t(i)] : nullptr;
    }

    // Appends an instruction; -1 (and the program marked overflowed) when there is no room.
    int32_t emit(ScriptOp opcode) {
        if (p.scriptCodeLength >= kScriptCodeCapacity) {
            p.overflow = true;
            return -1;
        }
        const int32_t l = p.scriptCodeLength++;
        // The slot is cleared so that no operands or kinds from earlier contents remain.
        p.scriptCode[size_t(l)] = ScriptInstruction{};
        p.scriptCode[size_t(l)].opcode = int32_t(opcode);
        return l;
    }

    // Operand 1 (operands[0]) of a block header is where control goes when the block is left; the
    // jumps emitted for else and continue keep their targets in the same slot.
    void patchExit(int32_t header, int32_t target) {
        if (ScriptInstruction* h = at(header)) h->operands[0] = target;
    }

    // On a full block stack the header is still emitted but never tracked, so no endif, else or
    // continue patches it, and the overflow flag makes the compile return false.
    bool openBlock(int32_t header, ScriptBlockKind kind) {
        if (p.scriptBlockDepth >= kScriptBlockCapacity) {
            p.overflow = true;
            return false;
        }
        p.scriptBlockStack[size_t(p.scriptBlockDepth)] = header;
        p.scriptBlockKinds[size_t(p.scriptBlockDepth)] = kind;
        ++p.scriptBlockDepth;
        return true;
    }

    void compileText(const std::string& text);
    void include(const std::string& number);
};

// The grammar's expectation machine. With a compile it writes the instructions; without one it
// only follows the states, for the editor's colouring, and a few words differ: "include" and
// "end" are words of a statement's start only. token() answers the token's colour (-1: the
// colour stays).
class Parser {
public:
    explicit Parser(Compile* c) : c_(c) { reset(PS::StatementStart); }

    int32_t token(std::string_view t);
    void lineEnd() { reset(PS::StatementStart); }
    void fail() { reset(PS::Error); }
    // A comment marker replaces the whole stack with a single Comment entry, so only the top needs
    // checking.
    bool inComment() const { return stack_[size_t(depth_ - 1)].state == PS::Comment; }

private:
    // Drops all pending expectations: whatever the statement was waiting for is abandoned and only
    // what state s accepts follows.
    void reset(PS s) {
        depth_ = 1;
        stack_[0] = Expectation{s, -1, 0};
    }
    Expectation& top() { return stack_[size_t(depth_ - 1)]; }
    // Beyond eight entries a push is dropped silently; builtin pushes one entry fewer than the
    // keyword's operand count.
    void push(Expectation e) {
        if (depth_ < int32_t(stack_.size())) stack_[size_t(depth_++)] = e;
    }
    // Emptying the stack means the statement has all its operands. Any further token on the line
    // is then an error, except an empty token, a comment marker and, while compiling, include and
    // end.
    void pop() {
        if (--depth_ == 0) reset(PS::Error);
    }
    void builtin(const ScriptKeyword& k);
    int32_t error() {
        reset(PS::Error);
        return kScriptColourError;
    }
    // Without a compile nothing is emitted and -1 flows into every expectation, so colouring walks
    // the same states without writing anything.
    int32_t emit(ScriptOp opcode) { return c_ ? c_->emit(opcode) : -1; }
    ScriptInstruction* at(int32_t i) { return c_ ? c_->at(i) : nullptr; }

    Compile* c_;
    std::array<Expectation, 8> stack_{};
    int32_t depth_ = 1;
};

// Operand letter R expects a register, F a field name, any other letter a value. For letters "RFx"
// the stack becomes R(1) on top, then F(2), then value(3), so operands are read in order. A
// keyword with no operands ends the statement at once.
void Parser::builtin(const ScriptKeyword& k) {
    const int32_t l = emit(k.opcode);
    const int32_t n = int32_t(k.operands.size());
    if (n == 0) {
        reset(PS::Error);
    } else {
        auto stateOf = [](char letter) {
            return letter == 'R' ? PS::Register : letter == 'F' ? PS::FieldName : PS::Value;
        };
        top() = Expectation{stateOf(k.operands[size_t(n - 1)]), l, n};
        for (int32_t i = n - 1; i >= 1; --i)
            push(Expectation{stateOf(k.operands[size_t(i - 1)]), l, i});
    }
    // Operands the statement leaves out keep those of the instruction before.
    if (c_ && l >= 1) {
        // Copied after the expectations are set; the operand tokens that follow overwrite only the
        // slots they fill, their kinds included.
        ScriptInstruction& ins = c_->p.scriptCode[size_t(l)];
        const ScriptInstruction& prev = c_->p.scriptCode[size_t(l - 1)];
        ins.operands = prev.operands;
        ins.kinds = prev.kinds;
    }
}

// Tries the word classes in a fixed order: empty, comment marker, include, control words,
// comparisons, each, filters and object kinds, end, break, field names, built-in keywords,
// numbers, registers. A token that does not fit the current expectation goes through error(),
// which colours it as an error. The parser then stays in the Error state until a carriage return
// or an empty token.
int32_t Parser::token(std::string_view t) {
    Expectation& e = top();
    // An empty token comes from a space in a token's first position, such as the second of two
    // spaces or a space right after a line feed; it starts a new statement.
    if (t.empty()) {
        reset(PS::StatementStart);
        return -1;
    }
    if (isScriptCommentMarker(t)) {
        reset(PS::Comment);
        // Each of the three markers has its own palette index; any other marker word is coloured
        // as an error.
        return t == "!!!" ? 8 : t == "~~~" ? 24 : t == "***" ? 32 : kScriptColourError;
    }
    const bool atStart = e.state == PS::StatementStart;
    if (t == "include") {
        if (!c_ && !atStart) return error();
        // While compiling, include replaces whatever was expected, even in mid-statement. Operand
        // -1 tells the number branch to read a script instead of filling an operand.
        e = Expectation{PS::IncludeNumber, -1, -1};
        return kScriptColourControl;
    }
    if (t == "endif" || t == "else" || t == "while" || t == "if" || t == "for" || t == "continue") {
        if (!atStart) return error();
        if (t == "while" || t == "if") {
            const int32_t l = emit(ScriptOp::IfWhile);
            // if and while read three words in this order: a register into operand 2, a comparison
            // into kinds[0], then a value or register into operand 3. Operand 1 is left for the
            // block's exit.
            e = Expectation{PS::Value, l, 3};
            push(Expectation{PS::Comparison, l, 0});
            push(Expectation{PS::Register, l, 2});
            if (l >= 0) c_->openBlock(l, t == "if" ? ScriptBlockKind::If : ScriptBlockKind::While);
            return kScriptColourControl;
        }
        if (t == "for") {
            const int32_t l = emit(ScriptOp::ForEach);
            if (l >= 0) c_->openBlock(l, ScriptBlockKind::ForEach);
            // After for come each, then any filter words OR-ed into kinds[0], then one object kind
            // into kinds[1], then a register into operand 3.
            e = Expectation{PS::AfterFor, l, 0};
            return kScriptColourControl;
        }
        // endif, else and continue are whole statements, so a word after them on the line is an
        // error.
        reset(PS::Error);
        if (!c_) return kScriptColourControl;
        ScriptProgram& p = c_->p;
        if (t == "endif") {
            if (p.scriptBlockDepth > 0) {
                --p.scriptBlockDepth;
                // endif closes the innermost block of any kind and points its header's exit at the
                // next instruction to be emitted; with no block open it emits nothing.
                c_->patchExit(p.scriptBlockStack[size_t(p.scriptBlockDepth)], p.scriptCodeLength);
            }
        } else if (t == "else") {
            if (p.scriptBlockDepth > 0) {
                // else emits a jump, sends the header's exit just past that jump, and puts the
                // jump in the header's place so the closing endif patches the jump. Example:
                // header at 10 and jump at 15 make the header exit to 16; an endif at length 20
                // then makes the jump go to 20.
                const int32_t l = emit(ScriptOp::Jump);
                if (l < 0) return kScriptColourControl;
                const size_t d = size_t(p.scriptBlockDepth - 1);
                c_->patchExit(p.scriptBlockStack[d], l + 1);
                p.scriptBlockStack[d] = l;
            }
        } else {  // continue
            if (p.scriptBlockDepth > 0) {
                // continue closes the innermost block: its jump goes back to the header, and the
                // header's exit is set just past that jump.
                const int32_t header = p.scriptBlockStack[size_t(p.scriptBlockDepth - 1)];
                const int32_t l = emit(ScriptOp::Jump);
                if (l < 0) return kScriptColourControl;
                --p.scriptBlockDepth;
                p.scriptCode[size_t(l)].operands[0] = header;
                c_->patchExit(header, p.scriptCodeLength);
            }
        }
        return kScriptColourControl;
    }
    if (const int32_t cmp = scriptComparisonCode(t); cmp >= 0) {
        if (e.state != PS::Comparison) return error();
        if (ScriptInstruction* ins = at(e.at)) ins->kinds[0] = uint8_t(cmp);
        pop();
        return kScriptColourControl;
    }
    if (t == "each") {
        if (e.state != PS::AfterFor) return error();
        e.state = PS::ForEachSpec;
        return kScriptColourControl;
    }
    const int32_t filter = scriptFilterBit(t);
    const int32_t kind = scriptObjectKind(t);
    if (filter >= 0 || kind >= 0) {
        if (e.state != PS::ForEachSpec) return error();
        ScriptInstruction* ins = at(e.at);
        // Filter words may repeat and only add bits; the object kind word ends the list and asks
        // for the register.
        if (filter >= 0) {
            if (ins) ins->kinds[0] = uint8_t(ins->kinds[0] | filter);
        } else {
            if (ins) ins->kinds[1] = uint8_t(kind);
            e = Expectation{PS::Register, e.at, 3};
        }
        return kScriptColourControl;
    }
    if (t == "end") {
        if (!c_ && !atStart) return error();
        // end is a jump whose target is -1; a break outside any block emits the same instruction.
        const int32_t l = emit(ScriptOp::Jump);
        if (l >= 0) c_->p.scriptCode[size_t(l)].operands[0] = -1;
        reset(PS::Error);
        return kScriptColourControl;
    }
    if (t == "break") {
        if (!atStart) return error();
        reset(PS::Error);
        if (!c_) return kScriptColourControl;
        ScriptProgram& p = c_->p;
        if (p.scriptBlockDepth == 0) {
            const int32_t l = emit(ScriptOp::Jump);
            if (l >= 0) p.scriptCode[size_t(l)].operands[0] = -1;
            return kScriptColourControl;
        }
        // break passes over if blocks and jumps to the header of the innermost other block,
        // marking the jump with kinds[0] = 1. With only if blocks open it emits nothing.
        for (int32_t d = p.scriptBlockDepth - 1; d >= 0; --d) {
            if (p.scriptBlockKinds[size_t(d)] == ScriptBlockKind::If) continue;
            const int32_t l = emit(ScriptOp::Jump);
            if (l >= 0) {
                p.scriptCode[size_t(l)].operands[0] = p.scriptBlockStack[size_t(d)];
                p.scriptCode[size_t(l)].kinds[0] = 1;
            }
            break;
        }
        return kScriptColourControl;
    }
    if (const int32_t field = scriptFieldCode(t); field >= 0) {
        if (e.state != PS::FieldName) return error();
        if (ScriptInstruction* ins = at(e.at)) {
            // A field code is stored with kind 0, as a number is; only registers are stored with
            // kind 1.
            ins->operands[size_t(e.operand - 1)] = field;
            ins->kinds[size_t(e.operand - 1)] = 0;
        }
        pop();
        return kScriptColourField;
    }
    if (const ScriptKeyword* k = findScriptKeyword(t)) {
        if (!atStart) return error();
        builtin(*k);
        return scriptClassColour(k->colourClass);
    }
    int32_t number = 0;
    // A number is taken only where a value or an include number is expected, so in a register or
    // field slot it is an error.
    if ((e.state == PS::Value || e.state == PS::IncludeNumber) && scriptNumberToken(t, number)) {
        if (e.state == PS::Value) {
            if (ScriptInstruction* ins = at(e.at)) {
                ins->operands[size_t(e.operand - 1)] = number;
                ins->kinds[size_t(e.operand - 1)] = 0;
            }
            pop();
        } else {
            // The script is named by the token as written, so "3" and "03" name different scripts;
            // the including statement is already over when the included text compiles.
            pop();
            if (c_) c_->include(std::string(t));
        }
        return kScriptColourNumber;
    }
    const int32_t reg = scriptRegisterToken(t);
    // A register fits a value slot as well as a register slot; kind 1 tells the interpreter which
    // of the two a value slot holds.
    if (reg >= 0 && (e.state == PS::Value || e.state == PS::Register)) {
        if (ScriptInstruction* ins = at(e.at)) {
            ins->operands[size_t(e.operand - 1)] = reg;
            ins->kinds[size_t(e.operand - 1)] = 1;
        }
        pop();
        return kScriptColourRegister;
    }
    return error();
}

// A token starts at its first character and ends at a space, line feed or carriage return. Only a
// carriage return calls lineEnd, so a line feed on its own does not end a statement.
void Compile::compileText(const std::string& text) {
    Parser parser(this);
    const size_t n = text.size();
    const char* s = text.data();
    for (size_t i = 0; i < n; ++i) {
        if (parser.inComment()) {
            // Nothing but the next carriage return matters.
            const void* cr = std::memchr(s + i, '\r', n - i);
            // A comment with no carriage return after it runs to the end of the text.
            if (!cr) break;
            // The loop's ++i then steps past the carriage return.
            i = size_t(static_cast<const char*>(cr) - s);
            parser.lineEnd();
            continue;
        }
        // A token begins at the text's start or after a space or line feed; its later characters
        // never begin another, because each follows a character of the token.
        const bool starts = i == 0 || s[i - 1] == ' ' || s[i - 1] == '\n';
        if (starts) {
            size_t end = i;
            if (s[i] != ' ') {
                end = i + 1;  // the first character is taken whatever it is
                while (end < n && s[end] != ' ' && s[end] != '\n' && s[end] != '\r') ++end;
            }
            parser.token(std::string_view(s + i, end - i));
        }
        // Checked after the token, so a carriage return that is itself a token's first character
        // still reaches the parser before the line ends.
        if (s[i] == '\r') parser.lineEnd();
    }
}

// Every include is named after the top-level script, not after the script that includes it: in
// script "a", include 2 written inside "a_1" reads "a_2".
void Compile::include(const std::string& number) {
    const std::string name = scriptName + "_" + number;
    // compiling starts out holding the top-level name, so includes nest at most 16 deep below it;
    // a call made with 17 names open is dropped.
    if (int32_t(compiling.size()) > kScriptIncludeDepth) return;
    if (includesRead >= kScriptIncludesPerCompile) return;
    // A script that is already being compiled, compared without case, is not included again, which
    // stops include cycles.
    for (const std::string& open : compiling)
        if (sameNoCase(open, name)) return;
    ++includesRead;
    const std::string text = readInclude ? readInclude(name) : std::string();
    compiling.push_back(name);
    // The fresh Parser starts at a statement's start, but instructions and blocks go into the
    // shared program, so a block opened in an include stays open for the text after it.
    compileText(text);
    compiling.pop_back();
}

}  // namespace

struct ScriptColouring::Impl {
    Parser parser{nullptr};
};

ScriptColouring::ScriptColouring() : impl_(std::make_unique<Impl>()) {}
ScriptColouring::~ScriptColouring() = default;

int32_t ScriptColouring::token(std::string_view t) {
    // A word this long is no word of the language; it ends the statement.
    if (t.size() > size_t(kScriptColourTokenLimit)) {
        impl_->parser.fail();
        return kScriptColourError;
    }
    return impl_->parser.token(t);
}

void ScriptColouring::lineEnd() {
    impl_->parser.lineEnd();
}

bool ScriptColouring::inComment() const {
    return impl_->parser.inComment();
}

// Palette indices for the built-in keyword classes; a class value outside the switch gets the
// error colour.
int32_t scriptClassColour(ScriptColourClass c) {
    switch (c) {
        case ScriptColourClass::Arithmetic: return 68;
        case ScriptColourClass::Access: return 104;
        case ScriptColourClass::Operation: return 128;
    }
    return kScriptColourError;
}

// "r07" gives 7. The range is 0 to 99, and "r7" or "R07" is not a register.
int32_t scriptRegisterToken(std::string_view t) {
    if (t.size() != 3 || t[0] != 'r' || !isDigit(t[1]) || !isDigit(t[2])) return -1;
    return (t[1] - '0') * 10 + (t[2] - '0');
}

bool scriptNumberToken(std::string_view t, int32_t& value) {
    const size_t n = t.size();
    const DecimalScan scan = scanDecimal(t);
    const size_t digits = scan.digits;
    // A token with no digits, with bareExponent set, or with characters left over after the scan
    // is not a number.
    if (digits == 0 || scan.bareExponent || scan.end != n) return false;
    // Up to nine digits and nothing else: the integer itself, as the parser would round it.
    const size_t sign = t[0] == '+' || t[0] == '-' ? 1 : 0;
    // Nine digits stay below 2^31, so this path cannot overflow: "-123" gives -123 and
    // "+000000042" gives 42.
    if (n - sign == digits && digits <= 9) {
        int32_t v = 0;
        for (size_t k = sign; k < n; ++k) v = v * 10 + (t[k] - '0');
        value = t[0] == '-' ? -v : v;
        return true;
    }
    // strtod needs a terminated string, so the view is copied.
    const std::string copy(t);
    const double d = std::strtod(copy.c_str(), nullptr);
    if (!std::isfinite(d)) return false;
    // Halves go to the even neighbour (the default rounding mode).
    const double r = std::nearbyint(d);
    // "2147483648" has ten digits, reaches strtod and is refused here; "2.5" rounds to 2 and "3.5"
    // to 4.
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) return false;
    value = int32_t(r);
    return true;
}

bool compileScript(ScriptProgram& p, const std::string& text, const std::string& scriptName,
                   const ScriptIncludeReader& readInclude) {
    // Every slot is cleared and the vector is sized to the full capacity before compiling, so emit
    // can write any index below kScriptCodeCapacity.
    std::fill(p.scriptCode.begin(), p.scriptCode.end(), ScriptInstruction{});
    p.scriptCode.resize(size_t(kScriptCodeCapacity));
    p.scriptCodeLength = 0;
    p.scriptBlockStack.fill(0);
    p.scriptBlockKinds.fill(ScriptBlockKind::If);
    p.scriptBlockDepth = 0;
    p.overflow = false;
    Compile c{p, scriptName, readInclude, {scriptName}, 0};
    c.compileText(text);
    // Blocks left open exit to the end of the program.
    for (int32_t d = p.scriptBlockDepth - 1; d >= 0; --d)
        c.patchExit(p.scriptBlockStack[size_t(d)], p.scriptCodeLength);
    p.scriptBlockDepth = 0;
    // Overflow covers both a full instruction buffer and a full block stack; the partial program
    // is left in p either way.
    return !p.overflow;
}

}  // namespace korvel
