#include "editing/ExprSolver.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "base/Mainm.h"
#include "base/TextCase.h"
#include "base/ValueConv.h"

namespace korvel {

namespace {

constexpr size_t kExprCapacity = 65536;
constexpr double kDegreesPerRadian = 57.29577951308238;

enum Cls : uint8_t { None = 0, Number = 1, Operator = 2, Paren = 3, Function = 4, Name = 5 };

double exprDegToRad(double v) {
    return v / kDegreesPerRadian;
}
double exprRadToDeg(double v) {
    return v * kDegreesPerRadian;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// The leading number of s: optional sign, digits with an optional decimal point, an optional
// exponent; 0 when nothing is readable.
double exprNumberAt(std::string_view s) {
    const size_t n = s.size();
    const DecimalScan scan = scanDecimal(s);
    const size_t digits = scan.digits, i = scan.mantissaEnd;
    if (digits == 0) return 0;
    // A whole number of up to 15 digits is exact in a double: no need for the library's parser.
    if (digits == i - (s[0] == '+' || s[0] == '-' ? 1 : 0) && digits <= 15 &&
        (i == n || (s[i] != 'e' && s[i] != 'E'))) {
        int64_t v = 0;
        for (size_t k = i - digits; k < i; ++k) v = v * 10 + (s[k] - '0');
        return s[0] == '-' ? -double(v) : double(v);
    }
    const std::string copy(s.substr(0, scan.end));
    return std::strtod(copy.c_str(), nullptr);
}

// Whether s is one number and nothing else: digits with an optional sign, point and exponent.
bool isWholeNumber(std::string_view s) {
    const DecimalScan scan = scanDecimal(s);
    return scan.digits > 0 && scan.end == s.size();
}

// No character above 32: nothing for a name to stand for.
bool isBlank(std::string_view s) {
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return static_cast<unsigned char>(c) <= 32; });
}

bool isConstantName(std::string_view name) {
    return sameNoCase(name, "pi") || sameNoCase(name, "e") || sameNoCase(name, "x") ||
           sameNoCase(name, "rnd");
}

constexpr std::string_view kFunctionNames[] = {
    "sin",  "cos",  "tan",    "atn",  "arctan", "abs",      "int", "log",      "exp", "sgn", "sqr",
    "sqrt", "asin", "arcsin", "acos", "arccos", "degtorad", "dtr", "radtodeg", "rtd", "not"};

bool isFunctionName(std::string_view name) {
    for (const std::string_view f : kFunctionNames)
        if (sameNoCase(name, f)) return true;
    return false;
}

int32_t exprOperatorPriority(std::string_view op) {
    // Not computable operators get 0: they fail once they are the one to compute.
    if (op.size() == 1) {
        switch (op[0]) {
            case '>': case '<': return 1;
            case '+': case '-': return 2;
            case '%': return 3;
            case '*': case '/': return 4;
            case '^': case '[': case ']': return 5;
            default: return 0;
        }
    }
    if (op == "==" || op == "!=" || op == ">=" || op == "<=") return 1;
    return 0;  // "&&", "||", "^^" and the rest
}

// The work of one evaluation: the text, a class per character and the success flag.
struct ExprWork {
    std::string text;
    std::vector<uint8_t> cls;
    bool ok = true;
    ExprFailure failure = ExprFailure::None;  // the first reason, once ok is false
    std::string failedName;

    void fail(ExprFailure why = ExprFailure::NotAnExpression) {
        if (ok) failure = why;
        ok = false;
    }

    // The class of character i from the one before it (the forward rules); hashRest counts the
    // characters still to skip after a "#".
    uint8_t classAt(size_t i, int32_t& hashRest) const {
        const char c = text[i];
        if (hashRest > 0) {
            --hashRest;
            return None;
        }
        const char pc = i > 0 ? text[i - 1] : '\0';
        const uint8_t pk = i > 0 ? cls[i - 1] : uint8_t(None);
        if (isDigit(c)) return pk == Function ? Function : Number;
        if (c == '.' || c == '#') {
            if (c == '#') hashRest = 3;
            return Number;
        }
        if (c == '(' || c == ')') return Paren;
        if (c == '-') {
            if (i == 0) return Number;
            if (pk == Number) return (pc == 'e' || pc == 'E') ? Number : Operator;
            return (pc == ')' || pk == Function) ? Operator : Number;
        }
        if (c == '+') return (i > 0 && pk == Number && (pc == 'e' || pc == 'E')) ? Number : Operator;
        if (isLetter(c)) return ((c == 'e' || c == 'E') && i > 0 && pk == Number) ? Number : Function;
        return Operator;
    }

    // Whether the last classification found no name or function character and no "#": then a
    // splice is classified again by its surroundings alone (see reclassifySplice).
    bool plainClasses = false;

    void classifyExprChars() {
        const size_t n = text.size();
        cls.assign(n, None);
        int32_t hashRest = 0;
        bool plain = true;
        for (size_t i = 0; i < n; ++i) {
            cls[i] = classAt(i, hashRest);
            plain = plain && cls[i] != Function && text[i] != '#';
        }
        plainClasses = plain;
        if (plain) return;
        // A name stays a function name only when the first "(" or operator after it is a "(".
        bool parenNext = false;
        for (size_t i = n; i-- > 0;) {
            if (cls[i] == Function) {
                if (!parenNext) cls[i] = Name;
            } else if (text[i] == '(') {
                parenNext = true;
            } else if (cls[i] == Operator) {
                parenNext = false;
            }
        }
    }

    // The classes after `inserted` characters were put in at `at` in place of others, the same
    // as classifyExprChars would give. The forward rules read only the character before, so
    // the classes before `at` stand, and once a character after the insertion gets its old
    // class again, so does every one after it. A name, a function or a "#" coming up needs the
    // whole pass.
    void reclassifySplice(size_t at, size_t inserted) {
        if (!plainClasses) return classifyExprChars();
        int32_t hashRest = 0;
        for (size_t i = at; i < text.size(); ++i) {
            const uint8_t k = classAt(i, hashRest);
            if (k == Function || text[i] == '#') return classifyExprChars();
            if (i >= at + inserted && k == cls[i]) return;
            cls[i] = k;
        }
    }

    void deleteExprChar(size_t at) { deleteExprChars(at, 1); }
    void deleteExprChars(size_t at, size_t count) {
        if (at >= text.size()) return;
        if (count > text.size() - at) count = text.size() - at;
        text.erase(at, count);
        cls.erase(cls.begin() + std::ptrdiff_t(at), cls.begin() + std::ptrdiff_t(at + count));
    }
    // Deletes the run of characters of the class at `at`; returns its length.
    size_t deleteExprRun(size_t at) {
        if (at >= text.size()) return 0;
        const uint8_t k = cls[at];
        size_t end = at;
        while (end < text.size() && cls[end] == k) ++end;
        deleteExprChars(at, end - at);
        return end - at;
    }
    void insertExprText(size_t at, const std::string& s) {
        if (text.size() + s.size() > kExprCapacity) {
            fail();
            return;
        }
        text.insert(at, s);
        cls.insert(cls.begin() + std::ptrdiff_t(at), s.size(), uint8_t(None));
    }

    void removeExprBlanks() {
        std::string kept;
        kept.reserve(text.size());
        for (const char c : text)
            if (static_cast<unsigned char>(c) > 32) kept += c;
        text.swap(kept);
    }

    std::string_view exprNameAt(size_t at, size_t& end) const {
        end = at;
        const uint8_t k = cls[at];
        while (end < text.size() && cls[end] == k) ++end;
        return std::string_view(text).substr(at, end - at);
    }

    // Every name and function name of the typed text must be one the evaluator knows, and x must
    // have a text to stand for: a name read as 0 would give a wrong number without a word. The
    // first offender from the left is the one reported.
    void checkExprNames(const std::string& xText) {
        for (size_t i = 0; ok && i < text.size();) {
            const uint8_t k = cls[i];
            if (k != Name && k != Function) {
                ++i;
                continue;
            }
            size_t end = 0;
            const std::string_view name = exprNameAt(i, end);
            if (k == Function && isConstantName(name)) {
                fail();  // "x(2)": a value used as a function
            } else if (k == Function ? !isFunctionName(name) : !isConstantName(name)) {
                failedName = std::string(name);
                fail(ExprFailure::UnknownName);
            } else if (sameNoCase(name, "x") && isBlank(xText)) {
                fail(ExprFailure::XHasNoValue);
            }
            i = end;
        }
    }

    void replaceExprNames(const std::string& xText, Random& random) {
        size_t i = 0;
        while (ok && i < text.size()) {
            if (cls[i] != Name) {
                ++i;
                continue;
            }
            size_t end = 0;
            const std::string_view name = exprNameAt(i, end);
            std::string value;
            if (sameNoCase(name, "pi"))
                value = "3.14159265358979";
            else if (sameNoCase(name, "e"))
                value = "2.71828182845905";
            else if (sameNoCase(name, "x"))
                value = xText;
            else if (sameNoCase(name, "rnd"))
                value = exprNumberText(double(randomSingle(random)), 7);
            else
                value = "0";
            deleteExprChars(i, end - i);
            insertExprText(i, value);
            if (!ok) return;
            classifyExprChars();
            size_t next = i + value.size();  // what was inserted is never scanned again
            const bool signBefore =
                i > 0 && text[i - 1] == '-' &&
                (i == 1 || cls[i - 2] == Operator || text[i - 2] == '(');
            if (!value.empty() && value[0] == '-' && signBefore) {
                deleteExprChars(i - 1, 2);
                next -= 2;
                classifyExprChars();
            }
            i = next;
        }
    }

    // f(n) for a function name; false when the function fails.
    static bool applyFunction(std::string_view name, double n, double& out) {
        const auto is = [&](std::string_view w) { return sameNoCase(name, w); };
        out = n;
        if (!std::isfinite(n)) return false;
        if (is("sin")) {
            out = std::sin(n);
        } else if (is("cos")) {
            out = std::cos(n);
        } else if (is("tan")) {
            out = std::tan(n);
        } else if (is("atn") || is("arctan")) {
            out = std::atan(n);
        } else if (is("abs")) {
            out = std::fabs(n);
        } else if (is("int")) {
            out = std::floor(n);
        } else if (is("log")) {
            if (!(n > 0)) return false;
            out = std::log(n);
        } else if (is("exp")) {
            out = std::exp(n);
        } else if (is("sgn")) {
            out = n > 0 ? 1 : n < 0 ? -1 : 0;
        } else if (is("sqr") || is("sqrt")) {
            if (n < 0) return false;
            out = std::sqrt(n);
        } else if (is("asin") || is("arcsin")) {
            if (n < -1 || n > 1) return false;
            out = arcSin(n);
        } else if (is("acos") || is("arccos")) {
            if (n < -1 || n > 1) return false;
            out = arcCos(n);
        } else if (is("degtorad") || is("dtr")) {
            out = exprDegToRad(n);
        } else if (is("radtodeg") || is("rtd")) {
            out = exprRadToDeg(n);
        } else if (is("not")) {
            out = double(~safeFloor(n));
        } else {
            return false;  // names are checked before; this one came with the x text
        }
        return std::isfinite(out);
    }

    // One scan over the text; whether it changed anything.
    bool functionScan() {
        bool changed = false;
        std::ptrdiff_t open = -1;
        for (size_t i = 0; ok && i < text.size(); ++i) {
            const char c = text[i];
            if (c == '(') {
                open = std::ptrdiff_t(i);
            } else if (cls[i] == Operator) {
                open = -1;
            } else if (c == ')' && open >= 0) {
                const auto at = size_t(open);
                open = -1;
                changed = true;
                size_t nameStart = at;
                while (nameStart > 0 && cls[nameStart - 1] == Function) --nameStart;
                const size_t inside = i - at - 1;
                deleteExprChar(i);
                deleteExprChar(at);
                if (nameStart == at) {
                    i = at;
                } else {
                    size_t end = at;
                    while (end < text.size() && cls[end] == Number) ++end;
                    const std::string_view argument = std::string_view(text).substr(at, end - at);
                    // A function takes one number: "sin()" or "sin(1.2.3)" is no call.
                    if (end - at != inside || !isWholeNumber(argument)) fail();
                    const double n = exprNumberAt(argument);
                    deleteExprChars(at, end - at);
                    double value = 0;
                    if (!applyFunction(std::string_view(text).substr(nameStart, at - nameStart),
                                       n, value)) {
                        fail();
                        value = 0;
                    }
                    const std::string out = exprNumberText(value);
                    insertExprText(at, out);
                    deleteExprChars(nameStart, at - nameStart);
                    i = nameStart + out.size();
                }
                classifyExprChars();
                if (i > 0) --i;  // the loop's step lands on the character after the change
            }
        }
        return changed;
    }

    void evaluateExprFunctions() {
        // Each change removes a pair of parentheses, so the scans end.
        while (ok && functionScan()) {
        }
    }

    // The first character of the operator to compute, or -1 when there is none.
    std::ptrdiff_t exprOperatorAt() const {
        std::ptrdiff_t best = -1;
        int64_t bestPriority = 0;
        int64_t depth = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '(') ++depth;
            if (c == ')') --depth;
            if (cls[i] != Operator || (i > 0 && cls[i - 1] == Operator)) continue;
            const int64_t p = exprOperatorPriority(operatorText(i)) + 256 * depth;
            if (best < 0 || p > bestPriority) {
                best = std::ptrdiff_t(i);
                bestPriority = p;
            }
        }
        return best;
    }

    std::string_view operatorText(size_t at) const {
        size_t len = 1;
        if (at + 1 < text.size() && cls[at + 1] == Operator) {
            ++len;
            if (at + 2 < text.size() && cls[at + 2] == Operator) ++len;
        }
        return std::string_view(text).substr(at, len);
    }

    // false when the operand is not one number. Only a "+" may have none before it (+5 gives
    // 5); the empty operand counts as 0.
    bool exprLeftOperand(size_t op, std::string_view opText, double& value,
                         size_t& leftStart) const {
        size_t s = op;
        while (s > 0 && cls[s - 1] == Number) --s;
        leftStart = s;
        const std::string_view run = std::string_view(text).substr(s, op - s);
        value = exprNumberAt(run);
        return run.empty() ? opText == "+" : isWholeNumber(run);
    }

    // false when the operator is not followed at once by one number.
    bool exprRightOperand(size_t from, double& value, size_t& rightEnd) const {
        size_t e = from;
        while (e < text.size() && cls[e] == Number) ++e;
        const std::string_view run = std::string_view(text).substr(from, e - from);
        if (!isWholeNumber(run)) return false;
        value = exprNumberAt(run);
        rightEnd = e;
        return true;
    }

    static bool compute(std::string_view op, double a, double b, double& r) {
        if (op == "&&") {
            r = double(safeFloor(a) & safeFloor(b));
        } else if (op == "||") {
            r = double(safeFloor(a) | safeFloor(b));
        } else if (op == "^^") {
            r = double(safeFloor(a) ^ safeFloor(b));
        } else if (op == "==") {
            r = a == b;
        } else if (op == "!=") {
            r = a != b;
        } else if (op == ">") {
            r = a > b;
        } else if (op == "<") {
            r = a < b;
        } else if (op == ">=") {
            r = a >= b;
        } else if (op == "<=") {
            r = a <= b;
        } else if (op == "+") {
            r = a + b;
        } else if (op == "-") {
            r = a - b;
        } else if (op == "%") {
            r = b == 0 ? 0 : a - b * std::floor(a / b);
        } else if (op == "*") {
            r = a * b;
        } else if (op == "/") {
            r = b == 0 ? 0 : a / b;
        } else if (op == "^") {
            r = std::pow(a, b);
        } else if (op == "[") {
            r = a < b ? a : b;
        } else if (op == "]") {
            r = a > b ? a : b;
        } else {
            return false;
        }
        return std::isfinite(r);
    }

    // Blanks out, names replaced by their values: what the reduction then works on.
    void prepareExpression(const std::string& xText, Random& random) {
        ok = true;
        failure = ExprFailure::None;
        classifyExprChars();
        removeExprBlanks();
        classifyExprChars();
        checkExprNames(xText);
        if (ok) replaceExprNames(xText, random);
    }

    void reduceExpression() {
        // Every step removes an operator or fails, so the text's length bounds the steps.
        const size_t maxSteps = text.size() + 1;
        classifyExprChars();
        for (size_t step = 0; ok; ++step) {
            // Only a "(" can start a function call or a parenthesised number.
            if (text.find('(') != std::string::npos)
                evaluateExprFunctions();  // keeps the classes up to date as it changes the text
            if (!ok) return;
            const std::ptrdiff_t at = exprOperatorAt();
            if (at < 0) return;
            if (step >= maxSteps) return fail();
            const auto op = size_t(at);
            const std::string_view opText = operatorText(op);
            size_t leftStart = 0, rightEnd = 0;
            double a = 0, b = 0, r = 0;
            if (!exprLeftOperand(op, opText, a, leftStart)) return fail();
            if (!exprRightOperand(op + opText.size(), b, rightEnd)) return fail();
            if (!std::isfinite(a) || !std::isfinite(b)) return fail();
            if (!compute(opText, a, b, r)) return fail();
            const std::string result = exprNumberText(r);
            // A step that writes back what it took out would repeat for ever.
            if (std::string_view(text).substr(leftStart, rightEnd - leftStart) == result)
                return fail();
            deleteExprChars(leftStart, rightEnd - leftStart);
            insertExprText(leftStart, result);
            if (ok) reclassifySplice(leftStart, result.size());
        }
    }
};

// The reduction above rewrites the whole text once per operator, which makes long sums take
// seconds. For a text made only of numbers, operators, parentheses and function calls in their
// usual order, the same result comes from one pass with operator and operand stacks: the
// reduction always computes the leftmost operator of highest priority, innermost parentheses
// first, which is what the stacks do with every operator binding to the left, and each of its
// steps leaves a text of that same plain form. Each result goes through its text, as in the
// reduction, so rounding to 15 digits happens at the same steps. Anything else (a stray name, a
// "#", a missing operand, unbalanced parentheses, a text the reduction could grow past its
// capacity) is left to the reduction, which decides it as ever.
class OnePass {
public:
    explicit OnePass(const ExprWork& w) : w_(w) {}

    // false when the text is not of the plain form; else computed is false when a step failed,
    // and out is the value when none did.
    bool run(double& out, bool& computed) {
        computed = false;
        if (!readTokens()) return false;
        out = 0;
        for (const Token& t : tokens_) {
            switch (t.kind) {
                case TokenKind::Number:
                    values_.push_back(
                        {exprNumberAt(std::string_view(w_.text).substr(t.at, t.len)), t.len});
                    break;
                case TokenKind::Open:
                case TokenKind::Call:
                    ops_.push_back(t);
                    break;
                case TokenKind::Operator:
                    while (!ops_.empty() && ops_.back().kind == TokenKind::Operator &&
                           ops_.back().priority >= t.priority)
                        if (!reduceTop()) return true;
                    ops_.push_back(t);
                    break;
                case TokenKind::Close:
                    while (ops_.back().kind == TokenKind::Operator)
                        if (!reduceTop()) return true;
                    ops_.pop_back();  // "(n)" loses its parentheses
                    if (!ops_.empty() && ops_.back().kind == TokenKind::Call && !call())
                        return true;
                    break;
            }
        }
        while (!ops_.empty())
            if (!reduceTop()) return true;
        // The reduction fails at a step that would grow its text past capacity, which these
        // steps in another order cannot tell; a bound of the growth decides when it cannot.
        if (grown_ + w_.text.size() > kExprCapacity) return false;
        out = values_.back().value;
        computed = true;
        return true;
    }

private:
    enum class TokenKind : uint8_t { Number, Operator, Open, Close, Call };
    struct Token {
        TokenKind kind;
        int32_t priority;
        size_t at;   // where its text starts
        size_t len;  // the length of its text (a function's name for a call)
    };
    struct Value {
        double value;
        size_t textLength;  // the length of its text in the reduction
    };

    // Splits the text into tokens, checking that it has the plain form throughout.
    bool readTokens() {
        const std::string& t = w_.text;
        const size_t n = t.size();
        bool wantOperand = true;
        int64_t depth = 0;
        size_t i = 0;
        while (i < n) {
            const uint8_t k = w_.cls[i];
            size_t e = i;
            while (e < n && w_.cls[e] == k && t[e] != '(' && t[e] != ')') ++e;
            if (e == i) ++e;
            if (wantOperand) {
                if (k == Number) {
                    for (size_t j = i; j < e; ++j)
                        if (t[j] == '#') return false;
                    // A number ending in an exponent letter would take a sign that came next
                    // to it once its parentheses were gone; "1.2.3" and "." are no numbers.
                    if (t[e - 1] == 'e' || t[e - 1] == 'E') return false;
                    if (!isWholeNumber(std::string_view(t).substr(i, e - i))) return false;
                    tokens_.push_back({TokenKind::Number, 0, i, e - i});
                    wantOperand = false;
                } else if (t[i] == '(') {
                    tokens_.push_back({TokenKind::Open, 0, i, 1});
                    ++depth;
                } else if (k == Function) {
                    if (e >= n || t[e] != '(') return false;
                    tokens_.push_back({TokenKind::Call, 0, i, e - i});
                    tokens_.push_back({TokenKind::Open, 0, e, 1});
                    ++depth;
                    ++e;
                } else {
                    return false;
                }
            } else if (k == Operator) {
                const size_t len = e - i;
                // The reduction reads at most three characters of a run; unknown operators
                // have the lowest priority and fail once computed.
                if (len > 3) return false;
                tokens_.push_back({TokenKind::Operator,
                                   exprOperatorPriority(std::string_view(t).substr(i, len)), i,
                                   len});
                wantOperand = true;
            } else if (t[i] == ')') {
                if (--depth < 0) return false;
                tokens_.push_back({TokenKind::Close, 0, i, 1});
            } else {
                return false;
            }
            i = e;
        }
        return !wantOperand && depth == 0;
    }

    // A computed value's text in place of `replaced` characters of text.
    Value written(double r, size_t replaced) {
        const std::string text = exprNumberText(r);
        if (text.size() > replaced) grown_ += text.size() - replaced;
        return {exprNumberAt(text), text.size()};
    }

    bool reduceTop() {
        const Token op = ops_.back();
        ops_.pop_back();
        const Value b = values_.back();
        values_.pop_back();
        const Value a = values_.back();
        values_.pop_back();
        if (!std::isfinite(a.value) || !std::isfinite(b.value)) return false;
        double r = 0;
        if (!ExprWork::compute(std::string_view(w_.text).substr(op.at, op.len), a.value, b.value,
                               r))
            return false;
        values_.push_back(written(r, a.textLength + op.len + b.textLength));
        return true;
    }

    bool call() {
        const Token name = ops_.back();
        ops_.pop_back();
        const Value n = values_.back();
        values_.pop_back();
        double r = 0;
        if (!ExprWork::applyFunction(std::string_view(w_.text).substr(name.at, name.len),
                                     n.value, r))
            return false;
        values_.push_back(written(r, name.len + 2 + n.textLength));
        return true;
    }

    const ExprWork& w_;
    std::vector<Token> tokens_;
    std::vector<Token> ops_;
    std::vector<Value> values_;
    // How far the text could have grown past its length at any step: the sum of every step's
    // growth.
    size_t grown_ = 0;
};

bool evaluateInOnePass(const ExprWork& w, double& out, bool& computed) {
    OnePass pass(w);
    return pass.run(out, computed);
}

}  // namespace

std::string exprNumberText(double value, int digits) {
    if (value == 0 || !std::isfinite(value)) return "0";
    // A whole number below 1E15 is written with all its digits either way.
    if (digits >= 15 && std::fabs(value) < 1e15 && value == std::floor(value))
        return std::to_string(int64_t(value));
    if (digits < 1) digits = 1;
    if (digits > 17) digits = 17;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, value);
    const char* ePos = std::strchr(buf, 'e');
    const int exponent = ePos ? std::atoi(ePos + 1) : 0;
    const auto stripZeros = [](std::string s) {
        if (s.find('.') == std::string::npos) return s;
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    };
    if (exponent >= 15 || exponent < -4) {
        std::string mantissa = stripZeros(std::string(buf, size_t(ePos - buf)));
        char ex[16];
        std::snprintf(ex, sizeof ex, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return mantissa + ex;
    }
    const int decimals = digits - 1 - exponent > 0 ? digits - 1 - exponent : 0;
    std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    return stripZeros(buf);
}

namespace {

ExprResult failed(const ExprWork& w) {
    return {0, w.failure, w.failure == ExprFailure::UnknownName ? w.failedName : std::string()};
}

// What the reduction leaves must be one number: "(5" keeps its parenthesis, "" has nothing.
ExprResult reducedValue(ExprWork& w) {
    w.reduceExpression();
    if (w.ok && !isWholeNumber(w.text)) w.fail();
    if (!w.ok) return failed(w);
    const double v = exprNumberAt(w.text);
    if (!std::isfinite(v)) return {0, ExprFailure::NotAnExpression, {}};
    return {v, ExprFailure::None, {}};
}

}  // namespace

ExprResult evaluateExpressionStepwise(const std::string& text, const std::string& xText,
                                      Random& random) {
    if (text.size() > kExprCapacity) return {0, ExprFailure::NotAnExpression, {}};
    ExprWork w;
    w.text = text;
    w.prepareExpression(xText, random);
    if (!w.ok) return failed(w);
    return reducedValue(w);
}

ExprResult evaluateExpression(const std::string& text, const std::string& xText, Random& random) {
    if (text.size() > kExprCapacity) return {0, ExprFailure::NotAnExpression, {}};
    ExprWork w;
    w.text = text;
    w.prepareExpression(xText, random);
    if (!w.ok) return failed(w);
    double v = 0;
    bool computed = false;
    if (!evaluateInOnePass(w, v, computed)) return reducedValue(w);
    if (!computed || !std::isfinite(v)) return {0, ExprFailure::NotAnExpression, {}};
    return {v, ExprFailure::None, {}};
}

}  // namespace korvel
