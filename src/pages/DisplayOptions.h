// The display options page, which shares its painter with the general options page.
#pragma once

namespace korvel {

struct Editor;
struct Pointer;

// Painter of the display options and of the general options page.
void drawOptionsPage(Editor& ed);

// The check boxes of both option pages; the language list and the CPU limit of the general one.
void displayOptionsHitAreas(Editor& ed, const Pointer& p);
void generalOptionsHitAreas(Editor& ed, const Pointer& p);

}  // namespace korvel
