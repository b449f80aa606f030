#pragma once
// Turns widget shapes into the frame's draw data: triangles in screen pixels
// with a soft one-pixel edge, optionally cut to a fill region (gauges).
#include <span>
#include <vector>

#include "platform/math/types.h"
#include "platform/ui/ui_draw_data.h"

namespace sortie {

class Glyph_Atlas;

struct Mesh_Vertex {
  Vec2 position;  // pixels
  Vec2 uv;        // texels of the current texture (normalised when the command ends)
  Vec4 colour;
};

// A convex part of the screen: the points p with dot(p - point, normal) >= 0
// for every plane. A fill region is a union of such parts that do not overlap.
struct Clip_Plane {
  Vec2 point;
  Vec2 normal;
};
struct Clip_Region {
  Clip_Plane planes[2];
  int planeCount = 0;
};

// The contour moved inward by `width` along every edge (mitred corners,
// capped at sharp tips), for outlines drawn as a band. False when the width
// is too large for the shape, so the band would fold over itself.
bool Inset_Contour(std::span<const Vec2> contour, float width, std::vector<Vec2>& inset);

class UI_Mesh_Builder {
 public:
  UI_Mesh_Builder(UI_Draw_Data& out, Glyph_Atlas& atlas);

  Glyph_Atlas& Atlas() { return atlas; }
  Vec2 White_Uv() const;

  // What follows is cut to the union of these regions (empty span: no cut).
  void Set_Clip(std::span<const Clip_Region> regions);

  // A shape in pieces: vertices, then triangles over them (indices into the
  // shape's own vertices); End_Shape writes it out, cut to the clip.
  uint32_t Vertex(const Mesh_Vertex& v);
  void Triangle(uint32_t a, uint32_t b, uint32_t c);
  void End_Shape();

  // A solid quad with hard edges (an axis-aligned rectangle on whole pixels
  // needs no soft edge).
  void Solid_Quad(const Vec2 (&corners)[4], Vec4 colour);
  // A textured quad (corners counter-clockwise from bottom-left, uvs in texels).
  void Textured_Quad(const Vec2 (&corners)[4], const Vec2 (&uvs)[4], Vec4 colour);
  // A filled area bounded by a closed contour that every contour point can see
  // from `centre` (convex shapes, stars, arrows), with a soft outer edge.
  void Fill_Fan(Vec2 centre, std::span<const Vec2> contour, Vec4 colour);
  // The band between two closed contours with the same number of points (a
  // ring), soft on both edges.
  void Fill_Band(std::span<const Vec2> outer, std::span<const Vec2> inner, Vec4 colour);

  // Ends the frame's last command and turns texel uvs into 0..1.
  void Finish();

 private:
  void Emit_Clipped(uint32_t a, uint32_t b, uint32_t c);  // shape vertex indices
  uint32_t Emit_Shared(uint32_t shapeIndex);
  void Emit_Polygon(std::span<const Mesh_Vertex> polygon);
  uint32_t Emit_Vertex(const Mesh_Vertex& v);
  void Ensure_Command();

  UI_Draw_Data& out;
  Glyph_Atlas& atlas;
  std::vector<Clip_Region> clip;
  std::vector<Mesh_Vertex> shapeVertices;
  std::vector<uint32_t> shapeIndices;
  std::vector<Vec2> edgeOffsets;  // scratch for soft edges
  static constexpr uint32_t kNot_Emitted = ~0u;
  std::vector<uint32_t> emitted;  // shape vertex -> output vertex, while cutting
  uint32_t commandFirstVertex = 0;
};

}  // namespace sortie
