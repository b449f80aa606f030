#include "content/meshes/aircraft_meshes.h"

#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "content/meshes/palette.h"
#include "platform/render/mesh_builder.h"

namespace sortie::content {
namespace {

// One elliptical cross-section of a body: its position along the length, its half extents and the
// height of its centre.
struct Section {
  float z, halfWidth, halfHeight, centreY;
};

// A thin lifting surface between a root and a tip section, each a diamond
// (leading edge, upper ridge, trailing edge, lower ridge).
struct Foil {
  Vec3 leadingEdge;  // where the section starts
  float chord;       // along -z
  float thickness;
  bool vertical;     // a fin: thickness along x instead of y
};

// The four corners come in the same order for each foil, so the loft joins edge to edge and ridge
// to ridge along the span. A chord of 4 and a thickness of 0.2 put the ridges 1.52 behind the
// leading edge, 0.1 to either side of it.
std::vector<Vec3> Diamond(const Foil& f) {
  const Vec3 le = f.leadingEdge;
  const Vec3 te = le - Vec3(0, 0, f.chord);
  const Vec3 ridge = le - Vec3(0, 0, f.chord * 0.38f);
  const Vec3 across = f.vertical ? Vec3(f.thickness * 0.5f, 0, 0) : Vec3(0, f.thickness * 0.5f, 0);
  return {le, ridge + across, te, ridge - across};
}

// Band n joins station n to station n + 1. With three stations and accentFromBand 1, the inner
// band keeps the livery's main colours and everything from the second station outward gets the
// accent.
void Add_Surface(Mesh_Builder& b, const std::vector<Foil>& stations, const Fighter_Livery& livery, int accentFromBand,
                 bool vertical) {
  std::vector<std::vector<Vec3>> rings;
  for (const Foil& f : stations) rings.push_back(Diamond(f));
  b.Loft(rings, [&](int band, int, Vec3, Vec3 normal) {
    if (band >= accentFromBand) return livery.accent;
    if (vertical) return livery.top;
    return normal.y < 0 ? livery.belly : livery.top;
  });
}

// The reference fighter's sections stretched to this airframe: the nose and
// the tail along z on their own, the thickness across.
Section Shaped(const Section& s, const Fighter_Shape& shape) {
  const float z = s.z > 0 ? s.z * shape.nose : s.z * shape.tail;
  return {z, s.halfWidth * shape.girth, s.halfHeight * shape.girth, s.centreY * shape.girth};
}

float Nozzle_Z(const Fighter_Shape& shape) { return kFighter_Nozzle_Z * shape.tail; }

// The canopy's widest section, where the pilot's head is.
const Section kCanopy_Widest{2.1f, 0.40f, 0.38f, 0.60f};

Mesh_Handle Build_Fuselage(const Fighter_Livery& livery, const Fighter_Shape& shape) {
  Mesh_Builder b("Fighter_Fuselage");
  const Section sections[] = {
      {6.3f, 0.03f, 0.03f, -0.02f}, {5.3f, 0.30f, 0.28f, -0.03f}, {4.1f, 0.54f, 0.50f, 0.0f},
      {2.6f, 0.72f, 0.64f, 0.04f},  {1.0f, 0.86f, 0.70f, 0.05f},  {-1.0f, 0.92f, 0.68f, 0.03f},
      {-3.0f, 0.80f, 0.60f, 0.0f},  {-4.6f, 0.62f, 0.52f, 0.0f},  {-5.25f, 0.56f, 0.48f, 0.0f},
  };
  std::vector<std::vector<Vec3>> rings;
  for (const Section& raw : sections) {
    const Section s = Shaped(raw, shape);
    rings.push_back(Ellipse_Ring(Vec3(0, s.centreY, s.z), s.halfWidth, s.halfHeight, 12));
  }
  const int lastBand = int(rings.size()) - 1;
  b.Loft(rings, [&](int band, int, Vec3, Vec3 normal) {
    if (band == 0) return palette::kFighter_Radome;
    if (band >= lastBand - 1 || band == lastBand) return palette::kNozzle;
    return normal.y < -0.25f ? livery.belly : livery.top;
  });

  // The canopy sits on the spine, its lower half buried in the fuselage.
  const Section canopy[] = {
      {3.7f, 0.04f, 0.04f, 0.56f}, {3.1f, 0.30f, 0.28f, 0.58f}, kCanopy_Widest,
      {1.2f, 0.34f, 0.30f, 0.60f}, {0.5f, 0.08f, 0.08f, 0.58f},
  };
  std::vector<std::vector<Vec3>> canopyRings;
  for (const Section& raw : canopy) {
    const Section s = Shaped(raw, shape);
    canopyRings.push_back(Ellipse_Ring(Vec3(0, s.centreY, s.z), s.halfWidth, s.halfHeight, 10));
  }
  b.Loft(canopyRings, [](int, int, Vec3, Vec3) { return palette::kCanopy; });

  // Air intakes on both sides under the wing roots.
  for (float side : {-1.0f, 1.0f}) {
    const Section intake[] = {{2.4f, 0.22f, 0.34f, -0.18f}, {0.4f, 0.28f, 0.40f, -0.20f}, {-1.6f, 0.24f, 0.34f, -0.16f}};
    std::vector<std::vector<Vec3>> intakeRings;
    for (const Section& raw : intake) {
      const Section s = Shaped(raw, shape);
      const Vec3 centre(side * 0.78f * shape.girth, s.centreY, s.z);
      intakeRings.push_back(Ellipse_Ring(centre, s.halfWidth, s.halfHeight, 8));
    }
    b.Loft(intakeRings, [&](int band, int, Vec3, Vec3 normal) {
      if (band < 0) return palette::kNozzle;  // the dark mouth of the intake
      return normal.y < -0.25f ? livery.belly : livery.top;
    });
  }

  // Foreplanes: a small diamond on each side, built on its own side so
  // its faces turn outward without mirroring.
  if (shape.canards)
    for (float side : {-1.0f, 1.0f}) {
      const float root = 0.35f * shape.girth, z = 3.4f * shape.nose;
      Add_Surface(b,
                  {{Vec3(side * root, 0.12f, z), 1.3f, 0.14f, false},
                   {Vec3(side * (root + 1.55f), 0.22f, z - 0.95f), 0.45f, 0.05f, false}},
                  livery, 1, false);
    }
  return b.Build();
}

// The right wing's sections, root first.
std::vector<Foil> Wing_Stations(const Fighter_Shape& shape) {
  constexpr float kRoot_LE = 1.2f;  // the reference wing's leading edge at the root
  const float rootX = kFighter_Wing_Root_X * shape.girth - 0.25f, rootLE = kRoot_LE + shape.wingForward;
  const float y = shape.wingRaise;
  if (shape.delta) {
    // From beside the cockpit back to the tail pipe, tips clipped.
    const float back = Nozzle_Z(shape) + 0.25f, front = 2.6f * shape.nose + shape.wingForward;
    auto at = [&](float x) { return rootX + (x - rootX) * shape.span; };
    return {{Vec3(rootX, y - 0.06f, front), front - back, 0.34f, false},
            {Vec3(at(2.7f), y + 0.02f, back + 3.0f), 3.1f, 0.14f, false},
            {Vec3(at(4.7f), y + 0.04f, back + 0.9f), 0.9f, 0.06f, false}};
  }
  auto station = [&](Vec3 le, float chord, float thickness) {
    const float x = rootX + (le.x - rootX) * shape.span;
    const float z = rootLE + (le.z - kRoot_LE) * shape.sweep;
    return Foil{Vec3(x, le.y + y, z), chord * shape.chord, thickness, false};
  };
  // The root reaches into the fuselage so no gap shows where they meet.
  return {station(Vec3(rootX, -0.06f, kRoot_LE), 4.1f, 0.26f), station(Vec3(4.4f, 0.08f, -1.45f), 1.85f, 0.10f),
          station(Vec3(5.2f, 0.11f, -1.95f), 1.30f, 0.07f)};
}

// The leading edge of the wing where it is `x` out from the middle.
Vec3 Leading_Edge_At(const std::vector<Foil>& wing, float x) {
  for (size_t i = 0; i + 1 < wing.size(); ++i) {
    const Vec3 a = wing[i].leadingEdge, b = wing[i + 1].leadingEdge;
    if (x <= b.x || i + 2 == wing.size()) return glm::mix(a, b, glm::clamp((x - a.x) / (b.x - a.x), 0.0f, 1.0f));
  }
  return wing.front().leadingEdge;
}

Mesh_Handle Build_Wing(const Fighter_Livery& livery, const Fighter_Shape& shape) {
  Mesh_Builder b("Fighter_Wing_Right");
  Add_Surface(b, Wing_Stations(shape), livery, 1, false);
  return b.Build();
}

Mesh_Handle Build_Tail(const Fighter_Livery& livery, const Fighter_Shape& shape) {
  Mesh_Builder b("Fighter_Tail");
  const float h = shape.finHeight, t = shape.tail, base = 0.30f * shape.girth;
  auto lean = [&](float z) { return (-2.0f + (z + 2.0f) * shape.finSweep) * t; };
  const std::vector<Foil> fin = {{Vec3(0, base, lean(-2.0f)), 3.2f * t, 0.18f, true},
                                 {Vec3(0, base + 1.9f * h, lean(-3.9f)), 1.55f * t, 0.08f, true},
                                 {Vec3(0, base + 2.45f * h, lean(-4.35f)), 1.10f * t, 0.06f, true}};
  if (!shape.twinFins) {
    Add_Surface(b, fin, livery, 1, true);
  } else {
    // Two smaller fins on the tail booms, canted outward.
    for (float side : {-1.0f, 1.0f}) {
      const Mat4 placement = glm::translate(Mat4(1.0f), Vec3(side * 0.62f * shape.girth, 0.05f, -0.3f)) *
                             glm::mat4_cast(glm::angleAxis(glm::radians(-side * shape.finCant), Vec3(0, 0, 1))) *
                             glm::scale(Mat4(1.0f), Vec3(1, 0.82f, 1));
      b.Set_Placement(placement);
      Add_Surface(b, fin, livery, 1, true);
    }
    b.Set_Placement(Mat4(1.0f));
  }
  if (shape.delta) return b.Build();  // the wing's trailing edge does the tailplanes' work
  // Low on the fuselage, or small and high on the fin's tip.
  const std::vector<Foil> tailplane =
      shape.tTail ? std::vector<Foil>{{Vec3(0.02f, base + 2.4f * h, lean(-4.3f)), 1.15f * t, 0.10f, false},
                                      {Vec3(1.9f, base + 2.5f * h, lean(-4.3f) - 0.7f * t), 0.6f * t, 0.04f, false}}
                  : std::vector<Foil>{{Vec3(0.30f * shape.girth, 0.02f, -3.4f * t), 1.9f * t, 0.13f, false},
                                      {Vec3(2.55f, -0.02f, -4.55f * t), 0.95f * t, 0.05f, false}};
  for (float side : {-1.0f, 1.0f}) {
    Mesh_Builder half("half");
    Add_Surface(half, tailplane, livery, 9, false);
    Mesh part = half.Build_Unshared();
    for (size_t i = 0; i + 2 < part.indices.size(); i += 3) {
      Vec3 p[3];
      for (int k = 0; k < 3; ++k) p[k] = part.positions[part.indices[i + size_t(k)]] * Vec3(side, 1, 1);
      if (side < 0) std::swap(p[1], p[2]);
      b.Triangle(p[0], p[1], p[2], part.colours[part.indices[i]]);
    }
  }
  return b.Build();
}

Mesh_Handle Build_Nozzle_Glow(const Fighter_Shape& shape) {
  Mesh_Builder b("Fighter_Nozzle_Glow");
  const Vec3 centre(0, 0, Nozzle_Z(shape) - 0.02f);
  const std::vector<Vec3> ring = Ellipse_Ring(centre, 0.40f * shape.girth, 0.34f * shape.girth, 12);
  for (size_t i = 0; i < ring.size(); ++i)
    b.Triangle_Outward(centre, ring[i], ring[(i + 1) % ring.size()], centre + Vec3(0, 0, 1), palette::kNozzle_Glow);
  return b.Build();
}

Fighter_Points Points_Of(const Fighter_Shape& shape) {
  const std::vector<Foil> wing = Wing_Stations(shape);
  const float root = wing.front().leadingEdge.x, tip = wing.back().leadingEdge.x;
  const Section canopy = Shaped(kCanopy_Widest, shape);
  const Section nose = Shaped({5.3f, 0.30f, 0.28f, -0.03f}, shape);
  Fighter_Points p;
  p.wingGun = Leading_Edge_At(wing, 1.5f * shape.girth);
  p.outerGun = Leading_Edge_At(wing, root + (tip - root) * 0.55f);
  p.noseGun = Vec3(0, nose.centreY - nose.halfHeight, nose.z);
  p.nozzle = Vec3(0, 0, Nozzle_Z(shape));
  p.eye = Vec3(0, canopy.centreY + canopy.halfHeight - 0.06f, canopy.z);
  return p;
}

}  // namespace

Aircraft_Meshes Build_Fighter_Meshes(const Fighter_Livery& livery, const Fighter_Shape& shape) {
  Aircraft_Meshes m;
  m.fuselage = Build_Fuselage(livery, shape);
  m.wingRight = Build_Wing(livery, shape);
  m.wingLeft = Mirrored_X(*m.wingRight, "Fighter_Wing_Left");
  m.tail = Build_Tail(livery, shape);
  m.nozzleGlow = Build_Nozzle_Glow(shape);
  m.points = Points_Of(shape);
  return m;
}

const Aircraft_Meshes& Player_Fighter_Meshes() {
  // Built on the first call and kept until the program ends, so later calls cost nothing and the
  // returned reference stays valid.
  static const Aircraft_Meshes meshes =
      Build_Fighter_Meshes({palette::kFighter_Top, palette::kFighter_Belly, palette::kFighter_Accent});
  return meshes;
}

const Aircraft_Meshes& Enemy_Fighter_Meshes() {
  // Built apart from the player's set, since the livery's colours are part of the meshes.
  static const Aircraft_Meshes meshes =
      Build_Fighter_Meshes({palette::kEnemy_Top, palette::kEnemy_Belly, palette::kEnemy_Accent});
  return meshes;
}

}  // namespace sortie::content
