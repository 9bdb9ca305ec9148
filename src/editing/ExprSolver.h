// ExprSolver: the arithmetic expression evaluator behind the value prompt's calculator. It works
// by textual reduction: names and innermost function calls become number texts, then the
// operator of highest priority and its two operands are replaced by the result's text until no
// operator is left.
#pragma once

#include <cstdint>
#include <string>

#include "base/Random.h"

namespace korvel {

// Why a text has no value.
enum class ExprFailure : uint8_t {
    None,
    UnknownName,      // a name or function name the evaluator does not know (see name)
    XHasNoValue,      // "x" used while no field's text stands behind it
    NotAnExpression,  // anything else: a stray character, an operator without its operands, a
                      // parenthesis left open, a failing function or an overflow
};

struct ExprResult {
    double value = 0;  // always finite; 0 when the evaluation failed
    ExprFailure failure = ExprFailure::None;
    std::string name;  // for UnknownName: the first such name from the left, as typed

    bool ok() const { return failure == ExprFailure::None; }
};

// The value of an arithmetic expression in which "x" stands for xText (the text of the value
// field being edited) and "rnd" draws one value from random. A text that is not wholly an
// expression of known names, functions and numbers has no value: the result says why, so that
// no caller takes a stray name for 0.
ExprResult evaluateExpression(const std::string& text, const std::string& xText, Random& random);

// The same result reached by rewriting the text one operator at a time, the way the calculator
// has always worked it out; evaluateExpression must agree with it on every text.
ExprResult evaluateExpressionStepwise(const std::string& text, const std::string& xText,
                                      Random& random);

// A double as the evaluator writes it back into its text: at most `digits` significant digits,
// no trailing zeros, "." as the decimal point, exponent form (2E-05, 1.5E+20) below 0.0001 and
// from 1E15 on.
std::string exprNumberText(double value, int digits = 15);

}  // namespace korvel
