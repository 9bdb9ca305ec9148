// The X server's key events as SDL hands them on (window-system events), made for tests. Kept in
// a file of their own: the X headers define names (None, CursorShape) that clash with the
// editor's.
#pragma once

namespace korvel::test {

// Pushes onto SDL's queue the window-system event of an X key press or release of keycode, at
// the X server's time (milliseconds); false when SDL or the backend knows no X.
bool pushXKeyEvent(bool press, unsigned keycode, unsigned long time = 0);

}  // namespace korvel::test
