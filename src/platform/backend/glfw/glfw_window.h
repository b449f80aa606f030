#pragma once
// The desktop window with its OpenGL ES 3 context (made through EGL, the same
// API phones use). It turns the window's events into the engine's input and
// screen size, and tells its owner when the game should pause.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/picture.h"
#include "platform/system/window_placement.h"

struct GLFWwindow;

namespace sortie::glfw {

struct Window_Settings {
  std::string title = "Sortie";
  int width = 1280;   // window units (pixels on a normal screen)
  int height = 720;
  bool fullscreen = false;
  bool visible = true;  // hidden windows serve screenshots and benchmarks
  // Where the window was when the game last closed: it opens there again,
  // fitted to the screens there are now. A size asked for (width, height
  // with sizeAsked) wins over the saved one; the place is still restored.
  std::optional<Window_Rect> lastPlacement;
  bool sizeAsked = false;
};

class Glfw_Window {
 public:
  // Null after an error line when no window or context can be made.
  static std::unique_ptr<Glfw_Window> Open(const Window_Settings& settings);
  ~Glfw_Window();
  Glfw_Window(const Glfw_Window&) = delete;

  // Pumps the window's events into the engine: keys, the mouse as pointer 0,
  // the first gamepad, the size.
  void Poll_Events();
  // Sleeps until an event comes or the time is up (a paused game idles here).
  void Wait_Events(double seconds);
  void Swap_Buffers();
  bool Close_Requested() const;
  // Vertical blanks to wait per swap; applied only when it changes.
  void Set_Swap_Interval(int interval);
  void Toggle_Fullscreen();
  bool Is_Fullscreen() const;
  // The window's place and size when not fullscreen (while fullscreen, the
  // ones it goes back to), to be remembered for the next run.
  Window_Rect Windowed_Rect() const;
  // The icon in the sizes given (RGBA pictures; the window system picks the
  // size it shows). Nothing where the window system draws no window icons.
  void Set_Icon(const std::vector<Picture>& sizes);

  // Minimised, or the focus went to another window: the game pauses.
  bool Is_Paused() const { return iconified || lostFocus; }
  // Called when Is_Paused changes.
  std::function<void(bool paused)> onPauseChanged;

  int Framebuffer_Width() const { return framebufferWidth; }
  int Framebuffer_Height() const { return framebufferHeight; }

 private:
  explicit Glfw_Window(GLFWwindow* window);
  void Update_Size();
  void Set_Pause_Flags(bool iconifiedNow, bool lostFocusNow);
  static Glfw_Window& Of(GLFWwindow* w);
  static void On_Key(GLFWwindow* w, int key, int scancode, int action, int mods);
  static void On_Framebuffer_Size(GLFWwindow* w, int width, int height);
  static void On_Focus(GLFWwindow* w, int focused);
  static void On_Iconify(GLFWwindow* w, int iconified);
  static void On_Mouse_Button(GLFWwindow* w, int button, int action, int mods);
  static void On_Cursor(GLFWwindow* w, double x, double y);
  void Poll_Gamepad();
  // Window units (origin top-left) to framebuffer pixels (origin bottom-left).
  float pointerX = 0, pointerY = 0;
  bool mouseDown = false;
  bool gamepadConnected = false;

  GLFWwindow* window;
  int framebufferWidth = 1, framebufferHeight = 1;
  int swapInterval = -1;
  bool iconified = false, lostFocus = false;
  int windowedX = 0, windowedY = 0, windowedWidth = 1280, windowedHeight = 720;
};

}  // namespace sortie::glfw
