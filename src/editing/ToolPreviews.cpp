#include "editing/ToolPreviews.h"

#include "editing/DragCommit.h"
#include "editor/Editor.h"
#include "ui/InputState.h"
#include "views/DragPreview.h"
#include "views/ToolPreview.h"

namespace korvel {

void buildToolPreview(Editor& ed) {
    ToolPreviewFrame f{ed.tool,
                       ed.drawVertices,
                       ed.hover,
                       ed.dispatch.shiftHeld != 0,
                       ed.dispatch.ctrlHeld != 0,
                       ed.doc.map(),
                       ed.settings.ceilingView,
                       ed.langs,
                       ed.overlays,
                       ed.app.cursorLabel};
    ToolPreviewParams& g = f.params;
    g.reelC = ed.pages.reelSetup.reelC;
    g.reelD = ed.pages.reelSetup.reelD;
    g.arch1C = ed.pages.archSetup.arch1C;
    g.arch2C = ed.pages.archSetup.arch2C;
    g.sphere1C = ed.pages.sphereSetup.sphere1C;
    g.sphere2C = ed.pages.sphereSetup.sphere2C;
    g.terrainParamA = ed.pages.terrainSetup.terrainParamA;
    g.terrainParamB = ed.pages.terrainSetup.terrainParamB;
    const ProfileEditorState& profile = ed.pages.profileEditor;
    g.contour = profile.contour.data();
    g.contourCount = profile.contourCount < 0 ? 0
                     : profile.contourCount > int32_t(profile.contour.size())
                         ? int32_t(profile.contour.size())
                         : profile.contourCount;
    g.affineGridX1 = ed.settings.affineGridX1;
    g.affineGridY1 = ed.settings.affineGridY1;
    g.affineGridXx = ed.settings.affineGridXx;
    g.affineGridYx = ed.settings.affineGridYx;
    g.affineGridXy = ed.settings.affineGridXy;
    g.affineGridYy = ed.settings.affineGridYy;
    buildToolPreview(f);
    buildDragPreview(mouseEditingOf(ed), ed.view, ed.langs, ed.overlays,
                     keyHeld(ed.input, kLeftButton));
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
    f.sliceCount = view.sectionSliceCount < 0                   ? 0
                   : view.sectionSliceCount > kMaxSectionSlices ? kMaxSectionSlices
                                                                : view.sectionSliceCount;
    f.sectionStart = {view.sideViewX1, view.sideViewY1};
    f.sectionEnd = {view.sideViewX2, view.sideViewY2};
    buildDragPreview(f);
}

}  // namespace korvel
