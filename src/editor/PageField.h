// A page's value fields, check boxes, radio groups, push buttons and scroll bars: each page
// declares them in arrays next to its own code, and its page table row names the arrays
// (PageEntry::fields, checkBoxes, radioGroups, pushButtons, scrollBars). The widget tables lay
// them out, show them and act on them by looping over the arrays, so no code below the pages
// lists every page's widgets.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <type_traits>

#include "editor/WidgetState.h"
#include "ui/TypedDigits.h"

namespace korvel {

struct AppState;
class ChromeEvents;
struct CursorState;
struct DemoState;
class Document;
struct DispatchState;
struct Editor;
struct Fonts;
struct MapStore;
struct Pages;
struct Settings;
struct ViewState;

// The value fields by id (also the focus id of focusedField). Contour0..Contour5 show the fields
// of the profile editor's selected contour point; a name ending in First starts a run of ids, one
// for each row of its table.
enum class ValueField : int32_t {
    TileWidthFilter = 0,
    TileHeightFilter = 1,
    TileNameFilter = 2,
    RefreshRate = 3,
    TextureGamma = 4,
    SpriteZoomLimit = 5,
    TagDrawLimit = 6,
    RecordValueFirst = 7,
    RecordValueLast = 29,
    RecordDeltaFirst = 30,
    RecordDeltaLast = 52,
    SectorCount = 53,
    WallCount = 54,
    SpriteCount = 55,
    RecordNumberInput = 56,
    SearchTemplateFirst = 57,
    SearchTemplateLast = 79,
    SearchApplyFirst = 80,
    SearchApplyLast = 102,
    ArrayStepFirst = 103,
    ArrayStepLast = 125,
    AutosaveDelay = 126,
    MaxAutosaves = 127,
    StartX = 128,
    StartY = 129,
    StartZ = 130,
    StartAngle = 131,
    StartSector = 132,
    ArrayCopyCount = 133,
    ArrayCenterX = 134,
    ArrayCenterY = 135,
    ArrayCenterZ = 136,
    ArrayRotationStep = 137,
    ArrayParamA = 138,
    ArrayParamB = 139,
    ArrayAngleCenter = 140,
    ArrayAngleRange = 141,
    ArrayParamC = 142,
    ArrayParamD = 143,
    LightX = 144,
    LightY = 145,
    LightAngle = 146,
    LightShadeMin = 147,
    LightShadeMax = 148,
    ReelA = 149,
    ReelB = 150,
    ReelD = 151,
    ReelC = 152,
    Arch1A = 153,
    Arch2A = 154,
    Arch1B = 155,
    Arch2B = 156,
    Arch1C = 157,
    Arch2C = 158,
    Sphere1A = 159,
    Sphere2A = 160,
    Sphere1B = 161,
    Sphere2B = 162,
    Sphere1C = 163,
    Sphere2C = 164,
    DomePreviewHeight = 165,
    RepeatStartEdit = 166,
    RepeatDelayEdit = 167,
    SearchIndexMin = 168,
    SearchIndexMax = 169,
    SearchFraction = 170,
    ExportLeft = 171,
    ExportBottom = 172,
    ExportRight = 173,
    ExportTop = 174,
    ExportScale = 175,
    ExportGridSpacing = 176,
    ExportFileName = 177,
    Contour0 = 178,
    Contour1 = 179,
    Contour2 = 180,
    Contour3 = 181,
    Contour4 = 182,
    Contour5 = 183,
    VertexSnapDistance = 184,
    TerrainTile = 185,
    TerrainParamA = 186,
    TerrainParamB = 187,
    TerrainHeightScale = 188,
    ScriptName = 189,
    FrameDelay = 190,
    PropertyBoxFirst = 191,
    PropertyBoxLast = 213,
};

// What a field's number is read from.
struct FieldSource {
    const Pages& pages;
    const Settings& settings;
    const Document& doc;
    const ViewState& view;
};

// What typing into a field works with: the frame's keys (digits.input for a name) and the parts
// fields live in.
struct FieldInput {
    DigitTyping digits;
    Pages& pages;
    Settings& settings;
    ViewState& view;
    Document& doc;
    const DispatchState& dispatch;
    const Fonts& fonts;
};
FieldInput fieldInputOf(Editor& ed);

// Where the widget table puts a field's lower left corner: x, moved right past the captions
// before it on its line (messages `after`, 0 for none) at 8 pixels a character, so that it
// follows them in every language. `slot` is the field's row in the widget table, which every
// page's fields share: Tab goes from a field to the next shown one in the order of the slots.
struct FieldPlace {
    int32_t x = 0, y = 0;
    std::array<int32_t, 2> after{};
    int32_t slot = 0;
};

// What typing keeps a number within, both ends included; for a name, the lengths it may have.
struct FieldRange {
    int64_t low = std::numeric_limits<int32_t>::min();
    int64_t high = std::numeric_limits<int32_t>::max();
};

// The condition of a field that is not in the widget table: its page's painter draws it and its
// hit areas give it the focus.
constexpr int32_t kDrawnByPage = std::numeric_limits<int32_t>::min();

struct PageField {
    // The focus id; for a run, the first of `rows` ids, one per row of a table the page draws.
    ValueField id = ValueField::TileWidthFilter;
    int32_t rows = 1;
    // Visible when: the page's widget condition the field is laid out under (see
    // PageEntry::widgetsShown), or kDrawnByPage.
    int32_t shownWhen = kDrawnByPage;
    FieldPlace place{};
    // Getter: the number the field shows in the widget table; none for a blank one. A field
    // its page draws has none.
    std::optional<int64_t> (*value)(const FieldSource&, int32_t row) = nullptr;
    // Setter: the frame's keys typed into row `row`, the result kept within `range`.
    void (*type)(const FieldInput&, const PageField&, int32_t row) = nullptr;
    FieldRange range{};
    // For a field its page draws: whether row `row` is drawn now, which makes it, focused, a
    // value field that Space offers the calculator over. None: never such a field.
    bool (*drawn)(const Pages&, int32_t row) = nullptr;
};

// A field found by its focus id, with the row of its run.
struct FieldAt {
    const PageField* field = nullptr;
    int32_t row = 0;
};

// How typed keys change a plain number.
enum class Digits : uint8_t {
    Signed,    // digits, the minus keys, Backspace, Ctrl+C and Ctrl+V
    Unsigned,  // the same without the minus keys
    Optional,  // -1 is blank: its first digit replaces it, Backspace leaves it alone
};

// The setters' steps: a number or a byte setting typed and kept within its range, a name typed
// and cut to its longest length.
void typeNumber(const FieldInput& in, int32_t& v, Digits digits, const FieldRange& range);
void typeNumber(const FieldInput& in, uint8_t& v, Digits digits, const FieldRange& range);
void typeName(const FieldInput& in, std::string& name, const FieldRange& range);
// Typing into the map: when a key a number acts on was pressed, an edit without an undo snapshot
// that marks the map modified when `type` says it changed it, and leaves it as it was otherwise.
void typeIntoMap(const FieldInput& in, const std::function<bool(MapStore&)>& type);

// The fields of plain numbers: a member of a page's state (State, its member of Pages), of the
// settings or of the view.
template <auto State, auto Member, Digits D = Digits::Signed>
constexpr PageField pageNumber(ValueField id, int32_t shownWhen, FieldPlace place,
                               FieldRange range = {}) {
    return {.id = id,
            .shownWhen = shownWhen,
            .place = place,
            .value = [](const FieldSource& s, int32_t) -> std::optional<int64_t> {
                return (s.pages.*State).*Member;
            },
            .type = [](const FieldInput& in, const PageField& f,
                       int32_t) { typeNumber(in, (in.pages.*State).*Member, D, f.range); },
            .range = range};
}

// The component a settingNumber or viewNumber field lives in, where the field reads and types it.
template <class Component>
struct FieldComponent;
template <>
struct FieldComponent<Settings> {
    static const Settings& of(const FieldSource& s) { return s.settings; }
    static Settings& of(const FieldInput& in) { return in.settings; }
};
template <>
struct FieldComponent<ViewState> {
    static const ViewState& of(const FieldSource& s) { return s.view; }
    static ViewState& of(const FieldInput& in) { return in.view; }
};

// A plain number that is a member of a component (Component::*Member).
template <class Component, auto Member, Digits D = Digits::Signed>
constexpr PageField componentNumber(ValueField id, int32_t shownWhen, FieldPlace place) {
    using In = FieldComponent<Component>;
    return {.id = id,
            .shownWhen = shownWhen,
            .place = place,
            .value = [](const FieldSource& s, int32_t) -> std::optional<int64_t> {
                return In::of(s).*Member;
            },
            .type = [](const FieldInput& in, const PageField& f,
                       int32_t) { typeNumber(in, In::of(in).*Member, D, f.range); }};
}

template <auto Member, Digits D = Digits::Signed>
constexpr PageField settingNumber(ValueField id, int32_t shownWhen, FieldPlace place) {
    return componentNumber<Settings, Member, D>(id, shownWhen, place);
}

template <auto Member, Digits D = Digits::Signed>
constexpr PageField viewNumber(ValueField id, int32_t shownWhen, FieldPlace place) {
    return componentNumber<ViewState, Member, D>(id, shownWhen, place);
}

// The byte settings the check boxes show, by their type; the check box table holds them in this
// order.
enum class CheckBox : int32_t {
    ArrayOption1 = 0,
    ArrayOption2 = 1,
    ArrayOption3 = 2,
    ArrayOption5 = 3,
    ArrayOption4 = 4,
    ArrayOption6 = 5,
    ArrayOption7 = 6,
    LightDistanceFalloff = 7,
    ButtonHighlight = 8,
    SearchIndexRange = 9,
    ExportOptionA = 10,
    ExportOptionB = 11,
    TileNameSubstring = 12,
    RecentNamesOnly = 13,
};

// Where the widget table puts a check box or a radio choice (its lower left corner): x moved
// right past the captions `after` as a field's is.
struct WidgetPlace {
    int32_t x = 0, y = 0;
    std::array<int32_t, 2> after{};
};

// A check box: laid out under the page's widget condition `shownWhen`, it shows and toggles a
// byte of the page's state, the settings or the view.
struct PageCheckBox {
    CheckBox type = CheckBox::ArrayOption1;
    int32_t shownWhen = 0;
    WidgetPlace place{};
    uint8_t* (*byte)(Pages&, Settings&, ViewState&) = nullptr;
};

// A group of radio choices writing one setting: the choice codes first, first + 1, ..., one for
// each place, give it the values 0, 1, .... Every page's groups share one run of codes, the order
// of the radio button table.
struct PageRadioGroup {
    int32_t first = 0;
    int32_t shownWhen = 0;
    std::span<const WidgetPlace> choices{};
    int64_t (*value)(const Pages&, const Settings&) = nullptr;
    void (*write)(Pages&, Settings&, int32_t value) = nullptr;
    // What a choice that changes the setting does besides writing it; none: nothing.
    void (*changed)(AppState&, CursorState&, ChromeEvents&) = nullptr;

    int32_t last() const { return first + int32_t(choices.size()) - 1; }
};

// The check boxes of a byte of a page's state (State, its member of Pages), of the settings or
// of the view.
template <auto State, auto Member>
constexpr PageCheckBox pageCheckBox(CheckBox type, int32_t shownWhen, WidgetPlace place) {
    return {type, shownWhen, place,
            [](Pages& p, Settings&, ViewState&) { return &((p.*State).*Member); }};
}
template <auto Member>
constexpr PageCheckBox settingCheckBox(CheckBox type, int32_t shownWhen, WidgetPlace place) {
    return {type, shownWhen, place, [](Pages&, Settings& s, ViewState&) { return &(s.*Member); }};
}
template <auto Member>
constexpr PageCheckBox viewCheckBox(CheckBox type, int32_t shownWhen, WidgetPlace place) {
    return {type, shownWhen, place, [](Pages&, Settings&, ViewState& v) { return &(v.*Member); }};
}

// The radio groups of a member of a page's state or of the settings.
template <auto State, auto Member>
constexpr PageRadioGroup pageRadioGroup(int32_t first, int32_t shownWhen,
                                        std::span<const WidgetPlace> choices,
                                        void (*changed)(AppState&, CursorState&,
                                                        ChromeEvents&) = nullptr) {
    return {first,
            shownWhen,
            choices,
            [](const Pages& p, const Settings&) { return int64_t((p.*State).*Member); },
            [](Pages& p, Settings&, int32_t v) {
                auto& f = (p.*State).*Member;
                f = std::remove_reference_t<decltype(f)>(v);
            },
            changed};
}
template <auto Member>
constexpr PageRadioGroup settingRadioGroup(int32_t first, int32_t shownWhen,
                                           std::span<const WidgetPlace> choices) {
    return {first, shownWhen, choices,
            [](const Pages&, const Settings& s) { return int64_t(s.*Member); },
            [](Pages&, Settings& s, int32_t v) {
                auto& f = s.*Member;
                f = std::remove_reference_t<decltype(f)>(v);
            }};
}

// The push buttons by id: the page's number times 1000 plus the button's number on it.
enum class PushButton : int32_t {
    RecordApply = 2001,
    RecordOk = 2002,
    RecordCancel = 2003,
    RecordSector = 2004,
    RecordWall = 2005,
    RecordSprite = 2006,
    RecordClose = 2007,
    WallLightingApply = 5001,
    WallLightingCancel = 5002,
    DisplayModeApply = 8001,
    DisplayRebuildGamma = 8002,
    DisplayOk = 8003,
    DisplayColorScheme = 8004,
    DisplayReplayIntro = 8005,
    GeneralOptionsOk = 11001,
    GeneralOptionsSave = 11010,
    SearchCancel = 12001,
    SearchSelect = 12002,
    SearchAdd = 12003,
    SearchKeep = 12004,
    SearchRemove = 12005,
    SearchSelectAndSet = 12006,
    SearchKeepAndSet = 12007,
    SearchReset = 12008,
    SearchGrow = 12009,
    ArrayMakeCopies = 13001,
    ArrayCancel = 13002,
    AboutCopyTitle = 15001,
    AboutCopyVersion = 15002,
    AboutOk = 15003,
    TileFilterApply = 18001,
    TileFilterCancel = 18002,
    ReelStart = 19001,
    ReelCancel = 19002,
    ArchStart = 20001,
    ArchCancel = 20002,
    SphereStart = 21001,
    SphereCancel = 21002,
    ProfileStart = 22001,
    ProfileCancel = 22002,
    ProfileAddSegment = 22003,
    ProfileDeleteSegment = 22004,
    ProfileClear = 22005,
    ColorSchemeOk = 23001,
    ExportSelectionArea = 24001,
    ExportWholeMap = 24002,
    ExportRun = 24003,
    ExportCancel = 24004,
    TerrainChooseTile = 25001,
    TerrainStart = 25002,
    TerrainCancel = 25003,
    ScriptSave = 26007,
    ScriptNew = 26008,
    ScriptRun = 26009,
    ScriptClose = 26010,
    ScriptDelete = 26011,
};

// A push button: laid out under the page's widget condition `shownWhen`, 14 pixels high, its
// caption message `caption` fetched for the language. `slot` is its row in the push button table,
// which every page's buttons share: the buttons are drawn and hit in the order of the slots.
struct PagePushButton {
    PushButton id = PushButton::RecordApply;
    int32_t slot = 0;
    int32_t shownWhen = 0;
    // The lower left corner: x moved right past the captions `after`, and, for a message
    // `besidePosition` other than 0, from the x of that message's layout pair, so that the
    // button follows a text the panel puts there.
    WidgetPlace place{};
    int32_t besidePosition = 0;
    int32_t width = 0;
    int32_t caption = 0;
    // Buttons that write the script files do nothing while a demo plays.
    bool offDuringDemo = false;
};

// A push button of `width` pixels at `place`, captioned with message `caption`.
constexpr PagePushButton pushButton(PushButton id, int32_t slot, int32_t shownWhen,
                                    WidgetPlace place, int32_t width, int32_t caption) {
    return {.id = id,
            .slot = slot,
            .shownWhen = shownWhen,
            .place = place,
            .width = width,
            .caption = caption};
}

// What a scroll bar scrolls: the rows of its list and the first one shown.
struct ScrollRange {
    int32_t total = 0, first = 0;
};

// A vertical scroll bar over a list of the page's state: `source` names the list (the scroll bar
// table holds one bar of each, in the order of the sources), `id` its lower arrow (the upper
// arrow is id + 1, the thumb id + 2). `range` reads the list's size and position, `scroll` moves
// its first row.
struct PageScrollBar {
    ScrollSource source = ScrollSource::ScriptList;
    int32_t id = 0;
    int32_t shownWhen = 0;
    WidgetPlace place{};  // lower left corner
    int32_t length = 0;   // pixels along the bar
    int32_t visible = 0;  // list rows shown at once
    ScrollRange (*range)(const Pages&, const DemoState&) = nullptr;
    void (*scroll)(Pages&, int32_t first) = nullptr;
};

}  // namespace korvel
