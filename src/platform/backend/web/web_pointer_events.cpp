/*
 * Turns browser touch and mouse events into entries in Pointer_Input's queue, with positions
 * converted by the canvas's To_Screen. The callbacks get the canvas through their user data
 * pointer. Touches are followed one by one under ids of their own, while the mouse needs the
 * mouseDown flag, which ties the moves and the release heard on the window to a press that began
 * on the canvas.
 */
#include "platform/backend/web/web_pointer_events.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "platform/backend/web/web_canvas.h"
#include "platform/input/pointer_input.h"

namespace sortie::web {
namespace {

// Where the canvas sits in the window, for events the window receives.
EM_JS(double, Canvas_Client_Left, (const char* selector), {
  const canvas = document.querySelector(UTF8ToString(selector));
  return canvas ? canvas.getBoundingClientRect().left : 0;
});
EM_JS(double, Canvas_Client_Top, (const char* selector), {
  const canvas = document.querySelector(UTF8ToString(selector));
  return canvas ? canvas.getBoundingClientRect().top : 0;
});

const Web_Canvas& Canvas(void* userData) { return *static_cast<const Web_Canvas*>(userData); }

// True from a primary-button press on the canvas until its release or Cancel_Pointers. While it is
// false, moves and releases are not queued.
bool mouseDown = false;

EM_BOOL On_Touch(int type, const EmscriptenTouchEvent* e, void* userData) {
  Pointer_Phase phase = Pointer_Phase::Move;
  switch (type) {
    case EMSCRIPTEN_EVENT_TOUCHSTART: phase = Pointer_Phase::Down; break;
    case EMSCRIPTEN_EVENT_TOUCHMOVE: phase = Pointer_Phase::Move; break;
    case EMSCRIPTEN_EVENT_TOUCHEND: phase = Pointer_Phase::Up; break;
    case EMSCRIPTEN_EVENT_TOUCHCANCEL: phase = Pointer_Phase::Cancel; break;
    default: return EM_FALSE;
  }
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    // The event lists fingers that are merely resting too. Without this test, lifting one finger
    // would queue an Up for the others as well.
    if (!t.isChanged) continue;
    Pointer_Input::Queue(Touch_Pointer(t.identifier), phase, Canvas(userData).To_Screen(t.targetX, t.targetY));
  }
  // Handled here: no scrolling, zooming or made-up mouse events after it.
  return EM_TRUE;
}

// Moves and releases are heard on the window, so their target is not the canvas and the offset is
// worked out here: clientX 300 with the canvas's left edge at 100 gives 200. The edge is measured
// for each event, so a canvas that has moved on the page still reads right.
Vec2 Mouse_Position(const EmscriptenMouseEvent* e, const Web_Canvas& canvas) {
  const char* selector = canvas.Selector().c_str();
  return canvas.To_Screen(e->clientX - Canvas_Client_Left(selector), e->clientY - Canvas_Client_Top(selector));
}

EM_BOOL On_Mouse_Down(int, const EmscriptenMouseEvent* e, void* userData) {
  if (e->button != 0) return EM_FALSE;
  mouseDown = true;
  Pointer_Input::Queue(kMouse_Pointer, Pointer_Phase::Down, Mouse_Position(e, Canvas(userData)));
  return EM_TRUE;
}

EM_BOOL On_Mouse_Move(int, const EmscriptenMouseEvent* e, void* userData) {
  if (!mouseDown) return EM_FALSE;
  Pointer_Input::Queue(kMouse_Pointer, Pointer_Phase::Move, Mouse_Position(e, Canvas(userData)));
  return EM_FALSE;
}

EM_BOOL On_Mouse_Up(int, const EmscriptenMouseEvent* e, void* userData) {
  // A release whose press began outside the canvas has no Down in the queue, so it is dropped.
  if (e->button != 0 || !mouseDown) return EM_FALSE;
  mouseDown = false;
  Pointer_Input::Queue(kMouse_Pointer, Pointer_Phase::Up, Mouse_Position(e, Canvas(userData)));
  return EM_FALSE;
}

}  // namespace

// The mask keeps 30 bits, so the result lies between 1 and 0x40000000: it fits an int, is never
// negative even for a negative identifier, and cannot meet the mouse's 0. Identifier 0 becomes 1.
int Touch_Pointer(long browserIdentifier) { return 1 + int(browserIdentifier & 0x3fffffff); }

void Listen_For_Pointers(const Web_Canvas& canvas) {
  void* data = const_cast<Web_Canvas*>(&canvas);
  const char* target = canvas.Selector().c_str();
  emscripten_set_touchstart_callback(target, data, EM_TRUE, On_Touch);
  emscripten_set_touchmove_callback(target, data, EM_TRUE, On_Touch);
  emscripten_set_touchend_callback(target, data, EM_TRUE, On_Touch);
  emscripten_set_touchcancel_callback(target, data, EM_TRUE, On_Touch);
  emscripten_set_mousedown_callback(target, data, EM_TRUE, On_Mouse_Down);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, data, EM_TRUE, On_Mouse_Move);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, data, EM_TRUE, On_Mouse_Up);
}

void Cancel_Pointers() {
  // Cleared along with the pointers, or later mouse moves would go on being queued for a press
  // already cancelled.
  mouseDown = false;
  Pointer_Input::Cancel_All();
}

}  // namespace sortie::web
