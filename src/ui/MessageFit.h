// A message in a line too narrow for it: its beginning, which says what happened, stays, and a
// path inside it gives up its leading folders before anything else is cut.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace korvel {

// The width in pixels a text takes in the line's font.
using TextWidth = std::function<int32_t(const std::string&)>;

// The text as a line of `room` pixels shows it: the text itself when it fits. Otherwise each of
// `paths` that it holds loses leading folders ("...\maps\E1L1.MAP"), the longest shown first and
// one folder at a time, until the text fits or only "..." and each path's last name are left;
// then the end goes, with "..." after what stays. A path the text does not hold is passed over.
std::string fitMessage(const std::string& text, const std::vector<std::string>& paths, int32_t room,
                       const TextWidth& width);

// The arguments of a message that are paths: those holding a path separator.
std::vector<std::string> pathArguments(const std::vector<std::string>& args);

}  // namespace korvel
