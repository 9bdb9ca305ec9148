/*
 * Builds a ChordContext snapshot of the editor (page, live 3D flag, modifiers, tool, selection,
 * and pointers to the page and view states) and tests row contexts against such snapshots.
 * contextHolds checks one context at one place, running the cheap field comparisons before any
 * page-table or page-state lookup. contextsOverlap compares two contexts directly, without a
 * snapshot, by searching every page value and both live flags for a place both admit. It ignores
 * page states. The snapshot holds pointers into the editor, so it must not outlive the Editor it
 * came from.
 */
#include "editor/ChordContext.h"

#include "editor/Editor.h"
#include "editor/PageTable.h"
#include "editor/Pages.h"
#include "views/ViewState.h"

namespace korvel {

namespace {

// Page-specific states read through the snapshot's pointers. A null Pages fails every state except
// Any and SideViewOfWall, and a null view fails SideViewOfWall, so a snapshot without them only
// satisfies contexts whose state is Any.
bool stateHolds(PageState state, const ChordContext& where) {
    const Pages* pages = where.pages;
    switch (state) {
        case PageState::Any:
            return true;
        case PageState::RecordEditorWithSubject:
            return pages != nullptr && pages->recordEditor.recordEditorSubject < 6;
        case PageState::ArrayToolFirstPattern:
            return pages != nullptr && pages->arrayTool.arrayPattern == 1;
        case PageState::WallLightingFromPoint:
            return pages != nullptr && pages->wallLighting.lightDirectional == 0;
        case PageState::SideViewOfWall:
            return where.view != nullptr &&
                   where.view->sideViewSubjectKind == SideViewSubjectKind::Wall;
    }
    // Reached only for a value outside the enumerators, which counts as not holding.
    return false;
}

bool liveViewAgrees(LiveView need, bool live) {
    switch (need) {
        case LiveView::Any:
            return true;
        case LiveView::Only:
            return live;
        case LiveView::Never:
            return !live;
    }
    // An out-of-range requirement counts as not agreeing.
    return false;
}

}  // namespace

bool liveViewShown(Page page, const Pages& pages) {
    return page == Page::View3D && pages.view3d.view3dState == View3DMode::Live;
}

ChordContext chordContextOf(const Editor& ed) {
    const DispatchState& d = ed.dispatch;
    // The live flag is worked out once here, so later tests compare a bool instead of reading the
    // 3D page's mode.
    const bool live = liveViewShown(ed.app.currentPage, ed.pages);
    return {
        ed.app.currentPage,    live,      d.ctrlHeld, d.altHeld, d.shiftHeld, ed.tool.currentTool,
        ed.tool.selectionMode, &ed.pages, &ed.view};
}

bool contextHolds(const RowContext& c, const ChordContext& where) {
    // The toolbar asks this of every slot in every frame: the cheap tests go first, and the page
    // table is asked for the page's map view only by a context that names views.
    if (c.selection && *c.selection != where.selection) return false;
    if (c.tool && *c.tool != where.tool) return false;
    if (!c.pages.has(where.page) || !liveViewAgrees(c.liveView, where.liveView)) return false;
    // The isAny test comes first so that mapViewOf is called only when the context restricts
    // views.
    if (!c.views.isAny() && !c.views.has(mapViewOf(where.page))) return false;
    // stateHolds also returns true for Any; testing Any here just skips the call.
    return c.state == PageState::Any || stateHolds(c.state, where);
}

bool contextsOverlap(const RowContext& a, const RowContext& b) {
    if (a.tool && b.tool && *a.tool != *b.tool) return false;
    if (a.selection && b.selection && *a.selection != *b.selection) return false;
    // Tries each of the 256 values a Page can take, whether or not it names a page. A value counts
    // only when both page sets contain it and both view sets contain its map view.
    for (int32_t v = 0; v < 256; ++v) {
        const Page page = Page(v);
        if (!a.pages.has(page) || !b.pages.has(page)) continue;
        const MapView view = mapViewOf(page);
        if (!a.views.has(view) || !b.views.has(view)) continue;
        // The live case is only possible on View3D, so other pages try only not-live. For example,
        // Only and Never overlap nowhere, while Any and Only overlap if both admit View3D. Page
        // states are never compared, so two contexts that differ only in state count as
        // overlapping.
        for (const bool live : {false, true}) {
            if (live && page != Page::View3D) continue;
            if (liveViewAgrees(a.liveView, live) && liveViewAgrees(b.liveView, live)) return true;
        }
    }
    return false;
}

}  // namespace korvel
