// Comparing words typed by the user (names in scripts and expressions) without regard to case.
#pragma once

#include <cctype>
#include <string_view>

namespace korvel {

inline bool sameNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace korvel
