#pragma once
// The page's mouse and touch events as pointers on the game's user interface
// (Pointer_Input). Every finger is a pointer of its own, so a thumb on the
// stick and another finger on fire work at once; the mouse is one more.
namespace sortie::web {

class Web_Canvas;

// Pointer ids: the mouse is 0, a touch is 1 + the browser's identifier.
constexpr int kMouse_Pointer = 0;
int Touch_Pointer(long browserIdentifier);

// Listens on the canvas (touches, mouse presses) and on the window (the mouse
// moving and letting go outside the canvas). The canvas must outlive the
// listening.
void Listen_For_Pointers(const Web_Canvas& canvas);

// The page lost the focus or went out of sight: every pointer still down is
// cancelled, as its up may never come.
void Cancel_Pointers();

}  // namespace sortie::web
