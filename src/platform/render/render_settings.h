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

  // A scale the run was started with (a command line, the page's address).
  // It is what Render_Scale() gives until Release_Forced_Render_Scale(),
  // whatever Set_Render_Scale() is told in between, so the options a scene
  // applies as it starts cannot undo it; it is never anyone's to save.
  static void Force_Render_Scale(float scale);
  static void Release_Forced_Render_Scale();
  static bool Render_Scale_Is_Forced();

  static void Reset();
};

}  // namespace sortie
