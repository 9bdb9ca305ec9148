// The information page: the start-up picture with the program's title, version and credits, and
// buttons that copy the title and the version.
#pragma once

#include <cstdint>
#include <span>

#include "editor/PageField.h"

namespace korvel {

struct Editor;
struct PanelContext;

void aboutPanel(Editor& ed, const PanelContext& pc);

// The copy buttons put the title or the version on the clipboard; OK closes the page.
void aboutButton(Editor& ed, PushButton id);

// The two copy buttons and OK.
std::span<const PagePushButton> aboutPushButtons();

}  // namespace korvel
