#include "platform/backend/web/web_visibility.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <utility>

namespace sortie::web {
namespace {

Visibility_Handlers& Handlers() {
  static Visibility_Handlers handlers;
  return handlers;
}
bool hidden = false;
bool covered = false;

EM_BOOL On_Visibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  const bool now = e->hidden != 0;
  if (now == hidden) return EM_FALSE;
  // Stored before the handler runs, so Page_Hidden already gives the new value inside it.
  hidden = now;
  if (Handlers().onHiddenChanged) Handlers().onHiddenChanged(hidden);
  return EM_FALSE;
}

EM_BOOL On_Blur(int, const EmscriptenFocusEvent*, void*) {
  if (Handlers().onFocusLost) Handlers().onFocusLost();
  return EM_FALSE;
}

// A page the browser keeps to come back to (persisted) is not closing: it
// is only hidden, and the visibility change has told the game so.
EM_JS(void, Listen_For_Page_Hide, (), {
  addEventListener("pagehide", function(e) {
    if (!e.persisted) _sortie_page_closing();
  });
});

// The page decides when its note shows; the game only follows it.
EM_JS(int, Listen_For_Cover, (), {
  const query = Module.turnQuery;
  if (!query) return 0;
  query.addEventListener("change", function() { _sortie_page_covered(query.matches ? 1 : 0); });
  return query.matches ? 1 : 0;
});

}  // namespace

void Listen_For_Visibility(Visibility_Handlers handlers) {
  Handlers() = std::move(handlers);
  EmscriptenVisibilityChangeEvent now;
  if (emscripten_get_visibility_status(&now) == EMSCRIPTEN_RESULT_SUCCESS) hidden = now.hidden != 0;
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, On_Visibility);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, On_Blur);
  Listen_For_Page_Hide();
  covered = Listen_For_Cover() != 0;
}

bool Page_Hidden() { return hidden; }
bool Page_Covered() { return covered; }

}  // namespace sortie::web

extern "C" EMSCRIPTEN_KEEPALIVE void sortie_page_covered(int now) {
  using namespace sortie::web;
  if ((now != 0) == covered) return;
  covered = now != 0;
  if (auto& changed = Handlers().onCoveredChanged) changed(covered);
}

// Exported with C linkage so that the pagehide listener can call it as _sortie_page_closing.
extern "C" EMSCRIPTEN_KEEPALIVE void sortie_page_closing() {
  if (auto& closing = sortie::web::Handlers().onPageClosing) closing();
}
