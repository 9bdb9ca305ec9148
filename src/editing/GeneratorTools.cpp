#include "editing/GeneratorTools.h"

#include "editing/DrawingTool.h"
#include "editor/Editor.h"
#include "geometry/Generators.h"
#include "map/MapEdit.h"

namespace korvel {

namespace {

enum class Generator { Reel, Arch, Sphere };

// Builds from P0 (the first tool point) to the hit point with the setup pages' parameters, and
// leaves the tool idle and the selection mode in the boolean-target mode with no target.
void runGenerator(Editor& ed, Generator which) {
    ToolState& t = ed.tool;
    const DrawVertexList& list = ed.drawVertices;
    const IntPoint p1{ed.hover.hitPointX, ed.hover.hitPointY};
    const IntPoint p0 =
        list.toolPointCount >= 1 ? IntPoint{list.toolPointsX[0], list.toolPointsY[0]} : p1;
    t.currentTool = Tool::Idle;
    ed.app.helpPopupStep = -1;
    const bool snapshot = ed.sound.batchDepth == 0;
    t.selectionMode = SelectionMode::Sprites;
    {
        MapEdit edit(ed.doc, snapshot ? EditUndo::Snapshot : EditUndo::None);
        MapStore& map = edit.map();
        DrawingToolFeed feed(drawingSceneOf(ed), edit);
        GeneratorResult r;
        switch (which) {
            case Generator::Reel: {
                const ReelSetupState& s = ed.pages.reelSetup;
                r = buildReel(map, edit.events(), feed, {s.reelA, s.reelB, s.reelC, s.reelD}, p0,
                              p1);
                break;
            }
            case Generator::Arch: {
                const ArchSetupState& s = ed.pages.archSetup;
                r = buildArch(map, edit.events(), feed,
                              {s.arch1A, s.arch1B, s.arch1C, s.arch2A, s.arch2B, s.arch2C}, p0, p1);
                break;
            }
            case Generator::Sphere: {
                const SphereSetupState& s = ed.pages.sphereSetup;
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
    t.currentTool = Tool::Idle;
    ed.app.helpPopupStep = -1;
    ed.drawVertices.toolPointCount = 0;
    // Entered as the toolbar enters it, so that no earlier target joins the next shape.
    t.selectionMode = SelectionMode::BooleanTarget;
    MapEdit marks(ed.doc, EditUndo::MarksOnly);
    marks.map().booleanTargetSector = -2;
    marks.commit();
}

}  // namespace

void pressGeneratorTool(Editor& ed) {
    DrawVertexList& list = ed.drawVertices;
    const Tool tool = ed.tool.currentTool;
    if (list.toolPointCount < 1) {
        list.toolPointCount = 0;
        appendToolPoint(list, ed.hover.hitPointX, ed.hover.hitPointY);
        return;
    }
    if (tool == Tool::Reel) runGenerator(ed, Generator::Reel);
    if (tool == Tool::Arch) runGenerator(ed, Generator::Arch);
    if (tool == Tool::Sphere) runGenerator(ed, Generator::Sphere);
}

}  // namespace korvel
