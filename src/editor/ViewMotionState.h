// What view navigation keeps from frame to frame, and the zoom limits it keeps to.
#pragma once

#include <bitset>
#include <cstdint>

namespace korvel {

// The zoom may not go finer than this for long: below it a spring pushes it back.
constexpr float kZoomSpringLimit = 1.0f / 32;
constexpr float kMaxViewZoom = 65536.0f;
constexpr float kMinViewZoom = 0.005f;
// A glide runs over this many frames, whatever they last.
constexpr int32_t kGlideFrames = 33;

// What view navigation keeps from frame to frame.
struct ViewMotionState {
    // Plan view: pan speeds in pixels per time unit (scaled by the zoom) and the zoom speed;
    // whether the zoom is inside the spring zone.
    float panVelocityX = 0, panVelocityY = 0, zoomVelocity = 0;
    uint8_t viewZoomLimitHit = 0;
    // The side view's likewise.
    float sideViewVelX = 0, sideViewVelZ = 0, sideViewZoomVel = 0;
    uint8_t sideViewZoomLimitHit = 0;

    // The plan view's glide: the frame of it, 0..32 (-1 none runs), where it goes from and to,
    // and whether it changes the zoom too.
    int32_t glideStep = -1;
    int32_t glideFromX = 0, glideFromY = 0, glideToX = 0, glideToY = 0;
    float glideFromZoom = 0, glideToZoom = 0;
    uint8_t glideZooms = 0;

    // The keys that went down while Ctrl was held and have not come up since: they belong to
    // their Ctrl chord, and push no view even once Ctrl is let go before them.
    std::bitset<256> keysOfCtrlChords;
};

}  // namespace korvel
