/*
 * Runs a compiled script. runScript reads and compiles the text, asks before running a program
 * that resets a modified map, then opens one snapshot edit and hands it to interpretScript.
 * interpretScript steps a register machine: jumps, loops, comparisons and the tight arithmetic are
 * decoded inline, and every other op has its operands read and is offered in turn to a chain of
 * built-in handlers, each answering false for ops it does not own. RunWatch checks now and then
 * for Esc and shows a progress note once a run lasts. Registers start fresh on each run, and the
 * map is written only through the run's edit.
 */
#include "script/ScriptRun.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "base/FileSystem.h"
#include "base/MessageNumbers.h"
#include "base/TextFile.h"
#include "editing/ToolHelp.h"
#include "editing/ToolPreviews.h"
#include "editor/BootLog.h"
#include "editor/DataFolder.h"
#include "editor/Editor.h"
#include "editor/EditorCanvas.h"
#include "editor/MessageBoxState.h"
#include "editor/PageStack.h"
#include "editor/Sound.h"
#include "map/MapEdit.h"
#include "map/Selection.h"
#include "platform/VirtualKeys.h"
#include "script/ScriptCommands.h"
#include "script/ScriptFiles.h"
#include "script/ScriptKeywords.h"
#include "script/ScriptLayout.h"
#include "script/ScriptOperations.h"

namespace korvel {

namespace {

// The temporary script read during a demo; it is deleted as soon as it has been read.
constexpr const char* kDemoScript = "~demotmp.kvs";
// SetTool ignores any number above this.
constexpr int32_t kHighestTool = int32_t(kLastTool);

// which 1 selects buffer 1 and any other value selects buffer 2. An index outside the buffer gives
// null, so callers skip the step.
ScriptPoint* bufferEntry(ScriptState& s, int32_t which, int32_t index) {
    if (index < 0 || index >= kScriptPointBufferSize) return nullptr;
    return &(which == 1 ? s.pointBuffer1 : s.pointBuffer2)[size_t(index)];
}

// Pixels are stored column by column after one leading entry: at = base + 1 + x*h + y. Masking
// makes col and row non-negative before wrapping them, so with w=64, h=32, col=70 and row=-1 the
// result is x=6, y=2147483647%32=31 and at=base+224. It returns 0 for a bad tile, an empty size or
// a position outside the pixels.
int32_t gettile(const TileStore& tiles, int32_t t, int32_t col, int32_t row) {
    if (t < 0 || t >= kTileCount) return 0;
    const int32_t w = tiles.tileWidths[size_t(t)];
    const int32_t h = tiles.tileHeights[size_t(t)];
    const int64_t base = tiles.tileOffsets[size_t(t)];
    if (w <= 0 || h <= 0 || base < 0) return 0;
    const int64_t x = (col & 0x7fffffff) % w;
    const int64_t y = (row & 0x7fffffff) % h;
    const int64_t at = base + 1 + x * h + y;
    if (at < 0 || at >= int64_t(tiles.artPixels.size())) return 0;
    return tiles.artPixels[size_t(at)];
}

// The built-ins over the pages' states: a register by number, the two point buffers, the
// generator tools' parameters and the profile contour; false for any other.
bool runPageStateBuiltin(Pages& pages, ScriptOp op, const ScriptOperands& o, ScriptRegisters& r) {
    ScriptState& s = pages.scriptEditor;
    const int32_t a = o.value[0], b = o.value[1], c = o.value[2], d = o.value[3];
    auto set = [&](int32_t reg, int32_t v) { r[size_t(reg)] = v; };
    switch (op) {
        case ScriptOp::Ptr:
            // Copies register b into register a only when scriptRegisterRun accepts both numbers;
            // otherwise nothing changes.
            if (scriptRegisterRun(a, 1) && scriptRegisterRun(b, 1)) r[size_t(a)] = r[size_t(b)];
            return true;
        case ScriptOp::SetPntB1X:
        case ScriptOp::SetPntB1Y:
        case ScriptOp::SetPntB2X:
        case ScriptOp::SetPntB2Y:
            // This relies on the four ops following each other in this order. The ops up to B1Y
            // pick buffer 1, and the offset's parity picks x for even and y for odd, so SetPntB2Y
            // (offset 3) writes y of buffer 2.
            if (ScriptPoint* p = bufferEntry(s, op <= ScriptOp::SetPntB1Y ? 1 : 2, a))
                (scriptOpOffset(op, ScriptOp::SetPntB1X) % 2 == 0 ? p->x : p->y) = b;
            return true;
        case ScriptOp::GetPntB1X:
        case ScriptOp::GetPntB1Y:
        case ScriptOp::GetPntB2X:
        case ScriptOp::GetPntB2Y:
            if (ScriptPoint* p = bufferEntry(s, op <= ScriptOp::GetPntB1Y ? 1 : 2, a))
                set(o.reg[1], scriptOpOffset(op, ScriptOp::GetPntB1X) % 2 == 0 ? p->x : p->y);
            return true;
        case ScriptOp::PrepareFsmReel: {
            ReelSetupState& reel = pages.reelSetup;
            reel.reelA = a, reel.reelB = b, reel.reelD = c, reel.reelC = d;
            return true;
        }
        case ScriptOp::PrepareFsmArch1: {
            ArchSetupState& arch = pages.archSetup;
            arch.arch1A = a, arch.arch1B = b, arch.arch1C = c;
            return true;
        }
        case ScriptOp::PrepareFsmArch2: {
            ArchSetupState& arch = pages.archSetup;
            arch.arch2A = a, arch.arch2B = b, arch.arch2C = c;
            return true;
        }
        case ScriptOp::PrepareFsmSphere1: {
            SphereSetupState& sphere = pages.sphereSetup;
            sphere.sphere1A = a, sphere.sphere1B = b, sphere.sphere1C = c;
            return true;
        }
        case ScriptOp::PrepareFsmSphere2: {
            SphereSetupState& sphere = pages.sphereSetup;
            sphere.sphere2A = a, sphere.sphere2B = b, sphere.sphere2C = c;
            return true;
        }
        case ScriptOp::GetContourQ:
            set(o.reg[0], pages.profileEditor.contourCount);
            return true;
        case ScriptOp::SetContourQ:
            // The count is kept within 0..kContourCapacity, so a later read never runs past the
            // contour array.
            pages.profileEditor.contourCount = std::clamp(a, 0, kContourCapacity);
            return true;
        case ScriptOp::GetContourL:
        case ScriptOp::GetContourR:
            // An index outside the contour leaves the three target registers unchanged.
            if (a >= 0 && a < kContourCapacity) {
                const ContourSegment& seg = pages.profileEditor.contour[size_t(a)];
                const bool left = op == ScriptOp::GetContourL;
                set(o.reg[1], left ? seg.leftX : seg.rightX);
                set(o.reg[2], left ? seg.leftZA : seg.rightZA);
                set(o.reg[3], left ? seg.leftZB : seg.rightZB);
            }
            return true;
        case ScriptOp::SetContourL:
        case ScriptOp::SetContourR:
            if (a >= 0 && a < kContourCapacity) {
                ContourSegment& seg = pages.profileEditor.contour[size_t(a)];
                if (op == ScriptOp::SetContourL)
                    seg.leftX = b, seg.leftZA = c, seg.leftZB = d;
                else
                    seg.rightX = b, seg.rightZA = c, seg.rightZB = d;
            }
            return true;
        default:
            return false;
    }
}

// The built-ins over the tool state: the current tool and its details, the boolean and selection
// modes, the area selection's modes, the line width and the drawing tool's points; false for any
// other.
bool runToolBuiltin(ToolState& tool, DrawVertexList& points, AppState& app, Settings& settings,
                    MapStore& map, ScriptOp op, const ScriptOperands& o, ScriptRegisters& r) {
    const int32_t a = o.value[0], b = o.value[1];
    auto set = [&](int32_t reg, int32_t v) { r[size_t(reg)] = v; };
    switch (op) {
        case ScriptOp::GetTool:
            set(o.reg[0], int32_t(tool.currentTool));
            return true;
        case ScriptOp::SetTool:
            // An out-of-range tool number is ignored. A valid one clears the drawing points, so
            // the new tool starts with none, and the toolbar slot follows the new tool.
            if (a < 0 || a > kHighestTool) return true;
            tool.currentTool = Tool(a);
            points.toolPointCount = 0;
            toolToolbarSlot(app, tool);
            return true;
        case ScriptOp::GetToolDetail:
            set(o.reg[0], tool.toolDetail);
            return true;
        case ScriptOp::SetToolDetail:
            tool.toolDetail = a;
            return true;
        case ScriptOp::GetToolSecDetail:
            set(o.reg[0], tool.toolSecDetail);
            return true;
        case ScriptOp::SetToolSecDetail:
            tool.toolSecDetail = a;
            return true;
        case ScriptOp::GetFsmBooleanMode:
            set(o.reg[0], int32_t(tool.booleanMode));
            return true;
        case ScriptOp::SetFsmBooleanMode:
            // Only modes 0..4 are accepted; any other value leaves the mode unchanged.
            if (a >= 0 && a <= 4) tool.booleanMode = BooleanMode(a);
            return true;
        case ScriptOp::GetSelectionMode:
            set(o.reg[0], int32_t(tool.selectionMode));
            return true;
        case ScriptOp::SetSelectionMode:
            // Only modes 0..7 are accepted. Choosing BooleanTarget also makes the first selected
            // sector the map's boolean target.
            if (a < 0 || a > 7) return true;
            tool.selectionMode = SelectionMode(a);
            if (tool.selectionMode == SelectionMode::BooleanTarget)
                map.booleanTargetSector = getFirstSelectedSector(map);
            return true;
        case ScriptOp::GetSelAreaMode:
            set(o.reg[0], tool.selAreaMode);
            return true;
        case ScriptOp::SetSelAreaMode:
            if (a == 0 || a == 1) tool.selAreaMode = uint8_t(a);
            return true;
        case ScriptOp::GetSelAreaBelongMode:
            set(o.reg[0], settings.regionSelectMode);
            return true;
        case ScriptOp::SetSelAreaBelongMode:
            if (a == 0 || a == 1) settings.regionSelectMode = uint8_t(a);
            return true;
        case ScriptOp::GetLineWidth:
            set(o.reg[0], tool.lineWidth);
            return true;
        case ScriptOp::SetLineWidth:
            tool.lineWidth = a;
            return true;
        case ScriptOp::GetToolVertX:
        case ScriptOp::GetToolVertY:
            // Indices outside 0..kDrawVertexCapacity-1 leave the register unchanged.
            if (a >= 0 && a < kDrawVertexCapacity)
                set(o.reg[1],
                    op == ScriptOp::GetToolVertX ? points.toolPointsX[a] : points.toolPointsY[a]);
            return true;
        case ScriptOp::SetToolVertX:
        case ScriptOp::SetToolVertY:
            if (a >= 0 && a < kDrawVertexCapacity)
                (op == ScriptOp::SetToolVertX ? points.toolPointsX[a] : points.toolPointsY[a]) = b;
            return true;
        case ScriptOp::GetToolVertQ:
            set(o.reg[0], points.toolPointCount);
            return true;
        case ScriptOp::SetToolVertQ:
            // Unlike the contour count, this count is kept at least one below the capacity.
            points.toolPointCount = std::clamp(a, 0, kDrawVertexCapacity - 1);
            return true;
        default:
            return false;
    }
}

// The built-ins over the pointer: the hit point and the modifier flags; false for any other.
bool runPointerBuiltin(HoverState& hover, DispatchState& dispatch, ScriptOp op,
                       const ScriptOperands& o, ScriptRegisters& r) {
    const int32_t a = o.value[0], b = o.value[1];
    auto set = [&](int32_t reg, int32_t v) { r[size_t(reg)] = v; };
    switch (op) {
        case ScriptOp::GetHitPoint:
            set(o.reg[0], hover.hitPointX);
            set(o.reg[1], hover.hitPointY);
            return true;
        case ScriptOp::SetHitPoint:
            hover.hitPointX = a;
            hover.hitPointY = b;
            return true;
        case ScriptOp::GetKAlt:
            set(o.reg[0], dispatch.altHeld);
            return true;
        case ScriptOp::SetKAlt:
            // Only the low byte is kept, so setting 256 stores 0, which reads back as not held.
            dispatch.altHeld = uint8_t(a);
            return true;
        case ScriptOp::GetKCtrl:
            set(o.reg[0], dispatch.ctrlHeld);
            return true;
        case ScriptOp::SetKCtrl:
            dispatch.ctrlHeld = uint8_t(a);
            return true;
        case ScriptOp::GetKShift:
            set(o.reg[0], dispatch.shiftHeld);
            return true;
        case ScriptOp::SetKShift:
            dispatch.shiftHeld = uint8_t(a);
            return true;
        default:
            return false;
    }
}

// The built-ins that read the tiles (sizes and pixels) or draw from the random generator; false
// for any other.
bool runResourceBuiltin(const TileStore& tiles, Random& random, ScriptOp op,
                        const ScriptOperands& o, ScriptRegisters& r) {
    const int32_t a = o.value[0], b = o.value[1], c = o.value[2];
    auto set = [&](int32_t reg, int32_t v) { r[size_t(reg)] = v; };
    switch (op) {
        case ScriptOp::GetTileDim:
            if (a >= 0 && a < kTileCount) {
                set(o.reg[1], tiles.tileWidths[size_t(a)]);
                set(o.reg[2], tiles.tileHeights[size_t(a)]);
            }
            return true;
        case ScriptOp::GetTile:
            set(o.reg[3], gettile(tiles, a, b, c));
            return true;
        case ScriptOp::Rnd:
            set(o.reg[0], randomLong(random));
            return true;
        default:
            return false;
    }
}

// The window while a run holds the frame loop: looked at now and then for Esc and, once the run
// has lasted, the progress frame saying that it runs, for how long, and that Esc stops it.
class RunWatch {
public:
    // Without a platform the start time stays 0 and look always answers false.
    explicit RunWatch(Editor& ed) : ed_(ed), platform_(ed.app.platform) {
        if (platform_) start_ = lastLook_ = platform_->ticks();
    }
    // The progress flag is cleared only if this watch drew the frame.
    ~RunWatch() {
        if (shown_) ed_.bootLogState.progressShown = 0;
    }
    RunWatch(const RunWatch&) = delete;
    RunWatch& operator=(const RunWatch&) = delete;

    // Looks at the window when the look interval has passed, or at once with `now`; true when
    // Esc is down.
    bool look(bool now) {
        if (!platform_) return false;
        const uint32_t t = platform_->ticks();
        // Unsigned differences keep the interval right when the tick counter wraps.
        if (!now && t - lastLook_ < kScriptLookIntervalMs) return false;
        lastLook_ = t;
        // Once the notice delay has passed, every look redraws the note with the new seconds.
        if (t - start_ >= kScriptNoticeDelayMs) showRunning(t - start_);
        platform_->processEvents();
        // A negative key state is taken as Esc being down.
        return platform_->keyState(vk::Escape) < 0;
    }

private:
    void showRunning(uint32_t elapsed) {
        // Before start-up there is no screen to draw on.
        if (ed_.frameBuffer.screen.size() < size_t(kScreenWidth) * kScreenHeight) return;
        BootLogState& log = ed_.bootLogState;
        const Canvas cv = canvasOf(ed_);
        // A map operation of the script may have drawn and closed a bar of its own meanwhile.
        if (!shown_ || log.progressShown == 0) {
            log.progressShown = 1;
            // A total of 0 is set because this frame shows a note rather than a counted bar.
            log.progressTotal = 0;
            drawProgressFrame(log, cv, *platform_);
            shown_ = true;
        }
        char seconds[32];
        // Milliseconds become seconds with one decimal: 1234 ms gives "1.2".
        std::snprintf(seconds, sizeof seconds, "%.1f", double(elapsed) / 1000);
        drawProgressNote(
            log, cv, ed_.fonts,
            getMessage(kMsgScriptRunning, ed_.langs, ed_.pages.scriptEditor.scriptName, seconds));
        presentScreen(cv.frame, *platform_);
    }

    Editor& ed_;
    Platform* platform_;
    uint32_t start_ = 0, lastLook_ = 0;
    bool shown_ = false;
};

}  // namespace

ScriptRunEnd interpretScript(Editor& ed, MapEdit& run, int64_t budget) {
    const ScriptProgram& p = ed.pages.scriptEditor.program;
    ScriptRegisters r{};
    bool breakFlag = false;
    int32_t pc = 0;
    int64_t steps = 0;
    // Demo replays never create a look, so no clock reading or event poll can change their course.
    const bool inDemo = ed.demo.demoFrameIndex >= 0;
    RunWatch watch(ed);
    while (pc >= 0 && pc < p.scriptCodeLength) {
        // The budget is checked before each step, so a budget of 0 runs nothing and returns
        // StepBudget.
        if (steps >= budget) return ScriptRunEnd::StepBudget;
        ++steps;
        // The clock is read every 1024 steps, and every 65536th step forces a look at once;
        // between those, a look happens only if the look interval has passed.
        if (!inDemo && steps % kScriptClockInterval == 0 &&
            watch.look(steps % kScriptEventInterval == 0))
            return ScriptRunEnd::Aborted;
        const ScriptInstruction& ins = p.scriptCode[size_t(pc)];
        int32_t next = pc + 1;
        // A jump target outside -1..length ends nothing and goes nowhere: the step is skipped.
        auto jumpTo = [&](int32_t target) {
            // -1 sets next to the code length, which ends the loop as a normal finish. A target
            // equal to the length does the same.
            if (target == -1)
                next = p.scriptCodeLength;
            else if (target >= 0 && target <= p.scriptCodeLength)
                next = target;
        };
        const std::optional<ScriptOp> op = scriptOpOf(ins.opcode);
        if (!op) {
            // A code outside the list does nothing.
            pc = next;
            continue;
        }
        switch (*op) {
            case ScriptOp::Jump:
                // An out-of-range target skips the whole jump, break included. A nonzero first
                // kind sets the break flag, which the next ForEach or IfWhile consumes by jumping
                // to its own exit.
                if (ins.operands[0] < -1 || ins.operands[0] > p.scriptCodeLength) break;
                jumpTo(ins.operands[0]);
                if (ins.kinds[0] != 0) breakFlag = true;
                break;
            case ScriptOp::ForEach: {
                const int32_t reg = ins.operands[2];
                const int32_t kind = ins.kinds[1];
                // An invalid cursor register or list kind leaves the loop through its exit target.
                if (reg < 0 || reg >= kScriptRegisterCount || kind > 2) {
                    jumpTo(ins.operands[0]);
                    break;
                }
                if (breakFlag) {
                    breakFlag = false;
                    jumpTo(ins.operands[0]);
                    break;
                }
                const MapStore& map = ed.doc.map();
                // Kind 0 walks sprites, 1 walks sectors and 2 walks walls.
                const int32_t count = kind == 0   ? map.spriteCount
                                      : kind == 1 ? map.sectorCount
                                                  : map.wallCount;
                const uint8_t* selected = kind == 0   ? map.spriteSelected.data()
                                          : kind == 1 ? map.sectorSelected.data()
                                                      : map.wallSelected.data();
                const uint8_t* ignored = kind == 0   ? map.spriteIgnored.data()
                                         : kind == 1 ? map.sectorIgnored.data()
                                                     : map.wallIgnored.data();
                const int32_t capacity = kind == 0   ? kMaxSprites
                                         : kind == 1 ? kMaxSectors
                                                     : kMaxWalls;
                // The bound is clamped to the capacity, so the flag arrays are never read past
                // their size even when a count is wrong.
                const int32_t bound = std::clamp(count, 0, capacity);
                const uint8_t filters = ins.kinds[0];
                int32_t& v = r[size_t(reg)];
                // The register is the cursor and advances by one on each pass, so a loop whose
                // register starts at -1 first looks at index 0.
                v = wrap32(int64_t(v) + 1);
                while (v < bound) {
                    // An index below 0 has no flags: it passes only when nothing filters.
                    if (v < 0) {
                        if (filters == 0) break;
                        ++v;
                        continue;
                    }
                    const bool sel = selected[v] != 0;
                    const bool shown = ignored[v] == uint8_t(HiddenState::Shown);
                    // Filter bits: 1 needs selected, 2 needs not shown, 4 needs unselected and 8
                    // needs shown. Conflicting bits such as 5 (1|4) let nothing pass, and the loop
                    // exits at once.
                    const bool pass = !((filters & 1) && !sel) && !((filters & 2) && shown) &&
                                      !((filters & 4) && sel) && !((filters & 8) && !shown);
                    if (pass) break;
                    ++v;
                }
                // An exhausted walk leaves the register at or above the bound and jumps to the
                // exit.
                if (v >= bound) jumpTo(ins.operands[0]);
                break;
            }
            case ScriptOp::IfWhile: {
                const int32_t lreg = ins.operands[1];
                if (lreg < 0 || lreg >= kScriptRegisterCount) {
                    jumpTo(ins.operands[0]);
                    break;
                }
                int32_t right = ins.operands[2];
                // A nonzero third kind means the right operand names a register; otherwise it is
                // the literal value.
                if (ins.kinds[2] != 0) {
                    if (right < 0 || right >= kScriptRegisterCount) {
                        jumpTo(ins.operands[0]);
                        break;
                    }
                    right = r[size_t(right)];
                }
                const int32_t left = r[size_t(lreg)];
                if (breakFlag) {
                    breakFlag = false;
                    jumpTo(ins.operands[0]);
                    break;
                }
                // An unknown comparison code counts as holding, so the body always runs.
                bool holds = true;
                switch (ScriptComparison(ins.kinds[0])) {
                    case ScriptComparison::NotEqual:
                        holds = left != right;
                        break;
                    case ScriptComparison::Equal:
                        holds = left == right;
                        break;
                    case ScriptComparison::Greater:
                        holds = left > right;
                        break;
                    case ScriptComparison::GreaterEqual:
                        holds = left >= right;
                        break;
                    case ScriptComparison::Less:
                        holds = left < right;
                        break;
                    case ScriptComparison::LessEqual:
                        holds = left <= right;
                        break;
                    default:
                        break;
                }
                if (!holds) jumpTo(ins.operands[0]);
                break;
            }
            // The arithmetic of tight loops, decoded here rather than through the operand
            // reader; the same rules: a register outside 0..99 makes the instruction do nothing.
            case ScriptOp::Mov:
            case ScriptOp::Xor:
            case ScriptOp::Add:
            case ScriptOp::Sub: {
                // Casting to unsigned turns negatives into huge values, so one comparison rejects
                // both ends: -1 becomes 4294967295.
                const uint32_t d = uint32_t(ins.operands[0]);
                int32_t a = ins.operands[1];
                if (d >= uint32_t(kScriptRegisterCount)) break;
                if (ins.kinds[1] != 0) {
                    if (uint32_t(a) >= uint32_t(kScriptRegisterCount)) break;
                    a = r[a];
                }
                int32_t& t = r[d];
                // Add and Sub wrap to 32 bits instead of overflowing; Mov and Xor cannot overflow.
                t = *op == ScriptOp::Mov   ? a
                    : *op == ScriptOp::Xor ? t ^ a
                    : *op == ScriptOp::Add ? wrap32(int64_t(t) + a)
                                           : wrap32(int64_t(t) - a);
                break;
            }
            case ScriptOp::Inc:
            case ScriptOp::Dec: {
                const uint32_t d = uint32_t(ins.operands[0]);
                if (d >= uint32_t(kScriptRegisterCount)) break;
                r[d] = wrap32(int64_t(r[d]) + (*op == ScriptOp::Inc ? 1 : -1));
                break;
            }
            default: {
                ScriptOperands o;
                // Unreadable operands make the instruction do nothing. Otherwise the first handler
                // that claims the op runs it, and later handlers never see it.
                if (!readScriptOperands(ins, r, o)) break;
                if (runArithmeticBuiltin(*op, o, r)) break;
                if (runMapBuiltin(*op, o, r, run.map())) break;
                if (runCommandBuiltin(ed, run, *op)) break;
                if (runMapOperation(mapOperationSceneOf(ed), run, *op, o, r)) break;
                if (runToolBuiltin(ed.tool, ed.drawVertices, ed.app, ed.settings, run.map(), *op, o,
                                   r))
                    break;
                if (runPointerBuiltin(ed.hover, ed.dispatch, *op, o, r)) break;
                if (runResourceBuiltin(ed.tiles, ed.random, *op, o, r)) break;
                // This handler is last in the chain, so an op it also refuses simply does nothing.
                runPageStateBuiltin(ed.pages, *op, o, r);
                break;
            }
        }
        pc = next;
    }
    // Running off the end, including a jump to -1 or to the code length, counts as finished.
    return ScriptRunEnd::Finished;
}

namespace {

// The text of the named script for a compile: its file in the data folder, or the temporary
// script during a demo (then deleted); includes in a demo read nothing.
std::string readScriptForRun(const AppState& app, const DemoState& demo, const std::string& name,
                             bool topLevel) {
    FileSystem& fs = app.platform->fileSystem();
    const std::string folder = dataFolder(*app.platform);
    // In a demo only the top-level read takes the temporary file, which is removed right after
    // reading.
    if (demo.demoFrameIndex >= 0) {
        if (!topLevel) return {};
        const std::string path = findNoCase(fs, folder, kDemoScript);
        std::string text = withCrLfLineEnds(fsoReadFile(fs, path));
        fs.deleteFile(path);
        return text;
    }
    // A name that fails the check gives empty text for the compiler.
    if (!isValidScriptName(name)) return {};
    // The data folder is searched for the name with ".kvs" appended, and the line endings are
    // turned into CR LF before compiling.
    return withCrLfLineEnds(fsoReadFile(fs, findNoCase(fs, folder, name + ".kvs")));
}

}  // namespace

ScriptRunEnd runScript(Editor& ed, const std::string& name, bool topLevel) {
    ScriptState& s = ed.pages.scriptEditor;
    const std::string text = readScriptForRun(ed.app, ed.demo, name, topLevel);
    // Includes are read as non-top-level, so during a demo each one reads as empty.
    const bool fits = compileScript(s.program, text, s.scriptName, [&](const std::string& inc) {
        return readScriptForRun(ed.app, ed.demo, inc, false);
    });
    // A nested call only compiles into the shared program and never runs it; the Overflow check
    // belongs to the top-level call.
    if (!topLevel) return ScriptRunEnd::Finished;
    if (!fits) return ScriptRunEnd::Overflow;
    // Emptying the map would lose unsaved changes: ask first, as for a new map.
    const bool confirmed = s.scriptResetConfirmed != 0;
    // A confirmation is used up here whether or not it is needed, so each run that resets must be
    // confirmed again.
    s.scriptResetConfirmed = 0;
    const auto first = s.program.scriptCode.begin();
    // The whole compiled program is scanned, so a ResetMap that is never reached still triggers
    // the question.
    const bool resets = std::any_of(
        first, first + s.program.scriptCodeLength,
        [](const ScriptInstruction& i) { return scriptOpOf(i.opcode) == ScriptOp::ResetMap; });
    if (resets && !confirmed && ed.doc.map().mapModified != MapModifiedState::Unmodified) {
        openMessageBox(ed.app, ed.pages.messageBox, ed.settings,
                       MessageBoxKind::SaveBeforeScriptReset);
        return ScriptRunEnd::Asked;
    }

    popPage(ed.app);
    ed.app.currentPage = Page::PlanView;
    // The view is switched and the modifier flags are cleared, so keys held when the run began do
    // not reach the script's GetK ops.
    ed.dispatch.ctrlHeld = ed.dispatch.altHeld = ed.dispatch.shiftHeld = 0;
    ScriptRunEnd end;
    {
        // The whole run, however many operations it performs, becomes a single undo snapshot.
        MapEdit edit(ed.doc, EditUndo::Snapshot);
        // A script writes fields as it likes; the operations it runs are searched one by one.
        edit.keepUserGeometry();
        MuteBracket mute(ed.sound, ed.settings);
        end = interpretScript(ed, edit, s.scriptStepBudget);
        // The moved-wall count is reset before the edit is committed.
        edit.map().movedWallCount = 0;
        // The edit is committed whatever the end reason, so a run stopped by Esc or by the step
        // budget keeps the changes it made.
        edit.commit();
    }
    return end;
}

}  // namespace korvel
