#include "editing/ExprSolver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "base/Random.h"

namespace korvel {
namespace {

using F = ExprFailure;

struct ExprCase {
    const char* text;
    double expected;
    const char* x = "";
    ExprFailure failure = F::None;
    const char* name = "";  // the unknown name reported
};

ExprResult evaluate(const std::string& text, const std::string& x = "") {
    Random r{12345};
    return evaluateExpression(text, x, r);
}

double eval(const std::string& text, const std::string& x = "") {
    return evaluate(text, x).value;
}

// The reduction's documented results, including its odd ones (no implied product, signs that
// belong to numbers, left-to-right powers), and every failure: a value of 0 with the reason, an
// unknown name reported as typed, so that no stray name or broken text passes for a number.
TEST(ExprSolver, EvaluatesTheTable) {
    const ExprCase cases[] = {
        {"2*(3+4)", 14},
        {"7%4*2", 7},
        {"2^3^2", 64},
        {"5-3-1", 1},
        {"-2^2", 4},
        {" 2 *  ( 3 + 4 ) ", 14},
        {"1e3+1", 1001},
        {"5+10/0", 5},
        {"5+log(0)", 0, "", F::NotAnExpression},
        {"sqrt(-1)", 0, "", F::NotAnExpression},
        {"asin(2)", 0, "", F::NotAnExpression},
        {"sin(pi/2)", 1},
        {"radtodeg(pi)", 180},
        {"abc+1", 0, "", F::UnknownName, "abc"},
        {"foo(3)", 0, "", F::UnknownName, "foo"},
        {"2pi", 23.14159265358979},
        {"5**2", 0, "", F::NotAnExpression},
        {"6^^3", 5},
        {"6&&3", 2},
        {"2.7||1", 3},
        {"5-x", 8, "-3"},
        {"-x", 3, "-3"},
        {"2*-x", 6, "-3"},
        {"3[7", 3},
        {"3]7", 7},
        {"(5", 0, "", F::NotAnExpression},
        {"10-2*3", 4},
        {"(1+2)*3", 9},
        {"1+2==3", 1},
        {"1+2&&3", 3},
        {"1/3", 0.333333333333333},
        {"1/3*3", 0.999999999999999},
        {"-7%3", 2},
        {"7%-3", -2},
        {"7%0", 0},
        {"2^-1", 0.5},
        {"int(-2.5)", -3},
        {"abs(-4)", 4},
        {"not(0)", -1},
        {"-(2+3)", -5},
        {"2-(-3)", 5},
        {"1-e", -1.71828182845905},
        {"2*PI", 6.28318530717958},
        {"SIN(0)+1", 1},
        {"0.00001*2", 2E-05},
        {"+5", 5},
        {"5+", 0, "", F::NotAnExpression},
        {"10^400", 0, "", F::NotAnExpression},
        {"1e308*10", 0, "", F::NotAnExpression},
        {"1e999==1e999", 0, "", F::NotAnExpression},
        {"sgn(1e999)", 0, "", F::NotAnExpression},
        {"5)-1", 0, "", F::NotAnExpression},
        {")-2", 0, "", F::NotAnExpression},
        {"5-x", 0, "", F::XHasNoValue},
        {"x", 0, " ", F::XHasNoValue},
        {"x", 0, "x", F::NotAnExpression},
        {"x", 0, "pi", F::NotAnExpression},
        {"x+1", 0, "x+x", F::NotAnExpression},
        {"", 0, "", F::NotAnExpression},
        {"x*2", 24, "12"},
        // The calculator's prompt starts with x: digits typed after it continue the name.
        {"x1024*3+512", 0, "12", F::UnknownName, "x1024"},
        {"1024*3+512", 3584, "12"},
        {"foo+1", 0, "", F::UnknownName, "foo"},
        {"2*Abc+zz(1)", 0, "", F::UnknownName, "Abc"},
        {"zz(1)+abc", 0, "", F::UnknownName, "zz"},
        {"sqrtt(4)", 0, "", F::UnknownName, "sqrtt"},
        {"e2", 0, "", F::UnknownName, "e2"},
        {"SQRT(16)+E-e", 4},
        {"x(2)", 0, "5", F::NotAnExpression},
        {"1.2.3+1", 0, "", F::NotAnExpression},
        {".", 0, "", F::NotAnExpression},
        {"sin()", 0, "", F::NotAnExpression},
        {"sin(1.2.3)", 0, "", F::NotAnExpression},
        {"*5", 0, "", F::NotAnExpression},
        {"(+5)", 5},
        {"5+(3", 0, "", F::NotAnExpression},
        {"2e", 0, "", F::NotAnExpression},
        {"5#", 0, "", F::NotAnExpression},
    };
    for (const ExprCase& c : cases) {
        const ExprResult r = evaluate(c.text, c.x);
        EXPECT_EQ(r.value, c.expected) << c.text << " with x = \"" << c.x << "\"";
        EXPECT_EQ(r.failure, c.failure) << c.text << " with x = \"" << c.x << "\"";
        EXPECT_EQ(r.name, c.name) << c.text;
    }
}

TEST(ExprSolver, WritesValuesBackAsFifteenDigitText) {
    const struct {
        double v;
        const char* text;
    } cases[] = {
        {0, "0"},           {14, "14"},         {-1.5, "-1.5"},
        {1.0 / 3, "0.333333333333333"},         {2e-5, "2E-05"},
        {0.0001, "0.0001"}, {1e15, "1E+15"},    {123456789012345, "123456789012345"},
        {-2.5e-300, "-2.5E-300"},               {0.99999999999999999, "1"},
    };
    for (const auto& c : cases) EXPECT_EQ(exprNumberText(c.v), c.text) << c.v;
    EXPECT_EQ(exprNumberText(0.123456789, 7), "0.1234568");
}

TEST(ExprSolver, RndDrawsOnceFromTheEditorsGenerator) {
    for (const uint32_t seed : {0u, 1u, 0x7fffffu, 0xdeadbeefu}) {
        Random r{seed}, ref{seed};
        const double v = evaluateExpression("rnd", "", r).value;
        const float expected = randomSingle(ref);
        EXPECT_EQ(r.randomState, ref.randomState) << seed;
        EXPECT_LT(v, 1.0);
        EXPECT_GE(v, 0.0);
        EXPECT_NEAR(v, expected, 5e-8 * std::max(1.0, double(expected) * 10)) << seed;

        Random two{seed}, ref2{seed};
        const double sum = evaluateExpression("rnd+RND*0", "", two).value;
        randomSingle(ref2);
        randomSingle(ref2);
        EXPECT_EQ(two.randomState, ref2.randomState);
        EXPECT_NEAR(sum, expected, 1e-7);
    }
}

TEST(ExprSolver, OversizedTextsFailWithoutGrowingPastCapacity) {
    std::string sum = "1";
    while (sum.size() < 65530) sum += "+1";
    EXPECT_EQ(eval(sum.substr(0, 1999)), 1000);
    EXPECT_EQ(evaluate(std::string(65537, '1')).failure, F::NotAnExpression);
    // Each x becomes 40,000 characters: the work text would outgrow its capacity.
    EXPECT_EQ(evaluate("x+x", std::string(40000, '1')).failure, F::NotAnExpression);
    const double deep = eval(std::string(3000, '(') + "2" + std::string(3000, ')'));
    EXPECT_EQ(deep, 2);
}

// Long texts are worked out in one pass when they have the usual form; the value must be the
// one the step-by-step rewriting gives, odd corners included: signs that belong to numbers,
// exponents, unknown operators, failures, rounding to 15 digits at every step, texts that grow
// as they are rewritten, and everything that is not of the usual form.
TEST(ExprSolver, OnePassAgreesWithStepwiseRewriting) {
    const std::vector<std::string> operands = {
        "1",  "2",  "0",     "7",     "3.5",    ".",      "1e3",  "2E-5", "1e", "9e99",
        "-1", "-.5", "1e308", "(1e)", "(2-3)", "sin(1)", "x",    "pi",   "(x)", "log(0)",
        "(", "abs(-2*3)"};
    const std::vector<std::string> operators = {
        "-", "+", "*", "/", "^", "%", "[", "]", "<", ">", "==", "!=", "<=", ">=", "&&", "||",
        "^^", "**", ","};
    const std::vector<std::string> others = {"(", ")", "sin", "foo", "e", "rnd", "#", " ",
                                             "--", "+-", "1e+2", "1/3", "not("};
    uint32_t seed = 2024;
    const auto next = [&seed](size_t n) {
        seed = seed * 1664525u + 1013904223u;
        return size_t(seed >> 8) % n;
    };
    const auto pick = [&](const std::vector<std::string>& from) { return from[next(from.size())]; };
    int plain = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        const size_t length = 1 + next(12);
        // Mostly operand, operator, operand, so that many texts have the usual form.
        for (size_t k = 0; k < length; ++k)
            text += next(8) == 0 ? pick(others) : pick(k % 2 ? operators : operands);
        if (next(4) == 0) text += ")";
        const std::string x = next(2) ? "-4" : "2.5";
        Random a{uint32_t(round)}, b{uint32_t(round)};
        const ExprResult fast = evaluateExpression(text, x, a);
        const ExprResult stepwise = evaluateExpressionStepwise(text, x, b);
        ASSERT_EQ(fast.value, stepwise.value) << text << " x=" << x;
        ASSERT_EQ(fast.failure, stepwise.failure) << text << " x=" << x;
        ASSERT_EQ(fast.name, stepwise.name) << text << " x=" << x;
        EXPECT_EQ(a.randomState, b.randomState) << text;
        plain += stepwise.ok();
    }
    // Most texts hold a piece with no value ("." or "1e" as a number, "**", a stray name or
    // parenthesis); enough have a value for the two ways to be compared on what they compute.
    EXPECT_GT(plain, 2000);

    // Long texts of the usual form, and ones whose rewriting grows past the capacity.
    std::string thirds = "1/3";
    while (thirds.size() < 8000) thirds += "+1/3";  // grows to 36,000 characters
    std::string nested = "1";
    for (int k = 0; k < 1000; ++k) nested = "(" + nested + "+2)*1";
    EXPECT_NEAR(eval(thirds), 667, 1e-6);  // 2,001 thirds, rounded at every step
    EXPECT_EQ(evaluate(thirds + "+" + thirds).failure, F::NotAnExpression);
    for (const std::string& text : {thirds, thirds + "+" + thirds, nested}) {
        Random a{1}, b{1};
        EXPECT_EQ(evaluateExpression(text, "", a).value,
                  evaluateExpressionStepwise(text, "", b).value)
            << text.size();
    }
}

}  // namespace
}  // namespace korvel
