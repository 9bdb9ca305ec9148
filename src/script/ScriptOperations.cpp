/*
 * Runs one script map operation against the editor. mapOperationSceneOf gathers the drawing,
 * mouse, prompt, wall-align and view state that the operations read. runMapOperation switches on
 * the op and checks that each index operand names a wall, sector or sprite. It then calls the
 * geometry routine in one of two ways: directly on the script run's edit, or through inEdit, which
 * opens an edit of its own on the document. Results go into script registers. Every case it
 * handles returns true, even when a bad operand made it do nothing; only ops it does not know
 * return false, so the caller can try them elsewhere.
 */
#include "script/ScriptOperations.h"

#include <algorithm>
#include <type_traits>

#include "commands/MapFileCommands.h"
#include "commands/PromptEdit.h"
#include "commands/TextureCommands.h"
#include "editing/DragCommit.h"
#include "editing/tools/DrawingTool.h"
#include "editing/SelectionInput.h"
#include "editor/Editor.h"
#include "geometry/ClipboardPaste.h"
#include "geometry/SectorBooleans.h"
#include "geometry/SectorDeletion.h"
#include "geometry/SectorOrder.h"
#include "geometry/SectorRips.h"
#include "geometry/SectorSlope.h"
#include "geometry/SectorSplit.h"
#include "geometry/SpritePrimitives.h"
#include "geometry/SpriteTools.h"
#include "geometry/TransformTools.h"
#include "geometry/WallLinks.h"
#include "geometry/WallMarks.h"
#include "geometry/WallPrimitives.h"
#include "geometry/WallRemoval.h"
#include "geometry/WallTexture.h"
#include "map/GeometryQueries.h"
#include "map/MapEdit.h"
#include "map/Selection.h"
#include "script/ScriptPendingOps.h"

namespace korvel {

namespace {

// The path the split built-ins cut along: the drawing tool's points.
SplitPath toolPath(const DrawVertexList& v) {
    // The count is clamped into 0..kDrawVertexCapacity, so a negative or oversized tool point
    // count never makes the split read beyond the point buffers.
    return {v.toolPointsX.data(), v.toolPointsY.data(),
            std::clamp(v.toolPointCount, 0, kDrawVertexCapacity)};
}

// An operation inside the run's edit: its own edit, so that a refusal takes back only its own
// changes; with a snapshot, the map before it becomes what undo returns to.
template <class Op>
void inEdit(Document& doc, EditUndo undo, Op op, const MapClipboard* pasted = nullptr) {
    // The nested edit is opened on the document itself, while the lambdas below still work on the
    // run's map through the captured reference.
    MapEdit edit(doc, undo);
    // Faults of a pasted clipboard are carried into this edit before the operation runs.
    if (pasted != nullptr) edit.carryFaultsOf(*pasted);
    // The operation's signature picks how the edit ends. An op taking the MapEdit hands its bool
    // to finish, as does one taking events and returning bool. A void op always commits.
    if constexpr (std::is_invocable_v<Op, MapEdit&>) {
        // Operations that feed shapes write them into this edit.
        edit.finish(op(edit));
    } else if constexpr (std::is_same_v<decltype(op(edit.events())), bool>) {
        edit.finish(op(edit.events()));
    } else {
        op(edit.events());
        edit.commit();
    }
}

}  // namespace

// The scene holds references into the editor's parts; it has to be built again if those parts
// change.
MapOperationScene mapOperationSceneOf(Editor& ed) {
    return {drawingSceneOf(ed), mouseEditingOf(ed), promptOf(ed), wallAlignOf(ed), ed.view};
}

// run is the script's edit: operations called with it directly share its events, while inEdit
// cases get an edit of their own.
bool runMapOperation(const MapOperationScene& scene, MapEdit& run, ScriptOp op,
                     const ScriptOperands& o, ScriptRegisters& r) {
    const DrawingScene& drawing = scene.drawing;
    Document& doc = drawing.doc;
    MapStore& map = run.map();
    // The four operand values; each op uses only the leading ones it needs, and some read them as
    // register indices.
    const int32_t a = o.value[0], b = o.value[1], c = o.value[2], d = o.value[3];
    // Writes register reg; the index is taken as given.
    auto set = [&](int32_t reg, int32_t v) { r[size_t(reg)] = v; };
    switch (op) {
        // The four operands overwrite the drawing's area anchor and hover hit point, and these
        // stay changed after the selection.
        case ScriptOp::SelectByArea:
            drawing.dispatch.areaAnchorX = a;
            drawing.dispatch.areaAnchorY = b;
            drawing.hover.hitPointX = c;
            drawing.hover.hitPointY = d;
            selectByArea(scene.mouse, drawing.settings, scene.view);
            return true;
        case ScriptOp::ResetMap:
            resetMap(scene.prompt, scene.mouse.drag, drawing.tool, scene.view);
            return true;
        case ScriptOp::MultiSectorRip:
            // This takes the MapEdit form so the tool feed writes its shapes into the nested edit;
            // the map before the rip is what undo returns to.
            inEdit(doc, EditUndo::Snapshot, [&](MapEdit& e) {
                DrawingToolFeed feed(drawing, e);
                return multiSectorRip(map, e.events(), feed);
            });
            return true;
        case ScriptOp::FlipSelSectorsX:
            // The second argument picks the axis: 0 for X, 1 for Y.
            flipSelSectors(run, 0);
            return true;
        case ScriptOp::FlipSelSectorsY:
            flipSelSectors(run, 1);
            return true;
        case ScriptOp::FlipSelSpritesX:
            flipSelSprites(run, 0);
            return true;
        case ScriptOp::FlipSelSpritesY:
            flipSelSprites(run, 1);
            return true;
        case ScriptOp::FlipSelVerticesX:
            flipSelVertices(run, 0);
            return true;
        case ScriptOp::FlipSelVerticesY:
            flipSelVertices(run, 1);
            return true;
        case ScriptOp::ClearClipboard:
            clearClipboard(doc.clipboard);
            return true;
        case ScriptOp::SquareWallTexture:
            // An index that names no wall does nothing, yet the op still counts as handled.
            if (isWall(map, a)) squareWallTexture(map, a);
            return true;
        case ScriptOp::SkySelect:
            if (isSector(map, a)) skySelect(run, a);
            return true;
        case ScriptOp::UpdateSpriteSectnum:
            if (isSprite(map, a)) updateSpriteSectnum(map, a);
            return true;
        case ScriptOp::UpdateNewSpriteSectnum:
            if (isSprite(map, a)) updateNewSpriteSectnum(map, a);
            return true;
        case ScriptOp::UpdateSectorSlope:
            if (isSector(map, a)) updateSectorSlope(map, a);
            return true;
        case ScriptOp::ZShiftSelSectors:
            // No index is checked here; the lambda returns nothing, so the edit always commits.
            inEdit(doc, EditUndo::None, [&](MapEvents& ev) { zShiftSelSectors(map, ev, a); });
            return true;
        case ScriptOp::ReverseSector:
            if (isSector(map, a)) reverseSector(run, a);
            return true;
        case ScriptOp::ReverseLoop:
            if (isWall(map, a)) reverseLoop(run, a);
            return true;
        case ScriptOp::ClipbCheckWallPointer:
            // This index is checked against the clipboard's wall count, not the map.
            if (a >= 0 && a < doc.clipboard.clipWallCount) clipbCheckWallPointer(doc.clipboard, a);
            return true;
        case ScriptOp::CloneLoop:
        case ScriptOp::CloneLoopTwin:
            // Both op codes make the same call.
            if (isWall(map, a)) cloneLoop(run, a);
            return true;
        case ScriptOp::CopySpriteToClipboard:
            if (isSprite(map, a)) copySpriteToClipboard(doc.clipboard, map, run.events(), a);
            return true;
        case ScriptOp::DeleteLoop:
            if (isWall(map, a))
                inEdit(doc, EditUndo::Snapshot, [&](MapEvents& ev) {
                    // Only a Refused result ends the edit with false; any other deletion outcome
                    // is kept.
                    return deleteLoop(map, ev, a) != LoopDeletion::Refused;
                });
            return true;
        case ScriptOp::DeleteSector:
            if (isSector(map, a))
                inEdit(doc, EditUndo::Snapshot,
                       [&](MapEvents& ev) { return deleteSector(map, ev, a); });
            return true;
        case ScriptOp::DeleteSectorWos:
            if (isSector(map, a))
                inEdit(doc, EditUndo::Snapshot,
                       [&](MapEvents& ev) { return deleteSectorWos(map, ev, a); });
            return true;
        case ScriptOp::DeleteSprite:
            if (isSprite(map, a))
                inEdit(doc, EditUndo::Snapshot,
                       [&](MapEvents& ev) { return deleteSprite(map, ev, a); });
            return true;
        case ScriptOp::DeleteVertex:
            if (isWall(map, a))
                inEdit(doc, EditUndo::Snapshot,
                       [&](MapEvents& ev) { return deleteVertex(map, ev, a); });
            return true;
        case ScriptOp::DeleteWallSng:
            if (isWall(map, a))
                inEdit(doc, EditUndo::Snapshot,
                       [&](MapEvents& ev) { return deleteWallSng(map, ev, a); });
            return true;
        case ScriptOp::ExtractLoop:
            if (isWall(map, a)) extractLoop(run, a);
            return true;
        case ScriptOp::CheckWallPointer:
            if (isWall(map, a))
                inEdit(doc, EditUndo::None,
                       [&](MapEvents& ev) { checkWallPointer(map, ev, a, false, false); });
            return true;
        case ScriptOp::CheckZeroWall:
            if (isWall(map, a))
                inEdit(doc, EditUndo::None, [&](MapEvents& ev) { checkZeroWall(map, ev, a); });
            return true;
        case ScriptOp::SplitSector:
            if (isWall(map, a) && isWall(map, b))
                inEdit(doc, EditUndo::Snapshot, [&](MapEdit& e) {
                    DrawingToolFeed feed(drawing, e);
                    // The cut follows the drawing tool's current points between walls a and b.
                    return splitSector(map, e.events(), feed, toolPath(drawing.drawVertices), a, b);
                });
            return true;
        case ScriptOp::JoinSectors:
        case ScriptOp::IntersectSectors:
        case ScriptOp::SubtractSectorsAB:
        case ScriptOp::SubtractSectorsBA:
        case ScriptOp::RipSectors:
            if (isSector(map, a) && isSector(map, b))
                inEdit(doc, EditUndo::Snapshot, [&](MapEdit& e) {
                    MapEvents& ev = e.events();
                    DrawingToolFeed feed(drawing, e);
                    // A rip's result goes straight to finish; the other four map the op onto a
                    // boolean kind.
                    if (op == ScriptOp::RipSectors) return ripSectors(map, ev, feed, a, b);
                    // An empty result still takes the operands away: only a refusal is undone.
                    const BooleanKind kind =
                        op == ScriptOp::JoinSectors         ? BooleanKind::Join
                        : op == ScriptOp::IntersectSectors  ? BooleanKind::Intersect
                        : op == ScriptOp::SubtractSectorsAB ? BooleanKind::SubtractAB
                                                            : BooleanKind::SubtractBA;
                    return combineSectors(map, ev, feed, kind, a, b) != BooleanResult::Refused;
                });
            return true;
        case ScriptOp::MoveSectorSp:
            if (isSector(map, a) && isSector(map, b))
                inEdit(doc, EditUndo::None,
                       [&](MapEvents& ev) { return moveSectorSp(map, ev, a, b); });
            return true;
        case ScriptOp::CreateSprite:
            inEdit(doc, EditUndo::None, [&](MapEvents& ev) {
                // The edit is finished as failed when no sprite was created.
                return createSprite(map, ev, a, b, drawing.settings.spriteNumbers != 0).has_value();
            });
            return true;
        case ScriptOp::CopySectorToClipboard:
            if (isSector(map, a))
                copySectorToClipboard(doc.clipboard, map, run.events(), a, uint8_t(b) != 0);
            return true;
        case ScriptOp::DeleteWall:
            if (isWall(map, a))
                inEdit(doc, EditUndo::Snapshot,
                       [&](MapEvents& ev) { return deleteWall(map, ev, a, uint8_t(b) != 0); });
            return true;
        case ScriptOp::GetSelectionBoundingBox: {
            // When scriptRegisterRun refuses either base, nothing is written. Otherwise reg[0] =
            // 10 receives min X, Y, Z in r[10], r[11], r[12], and reg[1] receives the max values
            // the same way.
            if (!scriptRegisterRun(o.reg[0], 3) || !scriptRegisterRun(o.reg[1], 3)) return true;
            const BoundingBox box = getSelectionBoundingBox(map, drawing.tool.selectionMode);
            set(o.reg[0], box.minX), set(o.reg[0] + 1, box.minY), set(o.reg[0] + 2, box.minZ);
            set(o.reg[1], box.maxX), set(o.reg[1] + 1, box.maxY), set(o.reg[1] + 2, box.maxZ);
            return true;
        }
        case ScriptOp::ScanLine: {
            // Here a and b are register indices. scanLine gets pointers into r at those indices,
            // each checked for a run of four, and its result goes to reg[2].
            if (!scriptRegisterRun(a, 4) || !scriptRegisterRun(b, 4)) return true;
            set(o.reg[2], scanLine(doc, &r[size_t(a)], &r[size_t(b)]));
            return true;
        }
        case ScriptOp::AllowSectorSplit:
            if (isWall(map, a) && isWall(map, b))
                set(o.reg[3], int32_t(allowSectorSplit(map, toolPath(drawing.drawVertices), a, b,
                                                       c != 0, false)));
            return true;
        case ScriptOp::LinearCutter:
        case ScriptOp::LinearCutterWb: {
            // The cutter works directly on the run's edit with a feed bound to it, not in a nested
            // edit.
            DrawingToolFeed feed(drawing, run);
            // The op's offset from LinearCutter tells the routine which of the two variants was
            // asked for.
            linearCutter(run, feed, a, b, c, d, scriptOpOffset(op, ScriptOp::LinearCutter));
            return true;
        }
        case ScriptOp::GetSelectionBoundingRect: {
            // Four single registers receive the rectangle; none of them is checked here.
            const BoundingRect rect = getSelectionBoundingRect(map, drawing.tool.selectionMode);
            set(o.reg[0], rect.minX), set(o.reg[1], rect.minY);
            set(o.reg[2], rect.maxX), set(o.reg[3], rect.maxY);
            return true;
        }
        case ScriptOp::CloneSector:
            if (isSector(map, a)) cloneSector(run, a);
            return true;
        case ScriptOp::CloneSprite:
            if (isSprite(map, a)) cloneSprite(run, a);
            return true;
        case ScriptOp::CloneSelectedSectors:
            cloneSelectedSectors(run);
            return true;
        case ScriptOp::CloneSelectedSprites:
            cloneSelectedSprites(run);
            return true;
        case ScriptOp::CloneSelectedLoops:
            cloneSelectedLoops(run);
            return true;
        case ScriptOp::InsertVertex:
            if (isWall(map, a))
                inEdit(doc, EditUndo::None, [&](MapEvents& ev) {
                    // The drawing settings' automatic wall squaring is passed through as a flag.
                    return insertVertex(map, ev, a, b, c, drawing.settings.autoWallSquare != 0);
                });
            return true;
        case ScriptOp::FindMovingWallsByVertices:
            findMovingWallsByVertices(map);
            return true;
        case ScriptOp::SetSectorFirstWall:
            if (isSector(map, a) && isWall(map, b))
                inEdit(doc, EditUndo::None,
                       [&](MapEvents& ev) { return setSectorFirstWall(map, ev, a, b); });
            return true;
        case ScriptOp::ShiftSectorTile:
            // The prompt's tile data is passed along with the four operands.
            if (isSector(map, a)) shiftSectorTile(scene.prompt.tiles, run, a, b, c, d);
            return true;
        case ScriptOp::AlignWallTexture:
            // The script's own marks in its first point buffer fence the walk in: they are not
            // cleared.
            if (isWall(map, a)) alignTexturesFromWall(scene.wallAlign, run, a);
            return true;
        case ScriptOp::AlignSprite:
            if (isSprite(map, a)) alignSprite(run, a);
            return true;
        case ScriptOp::BalanceClipboard:
            balanceClipboard(doc.clipboard);
            return true;
        case ScriptOp::PasteClipboard:
            // The clipboard is passed as pasted so its faults travel with the edit; the paste
            // lands at the current hover hit point.
            inEdit(
                doc, EditUndo::Snapshot,
                [&](MapEvents& ev) {
                    return pasteClipboard(map, doc.clipboard, ev, drawing.hover.hitPointX,
                                          drawing.hover.hitPointY);
                },
                &doc.clipboard);
            return true;
        case ScriptOp::SplitIsolatedLoops:
            if (isSector(map, a)) splitIsolatedLoops(run, a);
            return true;
        case ScriptOp::MirrorSelSectors:
            mirrorSelSectors(run, a, b, c, d);
            return true;
        case ScriptOp::FindMovWalls:
            if (isWall(map, a)) findMovWalls(map, a);
            return true;
        case ScriptOp::MoveVertex:
            if (isWall(map, a)) moveVertex(run, a, b, c);
            return true;
        case ScriptOp::BindVertex:
            // b is squared in 64 bits before becoming a double: b = 50000 gives 2.5e9, which an
            // int32 product would overflow.
            if (isWall(map, a)) bindVertex(run, a, double(int64_t(b) * b));
            return true;
        case ScriptOp::IsSelfIntersecting:
            if (isWall(map, a) && isWall(map, b) && isSector(map, c))
                set(o.reg[3], isSelfIntersecting(doc, a, b, c));
            return true;
        default:
            // Ops not listed here are not map operations; false lets the caller handle them.
            return false;
    }
}

}  // namespace korvel
