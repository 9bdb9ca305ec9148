// The general options page: the settings of how the editor behaves (CPU use, autosave, key
// repeat, snapping, sounds), the language list and saving the settings.
#pragma once

#include <span>

#include "editor/PageField.h"

namespace korvel {

struct Editor;
enum class PushButton : int32_t;
struct PanelContext;
struct Pointer;

// Painter of the page: the CPU limit, the check boxes and the language list.
void drawGeneralOptionsPage(Editor& ed);

void generalOptionsPanel(Editor& ed, const PanelContext& pc);

// The check boxes, the language list and the CPU limit.
void generalOptionsHitAreas(Editor& ed, const Pointer& p);

// OK closes the page; Save writes the settings file.
void generalOptionsButton(Editor& ed, PushButton id);

// Autosave, key repeat, snapping and the frame delay.
std::span<const PageField> generalOptionsFields();
// Whether the recent names list only, and the keys that switch the keyboard layout.
std::span<const PageCheckBox> generalOptionsCheckBoxes();
std::span<const PageRadioGroup> generalOptionsRadioGroups();

// OK, and saving the options.
std::span<const PagePushButton> generalOptionsPushButtons();

}  // namespace korvel
