// Where the editor is, as a row's context reads it, and whether a context holds there. Apart
// from the context's types (editor/RowContext.h) because it reads the editor and the page table,
// which themselves hold contexts.
#pragma once

#include <cstdint>

#include "editor/Page.h"
#include "editor/RowContext.h"
#include "map/Selection.h"
#include "views/Tool.h"

namespace korvel {

struct Editor;
struct Pages;
struct ViewState;

// Where the editor is as a context reads it, and, for the key chain, the modifiers held.
struct ChordContext {
    Page page = Page::PlanView;
    bool liveView = false;  // the 3D page showing the live view
    uint8_t ctrlHeld = 0, altHeld = 0, shiftHeld = 0;
    Tool tool = Tool::Idle;
    SelectionMode selection = SelectionMode::SpritesAndVertices;
    // The states of the pages a context may ask for; null: no page state holds.
    const Pages* pages = nullptr;
    const ViewState* view = nullptr;
};

// Whether the live 3D view is what shows: the 3D page in its live mode.
bool liveViewShown(Page page, const Pages& pages);

// Where the editor is now, with the modifiers the dispatcher holds.
ChordContext chordContextOf(const Editor& ed);

// Whether the context holds where given.
bool contextHolds(const RowContext& context, const ChordContext& where);

// Whether some place exists where both contexts hold (page states of one page are taken to
// overlap each other).
bool contextsOverlap(const RowContext& a, const RowContext& b);

}  // namespace korvel
