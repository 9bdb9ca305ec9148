// Selection by template, the work of the search page: the objects of one kind whose fields match
// the page's template rows are selected, added to, kept in or removed from the selection, or
// grown into from one sector; the page's second column is then set on the selection.
#pragma once

#include <cstdint>

#include "editor/Editor.h"
#include "pages/RecordFields.h"

namespace korvel {

struct AppState;
class Document;
struct Languages;
class MapEdit;
struct Random;
struct SearchState;
struct Settings;

enum class TemplateSelectOp : uint8_t { Add = 1, Keep = 2, Remove = 3 };

// What a selection by template and the page's buttons work on: the map, the page's template,
// the random draws, and what its cue, the closing page and the count it reports need.
struct TemplateSearch {
    Document& doc;
    SearchState& search;
    Random& random;
    AppState& app;
    const Settings& settings;
    const Languages& langs;
};

inline TemplateSearch templateSearchOf(Editor& ed) {
    return {ed.doc, ed.pages.search, ed.random, ed.app, ed.settings, ed.langs};
}

// The kind of record the page searches: sectors, walls or sprites (sectors for a value outside
// the three).
RecordKind searchedKind(const SearchState& s);

// The objects of the searched kind that match the template rows taking part, lie in the index
// range when it is on, and win their draw against searchFraction (one draw per visible object
// examined, matching or not). Hidden objects are never examined.
// A new selection of the taken objects.
void selectByTemplate(const TemplateSearch& ts);
// Add the taken objects, keep only them, or remove them; the other kinds are deselected.
void combineSelectionByTemplate(const TemplateSearch& ts, TemplateSelectOp op);
// From the one selected sector, through two-sided walls, every neighbour taken, depth first.
// Refused (message, no change, the page stays) unless sectors are searched and exactly one is
// selected.
void growSelectionByTemplate(const TemplateSearch& ts);
// The second column into every selected object of the searched kind, rows not kept, written
// through the caller's edit.
void applyPropertiesToSelection(const SearchState& s, MapEdit& edit);

}  // namespace korvel
