#pragma once
// A flat image: a built-in shape in the image's colour, stretched over its
// rectangle, filled or as an outline, optionally only partly filled (gauges).
#include "platform/ui/graphic.h"

namespace sortie {

enum class Image_Shape : uint8_t {
  Rectangle,
  Rounded_Rectangle,  // corners of cornerRadius
  Circle,             // an ellipse filling the rectangle
  Ring,               // a circle's band of lineWidth
  Star,               // starPoints tips, the first one pointing up
  Arrow,              // shaft and head, pointing along `direction`
  Crosshair,          // four strokes of lineWidth round a centre dot
  Triangle,           // pointing along `direction`
  Diamond,            // corners at the middles of the rectangle's sides
};

enum class Shape_Direction : uint8_t { Up, Right, Down, Left };

enum class Fill_Method : uint8_t {
  None,
  Horizontal,  // fillOrigin 0 left, 1 right
  Vertical,    // fillOrigin 0 bottom, 1 top
  Radial,      // a sweep round the centre; fillOrigin 0 bottom, 1 right, 2 top, 3 left
};

class Image : public Graphic {
 public:
  Image_Shape shape = Image_Shape::Rectangle;
  float cornerRadius = 12;  // canvas units
  float lineWidth = 4;      // canvas units: the ring's band, the crosshair's strokes
  int starPoints = 5;
  float starInnerRatio = 0.45f;  // inner radius over outer radius
  Shape_Direction direction = Shape_Direction::Up;
  // Only the outline, a band of lineWidth inside the edge; a shape too small
  // for its band is drawn filled. The crosshair is strokes already.
  bool hollow = false;

  Fill_Method fillMethod = Fill_Method::None;
  float fillAmount = 1.0f;  // 0..1
  int fillOrigin = 0;
  bool fillClockwise = true;  // radial only

  void Build_Mesh(UI_Mesh_Builder& out, const Graphic_Placement& placement) const override;
};

}  // namespace sortie
