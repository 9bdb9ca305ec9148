// Where a row works: the one answer that the command rows, the tools' keys and the toolbar's
// buttons give to "does this work here?". A row says it once; the key chain, the menus, the
// toolbar and scripts test it before anything of the row runs, so no handler asks which page or
// map view is shown to decide whether to act. The types alone, so that the editor's states can
// hold a context; testing one against where the editor is lives in editor/ChordContext.h.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <type_traits>

#include "editor/Page.h"
#include "map/Selection.h"
#include "views/Tool.h"

namespace korvel {

// A set of pages.
class PageSet {
public:
    // Every page, and any value besides (a command such as closing the window must work
    // whatever the page).
    static constexpr PageSet all() {
        PageSet s;
        s.bits_.fill(~uint64_t(0));
        s.everyValue_ = true;
        return s;
    }
    static constexpr PageSet none() { return PageSet{}; }
    static constexpr PageSet only(std::initializer_list<Page> pages) {
        PageSet s;
        for (Page p : pages) s.bits_[index(p) / 64] |= uint64_t(1) << (index(p) % 64);
        return s;
    }
    static constexpr PageSet allBut(std::initializer_list<Page> pages) {
        PageSet s = all();
        s.everyValue_ = false;
        for (Page p : pages) s.bits_[index(p) / 64] &= ~(uint64_t(1) << (index(p) % 64));
        return s;
    }
    constexpr bool has(Page page) const {
        if (everyValue_) return true;
        const auto v = static_cast<std::underlying_type_t<Page>>(page);
        return v >= 0 && v < 256 && (bits_[size_t(v) / 64] >> (v % 64) & 1) != 0;
    }
    constexpr bool empty() const {
        if (everyValue_) return false;
        for (uint64_t b : bits_)
            if (b != 0) return false;
        return true;
    }
    constexpr bool operator==(const PageSet&) const = default;

private:
    static constexpr size_t index(Page page) {
        return size_t(static_cast<std::underlying_type_t<Page>>(page)) & 255;
    }
    std::array<uint64_t, 4> bits_{};
    bool everyValue_ = false;
};

// A set of the map views a page may show (the page table's `mapView` column); a set with none
// holds on every page, the pages that show no map included.
class MapViewSet {
public:
    static constexpr MapViewSet any() { return MapViewSet{}; }
    static constexpr MapViewSet of(std::initializer_list<MapView> views) {
        MapViewSet s;
        for (MapView v : views) s.bits_ |= uint8_t(1u << uint8_t(v));
        return s;
    }
    constexpr bool isAny() const { return bits_ == 0; }
    constexpr bool has(MapView view) const {
        return bits_ == 0 || (bits_ >> uint8_t(view) & 1) != 0;
    }
    constexpr bool operator==(const MapViewSet&) const = default;

private:
    uint8_t bits_ = 0;
};

// The plan view, the side view, both of them, and the 3D page in whichever view it shows.
constexpr MapViewSet kPlanView = MapViewSet::of({MapView::Plan});
constexpr MapViewSet kSideView = MapViewSet::of({MapView::Side});
constexpr MapViewSet kMapViews = MapViewSet::of({MapView::Plan, MapView::Side});
constexpr MapViewSet kMapViewsAnd3D =
    MapViewSet::of({MapView::Plan, MapView::Side, MapView::Scene3d});

// Whether the 3D page's live view is asked for.
enum class LiveView : uint8_t {
    Any,
    // The live 3D view alone. Its edit keys are also tried before every other row of the frame.
    Only,
    // Anywhere but the live 3D view (the 3D page's shaded plan pictures count as elsewhere).
    Never,
};

// A state of its page that a row asks for besides the page.
enum class PageState : uint8_t {
    Any,
    RecordEditorWithSubject,  // the record editor edits some records
    ArrayToolFirstPattern,    // the array tool lays its copies out on a circle
    WallLightingFromPoint,    // the wall lighting comes from a point, not a direction
    SideViewOfWall,           // the side view looks at a wall
};

struct RowContext {
    PageSet pages = PageSet::all();
    MapViewSet views = MapViewSet::any();
    LiveView liveView = LiveView::Any;
    // While this tool is current; none: whatever the tool.
    std::optional<Tool> tool{};
    // In this selection layer; none: in every layer.
    std::optional<SelectionMode> selection{};
    PageState state = PageState::Any;

    // A context that never holds (an empty toolbar slot).
    static constexpr RowContext nowhere() { return {.pages = PageSet::none()}; }
    constexpr bool operator==(const RowContext&) const = default;
};

// The shown map views as a context.
constexpr RowContext onViews(MapViewSet views) {
    return {.views = views};
}

}  // namespace korvel
