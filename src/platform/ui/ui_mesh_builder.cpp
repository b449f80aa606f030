/*
 * Turns shapes into triangles appended to one shared vertex and index list. A shape is gathered
 * with Vertex and Triangle, whose indices count from the shape's own first vertex; End_Shape cuts
 * it by the current clip regions, moves it to the output and empties the gathering lists for the
 * next shape. Fill_Fan and Fill_Band build a one-pixel fade into their geometry and, like
 * Solid_Quad, sample a white texel. Texture coordinates stay in texels until Finish divides them
 * by the atlas size, so Finish must come after the last shape.
 */
#include "platform/ui/ui_mesh_builder.h"

#include <algorithm>

#include "platform/ui/glyph_atlas.h"

namespace sortie {
namespace {
constexpr float kSoft_Edge = 1.0f;  // pixels of fade at a shape's edge

// Positive for a counter-clockwise contour with y up: (0,0), (2,0), (2,2), (0,2) gives 4.
float Signed_Area(std::span<const Vec2> contour) {
  float area = 0;
  for (size_t i = 0, n = contour.size(); i < n; ++i) {
    const Vec2 a = contour[i], b = contour[(i + 1) % n];
    area += a.x * b.y - b.x * a.y;
  }
  return area * 0.5f;
}

// Per contour point, the offset that moves both adjacent edges outward by one
// pixel (a mitre, capped so sharp star tips do not grow spikes).
void Outward_Offsets(std::span<const Vec2> contour, std::vector<Vec2>& offsets) {
  const size_t n = contour.size();
  // Turns the right-hand normals below outward for either winding.
  const float side = Signed_Area(contour) >= 0 ? 1.0f : -1.0f;
  std::vector<Vec2> normals(n);
  for (size_t i = 0; i < n; ++i) {
    const Vec2 d = contour[(i + 1) % n] - contour[i];
    const float length = glm::length(d);
    normals[i] = length > 1e-6f ? side * Vec2(d.y, -d.x) / length : Vec2(0);
  }
  offsets.resize(n);
  for (size_t i = 0; i < n; ++i) {
    Vec2 before = normals[(i + n - 1) % n], after = normals[i];
    // A repeated point makes an edge without direction, which borrows its neighbour's normal.
    if (before == Vec2(0)) before = after;
    if (after == Vec2(0)) after = before;
    // At a square corner the normals (0,-1) and (1,0) give (1,-1), which moves both edges by one.
    // The 0.2 floor avoids dividing by nearly zero where the edges fold back.
    Vec2 mitre = (before + after) / std::max(1.0f + glm::dot(before, after), 0.2f);
    const float length = glm::length(mitre);
    if (length > 3.0f) mitre *= 3.0f / length;
    offsets[i] = mitre;
  }
}

}  // namespace

// False can leave inset filled with a folded contour, so the result has to be checked. A 10 by 10
// square with width 6 turns each inner edge from 10 to -2 and fails; at width 5 the edges shrink
// to 0 and fail too.
bool Inset_Contour(std::span<const Vec2> contour, float width, std::vector<Vec2>& inset) {
  const size_t n = contour.size();
  inset.clear();
  if (n < 3 || width < 0) return false;
  std::vector<Vec2> offsets;
  Outward_Offsets(contour, offsets);
  inset.resize(n);
  for (size_t i = 0; i < n; ++i) inset[i] = contour[i] - offsets[i] * width;
  // Too wide a band turns some inner edge against its outer edge.
  for (size_t i = 0; i < n; ++i) {
    const Vec2 outerEdge = contour[(i + 1) % n] - contour[i];
    const Vec2 innerEdge = inset[(i + 1) % n] - inset[i];
    if (glm::dot(outerEdge, outerEdge) > 1e-12f && glm::dot(outerEdge, innerEdge) <= 0) return false;
  }
  return true;
}

namespace {

Mesh_Vertex Lerp(const Mesh_Vertex& a, const Mesh_Vertex& b, float t) {
  return {a.position + (b.position - a.position) * t, a.uv + (b.uv - a.uv) * t, a.colour + (b.colour - a.colour) * t};
}

// Not negative on the kept side. The normal's length cancels out in the ratio Clip_By_Plane takes,
// so it need not be 1.
float Side(const Clip_Plane& plane, Vec2 p) { return glm::dot(p - plane.point, plane.normal); }

// A triangle cut by at most two planes has at most five corners.
struct Small_Polygon {
  Mesh_Vertex v[8];
  int count = 0;
};

// Keeps the corners on the plane's side and adds one where an edge crosses: sides of 3 and -1 cut
// at t = 3 / 4. The signs differ there, so the divisor is not zero. in and out must be different
// objects.
void Clip_By_Plane(const Small_Polygon& in, const Clip_Plane& plane, Small_Polygon& out) {
  out.count = 0;
  for (int i = 0; i < in.count; ++i) {
    const Mesh_Vertex& a = in.v[i];
    const Mesh_Vertex& b = in.v[(i + 1) % in.count];
    const float sa = Side(plane, a.position), sb = Side(plane, b.position);
    if (sa >= 0) out.v[out.count++] = a;
    if ((sa >= 0) != (sb >= 0)) out.v[out.count++] = Lerp(a, b, sa / (sa - sb));
  }
}

}  // namespace

UI_Mesh_Builder::UI_Mesh_Builder(UI_Draw_Data& out, Glyph_Atlas& atlas) : out(out), atlas(atlas) {
  // Vertices already in the list are left out of the division in Finish.
  commandFirstVertex = static_cast<uint32_t>(out.vertices.size());
}

Vec2 UI_Mesh_Builder::White_Uv() const { return atlas.White_Texel(); }

void UI_Mesh_Builder::Set_Clip(std::span<const Clip_Region> regions) { clip.assign(regions.begin(), regions.end()); }

uint32_t UI_Mesh_Builder::Vertex(const Mesh_Vertex& v) {
  shapeVertices.push_back(v);
  return static_cast<uint32_t>(shapeVertices.size() - 1);
}

void UI_Mesh_Builder::Triangle(uint32_t a, uint32_t b, uint32_t c) {
  shapeIndices.push_back(a);
  shapeIndices.push_back(b);
  shapeIndices.push_back(c);
}

void UI_Mesh_Builder::End_Shape() {
  if (!shapeIndices.empty()) {
    // Comes first, as a new command records where the index list stands before this shape adds to
    // it.
    Ensure_Command();
    const uint32_t base = static_cast<uint32_t>(out.vertices.size());
    if (clip.empty()) {
      for (const Mesh_Vertex& v : shapeVertices) Emit_Vertex(v);
      for (uint32_t i : shapeIndices) out.indices.push_back(base + i);
    } else {
      // Corners of triangles that need no cut are shared, as without a clip.
      emitted.assign(shapeVertices.size(), kNot_Emitted);
      for (size_t i = 0; i + 2 < shapeIndices.size(); i += 3)
        Emit_Clipped(shapeIndices[i], shapeIndices[i + 1], shapeIndices[i + 2]);
    }
  }
  shapeVertices.clear();
  shapeIndices.clear();
}

void UI_Mesh_Builder::Solid_Quad(const Vec2 (&corners)[4], Vec4 colour) {
  const Vec2 uv = White_Uv();
  for (const Vec2& p : corners) Vertex({p, uv, colour});
  Triangle(0, 1, 2);
  Triangle(0, 2, 3);
  End_Shape();
}

void UI_Mesh_Builder::Textured_Quad(const Vec2 (&corners)[4], const Vec2 (&uvs)[4], Vec4 colour) {
  for (int i = 0; i < 4; ++i) Vertex({corners[i], uvs[i], colour});
  Triangle(0, 1, 2);
  Triangle(0, 2, 3);
  End_Shape();
}

// The centre must see every contour point in a straight line, or triangles overlap. A square gives
// 9 vertices and 12 triangles.
void UI_Mesh_Builder::Fill_Fan(Vec2 centre, std::span<const Vec2> contour, Vec4 colour) {
  const size_t n = contour.size();
  if (n < 3) return;
  Outward_Offsets(contour, edgeOffsets);
  const Vec2 uv = White_Uv();
  // Fading alpha alone, with the colour kept, avoids a dark rim under straight-alpha blending.
  const Vec4 clear(colour.x, colour.y, colour.z, 0.0f);
  const uint32_t c = Vertex({centre, uv, colour});
  for (size_t i = 0; i < n; ++i) {
    const Vec2 half = edgeOffsets[i] * (kSoft_Edge * 0.5f);
    Vertex({contour[i] - half, uv, colour});
    Vertex({contour[i] + half, uv, clear});
  }
  for (size_t i = 0; i < n; ++i) {
    // Each point owns an inner and an outer vertex; in a square, point 3 has 7 and 8 and joins
    // back to 1 and 2.
    const uint32_t inner = c + 1 + 2 * uint32_t(i), outer = inner + 1;
    const uint32_t nextInner = c + 1 + 2 * uint32_t((i + 1) % n), nextOuter = nextInner + 1;
    Triangle(c, inner, nextInner);
    Triangle(inner, outer, nextOuter);
    Triangle(inner, nextOuter, nextInner);
  }
  End_Shape();
}

void UI_Mesh_Builder::Fill_Band(std::span<const Vec2> outer, std::span<const Vec2> inner, Vec4 colour) {
  const size_t n = outer.size();
  if (n < 3 || inner.size() != n) return;
  std::vector<Vec2> outerOffsets;
  Outward_Offsets(outer, outerOffsets);
  Outward_Offsets(inner, edgeOffsets);  // outward of the hole is inward of the band
  const Vec2 uv = White_Uv();
  const Vec4 clear(colour.x, colour.y, colour.z, 0.0f);
  // Four vertices a point: outer fade, outer solid, inner solid, inner fade.
  for (size_t i = 0; i < n; ++i) {
    const Vec2 outerHalf = outerOffsets[i] * (kSoft_Edge * 0.5f);
    const Vec2 innerHalf = edgeOffsets[i] * (kSoft_Edge * 0.5f);
    Vertex({outer[i] + outerHalf, uv, clear});
    Vertex({outer[i] - outerHalf, uv, colour});
    Vertex({inner[i] + innerHalf, uv, colour});
    Vertex({inner[i] - innerHalf, uv, clear});
  }
  for (size_t i = 0; i < n; ++i) {
    const uint32_t a = 4 * uint32_t(i), b = 4 * uint32_t((i + 1) % n);
    for (uint32_t k = 0; k < 3; ++k) {
      Triangle(a + k, a + k + 1, b + k + 1);
      Triangle(a + k, b + k + 1, b + k);
    }
  }
  End_Shape();
}

uint32_t UI_Mesh_Builder::Emit_Shared(uint32_t shapeIndex) {
  uint32_t& slot = emitted[shapeIndex];
  if (slot == kNot_Emitted) slot = Emit_Vertex(shapeVertices[shapeIndex]);
  return slot;
}

// Regions add up: the triangle is cut by each one separately, and where regions overlap it is
// drawn in each. Within a region the planes all have to be met.
void UI_Mesh_Builder::Emit_Clipped(uint32_t ia, uint32_t ib, uint32_t ic) {
  const Mesh_Vertex &a = shapeVertices[ia], &b = shapeVertices[ib], &c = shapeVertices[ic];
  for (const Clip_Region& region : clip) {
    // Most triangles of a part-filled gauge lie wholly inside or outside.
    bool inside = true, outside = false;
    for (int p = 0; p < region.planeCount; ++p) {
      const float sa = Side(region.planes[p], a.position), sb = Side(region.planes[p], b.position),
                  sc = Side(region.planes[p], c.position);
      if (sa < 0 || sb < 0 || sc < 0) inside = false;
      // Only a triangle wholly beyond one plane is dropped here; one outside the region by several
      // planes together is cut down to nothing below.
      if (sa < 0 && sb < 0 && sc < 0) outside = true;
    }
    if (outside) continue;
    if (inside) {
      out.indices.insert(out.indices.end(), {Emit_Shared(ia), Emit_Shared(ib), Emit_Shared(ic)});
      continue;
    }
    Small_Polygon polygon, scratch;
    polygon.v[0] = a, polygon.v[1] = b, polygon.v[2] = c;
    polygon.count = 3;
    for (int p = 0; p < region.planeCount && polygon.count >= 3; ++p) {
      Clip_By_Plane(polygon, region.planes[p], scratch);
      polygon = scratch;
    }
    if (polygon.count >= 3) Emit_Polygon(std::span<const Mesh_Vertex>(polygon.v, size_t(polygon.count)));
  }
}

// Fans out from the first corner, which suits convex polygons: four corners give triangles 0 1 2
// and 0 2 3.
void UI_Mesh_Builder::Emit_Polygon(std::span<const Mesh_Vertex> polygon) {
  const uint32_t first = Emit_Vertex(polygon[0]);
  uint32_t previous = Emit_Vertex(polygon[1]);
  for (size_t i = 2; i < polygon.size(); ++i) {
    const uint32_t next = Emit_Vertex(polygon[i]);
    out.indices.insert(out.indices.end(), {first, previous, next});
    previous = next;
  }
}

uint32_t UI_Mesh_Builder::Emit_Vertex(const Mesh_Vertex& v) {
  out.vertices.push_back({v.position, v.uv, Pack_Rgba(v.colour)});
  return static_cast<uint32_t>(out.vertices.size() - 1);
}

void UI_Mesh_Builder::Ensure_Command() {
  if (!out.commands.empty()) return;
  UI_Draw_Command command;
  command.textureId = atlas.Texture().id;
  command.firstIndex = static_cast<uint32_t>(out.indices.size());
  out.commands.push_back(command);
}

void UI_Mesh_Builder::Finish() {
  if (out.commands.empty()) return;
  UI_Draw_Command& last = out.commands.back();
  last.indexCount = static_cast<uint32_t>(out.indices.size()) - last.firstIndex;
  const UI_Texture& texture = atlas.Texture();
  const Vec2 texels(float(texture.width), float(texture.height));
  // The atlas can grow while glyphs are added, so the division waits until the shapes are in:
  // texel 128 of 512 becomes 0.25. Moving commandFirstVertex on keeps a second call from dividing
  // twice.
  for (size_t i = commandFirstVertex; i < out.vertices.size(); ++i) out.vertices[i].uv /= texels;
  commandFirstVertex = static_cast<uint32_t>(out.vertices.size());
  if (std::find(out.textures.begin(), out.textures.end(), &texture) == out.textures.end())
    out.textures.push_back(&texture);
}

}  // namespace sortie
