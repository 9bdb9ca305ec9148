/*
 * Links the editor to the 3D scene it keeps in View3DState. build3dView resets the view's
 * orientation, zoom and motion, fills the scene from the document's map while drawing progress,
 * and switches to the 3D page. renderView3d draws one frame from the camera and view options into
 * the preview picture. update3dPick turns the pointer and left button into a hovered and a picked
 * object each frame. The three getHit queries pass that pick, and whether the scene holds any
 * selection, to the scene's hit tests.
 */
#include "commands/View3dScene.h"

#include <string>

#include "base/MessageNumbers.h"
#include "editor/BootLog.h"
#include "editor/Editor.h"
#include "editor/EditorCanvas.h"
#include "ui/Languages.h"
#include "map/ProgressScope.h"
#include "platform/VirtualKeys.h"
#include "ui/InputState.h"
#include "view3d/Cache3d.h"
#include "view3d/Frame3d.h"
#include "view3d/HoverInfo3d.h"
#include "view3d/Scene3d.h"
#include "views/HelpPanel.h"

namespace korvel {

namespace {

// Reports false when no scene exists yet, without creating one the way scene3d would.
bool anySelected(const View3DState& view3d) {
    const auto& sc = view3d.scene;
    return sc && sc->any3dSelected != 0;
}

}  // namespace

Scene3d& scene3d(View3DState& view3d) {
    View3DState& v = view3d;
    // The scene is created on the first call and kept in the shared pointer; later calls return
    // the same one.
    if (!v.scene) v.scene = std::make_shared<Scene3d>();
    return *v.scene;
}

View3dBuild view3dBuildOf(Editor& ed) {
    // The canvas is stored by value from canvasOf; every other member refers back into the editor.
    return {ed.pages.view3d, ed.doc,       ed.tiles, ed.app,
            ed.bootLogState, canvasOf(ed), ed.fonts, ed.langs};
}

void build3dView(const View3dBuild& b) {
    View3DState& v = b.view3d;
    // Only pitch, tilt, zoom and the seven speeds are reset; camera position and angle are kept,
    // and the angle is passed on to the preparation.
    v.pitch3d = 0;
    v.tilt3d = 0;
    v.zoom3d = 400;
    v.turnSpeed3d = v.pitchSpeed3d = v.tiltSpeed3d = 0;
    v.strafeSpeed3d = v.forwardSpeed3d = v.verticalSpeed3d = v.zoomSpeed3d = 0;
    Scene3d& sc = scene3d(v);
    {
        const int32_t total = b.doc.map().wallCount;
        // The progress scope covers only the preparation, because the block closes before the
        // capacity message is sent.
        ProgressScope progress(b.doc.events(), total);
        // Each pass shows how far the floors are: the bar by the walls done, and the counts
        // under it, the sectors given up among them.
        const auto pass = [&b, total](const PrepareCounts3d& c) {
            // Without a platform nothing is drawn, but preparation still runs to the end.
            if (!b.app.platform) return;
            BootLogState& log = b.bootLog;
            const Canvas& cv = b.canvas;
            // The bar counts walls done: 1000 walls with 250 left gives 750, and the full progress
            // frame is drawn only once this reaches the total.
            log.progressDone = total - c.wallsLeft;
            if (log.progressDone >= total) drawProgressFrame(log, cv, *b.app.platform);
            drawProgressNote(
                log, cv, b.fonts,
                messageText(b.langs, {kMsgPreparing3d,
                                      {std::to_string(c.sectorsLeft), std::to_string(c.completed),
                                       std::to_string(c.givenUp), std::to_string(c.wallsLeft)}}));
            updateProgressBar(log, cv, *b.app.platform);
        };
        prepareScene3d(sc, SurfaceSource{b.doc.map(), b.tiles}, v.camAngle, pass);
    }
    // A scene that ran out of room reports its capacity, and the page still opens.
    if (sc.cacheFull)
        static_cast<MapEvents&>(b.doc.events())
            .statusMessage(kMsgScene3dFull, {std::to_string(kSceneCapacity3d)});
    // Clearing view3dValid marks the picture as stale.
    v.view3dValid = 0;
    b.app.currentPage = Page::View3D;
}

void renderView3d(Editor& ed) {
    View3DState& v = ed.pages.view3d;
    Scene3d& sc = scene3d(v);
    Camera3d cam{v.camX,    v.camY,   v.camZ,   v.camAngle,
                 v.pitch3d, v.tilt3d, v.zoom3d, v.detailScale3d};
    View3DOptions opts{v.depthSortFirst3d != 0, v.depthSortRest3d != 0, v.dither3d != 0,
                       v.clear3dEachFrame != 0};
    // Any mode above PlanByLight in the enum's order falls back to Live.
    const View3DMode mode =
        v.view3dState <= View3DMode::PlanByLight ? v.view3dState : View3DMode::Live;
    std::function<void()> watch;
    // While Q is held the picture is shown as it builds up, triangle by triangle.
    if (mode == View3DMode::Live && ed.input.keyStates['Q'] < 0 && ed.app.platform) {
        watch = [&ed] {
            FrameBuffer& fb = ed.frameBuffer;
            const SurfaceView screen = screenView(fb);
            // Each picture row is copied to column 0 of the screen, from screen row 134 down, and
            // then the whole screen is presented.
            for (int32_t r = 0; r < kImageHeight3d; ++r)
                std::copy_n(&fb.preview3dImage[size_t(r) * kImageWidth3d], kImageWidth3d,
                            &screen.at(0, 134 + r));
            presentScreen(fb, *ed.app.platform);
        };
    }
    FrameInputs3d in{ed.doc.map(), ed.tiles, ed.colorTables,          cam,
                     opts,         mode,     PlanProjection(ed.view), ed.settings.ceilingView != 0,
                     ed.random,    watch};
    renderFrame(sc, preview3dPicture(ed.frameBuffer), in);
}

void updatePick3d(Pick3d& pick, const Scene3d& scene, const MapStore& map, const InputState& in) {
    // Hover is reset every frame and set again only while the pointer is inside the picture.
    pick.hover3dObject = -1;
    int32_t col = 0, row = 0;
    const bool inside = pictureCell3d(in.mouseX, in.mouseY, col, row);
    if (inside) pick.hover3dObject = cellObject3d(scene, map, col, row);
    // Releasing the button clears the pick; it is set only on the frame the button goes down
    // inside the picture, so while the button stays held it keeps the object from that press.
    if (!keyHeld(in, kLeftButton))
        pick.picked3dObject = -1;
    else if (keyWentDown(in, kLeftButton) && inside)
        pick.picked3dObject = pick.hover3dObject;
}

void update3dPick(View3DState& view3d, const Document& doc, const InputState& in) {
    View3DState& v = view3d;
    // With no scene the whole pick is reset to its default and no hit test runs.
    if (!v.scene) {
        v.pick3d = {};
        return;
    }
    updatePick3d(v.pick3d, *v.scene, doc.map(), in);
}

Hit3d getHitWall3d(const View3DState& view3d, const Document& doc) {
    return hitWall3d(view3d.pick3d, anySelected(view3d), doc.map());
}
Hit3d getHitSector3d(const View3DState& view3d, const Document& doc) {
    return hitSector3d(view3d.pick3d, anySelected(view3d), doc.map());
}
Hit3d getHitSprite3d(const View3DState& view3d, const Document& doc) {
    return hitSprite3d(view3d.pick3d, anySelected(view3d), doc.map());
}

}  // namespace korvel
