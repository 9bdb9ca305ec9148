#include "pages/View3D.h"

#include <algorithm>
#include <string>

#include "base/MessageNumbers.h"
#include "commands/View3dScene.h"
#include "editor/Editor.h"
#include "editor/EditorCanvas.h"
#include "editor/Page.h"
#include "pages/HelpTopics.h"
#include "pages/PageMouse.h"
#include "platform/VirtualKeys.h"
#include "resources/TileStore.h"
#include "ui/InputState.h"
#include "ui/Text.h"
#include "view3d/HoverInfo3d.h"
#include "view3d/Scene3d.h"
#include "views/HelpPanel.h"

namespace korvel {

namespace {

constexpr int32_t kMsgHeightMap3d = 343;
constexpr int32_t kMsgLightMap3d = 1176;
constexpr int32_t kPictureBottom = 134, kStatusBottom = 128;

// The status line of the live view: the triangle counters, or the warning that the frame is full.
std::string liveStatus(const View3DState& v, const Languages& langs) {
    const Scene3d* sc = v.scene.get();
    const int32_t surfaces = sc ? sc->surfaceTriangleCount : 0;
    const int32_t rendered = sc ? sc->renderTriangleCount : 0;
    const int32_t drawn = sc ? sc->drawnTriangleCount : 0;
    if (rendered >= kSceneCapacity3d)
        return getMessage(kMsgFrame3dFull, langs, std::to_string(kSceneCapacity3d));
    return getMessage(kMsgTriangles3d, langs, std::to_string(surfaces), std::to_string(rendered),
                      std::to_string(drawn));
}

}  // namespace

std::string view3dStatusLine(const View3DState& v, const Languages& langs) {
    switch (v.view3dState) {
        case View3DMode::Live:
            return liveStatus(v, langs);
        case View3DMode::PlanByHeight:
            return getMessage(kMsgHeightMap3d, langs);
        case View3DMode::PlanByLight:
            return getMessage(kMsgLightMap3d, langs);
        default:
            return {};
    }
}

// The picture is rendered only when something changed; the last one is shown every frame.
void draw3DViewPage(Editor& ed) {
    View3DState& v = ed.pages.view3d;
    preview3dPicture(ed.frameBuffer);
    if (v.view3dValid == 0) {
        ed.calls.renderFrame(ed);
        ++v.view3dValid;
    }
    FrameBuffer& fb = ed.frameBuffer;
    const SurfaceView screen = screenView(fb);
    const size_t pictureBytes = size_t(kImageWidth3d) * kImageHeight3d;
    if (fb.preview3dImage.size() >= pictureBytes) {
        for (int32_t r = 0; r < kImageHeight3d; ++r)
            std::copy_n(&fb.preview3dImage[size_t(r) * kImageWidth3d], kImageWidth3d,
                        &screen.at(0, kPictureBottom + r));
    }
    for (int32_t r = kStatusBottom; r < kPictureBottom; ++r)
        std::fill_n(&screen.at(0, r), kScreenWidth, uint8_t(0));

    drawSmallText(canvasOf(ed), ed.fonts, view3dStatusLine(ed.pages.view3d, ed.langs), 0,
                  kStatusBottom, 83);
    if (v.view3dState == View3DMode::Live) ed.calls.draw3DHoverInfo(ed, ed.loop.frameNumber);
}

namespace {

// The shaded plan pictures of the 3D page pan by half a screen.
void panShadedPlan(ViewState& v, View3DState& view3d, double dx, double dy) {
    v.viewOriginX += float(dx * v.viewZoom);
    v.viewOriginY += float(dy * v.viewZoom);
    view3d.view3dValid = 0;
}

}  // namespace

void view3dArrows(Editor& ed, Arrow a) {
    if (ed.pages.view3d.view3dState == View3DMode::Live) return;
    if (a == Arrow::Down) panShadedPlan(ed.view, ed.pages.view3d, 0, 225);
    if (a == Arrow::Up) panShadedPlan(ed.view, ed.pages.view3d, 0, -225);
    if (a == Arrow::Right) panShadedPlan(ed.view, ed.pages.view3d, -400, 0);
    if (a == Arrow::Left) panShadedPlan(ed.view, ed.pages.view3d, 400, 0);
}

HoverView view3dHover(View3DMode view3dState) {
    return view3dState != View3DMode::Live ? HoverView::Plan : HoverView::None;
}

void view3dPanel(Editor& ed, const PanelContext&) {
    ed.pages.view3d.view3dValid = 0;
    if (ed.pages.view3d.view3dState == View3DMode::Live && ed.app.previousPage != Page::TilePicker)
        build3dView(view3dBuildOf(ed));
    // Without tiles the picture stays black; the status line says where they are looked for.
    reportMissingTiles(ed.tiles, ed.doc.events());
}

// The hover and pick of the rendered picture.
void view3dHitAreas(Editor& ed, const Pointer&) {
    if (ed.pages.view3d.view3dState == View3DMode::Live)
        update3dPick(ed.pages.view3d, ed.doc, ed.input);
}

void draw3DHoverInfo(Editor& ed, int32_t frameNumber) {
    View3DState& v = ed.pages.view3d;
    if (v.scene) {
        const HoverOverlay3d o{*v.scene,
                               v.pick3d,
                               ed.doc.map(),
                               ed.tileCatalog.tileNames,
                               ed.langs,
                               ed.fonts,
                               ed.colorSettings.colorUiText,
                               ed.input.frameTime,
                               ed.input.mouseX,
                               ed.input.mouseY,
                               keyHeld(ed.input, kMiddleButton)};
        drawHoverOverlay3d(canvasOf(ed), o);
    }
    if (keyHeld(ed.input, vk::PadPoint))
        drawAttributeClipboardPanel(canvasOf(ed), ed.fonts, ed.langs, ed.tiles,
                                    ed.doc.attributes.attributeClipboard,
                                    ed.doc.attributes.pasteHeinum != 0, frameNumber);
    // The tools work on the plan view alone: their key hints wait there, and only the lists the
    // 3D view's tag prompts open show over its picture.
    if (!isToolHintTopic(ed.app.helpTopic))
        drawHelpPanel(ed.app, ed.settings, helpTopicInputOf(ed, canvasOf(ed)));
}

bool view3dWidgetsShown(const Pages& pages, int32_t condition) {
    return condition == int32_t(pages.view3d.view3dState);
}

}  // namespace korvel
