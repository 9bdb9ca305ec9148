#include "editing/tools/GeneratorTools.h"

#include "editing/ToolTable.h"
#include "editing/tools/DrawingTool.h"
#include "editor/Editor.h"
#include "geometry/Generators.h"
#include "map/MapEdit.h"

namespace korvel {

namespace {

enum class Generator { Reel, Arch, Sphere };

// Builds from P0 (the first tool point) to the hit point with the setup pages' parameters, and
// leaves the tool idle and the selection mode in the boolean-target mode with no target.
void runGenerator(const DrawingScene& scene, const Pages& pages, Generator which) {
    ToolState& t = scene.tool;
    const DrawVertexList& list = scene.drawVertices;
    const IntPoint p1{scene.hover.hitPointX, scene.hover.hitPointY};
    const IntPoint p0 =
        list.toolPointCount >= 1 ? IntPoint{list.toolPointsX[0], list.toolPointsY[0]} : p1;
    putToolAway(t, scene.app);
    const bool snapshot = scene.sound.batchDepth == 0;
    t.selectionMode = SelectionMode::Sprites;
    {
        MapEdit edit(scene.doc, snapshot ? EditUndo::Snapshot : EditUndo::None);
        MapStore& map = edit.map();
        DrawingToolFeed feed(scene, edit);
        GeneratorResult r;
        switch (which) {
            case Generator::Reel: {
                const ReelSetupState& s = pages.reelSetup;
                r = buildReel(map, edit.events(), feed, {s.reelA, s.reelB, s.reelC, s.reelD}, p0,
                              p1);
                break;
            }
            case Generator::Arch: {
                const ArchSetupState& s = pages.archSetup;
                r = buildArch(map, edit.events(), feed,
                              {s.arch1A, s.arch1B, s.arch1C, s.arch2A, s.arch2B, s.arch2C}, p0, p1);
                break;
            }
            case Generator::Sphere: {
                const SphereSetupState& s = pages.sphereSetup;
                r = buildSphere(
                    map, edit.events(), feed,
                    {s.sphere1A, s.sphere1B, s.sphere1C, s.sphere2A, s.sphere2B, s.sphere2C}, p0,
                    p1);
                break;
            }
        }
        edit.finish(r.piecesBuilt > 0);
    }
    // A piece left unclosed must not leave the polygon tool armed.
    putToolAway(t, scene.app);
    scene.drawVertices.toolPointCount = 0;
    // Entered as the toolbar enters it, so that no earlier target joins the next shape.
    t.selectionMode = SelectionMode::BooleanTarget;
    MapEdit marks(scene.doc, EditUndo::MarksOnly);
    marks.map().booleanTargetSector = -2;
    marks.commit();
}

// The first press places P0; the second builds.
void pressGenerator(Editor& ed, Generator which) {
    DrawVertexList& list = ed.drawVertices;
    if (list.toolPointCount < 1) {
        list.toolPointCount = 0;
        appendToolPoint(list, ed.hover.hitPointX, ed.hover.hitPointY);
        return;
    }
    runGenerator(drawingSceneOf(ed), ed.pages, which);
}

}  // namespace

void pressReelTool(Editor& ed) {
    pressGenerator(ed, Generator::Reel);
}
void pressArchTool(Editor& ed) {
    pressGenerator(ed, Generator::Arch);
}
void pressSphereTool(Editor& ed) {
    pressGenerator(ed, Generator::Sphere);
}

}  // namespace korvel
