#include "platform/backend/web/web_screen.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include "platform/system/application.h"

namespace sortie::web {
namespace {

// A page opened from the home screen in full screen is there already, with
// no way back to a browser's window: it offers no switch. The answer is
// taken once, at start, before the game can have switched anything.
EM_JS(int, Opened_Full_Screen, (), {
  return typeof matchMedia === "function" && matchMedia("(display-mode: fullscreen)").matches &&
         !document.fullscreenElement && !document.webkitFullscreenElement ? 1 : 0;
});

EM_JS(int, Fullscreen_Allowed, (), {
  return document.fullscreenEnabled || document.webkitFullscreenEnabled ? 1 : 0;
});

// The whole page goes full screen, not the canvas: the page's notes (turn
// the device, the picture lost) stay on top of the game. The press that
// asked for it was a moment ago, which the browser still counts as the
// player's. A phone turned in full screen keeps to landscape where it can.
EM_JS(void, Toggle_Page_Fullscreen, (), {
  const shown = document.fullscreenElement || document.webkitFullscreenElement;
  const report = function(e) { console.log("Full screen refused: " + (e && e.message)); };
  if (shown) {
    const leave = document.exitFullscreen || document.webkitExitFullscreen;
    const done = leave && leave.call(document);
    if (done && done.catch) done.catch(report);
    return;
  }
  const page = document.documentElement;
  const enter = page.requestFullscreen || page.webkitRequestFullscreen;
  if (!enter) return;
  const done = enter.call(page, {navigationUI: "hide"});
  if (!done || !done.then) return;
  done.then(function() {
    if (screen.orientation && screen.orientation.lock) screen.orientation.lock("landscape").catch(function() {});
  }, report);
});

// The lock is asked for while wanted and the page is in sight; the browser
// lets go of it when the page is hidden, so it is asked for again once the
// page is shown. A request still on its way when the wish ends is let go as
// soon as it arrives.
EM_JS(void, Want_Wake_Lock, (int wanted), {
  let lock = Module.sortieWakeLock;
  if (!lock) {
    lock = Module.sortieWakeLock = {wanted: false, sentinel: null, asking: false, sync: null};
    lock.sync = function() {
      if (!navigator.wakeLock) return;
      if (lock.wanted && !document.hidden && !lock.sentinel && !lock.asking) {
        lock.asking = true;
        navigator.wakeLock.request("screen").then(function(sentinel) {
          lock.asking = false;
          lock.sentinel = sentinel;
          sentinel.addEventListener("release", function() {
            if (lock.sentinel === sentinel) lock.sentinel = null;
          });
          lock.sync();
        }, function(e) {
          lock.asking = false;
          console.log("The screen may dim: the browser gave no wake lock (" + (e && e.message) + ").");
        });
      } else if (!lock.wanted && lock.sentinel) {
        const sentinel = lock.sentinel;
        lock.sentinel = null;
        sentinel.release().catch(function() {});
      }
    };
    document.addEventListener("visibilitychange", function() { lock.sync(); });
  }
  lock.wanted = wanted !== 0;
  lock.sync();
});

bool openedFullScreen = false;

}  // namespace

void Install_Screen_Services() {
  openedFullScreen = Opened_Full_Screen() != 0;
  Application::Set_Fullscreen_Switch({[] { return !openedFullScreen && Fullscreen_Allowed() != 0; },
                                      [] { Toggle_Page_Fullscreen(); }});
  Application::Set_Screen_Keeper([](bool on) { Want_Wake_Lock(on ? 1 : 0); });
}

}  // namespace sortie::web
