// The information page: the start-up picture with the program's title, version and credits, and
// buttons that copy the title and the version.
#pragma once

#include <cstdint>

namespace korvel {

struct Editor;
enum class PushButton : int32_t;
struct PanelContext;

void aboutPanel(Editor& ed, const PanelContext& pc);

// The copy buttons put the title or the version on the clipboard; OK closes the page.
void aboutButton(Editor& ed, PushButton id);

}  // namespace korvel
