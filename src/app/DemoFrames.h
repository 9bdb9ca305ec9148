// The demo's part of every frame: the input recorded or replayed, and the first frame's fixed
// start.
#pragma once

namespace korvel {

struct Editor;

// Appends the input of the current frame to the demo being recorded.
void recordDemoFrame(Editor& ed);
// Replaces the input of the current frame by the next recorded one.
void replayDemoFrame(Editor& ed);
// The first frame of a demo, recorded or played: everything neither the file nor the editor's
// initialisation fixes gets a fixed value, so both runs start alike.
void startDemoFrame(Editor& ed);

}  // namespace korvel
