// What the frame loop keeps from frame to frame for itself.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Platform.h"

namespace korvel {

// What the loop keeps from frame to frame for itself.
struct FrameLoopState {
    int32_t frameNumber = 0;       // active frames presented
    int32_t framesThisSecond = 0;  // since the last whole-second sample
    float framesPerSecond = 0;     // the rate the chrome shows
    double fpsNextTime = 0;        // seconds-clock value of the next sample
    uint32_t loopStartTick = 0;    // frameTime counts from this tick
    int32_t prevFrameTime = 0;
    // The raw pointer position the axis lock holds to.
    PointerPos axisLockAnchor;
    // The selection counts, modified state and prompt kind as they were shown last frame.
    int32_t shownSelectedSpriteCount = 0, shownSelectedVertexCount = 0;
    int32_t shownSelectedWallCount = 0, shownSelectedSectorCount = 0;
    int32_t shownSelectedLoopCount = 0;
    uint8_t shownModified = 0;
    int32_t shownPromptKind = 0;
    // The image presented last, kept while the frame blend is on.
    std::vector<uint8_t> previousFrameImage;
};

}  // namespace korvel
