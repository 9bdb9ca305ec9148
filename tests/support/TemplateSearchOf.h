// The search page's selection by template, given the parts of a whole editor it works on, for
// the tests and benchmarks that drive it directly.
#pragma once

#include "editor/Editor.h"
#include "pages/Search.h"

namespace korvel::test {

inline TemplateSearch templateSearchOf(Editor& ed) {
    return {ed.doc, ed.pages.search, ed.random, ed.app, ed.settings, ed.langs};
}

}  // namespace korvel::test
