#include "platform/backend/web/web_page.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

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
EM_JS(void, Call_Stopped_Hook, (const char* why), {
  if (Module.onSortieStopped) Module.onSortieStopped(UTF8ToString(why));
});

}  // namespace

std::string Page_Parameter(const char* name) {
  char* text = Query_Value(name);
  std::string value = text;
  std::free(text);
  return value;
}

void Tell_Page_Started() { Call_Started_Hook(); }
void Tell_Page_Stopped(const char* why) { Call_Stopped_Hook(why); }

double Now_Seconds() { return emscripten_get_now() / 1000.0; }

void Run_Main_Loop(void (*frame)()) { emscripten_set_main_loop(frame, 0, true); }

void Set_Main_Loop_Timing(int vsync, int targetRate) {
  if (vsync > 0 || targetRate <= 0) {
    emscripten_set_main_loop_timing(EM_TIMING_RAF, vsync > 0 ? vsync : 1);
  } else {
    emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, 1000 / targetRate);
  }
}

void Cancel_Main_Loop() { emscripten_cancel_main_loop(); }

}  // namespace sortie::web
