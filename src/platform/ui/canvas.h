#pragma once
// A screen-space canvas: the root of a user interface drawn over the scene.
// Its rectangle covers the screen; its children are laid out in canvas units,
// which the scale factor turns into pixels, so an interface designed for the
// reference resolution fits every screen.
#include "platform/math/types.h"
#include "platform/object/component.h"

namespace sortie {

enum class Canvas_Scale_Mode {
  Constant_Pixel_Size,     // one canvas unit is scaleFactor pixels
  Scale_With_Screen_Size,  // the reference resolution is fitted to the screen
};

class Canvas : public Behaviour {
 public:
  // Lower sort orders are drawn first; the highest gets pointers first.
  // Canvases of equal order draw in creation order. Only a canvas that is not
  // inside another canvas sorts: a nested canvas draws with its parent and
  // hides its part of the interface when disabled.
  int sortOrder = 0;
  Canvas_Scale_Mode scaleMode = Canvas_Scale_Mode::Scale_With_Screen_Size;
  float scaleFactor = 1.0f;
  Vec2 referenceResolution{1280, 720};
  // 0 fits the reference width to the screen, 1 the height; between them the
  // scale blends on a logarithmic scale, so a wide phone and a tall tablet
  // each get a sensible size.
  float matchWidthOrHeight = 0.5f;

  // Pixels per canvas unit for the current screen size.
  float Scale() const;
  // The canvas's size in canvas units: the screen divided by Scale().
  Vec2 Size() const;
  // True for a canvas that is not inside another canvas.
  bool Is_Root() const;

 protected:
  void Awake() override;
};

}  // namespace sortie
