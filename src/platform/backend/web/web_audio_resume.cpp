#include "platform/backend/web/web_audio_resume.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <cstdlib>

namespace sortie::web {
namespace {

// The browser's OpenAL keeps its Web Audio contexts in its own table.
EM_JS(void, Listen_For_Audio_Start, (), {
  const contexts = function() {
    const found = [];
    if (typeof AL === "undefined" || !AL.contexts) return found;
    for (const id in AL.contexts) {
      const context = AL.contexts[id];
      if (context && context.audioCtx) found.push(context.audioCtx);
    }
    return found;
  };
  const start = function() {
    if (document.hidden) return;
    for (const audio of contexts()) {
      if (audio.state !== "running" && audio.state !== "closed") audio.resume().catch(function() {});
    }
  };
  // On the window and in the capture phase: before the canvas's handlers,
  // whatever they do with the event.
  for (const name of ["touchend", "pointerup", "mousedown", "keydown", "click"])
    addEventListener(name, start, {capture: true, passive: true});
  document.addEventListener("visibilitychange", start);
  addEventListener("pageshow", start);
  addEventListener("focus", start);
  // Not asked at once: a context the browser let run is running already,
  // and an ask it refuses only warns on the console.
});

EM_JS(char*, Audio_Context_State, (), {
  let state = "none";
  if (typeof AL !== "undefined" && AL.contexts) {
    for (const id in AL.contexts) {
      const context = AL.contexts[id];
      if (context && context.audioCtx) {
        state = context.audioCtx.state;
        break;
      }
    }
  }
  const size = lengthBytesUTF8(state) + 1;
  const text = _malloc(size);
  stringToUTF8(state, text, size);
  return text;
});

}  // namespace

void Keep_Audio_Running() { Listen_For_Audio_Start(); }

std::string Audio_State() {
  char* text = Audio_Context_State();
  std::string state = text;
  std::free(text);
  return state;
}

}  // namespace sortie::web
