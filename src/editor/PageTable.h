// The page table: for each page, the painter the frame loop runs between the background and the
// chrome, its panel and widgets (value fields, check boxes, radio groups, push buttons, scroll
// bars), and all of its own input: the mouse and key handling the input dispatcher runs, and what
// the shared keys (PgUp, the arrows, Enter, Tab, ...) do on it. A key whose page has no handler
// for it does nothing there, so no command needs to know which pages it serves. The rows are in
// pages/PageTable.cpp.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "editor/Page.h"
#include "editor/PageField.h"
#include "ui/Cursor.h"
#include "view3d/View3DMode.h"

namespace korvel {

struct AppState;
enum class CommandId : uint16_t;
struct CursorScene;
struct Editor;
struct Pages;
struct PanelContext;
struct Pointer;
struct SparkPoint;
struct ViewState;

// What a command of the command table does on one page instead of its own handler, whichever
// way it was reached (a key, a menu item, a toolbar button or a script).
struct PageCommand {
    CommandId command;
    void (*handler)(Editor&) = nullptr;
};

struct PageEntry {
    Page page = Page::PlanView;
    // The map the page shows; none for a page that shows none.
    MapView mapView = MapView::None;
    // What the painter needs done first, outside it, in every frame it paints: the files it
    // shows loaded. None: nothing.
    void (*prepare)(Editor&) = nullptr;
    // The painter, run once a frame between the background and the chrome (through the
    // editor's paintPage step, which a test may record). None for a page whose panel is all it
    // shows.
    void (*paint)(Editor&) = nullptr;
    // The pane of the page that takes the mouse after the panel widgets had it.
    void (*mouse)(Editor&) = nullptr;
    // The page's typed keys, after the focused field took its own.
    void (*keys)(Editor&) = nullptr;
    // The page's own static panel, and the work entering the page starts.
    void (*panel)(Editor&, const PanelContext&) = nullptr;
    // Which of the page's widgets show now: a widget laid out under `condition` shows when this
    // holds; none: every widget of the page.
    bool (*widgetsShown)(const Pages&, int32_t condition) = nullptr;
    // The page's value fields, declared next to its state; none: the page has none.
    std::span<const PageField> (*fields)() = nullptr;
    // The page's check boxes and radio groups, declared next to its state; none: it has none.
    std::span<const PageCheckBox> (*checkBoxes)() = nullptr;
    std::span<const PageRadioGroup> (*radioGroups)() = nullptr;
    // The page's push buttons and scroll bars, declared next to its state; none: it has none.
    std::span<const PagePushButton> (*pushButtons)() = nullptr;
    std::span<const PageScrollBar> (*scrollBars)() = nullptr;
    // The pointer's shape over the page, before the widgets, menus and property box have it;
    // none: the arrow.
    CursorShape (*cursor)(const CursorScene&) = nullptr;
    // The page's own hit areas, after the widget pass.
    void (*hitAreas)(Editor&, const Pointer&) = nullptr;
    // The release over one of the page's push buttons (numbered from the page's value times
    // 1000).
    void (*button)(Editor&, PushButton id) = nullptr;
    // The view whose hover picking runs while the pointer is the map cross, given the 3D
    // page's state; none: no hover picking.
    HoverView (*hoverView)(View3DMode view3dState) = nullptr;
    // PgUp and PgDn (with Shift: `withShift`) on a page that is not a map page.
    void (*listPaging)(Editor&, bool up, bool withShift) = nullptr;
    // The arrow keys while no menu is open.
    void (*arrows)(Editor&, Arrow) = nullptr;
    // Enter: confirm the page, or paste attributes on a map page.
    void (*confirm)(Editor&) = nullptr;
    // Tab: copy attributes on a map page, else the next field; none: the next value field.
    void (*nextField)(Editor&) = nullptr;
    // The minus and plus keys.
    void (*valueStep)(Editor&, bool minus) = nullptr;
    // The shared commands that do something of the page's own here.
    std::span<const PageCommand> commands{};
    // The primary action on a page without a map tool.
    void (*press)(Editor&) = nullptr;
    // Alt going down anchors an area selection at the pointer.
    void (*areaAnchor)(Editor&) = nullptr;
    // The text of the chrome's coordinates line; none: no line.
    std::string (*coordinates)(const Editor&) = nullptr;
    // The information block of the panel.
    void (*information)(Editor&) = nullptr;
    // The page's own undo, tried before the map's: whether it undid something of its own.
    bool (*undo)(Editor&) = nullptr;
    // Where a sprite's sparks show on the screen, if there; none: not on this page.
    std::optional<SparkPoint> (*spriteSparkPoint)(const ViewState&, int32_t x, int32_t y,
                                                  int32_t z) = nullptr;
};

// The entry of a page; for a value that names no page, an entry with nothing to run.
const PageEntry& pageEntry(Page page);

// The entry of the page shown.
const PageEntry& currentPageEntry(const Editor& ed);

// The map view the shown page shows.
MapView shownMapView(const AppState& app);
// The map view a page shows.
MapView mapViewOf(Page page);

// What the command does on the shown page instead of its own handler; null: its own handler.
void (*pageCommandHandler(const Editor& ed, CommandId command))(Editor&);
// The same on a given page.
void (*pageCommandHandlerOn(Page page, CommandId command))(Editor&);
// Every row, in the order of the pages' values.
std::span<const PageEntry> pageEntries();
// The field with a focus id, on whichever page declares it; none for an id no page declares.
FieldAt pageFieldOf(int32_t id);
// The check box of a type, on whichever page declares it; none for a type no page declares.
const PageCheckBox* pageCheckBoxOf(int32_t type);
// The radio group of a choice code, on whichever page declares it; none for a code outside every
// group.
const PageRadioGroup* pageRadioGroupOf(int32_t code);
// The push button of an id, on whichever page declares it; none for an id no page declares.
const PagePushButton* pagePushButtonOf(int32_t id);
// The scroll bar over a list, on whichever page declares it; none for a list no page shows.
const PageScrollBar* pageScrollBarOf(ScrollSource source);

}  // namespace korvel
