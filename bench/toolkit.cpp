// What the controls cost per frame on a started editor: the toolbar and menu hit test with the
// widgets of a busy page, painting an open menu, drawing a help topic, laying out a large help
// file, and one typed character in a long script with its relayout.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "StartedEditor.h"
#include "app/Startup.h"
#include "base/TextFile.h"
#include "commands/EnablingRules.h"
#include "commands/MenuBar.h"
#include "commands/ToolbarButtons.h"
#include "editor/Editor.h"
#include "editor/EditorCanvas.h"
#include "editor/PanelWidgets.h"
#include "pages/HelpViewer.h"
#include "pages/ScriptTextEditor.h"
#include "platform/HeadlessPlatform.h"
#include "platform/NativeFileSystem.h"
#include "script/ScriptLayout.h"
#include "ui/HelpText.h"
#include "ui/Menus.h"
#include "ui/Toolbar.h"

namespace {

using namespace korvel;

// Times the per-frame cost of the controls on a single started editor that every benchmark shares.
// Each benchmark sets up the page, menu, help or script state it needs, and some put the page,
// menu and focus back at the end so that later benchmarks find the plan view with no menu open.
// The recent-file list is filled with long paths so that the menus have long text to draw.
struct Started : StartedEditor {
    // Every slot gets its index in two places, so no two entries are the same.
    Started() {
        for (size_t i = 0; i < ed->doc.file.recentFiles.size(); ++i)
            ed->doc.file.recentFiles[i] = "C:\\games\\maps\\a folder with a long name\\episode " +
                                          std::to_string(i) + "\\level with an even longer name " +
                                          std::to_string(i) + ".map";
    }
};

Started& started() {
    // A function-local static is built on the first call and then shared, so any state one
    // benchmark leaves behind carries over to the next.
    static Started s;
    return s;
}

void BM_HitTestAndWidgetsOnABusyPage(benchmark::State& state) {
    Editor& ed = *started().ed;
    ed.app.currentPage = Page::ArrayTool;
    ed.pages.arrayTool.arrayPattern = 1;
    layoutWidgets(ed.widgets, ed.langs);
    rebuildToolbar(ed.toolbar, chromeFactsOf(ed), ed.colorSettings);
    ed.menus.openMenu = 2;
    // The menu is drawn once before the loop, so the hit test runs with menu 2 already open.
    drawOpenMenu(openMenuSceneOf(ed));
    ed.app.focusedField = 134;
    ed.settings.buttonHighlight = 1;
    int32_t step = 0;
    for (auto _ : state) {
        // The pointer sweeps the page; for example, step 450 gives (330 + 50, 150 + 150) = (380,
        // 300).
        ed.input.mouseX = 330 + step % 400;
        ed.input.mouseY = 150 + step % 300;
        ed.input.frameTime = step * 16;
        ++step;
        hitTestToolbarAndMenu(ed.toolbar, ed.menus, ed.input, toolbarSceneOf(ed), ed.langs,
                              ed.app.tooltipText);
        drawWidgets(widgetSceneOf(ed));
        benchmark::DoNotOptimize(ed.frameBuffer.screen.data());
    }
    // Restores the shared editor for the benchmarks that follow.
    ed.menus.openMenu = 0;
    ed.app.focusedField = -1;
    ed.app.currentPage = Page::PlanView;
}
BENCHMARK(BM_HitTestAndWidgetsOnABusyPage)->Unit(benchmark::kMicrosecond);

void BM_DrawOpenMenu(benchmark::State& state) {
    Editor& ed = *started().ed;
    ed.settings.recentNamesOnly = 0;
    // DenseRange(1, 6) runs one case for each menu index from 1 to 6.
    ed.menus.openMenu = uint8_t(state.range(0));
    for (auto _ : state) {
        drawOpenMenu(openMenuSceneOf(ed));
        benchmark::DoNotOptimize(ed.frameBuffer.menuBuffer.data());
    }
    ed.menus.openMenu = 0;
}
BENCHMARK(BM_DrawOpenMenu)->DenseRange(1, 6)->Unit(benchmark::kMicrosecond);

void BM_RenderHelpTopicEveryScrollStep(benchmark::State& state) {
    Editor& ed = *started().ed;
    ed.help.documentPage = 1;
    int32_t scroll = 0;
    for (auto _ : state) {
        ed.help.documentScroll = scroll;
        // The scroll position cycles from 0 to 1999.
        scroll = (scroll + 1) % 2000;
        renderHelpTopic(ed.help, helpCanvasOf(ed), ed.langs);
        benchmark::DoNotOptimize(ed.frameBuffer.background.data());
    }
}
BENCHMARK(BM_RenderHelpTopicEveryScrollStep)->Unit(benchmark::kMicrosecond);

void BM_LayoutHelpTextOfOneMegabyte(benchmark::State& state) {
    Editor& ed = *started().ed;
    NativeFileSystem fs;
    const std::string shipped = fsoReadFile(fs, started().folder.file("KorvelD/korvel_en.hlp"));
    std::string big;
    while (big.size() < (1u << 20)) big += shipped.empty() ? std::string(100, 'x') + " " : shipped;
    for (auto _ : state) {
        // A new copy is made each iteration, so every run lays out the same input; the copy itself
        // is timed.
        std::string text = big;
        layoutHelpText(text, ed.fonts);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_LayoutHelpTextOfOneMegabyte)->Unit(benchmark::kMillisecond);

void BM_TypeACharacterInALongScript(benchmark::State& state) {
    Editor& ed = *started().ed;
    ScriptState& s = ed.pages.scriptEditor;
    s.scriptText.clear();
    for (int i = 0; i < 16000; ++i)
        s.scriptText += "  mov r01 r02 ; line " + std::to_string(i) + "\r\n";
    s.scriptCursor = s.scriptAnchor = int32_t(s.scriptText.size() / 2);
    // Laid out once beforehand, so the loop times one keystroke together with its relayout.
    layoutScriptText(s);
    // No modifier is held while the key is pressed.
    ed.dispatch.ctrlHeld = ed.dispatch.altHeld = ed.dispatch.shiftHeld = 0;
    for (auto _ : state) {
        ed.input.keyPressed.fill(0);
        ed.input.keyPressed[65] = 1;
        editScriptText(scriptTextEditingOf(ed));
        benchmark::DoNotOptimize(s.scriptText.data());
    }
}
BENCHMARK(BM_TypeACharacterInALongScript)->Unit(benchmark::kMillisecond);

}  // namespace
