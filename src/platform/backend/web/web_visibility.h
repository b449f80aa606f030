#pragma once
// The page going out of sight and coming back (another tab, a minimised
// window, a phone's home button), the page's note asking to turn the device
// covering the game and going, the page losing the keyboard focus, and the
// page going away for good (the tab closed, another address loaded).
#include <functional>

namespace sortie::web {

struct Visibility_Handlers {
  std::function<void(bool hidden)> onHiddenChanged;
  std::function<void(bool covered)> onCoveredChanged;
  std::function<void()> onFocusLost;
  std::function<void()> onPageClosing;  // not for a page kept to come back to
};

// Listens on the document and the window; the handlers are kept.
void Listen_For_Visibility(Visibility_Handlers handlers);
bool Page_Hidden();
// The page's turn-your-device note is over the game (the page's
// Module.turnQuery matches); false on a page without one.
bool Page_Covered();

}  // namespace sortie::web
