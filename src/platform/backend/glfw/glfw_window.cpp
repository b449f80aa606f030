#include "platform/backend/glfw/glfw_window.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#endif

#include "platform/backend/glfw/glfw_keys.h"
#include "platform/input/gamepad_input.h"
#include "platform/input/input.h"
#include "platform/input/pointer_input.h"
#include "platform/log/log.h"
#include "platform/system/screen.h"

namespace sortie::glfw {
namespace {

void Log_Glfw_Error(int code, const char* text) {
  Log::Error("Window system error " + std::to_string(code) + ": " + (text ? text : ""));
}

#if defined(__SANITIZE_ADDRESS__)
// The leak check runs after glfwTerminate, which unloads the GL driver: the
// driver's own allocations, still held by its (then unmapped) globals, would
// read as leaks. In sanitizer builds every library stays loaded to the end.
void Keep_Libraries_Loaded() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        if (info->dlpi_name && *info->dlpi_name) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
}
#endif

// GLFW is set up once for the run and ended when the program exits. Ending
// it with the last window would drop the display connection, and a virtual
// X server resets when its last client leaves: a window opened right after
// (the next screenshot) would find no display.
bool Start_Glfw() {
  static bool started = false;
  if (started) return true;
  if (!glfwInit()) return false;
  std::atexit(glfwTerminate);
#if defined(__SANITIZE_ADDRESS__)
  std::atexit(Keep_Libraries_Loaded);  // runs first: exit handlers run last to first
#endif
  started = true;
  return true;
}

// The work areas of the screens attached now (the desktop less its panels).
std::vector<Window_Rect> Screen_Work_Areas() {
  std::vector<Window_Rect> areas;
  int count = 0;
  GLFWmonitor** monitors = glfwGetMonitors(&count);
  for (int i = 0; i < count; ++i) {
    Window_Rect r;
    glfwGetMonitorWorkarea(monitors[i], &r.x, &r.y, &r.width, &r.height);
    areas.push_back(r);
  }
  return areas;
}

// Some window systems (Wayland) neither tell nor take a window's place or
// icon and report the asking as an error; there the call just does nothing.
template <class Call>
void Without_Error_Lines(Call call) {
  glfwSetErrorCallback(nullptr);
  call();
  glfwSetErrorCallback(Log_Glfw_Error);
}

}  // namespace

std::unique_ptr<Glfw_Window> Glfw_Window::Open(const Window_Settings& s) {
  glfwSetErrorCallback(Log_Glfw_Error);
  if (!Start_Glfw()) {
    Log::Error("No window can be opened: the window system did not start (is there a display?).");
    return nullptr;
  }
  GLFWmonitor* monitor = s.fullscreen ? glfwGetPrimaryMonitor() : nullptr;
  int width = std::max(1, s.width), height = std::max(1, s.height);
  std::optional<Window_Placement::Fitted> last;
  if (s.lastPlacement) last = Window_Placement::Fit(*s.lastPlacement, Screen_Work_Areas());
  if (last && !s.sizeAsked) width = last->width, height = last->height;
  // A window that is to be moved first is shown once it is where it belongs.
  const bool showLater = last && !monitor;
  if (monitor) {
    const GLFWvidmode* mode = glfwGetVideoMode(monitor);
    width = mode->width;
    height = mode->height;
  }
  // The window system's own context first: on X11 it shows a frame through
  // shared memory, which on a software renderer is far quicker than EGL's
  // copy. EGL when the window system cannot make an ES 3 context itself.
  GLFWwindow* w = nullptr;
  for (int api : {GLFW_NATIVE_CONTEXT_API, GLFW_EGL_CONTEXT_API}) {
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, api);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_VISIBLE, s.visible && !showLater ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);  // high-DPI screens get a window of the same apparent size
    // The first try may fail on purpose; only the last failure is news.
    glfwSetErrorCallback(api == GLFW_EGL_CONTEXT_API ? Log_Glfw_Error : nullptr);
    w = glfwCreateWindow(width, height, s.title.c_str(), monitor, nullptr);
    if (w) break;
  }
  glfwSetErrorCallback(Log_Glfw_Error);
  if (!w) {
    Log::Error("No window with an OpenGL ES 3.0 context could be made.");
    return nullptr;
  }
  if (showLater) {
    // The size exactly as it was: the size hint above was scaled to the
    // screen's content scale, which the saved size already is.
    Without_Error_Lines([&] {
      if (!s.sizeAsked) glfwSetWindowSize(w, last->width, last->height);
      if (last->x) glfwSetWindowPos(w, *last->x, *last->y);
    });
    if (s.visible) glfwShowWindow(w);
  }
  glfwMakeContextCurrent(w);
  std::unique_ptr<Glfw_Window> window(new Glfw_Window(w));
  window->windowedWidth = std::max(1, last && !s.sizeAsked ? last->width : s.width);
  window->windowedHeight = std::max(1, last && !s.sizeAsked ? last->height : s.height);
  if (last && last->x) window->windowedX = *last->x, window->windowedY = *last->y;
  return window;
}

Glfw_Window::Glfw_Window(GLFWwindow* w) : window(w) {
  glfwSetWindowUserPointer(w, this);
  glfwSetKeyCallback(w, On_Key);
  glfwSetFramebufferSizeCallback(w, On_Framebuffer_Size);
  glfwSetWindowFocusCallback(w, On_Focus);
  glfwSetWindowIconifyCallback(w, On_Iconify);
  glfwSetMouseButtonCallback(w, On_Mouse_Button);
  glfwSetCursorPosCallback(w, On_Cursor);
  Update_Size();
}

Glfw_Window::~Glfw_Window() { glfwDestroyWindow(window); }

Glfw_Window& Glfw_Window::Of(GLFWwindow* w) { return *static_cast<Glfw_Window*>(glfwGetWindowUserPointer(w)); }

void Glfw_Window::Update_Size() {
  int fw = 1, fh = 1, ww = 1, wh = 1;
  glfwGetFramebufferSize(window, &fw, &fh);
  glfwGetWindowSize(window, &ww, &wh);
  // A minimised window reports 0 x 0: keep the last real size.
  if (fw <= 0 || fh <= 0) return;
  framebufferWidth = fw;
  framebufferHeight = fh;
  Screen::Set_Size(fw, fh, ww > 0 ? float(fw) / float(ww) : 1.0f);
}

void Glfw_Window::Poll_Events() {
  glfwPollEvents();
  Poll_Gamepad();
}

// GLFW's gamepad layout is the engine's: the same buttons and axes in the same order.
void Glfw_Window::Poll_Gamepad() {
  for (int jid = GLFW_JOYSTICK_1; jid <= GLFW_JOYSTICK_LAST; ++jid) {
    GLFWgamepadstate pad;
    if (!glfwJoystickIsGamepad(jid) || !glfwGetGamepadState(jid, &pad)) continue;
    Gamepad_Input::Set_State(pad.axes, pad.buttons);
    gamepadConnected = true;
    return;
  }
  if (gamepadConnected) Gamepad_Input::Disconnect();
  gamepadConnected = false;
}
void Glfw_Window::Wait_Events(double seconds) { glfwWaitEventsTimeout(std::max(0.0, seconds)); }
void Glfw_Window::Swap_Buffers() { glfwSwapBuffers(window); }
bool Glfw_Window::Close_Requested() const { return glfwWindowShouldClose(window); }

void Glfw_Window::Set_Swap_Interval(int interval) {
  if (interval == swapInterval) return;
  swapInterval = interval;
  glfwSwapInterval(interval);
}

bool Glfw_Window::Is_Fullscreen() const { return glfwGetWindowMonitor(window) != nullptr; }

void Glfw_Window::Toggle_Fullscreen() {
  if (Is_Fullscreen()) {
    glfwSetWindowMonitor(window, nullptr, windowedX, windowedY, windowedWidth, windowedHeight, GLFW_DONT_CARE);
  } else {
    glfwGetWindowPos(window, &windowedX, &windowedY);
    glfwGetWindowSize(window, &windowedWidth, &windowedHeight);
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    if (!monitor) return;
    const GLFWvidmode* mode = glfwGetVideoMode(monitor);
    glfwSetWindowMonitor(window, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
  }
  // The swap interval belongs to the surface; set it again on the next frame.
  swapInterval = -1;
  Update_Size();
}

Window_Rect Glfw_Window::Windowed_Rect() const {
  if (Is_Fullscreen()) return {windowedX, windowedY, windowedWidth, windowedHeight};
  Window_Rect r;
  Without_Error_Lines([&] {
    glfwGetWindowPos(window, &r.x, &r.y);
    glfwGetWindowSize(window, &r.width, &r.height);
  });
  return r;
}

void Glfw_Window::Set_Icon(const std::vector<Picture>& sizes) {
  std::vector<GLFWimage> images;
  for (const Picture& p : sizes) {
    if (p.width <= 0 || p.height <= 0 || p.rgba.size() != size_t(p.width) * size_t(p.height) * 4) continue;
    // GLFW copies the pixels and never writes them.
    images.push_back(GLFWimage{p.width, p.height, const_cast<unsigned char*>(p.rgba.data())});
  }
  if (images.empty()) return;
  Without_Error_Lines([&] { glfwSetWindowIcon(window, int(images.size()), images.data()); });
}

void Glfw_Window::Set_Pause_Flags(bool iconifiedNow, bool lostFocusNow) {
  const bool was = Is_Paused();
  iconified = iconifiedNow;
  lostFocus = lostFocusNow;
  if (Is_Paused() != was && onPauseChanged) onPauseChanged(Is_Paused());
}

void Glfw_Window::On_Key(GLFWwindow* w, int key, int, int action, int mods) {
  if (action == GLFW_REPEAT) return;
  const bool down = action == GLFW_PRESS;
  if (Toggles_Fullscreen(key, action, mods)) {
    Of(w).Toggle_Fullscreen();
    // Alt+Enter is the window's: the game must not read it as Enter on a
    // focused button. Its release reaches the game as the release of a key
    // that was never down, which does nothing.
    if (key != GLFW_KEY_F11) return;
  }
  if (auto k = Key_From_Glfw(key)) Input::Queue_Key(*k, down);
}

void Glfw_Window::On_Mouse_Button(GLFWwindow* w, int button, int action, int) {
  if (button != GLFW_MOUSE_BUTTON_LEFT) return;
  Glfw_Window& self = Of(w);
  self.mouseDown = action == GLFW_PRESS;
  Pointer_Input::Queue(0, self.mouseDown ? Pointer_Phase::Down : Pointer_Phase::Up, Vec2(self.pointerX, self.pointerY));
}

void Glfw_Window::On_Cursor(GLFWwindow* w, double x, double y) {
  Glfw_Window& self = Of(w);
  int ww = 1, wh = 1;
  glfwGetWindowSize(w, &ww, &wh);
  const float sx = ww > 0 ? float(self.framebufferWidth) / float(ww) : 1.0f;
  const float sy = wh > 0 ? float(self.framebufferHeight) / float(wh) : 1.0f;
  self.pointerX = float(x) * sx;
  self.pointerY = float(self.framebufferHeight) - float(y) * sy;
  // Only a held button drags; a hovering mouse touches nothing.
  if (self.mouseDown) Pointer_Input::Queue(0, Pointer_Phase::Move, Vec2(self.pointerX, self.pointerY));
}

void Glfw_Window::On_Framebuffer_Size(GLFWwindow* w, int, int) { Of(w).Update_Size(); }

// Only a focus that was had and lost pauses: a window that never got the
// focus (no window manager, a hidden window) runs on.
void Glfw_Window::On_Focus(GLFWwindow* w, int focused) {
  Glfw_Window& self = Of(w);
  if (!focused) {
    // Fingers and buttons held when the focus went are let go without a click.
    Pointer_Input::Cancel_All();
    self.mouseDown = false;
  }
  self.Set_Pause_Flags(self.iconified, !focused);
}

void Glfw_Window::On_Iconify(GLFWwindow* w, int iconified) {
  Glfw_Window& self = Of(w);
  self.Set_Pause_Flags(iconified != 0, self.lostFocus);
  if (!iconified) self.Update_Size();
}

}  // namespace sortie::glfw
