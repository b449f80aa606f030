/*
 * Ties the program to the browser page: it reads query parameters, calls hooks on Module and
 * drives the game from animation frames. A single Main_Loop holds the frame function, the pacer
 * and the cancel flag, and Animation_Frame consults it on each browser callback. A hook the page
 * has not set is skipped.
 */
#include "platform/backend/web/web_page.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>

namespace sortie::web {
namespace {

EM_JS(char*, Query_Value, (const char* name), {
  const value = new URLSearchParams(location.search).get(UTF8ToString(name)) || "";
  const size = lengthBytesUTF8(value) + 1;
  const text = _malloc(size);
  stringToUTF8(value, text, size);
  return text;
});

EM_JS(void, Call_Started_Hook, (), {
  if (Module.onSortieStarted) Module.onSortieStarted();
});
// Measurements hang a hook here to time game frames, not animation frames.
EM_JS(void, Call_Frame_Hook, (), {
  if (Module.onSortieFrame) Module.onSortieFrame();
});
EM_JS(void, Call_Stopped_Hook, (const char* why), {
  if (Module.onSortieStopped) Module.onSortieStopped(UTF8ToString(why));
});

EM_JS(void, Call_Picture_Hook, (int lost), {
  if (Module.onSortiePictureLost) Module.onSortiePictureLost(lost !== 0);
});

struct Main_Loop {
  void (*frame)() = nullptr;
  Frame_Pacer pacer;
  bool uncapped = false;
  bool cancelled = false;
};
Main_Loop& Loop() {
  static Main_Loop loop;
  return loop;
}

// Cancellation is tested on entry, for a cancel made between callbacks, and again at the end,
// because frame() may cancel the loop itself. EM_FALSE ends the callbacks.
EM_BOOL Animation_Frame(double nowMs, void*) {
  Main_Loop& loop = Loop();
  if (loop.cancelled) return EM_FALSE;
  if (loop.pacer.Should_Run(nowMs)) {
    loop.frame();
    Call_Frame_Hook();
  }
  return loop.cancelled ? EM_FALSE : EM_TRUE;
}

}  // namespace

std::string Page_Parameter(const char* name) {
  // The JavaScript side allocates this text with _malloc, so it is copied into the string and then
  // freed here.
  char* text = Query_Value(name);
  std::string value = text;
  std::free(text);
  return value;
}

void Tell_Page_Started() { Call_Started_Hook(); }
void Tell_Page_Stopped(const char* why) { Call_Stopped_Hook(why); }
void Tell_Page_Picture_Lost(bool lost) { Call_Picture_Hook(lost ? 1 : 0); }

double Now_Seconds() { return emscripten_get_now() / 1000.0; }

void Run_Main_Loop(void (*frame)()) {
  Loop().frame = frame;
  emscripten_request_animation_frame_loop(Animation_Frame, nullptr);
}

void Set_Main_Loop_Timing(int vsync, int targetRate, bool uncapped) {
  Frame_Pacer& pacer = Loop().pacer;
  pacer.vsync = vsync > 0 ? vsync : 0;
  pacer.targetRate = uncapped ? -1 : targetRate;
  // Under vertical sync the next animation frame becomes a game frame: with vsync 2, ticks 0, 2
  // and 4 run.
  pacer.ticks = 0;
}

void Cancel_Main_Loop() { Loop().cancelled = true; }

}  // namespace sortie::web
