// The editor's entries to the tool and drag previews: each gathers its frame from the editor and
// the pages that hold the tools' parameters.
#pragma once

namespace korvel {

struct Editor;
struct Languages;
struct MouseEditing;
struct OverlayLists;
struct ViewState;

// The dispatcher's entry: builds the current tool's preview for this frame, then the drag's.
void buildToolPreview(Editor& ed);
// The drag's preview of this frame: the mouse edit under way, over the side view's section.
void buildDragPreview(const MouseEditing& mouse, const ViewState& view, const Languages& langs,
                      OverlayLists& overlays, bool leftButtonHeld);

}  // namespace korvel
