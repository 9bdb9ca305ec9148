// Running a script: the register machine that executes a compiled program against the editor,
// the built-ins that need the editor's state, and the run itself (compile, one undo snapshot,
// interpret within a step budget, end steps).
#pragma once

#include <cstdint>
#include <string>

#include "script/ScriptBuiltins.h"

namespace korvel {

struct Editor;
class MapEdit;

// Why a run stopped.
// Asked: the program empties the map, which holds unsaved changes; a question is open instead.
enum class ScriptRunEnd : uint8_t { Finished, StepBudget, Aborted, Overflow, Asked };

// Steps a run may take before it is stopped; tests lower it.
constexpr int64_t kScriptStepBudget = 2147483647;
// Instructions between two looks at the window system for Esc.
constexpr int64_t kScriptEventInterval = 65536;
// Instructions between two readings of the clock: a run that goes on longer than the notice
// delay says in the progress frame that it runs and that Esc stops it, and from then on looks at
// the window (and brings its seconds up to date) at least every look interval, however slow its
// instructions are.
constexpr int64_t kScriptClockInterval = 1024;
constexpr uint32_t kScriptNoticeDelayMs = 500;
constexpr uint32_t kScriptLookIntervalMs = 100;

// Executes the compiled program of ed.pages.scriptEditor from its first instruction with fresh
// registers, at most `budget` instructions, writing the map through the run's open edit. Esc
// (outside demos) aborts; a run that lasts shows so in the progress frame (outside demos, whose
// replay must not depend on the clock). After the commands and map operations (ScriptCommands.h,
// ScriptOperations.h) come the built-ins over the editor's own fields: the tool state, the hit
// point and modifier flags, tiles and the random generator, the point buffers, generator
// parameters and contour.
ScriptRunEnd interpretScript(Editor& ed, MapEdit& run, int64_t budget);

// Compiles the named script and, with topLevel, runs it: back to the plan view, one undo
// snapshot, cues muted, the program interpreted; the map ends marked modified. What happened
// is returned; the caller reports it.
ScriptRunEnd runScript(Editor& ed, const std::string& name, bool topLevel);

}  // namespace korvel
