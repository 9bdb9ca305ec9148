// The height keys: PgUp and PgDn with their Shift and Ctrl forms raise and lower sprites,
// floors and ceilings, and page through the lists of the list pages.
#pragma once

#include <cstdint>

namespace korvel {

struct Editor;

// PgUp or PgDn alone steps by the held keys' step, with Shift by the key's repeat, with Ctrl by
// 8192; off the map pages the key pages through the list (Ctrl does nothing there).
enum class HeightForm : uint8_t { Plain, Shift, Ctrl };
void heightKey(Editor& ed, bool raise, HeightForm form);

}  // namespace korvel
