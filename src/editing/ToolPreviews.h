// The editor's entries to the tool and drag previews: each gathers its frame from the editor and
// the pages that hold the tools' parameters.
#pragma once

#include "editing/DragCommit.h"

namespace korvel {

struct DrawVertexList;
struct Editor;
struct Languages;
struct OverlayLists;
struct Pages;
struct Settings;
struct ToolPreviewFrame;
struct ViewState;

// What the previews of a frame read, and the overlay lists they fill: the mouse edit with the
// tool and the hover, the placed points, the tool parameters the generator and profile pages
// and the settings hold, and the side view's section.
struct PreviewScene {
    MouseEditing mouse;
    const DrawVertexList& points;
    const Pages& pages;
    const Settings& settings;
    const Languages& langs;
    const ViewState& view;
    OverlayLists& overlays;
    bool leftButtonHeld = false;
};
PreviewScene previewSceneOf(Editor& ed);

// The dispatcher's entry: builds the current tool's preview for this frame, then the drag's.
void buildToolPreview(const PreviewScene& scene);
// The current tool's preview alone, the one its row names, from empty lists.
void buildToolPreview(const ToolPreviewFrame& f);
// The drag's preview of this frame: the mouse edit under way, over the side view's section.
void buildDragPreview(const MouseEditing& mouse, const ViewState& view, const Languages& langs,
                      OverlayLists& overlays, bool leftButtonHeld);

}  // namespace korvel
