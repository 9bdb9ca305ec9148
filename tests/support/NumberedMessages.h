// A language whose every message reads "<number>:" followed by its first argument, so that tests
// can tell which numbered message reached the status line, and with what.
#pragma once

#include <map>
#include <string>

#include "support/LanguageFixture.h"

namespace korvel::test {

inline Languages numberedMessages() {
    std::map<int32_t, std::string> texts;
    for (int32_t n = 1; n < kLanguageTexts; ++n) texts[n] = std::to_string(n) + ":&1";
    return languageWith(texts);
}

}  // namespace korvel::test
