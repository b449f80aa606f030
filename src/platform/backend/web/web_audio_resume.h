#pragma once
// Browsers hold a page's sound back until the player has touched, clicked or
// typed, and they only count the end of a touch (touchend, pointerup), a
// mouse press and a key. The canvas takes every touch for the game, so the
// browser's OpenAL never hears the events it waits for on its own. These
// listeners sit in front of the canvas and start the sound on any of them,
// and again whenever the page is shown, until it runs (a phone's browser may
// stop it while the page is away).
#include <string>

namespace sortie::web {

// Call once the sound device is open.
void Keep_Audio_Running();
// "running", "suspended", "interrupted" or "closed" as the browser says, or
// "none" with no sound device open.
std::string Audio_State();

}  // namespace sortie::web
