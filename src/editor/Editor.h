// The editor object: the one owner of all program state, an aggregate of component structs,
// each owning one area. Procedures take the components they need by reference.
#pragma once

#include "base/Random.h"
#include "editor/AppState.h"
#include "editor/BootLog.h"
#include "editor/ChromeEvents.h"
#include "editor/DemoState.h"
#include "editor/EditorCalls.h"
#include "editor/EditorEvents.h"
#include "editor/FrameLoopState.h"
#include "editor/Pages.h"
#include "editor/Particles.h"
#include "editor/Sound.h"
#include "editor/ValuePromptState.h"
#include "editor/ViewMotionState.h"
#include "editor/WidgetState.h"
#include "geometry/DragMath.h"
#include "map/Document.h"
#include "resources/ColorTables.h"
#include "resources/TileCatalog.h"
#include "resources/TileStore.h"
#include "ui/ColorSettings.h"
#include "ui/Cursor.h"
#include "ui/Fonts.h"
#include "ui/FrameBuffer.h"
#include "ui/HelpText.h"
#include "ui/InputState.h"
#include "ui/Languages.h"
#include "ui/Menus.h"
#include "ui/MessageHistory.h"
#include "ui/Skin.h"
#include "editor/ToolbarState.h"
#include "ui/TypedDigits.h"
#include "ui/Widgets.h"
#include "views/DispatchState.h"
#include "views/DrawVertexList.h"
#include "views/HoverState.h"
#include "views/OverlayLists.h"
#include "views/PlanViewState.h"
#include "views/Settings.h"
#include "views/ToolState.h"
#include "views/ViewBookmarks.h"
#include "views/ViewState.h"

namespace korvel {

struct Editor {
    AppState app;
    // The map with its undo, clipboards and file; the model's reports go to the editor.
    Document doc{std::make_unique<EditorMapEvents>(*this)};
    ViewState view;
    Particles particles;
    TileStore tiles;
    ColorTables colorTables;
    TileCatalog tileCatalog;
    FrameBuffer frameBuffer;
    Fonts fonts;
    Skin skin;
    Languages langs;
    ColorSettings colorSettings;
    CursorState cursor;
    InputState input;
    BootLogState bootLogState;
    ValuePromptState prompt;
    Settings settings;
    Random random;  // the program's one random generator
    SoundState sound;
    FrameLoopState loop;
    ToolState tool;
    DragState drag;  // where the current mouse drag started
    HoverState hover;
    DispatchState dispatch;
    ToolbarState toolbar;
    MenuState menus;
    WidgetState widgets;
    DrawVertexList drawVertices;
    OverlayLists overlays;
    PlanViewState planView;
    DemoState demo;
    ViewMotionState viewMotion;
    Pages pages;
    HelpState help;
    MessageLists messages;
    TypingState typing;
    ViewBookmarks bookmarks;
    // Tells the toolbar and the open menu that what they show changed.
    EditorChrome chrome{*this};
    // The calls into the rest of the program (tests replace entries); the model layer's reports
    // go through them.
    EditorCalls calls;
};

}  // namespace korvel
