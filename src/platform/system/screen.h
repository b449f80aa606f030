#pragma once
// The size of what the game draws into, in pixels. The window backend sets it
// as the window resizes; headless runs keep the default of 1280 x 720.
namespace sortie {

class Screen {
 public:
  static int Width();
  static int Height();
  static float Dpi_Scale();  // framebuffer pixels per window unit (high-DPI screens)
  static void Set_Size(int width, int height, float dpiScale = 1.0f);
  static void Reset();
};

}  // namespace sortie
