#include "script/ScriptCommands.h"

#include <array>
#include <string_view>

#include "editor/Editor.h"
#include "commands/CommandTable.h"
#include "editing/ToolPreviews.h"
#include "views/ToolPreview.h"

namespace korvel {

namespace {

// Until the command table's rows name their script words, the built-ins that are commands and
// the rows they run.
struct ScriptCommand {
    std::string_view word;
    CommandId command;
};
constexpr ScriptCommand kScriptCommands[] = {
    {"extractselloops", CommandId::UiExtractSelLoops},
    {"extractselloopswi", CommandId::UiExtractSelLoopsWithHoles},
    {"hitspace", CommandId::HitSpace},
};

// A tool that works from its preview must see the points the script set.
void refreshToolPreview(Editor& ed) {
    if (ed.tool.currentTool >= Tool::PlaceStartPosition) buildToolPreview(ed);
}

// The row whose script word is `word`.
const CommandRow* rowOfWord(std::string_view word) {
    for (const ScriptCommand& c : kScriptCommands)
        if (c.word == word) return &commandRow(c.command);
    return nullptr;
}

}  // namespace

const CommandRow* scriptCommandRow(ScriptOp op) {
    // Looked up once: the interpreter asks for every instruction that reaches the editor.
    static const auto rows = [] {
        std::array<const CommandRow*, kScriptOpcodeCount> at{};
        for (int32_t code = 0; code < kScriptOpcodeCount; ++code)
            at[size_t(code)] = rowOfWord(scriptOpWord(ScriptOp(code)));
        return at;
    }();
    return rows[size_t(op)];
}

bool runCommandBuiltin(Editor& ed, ScriptOp op) {
    const CommandRow* row = scriptCommandRow(op);
    if (row == nullptr) return false;
    const bool primaryAction = op == ScriptOp::HitSpace;
    if (primaryAction) refreshToolPreview(ed);
    runCommand(ed, row->id);
    if (primaryAction) refreshToolPreview(ed);
    return true;
}

}  // namespace korvel
