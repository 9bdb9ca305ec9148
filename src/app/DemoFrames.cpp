#include "app/DemoFrames.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/InputSampling.h"
#include "app/PanelBackground.h"
#include "base/MessageNumbers.h"
#include "commands/Demo.h"
#include "commands/PromptEdit.h"
#include "editing/DragCommit.h"
#include "editor/Editor.h"
#include "platform/Platform.h"
#include "resources/TileStore.h"

namespace korvel {

namespace {

constexpr size_t kDemoGrowth = 8192;
constexpr int32_t kFirstLiveKeyFrame = 65;

}  // namespace

void recordDemoFrame(Editor& ed) {
    DemoState& d = ed.demo;
    const int32_t i = d.demoFrameIndex;
    if (i < 0) return;
    if (size_t(i) >= d.demoFrames.size()) d.demoFrames.resize(d.demoFrames.size() + kDemoGrowth);
    DemoFrame& f = d.demoFrames[size_t(i)];
    if (i > 0) {
        f.prevKeyCount = d.demoFrames[size_t(i) - 1].keyCount;
        d.demoKeyPos += f.prevKeyCount;
    } else {
        f.prevKeyCount = 0;
    }
    f.keyCount = 0;
    const InputState& in = ed.input;
    // The keys that changed go in key order, except that the places of those that went down
    // take them in the order they went down: the replay types them in the order typed, and a
    // frame whose keys went down in key order is written as it always was.
    std::array<uint8_t, 256> pressed{};
    size_t pressCount = 0;
    std::array<bool, 256> listed{};
    for (size_t i = 0; i < in.keyPressOrderCount; ++i) {
        const uint8_t k = in.keyPressOrder[i];
        if (!keyWentDown(in, k) || listed[k]) continue;
        listed[k] = true;
        pressed[pressCount++] = k;
    }
    for (size_t k = 0; k < 256; ++k)
        if (keyWentDown(in, int(k)) && !listed[k]) pressed[pressCount++] = uint8_t(k);
    size_t nextPress = 0;
    for (size_t k = 0; k < 256; ++k) {
        if (keyIsDown(in.keyStates[k]) == keyIsDown(in.keyStates[256 + k])) continue;
        const size_t pos = size_t(d.demoKeyPos) + size_t(f.keyCount);
        if (pos >= d.demoKeys.size()) d.demoKeys.resize(d.demoKeys.size() + kDemoGrowth);
        d.demoKeys[pos] = keyIsDown(in.keyStates[k]) ? pressed[nextPress++] : uint8_t(k);
        ++f.keyCount;
    }
    f.x = int16_t(uint16_t(uint32_t(in.mouseX) & 0xFFFF));
    f.y = int16_t(uint16_t(uint32_t(in.mouseY) & 0xFFFF));
    f.time = in.frameTime;
    d.demoFrameIndex = i + 1;
    d.demoFrameKeyBytes = f.keyCount;
    if (d.demoFrameIndex >= kMaxDemoFrames) {
        stopDemoRecording(ed.demo, ed.prompt, ed.langs, ed.doc.events(), ed.chrome);
        ed.doc.events().statusMessage(kMsgDemoTooLong, {std::string()}, 0);
    }
}

void replayDemoFrame(Editor& ed) {
    DemoState& d = ed.demo;
    const int32_t i = d.demoFrameIndex;
    if (i < 0) return;
    if (i >= kFirstLiveKeyFrame && ed.app.platform != nullptr) {
        Platform& p = *ed.app.platform;
        for (int k = 0; k < 256; ++k)
            if (keyIsDown(p.keyState(k)) && !isModifierKey(k)) {
                stopDemoPlayback(ed);
                return;
            }
    }
    // The file was checked whole when it was read; a state that does not fit ends the demo.
    if (size_t(i) >= d.demoFrames.size() || i >= d.demoFrameCount) {
        stopDemoPlayback(ed);
        return;
    }
    const DemoFrame& f = d.demoFrames[size_t(i)];
    const size_t first = size_t(std::max(d.demoKeyPos, 0));
    const size_t last =
        std::min(d.demoKeys.size(), first + size_t(std::max<int16_t>(f.keyCount, 0)));

    InputState& in = ed.input;
    in.frameTime = f.time;
    in.keyPressedThisFrame = 0;
    std::array<int16_t, 256> states;
    std::copy_n(in.keyStates.begin(), 256, states.begin());
    // The keys that go down, in the order the recording wrote them.
    std::vector<uint8_t> order;
    for (size_t pos = first; pos < last; ++pos) {
        int16_t& s = states[d.demoKeys[pos]];
        if (!keyIsDown(s)) order.push_back(d.demoKeys[pos]);
        s = keyIsDown(s) ? int16_t(0) : int16_t(-32768);
    }
    for (int k = 0; k < 256; ++k)
        sampleKey(in, k, states[size_t(k)], ed.settings.repeatStart, ed.settings.repeatDelay);
    orderPresses(in, order);

    in.prevMouseX2 = in.prevMouseX;
    in.prevMouseY2 = in.prevMouseY;
    in.prevMouseX = in.mouseX;
    in.prevMouseY = in.mouseY;
    in.mouseX = f.x;
    in.mouseY = f.y;

    d.demoFrameIndex = i + 1;
    if (i + 1 < d.demoFrameCount && size_t(i) + 1 < d.demoFrames.size())
        d.demoKeyPos += d.demoFrames[size_t(i) + 1].prevKeyCount;
    else
        stopDemoPlayback(ed);
}

void startDemoFrame(Editor& ed) {
    DemoState& d = ed.demo;
    d.demoFrameIndex = 0;
    d.demoKeyPos = 0;
    d.demoFrameKeyBytes = 0;
    ed.random.randomState = d.demoSeed;
    d.demoStartPending = 0;

    InputState& in = ed.input;
    in.keyStates.fill(0);
    in.keyPressed.fill(0);
    in.keyDownTime.fill(0);
    in.keyRepeatTime.fill(0);
    in.keyRepeatCount.fill(0);
    in.keyPressedThisFrame = 0;
    in.keyPressOrderCount = 0;
    in.mouseX = in.prevMouseX = in.prevMouseX2 = 400;
    in.mouseY = in.prevMouseY = in.prevMouseY2 = 300;
    ed.loop.frameNumber = 0;

    ed.particles.particleCount = 0;
    ed.particles.screenEffectFrame = 200;
    AppState& a = ed.app;
    a.frameBlend = 0;
    a.screenSmearEffect = 0;
    a.screenShakeEffect = 0;
    a.screenSwingState = -1;
    a.screenSwingSpeed = 0;
    a.screenSwingAngle = 0;
    a.hiddenWord7Progress = a.hiddenWord8Progress = 0;
    a.hiddenWord12Progress = a.hiddenWord14Progress = 0;

    if (a.platform != nullptr && !ed.tiles.artLoaded)
        ensureArtLoaded(ed.tiles, a.grpPath, a.platform->programFolder(), a.platform->fileSystem(),
                        ed.doc.events());

    ed.tool.currentTool = ed.tool.previousTool = Tool::Idle;
    ed.drawVertices.toolPointCount = 0;
    ed.menus.openMenu = 0;
    cancelPromptEdit(promptOf(ed));
    ed.prompt.promptKind = 0;
    // Work left for this frame by the editor before the demo (statistics of another page, say)
    // would draw and consume random numbers the recording never saw.
    a.deferredAction = DeferredAction::None;
    // So would modifiers, drags, hovering and the pointer's shape carried over from live input.
    ed.dispatch = DispatchState{};
    cancelDrag(ed.drag, ed.tool, ed.doc);
    static_cast<DragPoints&>(ed.drag) = DragPoints{};
    ed.hover = HoverState{};
    ed.cursor = CursorState{};

    // The panels are drawn afresh after the seed, so their random dither is part of the demo;
    // and at once, on a cleared background, so that the first frame does not show what the
    // editor showed before.
    a.currentPage = a.previousPage = Page::PlanView;
    a.modeStackDepth = 0;
    std::fill(ed.frameBuffer.background.begin(), ed.frameBuffer.background.end(), uint8_t(0));
    a.redrawAfterModeChange = 1;
    ed.calls.onPageChanged(ed);
    a.redrawAfterModeChange = 0;
    a.redrawRequest = 2;
    rebuildBackground(ed);
    a.redrawRequest = 2;
    a.statusText.clear();
    a.lastLoggedStatus.clear();
}

}  // namespace korvel
