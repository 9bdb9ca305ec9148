// The editor's rules for pasting the attribute clipboard: a slope only where the page and the
// clipboard's setting allow it, the wall texture squared when the setting asks.
#pragma once

#include "geometry/AttributeCopies.h"

namespace korvel {

class Document;
struct AppState;
struct Settings;

AttributePasteRules pasteRulesOf(const Document& doc, const AppState& app,
                                 const Settings& settings);

}  // namespace korvel
