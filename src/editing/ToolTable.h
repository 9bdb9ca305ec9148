// The tool table: a row per plan-view tool saying all it does, so that no caller needs to know
// which tools there are: how it is armed, what a press, a drag and its keys do, how it is given
// up, its cursor, its help topic and strip, and its preview. The rows are in
// commands/ToolRows.cpp, for they name functions of the commands too; a tool's own functions
// live in its files under editing/tools/ (its previews in views/).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "editing/HelpStrip.h"
#include "editor/HelpTopic.h"
#include "editor/RowContext.h"
#include "ui/Cursor.h"
#include "ui/UiAction.h"
#include "views/Tool.h"

namespace korvel {

struct AppState;
struct DrawVertexList;
struct Editor;
struct PlanFrame;
struct ToolDrag;
struct ToolPreviewFrame;
struct ToolStart;
struct ToolState;

// The modifiers a tool's key wants: none held, or Ctrl alone.
enum class ToolKeyMods : uint8_t { None, Ctrl };

// A key the tool answers instead of the command row that shares its chord: the keys that press
// it (the second one on the keypad, or 0), the modifiers, where it works, what it does,
// and the message that explains it in the tool's help strip (0: the strip leaves it out, for it
// does what a key the strip names already does).
struct ToolKey {
    std::array<uint8_t, 2> keys{};
    ToolKeyMods mods = ToolKeyMods::None;
    RowContext where = onViews(kMapViews);
    void (*run)(Editor&) = nullptr;
    int32_t help = 0;
};

// What follows a press of the primary action: the step that ends every press, or nothing, for
// the press was the whole action.
enum class AfterPress : uint8_t { EndingStep, Nothing };

// A tool's press of the primary action at the hit point: a plain one, or one that tells itself
// what follows it; none: the press changes nothing. A row names either function as it is.
class ToolPress {
public:
    constexpr ToolPress() = default;
    constexpr ToolPress(void (*plain)(Editor&)) : plain_(plain) {}
    constexpr ToolPress(AfterPress (*telling)(Editor&)) : telling_(telling) {}
    constexpr explicit operator bool() const { return plain_ != nullptr || telling_ != nullptr; }
    // Runs the press; after a plain one, or none, the ending step follows.
    AfterPress operator()(Editor& ed) const;

private:
    void (*plain_)(Editor&) = nullptr;
    AfterPress (*telling_)(Editor&) = nullptr;
};

struct ToolEntry {
    Tool tool = Tool::Idle;
    // Arming the tool from its toolbar button or menu item, once it is current with its help
    // showing: the points, target and options it starts from.
    void (*start)(const ToolStart&) = nullptr;
    // One press of the primary action at the hit point.
    ToolPress press{};
    // The press is always the whole action: the step that ends every other press never follows.
    bool endsAction = false;
    // The left button held over the map: the tool's handles follow the hit point. A tool that
    // drags handles takes the button from the selection.
    void (*drag)(const ToolDrag&) = nullptr;
    // The tool's own keys, asked before the command row of the same chord.
    std::span<const ToolKey> keys{};
    // What giving the tool up (Esc) undoes besides putting it away.
    void (*cancel)(Editor&) = nullptr;
    // The map cross the tool keeps whatever the selection and the drag kind would show.
    std::optional<MapCursorVariant> cursor{};
    // The topic of the tool's help popup; none: the popup closes.
    std::optional<HelpTopic> helpTopic{};
    // What the popup shows on that topic: the tool's keys and what they do.
    HelpStrip helpStrip{};
    // What the next press does, built into the overlay lists every frame.
    void (*preview)(const ToolPreviewFrame&) = nullptr;
    // The names of the tool's handles, painted beside them over the plan view.
    void (*handleLabels)(const PlanFrame&, const DrawVertexList&, bool ctrlHeld,
                         int32_t colour) = nullptr;
    // The toolbar button shown pressed while the tool is current; none: no button.
    UiAction toolbarIcon = UiAction::None;
    // No tool is in use.
    bool idle = false;
    // The polygon tool: its placed points are the polygon being drawn.
    bool drawsPolygon = false;
    // The tool moves the affine grid's handles: meanwhile the hit point does not snap to it.
    bool movesAffineGrid = false;
    // The tool of the saved views, whose popup names their keys.
    bool showsSavedViews = false;
};

// The row of a tool; for a value that names no tool, a row with nothing to run that is not idle.
const ToolEntry& toolEntry(Tool tool);
// The row of the current tool.
const ToolEntry& currentToolEntry(const ToolState& tool);
// The row of the tool whose help popup has the topic; none for the lists a value prompt opens
// and for numbers no tool names.
const ToolEntry* toolEntryOfHelpTopic(HelpTopic topic);

// Makes the tool current, its help popup opening at the given step.
void armTool(ToolState& tool, AppState& app, Tool armed, int32_t popupStep = 0);
// Back to no tool, the help popup closed.
void putToolAway(ToolState& tool, AppState& app);
// Gives the current tool up as Esc does: what its row undoes, then no tool and no popup. False
// when no tool was in use.
bool cancelCurrentTool(Editor& ed);
// Whether the current tool is another than in the previous frame.
bool toolChanged(const ToolState& tool);

}  // namespace korvel
