// The page stack behind the Back command: dialogs return to the page they were opened from.
#pragma once

namespace korvel {

struct AppState;

// Pushes the page being left (previousPage). A push onto a full stack is refused.
void pushPage(AppState& app);
// Returns to the page on top of the stack, or to the plan view when the stack is empty.
void popPage(AppState& app);
// What a page change does to the stack, with the page left in previousPage: run once per change
// by the page-change handler.
void applyPagePushRule(AppState& app);

}  // namespace korvel
