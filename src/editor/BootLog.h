// The start-up log (coloured text lines written straight onto the screen and shown at once while
// the data loads) and the progress bar that long batch operations fill as they advance.
#pragma once

#include <cstdint>
#include <string>

#include "ui/FrameBuffer.h"

namespace korvel {

class Platform;
struct Fonts;
struct InputState;

struct BootLogState {
    int32_t bootLogLine = 0;     // line of the next log entry, 0..48; never reset
    uint8_t stepByStepBoot = 0;  // each log line waits for a new press of Space
    uint8_t progressShown = 0;   // a batch operation with a progress bar is running
    int32_t progressTotal = 0;
    int32_t progressDone = 0;
    int32_t progressDrawnWidth = 0;  // bar width drawn so far, minus one
    uint8_t presentPending = 0;      // a log line is drawn but not yet on screen
    uint8_t presentedOnce = 0;
    uint32_t lastPresentTick = 0;  // platform ticks of the last present
    // The long work under way (MapEvents::workBegin), the outermost of those open: its name
    // under the bar, when it began and when the window was last looked at, whether its bar is
    // shown, whether Esc was down when it began (a press counts only once the key was up) and
    // whether it was pressed since, and whether a work stopped; and how many works Esc has
    // stopped in all (MapEvents::worksStopped).
    int32_t workDepth = 0;
    std::string workName;
    uint32_t workStart = 0;
    uint32_t workLastLook = 0;
    uint8_t workShown = 0;
    uint8_t workEscHeld = 0;
    uint8_t workEscPressed = 0;
    uint8_t workStopped = 0;
    int32_t worksStopped = 0;
};

// A long work shows its bar and name once it has lasted this long, and looks at the window at
// most this often, in milliseconds.
constexpr uint32_t kWorkNoticeDelayMs = 500;
constexpr uint32_t kWorkLookIntervalMs = 100;

// Writes one line with a dark shadow at the next of the 49 log lines (the 50th goes over the
// first), presents the screen and lets the platform process its events once. Lines that come
// faster than one frame interval after the last present wait for the next present (a display
// that waits for its vertical blank would otherwise hold start-up back a frame per line);
// showBootLog presents the last of them. In step-by-step mode every line is presented, then it
// waits until Space is released and pressed again, or the window is closed.
void bootLog(BootLogState& log, const Canvas& cv, const Fonts& fonts, const InputState& input,
             Platform& platform, const std::string& text, uint8_t colour);
// Presents the log lines drawn since the last present, if any.
void showBootLog(BootLogState& log, const Canvas& cv, Platform& platform);

// The empty bar in the middle of the screen; resets the count done. Only while progressShown.
void drawProgressFrame(BootLogState& log, const Canvas& cv, Platform& platform);
// Writes a line of text in the bar's colour just under the bar, over a cleared strip, for an
// operation that shows its counts while it runs. Only while progressShown; the next present of
// the bar shows it.
void drawProgressNote(const BootLogState& log, const Canvas& cv, const Fonts& fonts,
                      const std::string& text);
// Extends the bar to progressDone of progressTotal, in steps of at least 9 pixels. Only while
// progressShown; a total below 1 draws nothing and a count past the total fills the bar.
void updateProgressBar(BootLogState& log, const Canvas& cv, Platform& platform);

}  // namespace korvel
