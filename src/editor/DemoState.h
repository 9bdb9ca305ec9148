// What a demo being recorded or played keeps, which the frame loop and the input sampling branch
// on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "editor/DemoFile.h"
#include "ui/ColorSettings.h"
#include "views/Settings.h"

namespace korvel {

// What the user had before a playback replaced it, put back when it ends.
struct UserSettingsCopy {
    Settings settings;
    ColorSettings colors;
    int32_t languageIndex = 0;
};

struct DemoState {
    uint8_t demoRecording = 0;
    int32_t demoFrameIndex = -1;   // frame being recorded or played; -1 no demo runs
    int32_t demoFrameCount = 0;    // frames of the demo being played, from its header
    uint8_t demoStartPending = 0;  // the next frame starts the demo
    uint32_t demoSeed = 0;         // random state the demo starts from
    int32_t demoKeyPos = 0;        // first key byte of the current frame
    int32_t demoFrameKeyBytes = 0;  // key bytes the current frame recorded
    // The header counts, completed when the recording stops.
    int32_t demoHeaderFrames = 0;
    int32_t demoHeaderKeyEvents = 0;

    DemoHeader demoHeader{};  // settings and seed of the demo recorded or played
    std::vector<DemoFrame> demoFrames;
    std::vector<uint8_t> demoKeys;
    DemoExtras demoExtras;  // the trailer's settings of the demo recorded
    DemoHeader savedUserSettings{};
    int32_t savedLanguage = 0;
    std::optional<UserSettingsCopy> userSettings;  // set while a demo plays
};

// Recording stops by itself at this many frames (about 200 MB of frame records).
constexpr int32_t kMaxDemoFrames = 1 << 24;
constexpr const char* kDemoStartMapName = "_demotmp.map";

inline bool demoPlaying(const DemoState& d) {
    return d.demoRecording == 0 && d.demoFrameIndex >= 0;
}

}  // namespace korvel
