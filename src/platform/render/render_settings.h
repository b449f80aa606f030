#pragma once
// Settings of the renderer that hold for the whole run, across scenes.
namespace sortie {

class Render_Settings {
 public:
  // The 3D scene is drawn at this fraction of the window's resolution and
  // scaled up; the user interface is always drawn at full resolution.
  // Kept within 0.25..1 (a zero-sized picture cannot be drawn).
  static float Render_Scale();
  static void Set_Render_Scale(float scale);

  static void Reset();
};

}  // namespace sortie
