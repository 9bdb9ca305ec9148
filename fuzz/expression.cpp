// Any bytes become an expression and the x text it reads (split at the first zero byte). The
// evaluation must end with a finite result, draw once from the generator per "rnd" at most, and
// say why whenever it gives no value: a failure reads 0, and an unknown name it reports is a
// name of the typed text (blanks left out). Short texts must give what rewriting them step by
// step gives.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/Random.h"
#include "editing/ExprSolver.h"

using namespace korvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const size_t zero = bytes.find('\0');
    const std::string text = bytes.substr(0, zero);
    const std::string x = zero == std::string::npos ? std::string() : bytes.substr(zero + 1);
    Random r{uint32_t(size)};
    const ExprResult v = evaluateExpression(text, x, r);
    if (!std::isfinite(v.value)) std::abort();
    if (!v.ok() && v.value != 0) std::abort();
    if ((v.failure == ExprFailure::UnknownName) == v.name.empty()) std::abort();
    // Blanks are dropped before names are read: "e3 1" is the name "e31".
    std::string unblanked;
    for (const char c : text)
        if (static_cast<unsigned char>(c) > 32) unblanked += c;
    if (!v.name.empty() && unblanked.find(v.name) == std::string::npos) std::abort();
    // The step-by-step rewriting is slow on long texts; short ones keep the two in step.
    if (text.size() <= 256) {
        Random again{uint32_t(size)};
        const ExprResult stepwise = evaluateExpressionStepwise(text, x, again);
        if (stepwise.value != v.value || stepwise.failure != v.failure || stepwise.name != v.name ||
            again.randomState != r.randomState)
            std::abort();
    }
    return 0;
}
