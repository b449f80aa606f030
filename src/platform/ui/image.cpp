/*
 * Draws an image by describing its shape as a contour in local units and handing that to the mesh
 * builder in screen pixels. Build_Mesh sets the clip regions for a partial fill, picks one shape
 * function and clears the clip afterwards. Most shapes end in Shape_Context::Fan_Local, which
 * chooses between a filled fan and an outline band. The ring and the plain filled rectangle go to
 * the builder directly.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ui/image_fill.h"
#include "platform/ui/ui_mesh_builder.h"

namespace sortie {
namespace {

constexpr float kTau = 6.2831853f;

// Shapes are described in the unit square, pointing up, then turned to their
// direction and stretched over the rectangle.
Vec2 Turn(Shape_Direction direction, Vec2 p) {
  // The tip of an upward shape at (0.5, 1) goes to (0.5, 0) for Down, (1, 0.5) for Right and (0,
  // 0.5) for Left.
  switch (direction) {
    case Shape_Direction::Up: return p;
    case Shape_Direction::Down: return Vec2(p.x, 1 - p.y);
    case Shape_Direction::Right: return Vec2(p.y, 1 - p.x);
    case Shape_Direction::Left: return Vec2(1 - p.y, p.x);
  }
  return p;
}

// Holds references to Build_Mesh's arguments, so it must not outlive that call.
struct Shape_Context {
  UI_Mesh_Builder& out;
  const Graphic_Placement& at;
  Vec4 colour;

  Vec2 Screen(Vec2 local) const { return at.toScreen.Apply(local); }
  Vec2 Unit(Vec2 unit) const { return Screen(at.box.Point_At(unit)); }
  // Pixels per local unit, for how finely to cut curves.
  float Pixel_Scale() const {
    return std::max(glm::length(at.toScreen.xAxis), glm::length(at.toScreen.yAxis));
  }
  // A radius of 40 pixels gives 40 * 6.283 / 5 = 50.3, so 51 segments before the limits apply.
  int Segments(float localRadius, int least, int most) const {
    const float pixels = localRadius * Pixel_Scale();
    return std::clamp(int(std::ceil(pixels * kTau / 5.0f)), least, most);  // ~5 px an edge
  }

  // The shape's area, or with `hollow` its outline: the band is cut in local
  // units, so its width follows the canvas scale like every other size.
  void Fan_Local(const std::vector<Vec2>& local, Vec2 localCentre) const {
    std::vector<Vec2> screen(local.size());
    std::transform(local.begin(), local.end(), screen.begin(), [&](Vec2 p) { return Screen(p); });
    std::vector<Vec2> inner;
    // The inset is made before the mapping to the screen. When Inset_Contour returns false, the
    // shape is filled instead of vanishing.
    if (hollow && Inset_Contour(local, bandWidth, inner)) {
      for (Vec2& p : inner) p = Screen(p);
      out.Fill_Band(screen, inner, colour);
    } else {
      out.Fill_Fan(Screen(localCentre), screen, colour);
    }
  }

  bool hollow = false;
  float bandWidth = 0;
};

// The points run from angle 0 and the first is not repeated at the end, so whoever draws the
// contour has to close it.
std::vector<Vec2> Ellipse(Vec2 centre, Vec2 radius, int segments) {
  std::vector<Vec2> points(segments);
  for (int i = 0; i < segments; ++i) {
    const float a = kTau * float(i) / float(segments);
    points[i] = centre + radius * Vec2(std::cos(a), std::sin(a));
  }
  return points;
}

void Rectangle(const Shape_Context& s) {
  if (s.hollow) {
    const Rect_Box& b = s.at.box;
    return s.Fan_Local({b.min, Vec2(b.max.x, b.min.y), b.max, Vec2(b.min.x, b.max.y)}, b.Center());
  }
  const auto corners = s.at.toScreen.Corners(s.at.box);
  if (s.at.toScreen.Is_Axis_Aligned()) {
    const Vec2 quad[4] = {corners[0], corners[1], corners[2], corners[3]};
    s.out.Solid_Quad(quad, s.colour);
  } else {
    s.out.Fill_Fan((corners[0] + corners[2]) * 0.5f, corners, s.colour);
  }
}

void Rounded_Rectangle(const Shape_Context& s, float cornerRadius) {
  const Rect_Box& b = s.at.box;
  // The radius stops at half the shorter side, where two corners meet: a 100 by 40 box turns a
  // radius of 30 into 20.
  const float r = std::clamp(cornerRadius, 0.0f, std::min(b.Size().x, b.Size().y) * 0.5f);
  // A corner under half a pixel would not show, so the cheaper rectangle is drawn.
  if (r * s.Pixel_Scale() < 0.5f) return Rectangle(s);
  const int perCorner = std::max(2, s.Segments(r, 8, 64) / 4);
  // The order must match the quarter turns below: corner c sweeps from c * 90 degrees, starting at
  // the maximum corner. The straight sides come from joining one arc's last point to the next
  // arc's first.
  const Vec2 centres[4] = {b.max - r, Vec2(b.min.x + r, b.max.y - r), b.min + r, Vec2(b.max.x - r, b.min.y + r)};
  std::vector<Vec2> contour;
  for (int c = 0; c < 4; ++c)
    for (int i = 0; i <= perCorner; ++i) {
      const float a = kTau * 0.25f * (float(c) + float(i) / float(perCorner));
      contour.push_back(centres[c] + r * Vec2(std::cos(a), std::sin(a)));
    }
  s.Fan_Local(contour, b.Center());
}

void Circle(const Shape_Context& s) {
  const Vec2 radius = s.at.box.Size() * 0.5f;
  // The longer radius sets the segment count, so a stretched ellipse stays smooth along its
  // flatter sides.
  s.Fan_Local(Ellipse(s.at.box.Center(), radius, s.Segments(std::max(radius.x, radius.y), 12, 160)),
              s.at.box.Center());
}

void Ring(const Shape_Context& s, float width) {
  const Vec2 outerRadius = s.at.box.Size() * 0.5f;
  // The width comes off both radii: a 100 by 60 box with width 10 has radii 50 by 30 outside and
  // 40 by 20 inside. At width 30 the inner height reaches zero and the whole ellipse is filled.
  const Vec2 innerRadius = outerRadius - Vec2(std::max(0.0f, width));
  if (innerRadius.x <= 0 || innerRadius.y <= 0) return Circle(s);
  const int segments = s.Segments(std::max(outerRadius.x, outerRadius.y), 12, 160);
  const Vec2 centre = s.at.box.Center();
  // Both ellipses use the same segment count, so point i of one faces point i of the other across
  // the band.
  std::vector<Vec2> outer = Ellipse(centre, outerRadius, segments), inner = Ellipse(centre, innerRadius, segments);
  for (Vec2& p : outer) p = s.Screen(p);
  for (Vec2& p : inner) p = s.Screen(p);
  s.out.Fill_Band(outer, inner, s.colour);
}

void Star(const Shape_Context& s, int points, float innerRatio) {
  points = std::clamp(points, 3, 32);
  innerRatio = std::clamp(innerRatio, 0.05f, 1.0f);
  std::vector<Vec2> contour;
  for (int i = 0; i < points * 2; ++i) {
    // Starting a quarter turn round puts the first tip at the top. Five points make ten contour
    // points 36 degrees apart, tips at even i and notches at odd i.
    const float a = kTau * 0.25f + kTau * float(i) / float(points * 2);
    const float r = (i % 2 == 0) ? 0.5f : 0.5f * innerRatio;
    contour.push_back(s.at.box.Point_At(Vec2(0.5f) + r * Vec2(std::cos(a), std::sin(a))));
  }
  s.Fan_Local(contour, s.at.box.Center());
}

void Unit_Polygon(const Shape_Context& s, std::initializer_list<Vec2> unit, Vec2 unitCentre, Shape_Direction d) {
  std::vector<Vec2> contour;
  for (Vec2 p : unit) contour.push_back(s.at.box.Point_At(Turn(d, p)));
  // The fan's centre is turned along with the contour, so it keeps its view of every outline point
  // in each direction.
  s.Fan_Local(contour, s.at.box.Point_At(Turn(d, unitCentre)));
}

void Arrow(const Shape_Context& s, Shape_Direction d) {
  // Every point of the outline is visible from just above the head's base.
  Unit_Polygon(s, {{0.3f, 0}, {0.7f, 0}, {0.7f, 0.55f}, {1, 0.55f}, {0.5f, 1}, {0, 0.55f}, {0.3f, 0.55f}},
               {0.5f, 0.6f}, d);
}

void Triangle(const Shape_Context& s, Shape_Direction d) {
  Unit_Polygon(s, {{0, 0}, {1, 0}, {0.5f, 1}}, {0.5f, 0.4f}, d);
}

void Diamond(const Shape_Context& s) {
  Unit_Polygon(s, {{0.5f, 0}, {1, 0.5f}, {0.5f, 1}, {0, 0.5f}}, {0.5f, 0.5f}, Shape_Direction::Up);
}

void Crosshair(const Shape_Context& s, float width) {
  const Rect_Box& b = s.at.box;
  const Vec2 c = b.Center(), half = b.Size() * 0.5f;
  // t is half the stroke width, and the width is capped at the shorter half side. In a 100 by 100
  // box, width 4 gives t = 2, and each bar runs from 15 to 50 units from the centre.
  const float t = std::clamp(width, 0.0f, std::min(half.x, half.y)) * 0.5f;
  const Vec2 gap = half * 0.3f;
  auto Bar = [&](Vec2 low, Vec2 high) {
    s.Fan_Local({low, Vec2(high.x, low.y), high, Vec2(low.x, high.y)}, (low + high) * 0.5f);
  };
  Bar(Vec2(c.x + gap.x, c.y - t), Vec2(b.max.x, c.y + t));
  Bar(Vec2(b.min.x, c.y - t), Vec2(c.x - gap.x, c.y + t));
  Bar(Vec2(c.x - t, c.y + gap.y), Vec2(c.x + t, b.max.y));
  Bar(Vec2(c.x - t, b.min.y), Vec2(c.x + t, c.y - gap.y));
  s.Fan_Local(Ellipse(c, Vec2(t), 12), c);
}

}  // namespace

void Image::Build_Mesh(UI_Mesh_Builder& out, const Graphic_Placement& placement) const {
  const Vec4 colour = Draw_Colour();
  const Vec2 size = placement.box.Size();
  // The shape functions rely on this: a negative size would give Rounded_Rectangle's clamp an
  // upper bound below its lower one.
  if (colour.w <= 0.0f || size.x <= 0 || size.y <= 0) return;
  if (fillMethod != Fill_Method::None && fillAmount <= 0.0f) return;
  // Stays empty for an image without a fill method or with a full amount, so such a shape is drawn
  // uncut.
  const std::vector<Clip_Region> regions = Fill_Regions(*this, placement);
  out.Set_Clip(regions);
  Shape_Context s{out, placement, colour};
  // Ring and crosshair are already made of strokes, and outlining the crosshair would hollow out
  // each bar and the dot.
  s.hollow = hollow && shape != Image_Shape::Ring && shape != Image_Shape::Crosshair;
  s.bandWidth = lineWidth;
  switch (shape) {
    case Image_Shape::Rectangle: Rectangle(s); break;
    case Image_Shape::Rounded_Rectangle: Rounded_Rectangle(s, cornerRadius); break;
    case Image_Shape::Circle: Circle(s); break;
    case Image_Shape::Ring: Ring(s, lineWidth); break;
    case Image_Shape::Star: Star(s, starPoints, starInnerRatio); break;
    case Image_Shape::Arrow: Arrow(s, direction); break;
    case Image_Shape::Crosshair: Crosshair(s, lineWidth); break;
    case Image_Shape::Triangle: Triangle(s, direction); break;
    case Image_Shape::Diamond: Diamond(s); break;
  }
  // The builder is the caller's, so the clip is removed before anything else is drawn into it.
  out.Set_Clip({});
}

}  // namespace sortie
