#pragma once
// What every drawn user-interface element shares: a colour, whether it
// catches pointers, and how it turns into triangles.
#include "platform/animation/alpha_target.h"
#include "platform/math/types.h"
#include "platform/object/component.h"
#include "platform/ui/ui_geometry.h"

namespace sortie {

class UI_Mesh_Builder;

// Where a graphic is drawn this frame.
struct Graphic_Placement {
  Rect_Box box;          // its rectangle in its own units
  Affine_2D toScreen;    // its own units to screen pixels
  float canvasScale = 1;  // pixels per canvas unit of its canvas
};

class Graphic : public Behaviour, public Alpha_Target {
 public:
  Vec4 color{1, 1, 1, 1};
  // Only pointer targets catch touches; a graphic that is not one lets them
  // through to whatever lies below.
  bool raycastTarget = true;

  void Set_Alpha(float alpha) override { color.w = alpha; }

  // A control's state (pressed, disabled) multiplies the colour when drawn,
  // so game code that sets `color` and a pressed button do not fight.
  void Set_State_Tint(Vec4 tint) { stateTint = tint; }
  Vec4 State_Tint() const { return stateTint; }
  // A pressed control's push away from the tinted colour's own brightness
  // (0 none .. 1 all the way to white or black, and to opaque).
  void Set_State_Contrast(float amount);
  float State_Contrast() const { return stateContrast; }
  Vec4 Draw_Colour() const;

  virtual void Build_Mesh(UI_Mesh_Builder& out, const Graphic_Placement& placement) const = 0;

 protected:
  // Gives the object a rectangle and places it once, so the anchored
  // position authored in a template is where it starts.
  void Awake() override;

 private:
  Vec4 stateTint{1, 1, 1, 1};
  float stateContrast = 0;
};

}  // namespace sortie
