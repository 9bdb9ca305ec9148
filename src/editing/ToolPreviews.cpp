/*
 * Builds each frame's previews. The scene gathers the editor's state, the tool and profile
 * parameters are copied into the tool frame, the tool row's preview runs, and then the drag
 * preview runs.
 */
#include "editing/ToolPreviews.h"

#include "editing/DragCommit.h"
#include "editing/ToolTable.h"
#include "editor/Editor.h"
#include "ui/InputState.h"
#include "views/DragPreview.h"
#include "views/ToolPreview.h"

namespace korvel {

PreviewScene previewSceneOf(Editor& ed) {
    // Whether the left button is held is read from the live input when the scene is built.
    return {mouseEditingOf(ed), ed.drawVertices, ed.pages,    ed.settings,
            ed.langs,           ed.view,         ed.overlays, keyHeld(ed.input, kLeftButton)};
}

void buildToolPreview(const PreviewScene& scene) {
    const MouseEditing& mouse = scene.mouse;
    const Settings& s = scene.settings;
    const Pages& pages = scene.pages;
    ToolPreviewFrame f{mouse.tool,
                       scene.points,
                       mouse.hover,
                       mouse.dispatch.shiftHeld != 0,
                       mouse.dispatch.ctrlHeld != 0,
                       mouse.doc.map(),
                       s.ceilingView,
                       scene.langs,
                       scene.overlays,
                       mouse.app.cursorLabel};
    ToolPreviewParams& g = f.params;
    g.reelC = pages.reelSetup.reelC;
    g.reelD = pages.reelSetup.reelD;
    g.arch1C = pages.archSetup.arch1C;
    g.arch2C = pages.archSetup.arch2C;
    g.sphere1C = pages.sphereSetup.sphere1C;
    g.sphere2C = pages.sphereSetup.sphere2C;
    g.terrainParamA = pages.terrainSetup.terrainParamA;
    g.terrainParamB = pages.terrainSetup.terrainParamB;
    const ProfileEditorState& profile = pages.profileEditor;
    g.contour = profile.contour.data();
    // Clamps the count to the contour array, so the preview never reads past it: 12 with 8 entries
    // gives 8, and -1 gives 0.
    g.contourCount = profile.contourCount < 0 ? 0
                     : profile.contourCount > int32_t(profile.contour.size())
                         ? int32_t(profile.contour.size())
                         : profile.contourCount;
    g.affineGridX1 = s.affineGridX1;
    g.affineGridY1 = s.affineGridY1;
    g.affineGridXx = s.affineGridXx;
    g.affineGridYx = s.affineGridYx;
    g.affineGridXy = s.affineGridXy;
    g.affineGridYy = s.affineGridYy;
    buildToolPreview(f);
    buildDragPreview(mouse, scene.view, scene.langs, scene.overlays, scene.leftButtonHeld);
}

void buildToolPreview(const ToolPreviewFrame& f) {
    resetOverlayLists(f.lists);
    // The lists are reset even when the row has no preview, so the last frame's overlays do not
    // stay.
    if (const auto preview = currentToolEntry(f.tool).preview) preview(f);
}

void buildDragPreview(const MouseEditing& mouse, const ViewState& view, const Languages& langs,
                      OverlayLists& overlays, bool leftButtonHeld) {
    DragPreviewFrame f{mouse.doc.map(), mouse.drag, mouse.hover,          mouse.tool,
                       langs,           overlays,   mouse.app.cursorLabel};
    f.mouseY = mouse.mouseY;
    f.dragStartMouseY = mouse.app.dragStartMouseY;
    f.shiftHeld = mouse.dispatch.shiftHeld != 0;
    f.sideView = mouse.app.currentPage == Page::SideView;
    f.leftButtonHeld = leftButtonHeld;
    f.slices = &view.sectionSlices[0];
    // Clamps the slice count to 0..kMaxSectionSlices, since the frame points into the fixed array
    // of slices.
    f.sliceCount = view.sectionSliceCount < 0                   ? 0
                   : view.sectionSliceCount > kMaxSectionSlices ? kMaxSectionSlices
                                                                : view.sectionSliceCount;
    f.sectionStart = {view.sideViewX1, view.sideViewY1};
    f.sectionEnd = {view.sideViewX2, view.sideViewY2};
    buildDragPreview(f);
}

}  // namespace korvel
