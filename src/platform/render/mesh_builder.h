#pragma once
// Builds low-poly meshes face by face. Every face gets vertices of its own,
// so each keeps its colour and its normal (the faceted look). Faces are
// turned to face away from a given inside point, so shapes need no care for
// the order their corners are listed in.
#include <functional>
#include <string>
#include <vector>

#include "platform/render/mesh.h"

namespace sortie {

class Mesh_Builder {
 public:
  explicit Mesh_Builder(std::string name);

  // A triangle or a flat quad, front side toward the normal cross(b - a, c - a).
  void Triangle(Vec3 a, Vec3 b, Vec3 c, Vec4 colour);
  void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec4 colour);
  // The same, turned so its front faces away from `inside`.
  void Triangle_Outward(Vec3 a, Vec3 b, Vec3 c, Vec3 inside, Vec4 colour);
  void Quad_Outward(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 inside, Vec4 colour);

  // The colour of one face of a loft: its band (between ring i and i + 1),
  // its side (between corners j and j + 1), its centre and outward normal.
  // Bands -1 and rings.size() - 1 are the caps.
  using Face_Colour = std::function<Vec4(int band, int side, Vec3 centre, Vec3 normal)>;
  // Skins rings of equal corner count, in order, into a closed tube; the
  // ends are capped when asked. Faces point away from each band's axis.
  void Loft(const std::vector<std::vector<Vec3>>& rings, const Face_Colour& colour, bool capFirst = true,
            bool capLast = true);
  void Box(Vec3 centre, Vec3 size, Vec4 colour);

  // Everything added from now on is placed by this matrix first.
  void Set_Placement(const Mat4& placement) { this->placement = placement; }

  size_t Triangle_Count() const { return mesh.indices.size() / 3; }
  Mesh_Handle Build();
  Mesh Build_Unshared() const { return mesh; }

 private:
  Vec3 Place(Vec3 p) const { return Vec3(placement * Vec4(p, 1.0f)); }
  void Emit(Vec3 a, Vec3 b, Vec3 c, Vec4 colour);  // already placed
  Mesh mesh;
  Mat4 placement{1.0f};
};

// An ellipse of `corners` points around `centre` in the plane across z,
// starting at the top and going round toward +x.
std::vector<Vec3> Ellipse_Ring(Vec3 centre, float halfWidth, float halfHeight, int corners);

// A mesh mirrored across x = 0 (the left wing from the right), faces turned
// so they still face outward.
Mesh_Handle Mirrored_X(const Mesh& mesh, std::string name);

}  // namespace sortie
