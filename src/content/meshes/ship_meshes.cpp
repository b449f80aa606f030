/*
 * Builds the warship's meshes from lofted rings and boxes and hands them out as one shared set.
 * Each builder fills its own Mesh_Builder and returns a handle, and the hull asks Hull_Colour for
 * the paint of each lofted face. Warship_Meshes runs the builders once and keeps their result.
 */
#include "content/meshes/ship_meshes.h"

#include <vector>

#include "content/meshes/palette.h"
#include "platform/render/mesh_builder.h"

namespace sortie::content {
namespace {

// One cross-section of the hull at z. The widths are measured from the centreline and mirrored to
// both sides.
struct Station {
  float z, deckHalfWidth, waterHalfWidth, keelHalfWidth, deckY;
};

// The order of the tests matters: faces that point up become deck before height is looked at, and
// the rest are banded by the height of their centre.
Vec4 Hull_Colour(Vec3 centre, Vec3 normal) {
  if (normal.y > 0.8f) return palette::kDeck;
  if (centre.y < 0.0f) return palette::kHull_Below_Water;
  if (centre.y < 0.6f) return palette::kBoot_Top;
  return palette::kHull;
}

Mesh_Handle Build_Hull() {
  Mesh_Builder b("Warship_Hull");
  // From the transom to the stem; the deck rises toward the bow (sheer).
  const Station stations[] = {
      {-36.0f, 3.6f, 3.2f, 1.4f, 3.0f}, {-30.0f, 4.4f, 4.0f, 2.1f, 3.0f}, {-12.0f, 4.7f, 4.4f, 2.5f, 3.0f},
      {8.0f, 4.6f, 4.2f, 2.3f, 3.05f},  {22.0f, 3.7f, 3.1f, 1.4f, 3.4f},  {31.0f, 2.0f, 1.3f, 0.4f, 3.9f},
      {36.5f, 0.15f, 0.08f, 0.04f, 4.4f},
  };
  std::vector<std::vector<Vec3>> rings;
  for (const Station& s : stations) {
    // The points at 0.4 and -0.2 straddle the waterline, so the strip between them is centred at y
    // = 0.1 and falls in the boot-top band of Hull_Colour.
    const float keelY = -2.8f, bilgeY = -2.0f, waterY = 0.4f;
    // Ten points from the deck centreline down the +x side, under the keel and up the -x side.
    // Every station keeps this count and order, so that point joins to matching point.
    rings.push_back({Vec3(0, s.deckY, s.z), Vec3(s.deckHalfWidth, s.deckY, s.z), Vec3(s.waterHalfWidth, waterY, s.z),
                     Vec3(s.waterHalfWidth * 0.98f, -0.2f, s.z), Vec3(s.keelHalfWidth, bilgeY, s.z), Vec3(0, keelY, s.z),
                     Vec3(-s.keelHalfWidth, bilgeY, s.z), Vec3(-s.waterHalfWidth * 0.98f, -0.2f, s.z),
                     Vec3(-s.waterHalfWidth, waterY, s.z), Vec3(-s.deckHalfWidth, s.deckY, s.z)});
  }
  b.Loft(rings, [](int, int, Vec3 centre, Vec3 normal) { return Hull_Colour(centre, normal); });

  // The superstructure: forward deckhouse and bridge, mast, funnel, aft deckhouse.
  const float deck = kShip_Deck_Height;
  // Boxes are given by centre and full size: a centre 1.6 up with height 3.2 stands on the deck,
  // and its top at 3.2 carries the next box.
  b.Box(Vec3(0, deck + 1.6f, 8.0f), Vec3(6.4f, 3.2f, 9.0f), palette::kSuperstructure);
  b.Box(Vec3(0, deck + 4.0f, 9.5f), Vec3(5.0f, 1.6f, 5.0f), palette::kSuperstructure);
  // The bridge front is at z = 9.5 + 2.5 = 12.0; this strip reaches 12.11 and so stands just proud
  // of it.
  b.Box(Vec3(0, deck + 4.1f, 12.05f), Vec3(4.6f, 0.7f, 0.12f), palette::kWindows);
  b.Box(Vec3(0, deck + 5.2f, 9.0f), Vec3(3.0f, 0.8f, 3.2f), palette::kSuperstructure);
  b.Box(Vec3(0, deck + 9.0f, 7.5f), Vec3(0.5f, 7.5f, 0.5f), palette::kBarrel);
  b.Box(Vec3(0, deck + 10.5f, 7.5f), Vec3(4.0f, 0.25f, 0.3f), palette::kBarrel);
  b.Box(Vec3(0, deck + 2.6f, -4.0f), Vec3(3.2f, 5.2f, 5.0f), palette::kSuperstructure);
  b.Box(Vec3(0, deck + 5.35f, -4.0f), Vec3(3.3f, 0.3f, 5.1f), palette::kFunnel_Top);
  b.Box(Vec3(0, deck + 1.3f, -13.0f), Vec3(5.2f, 2.6f, 8.0f), palette::kSuperstructure);
  return b.Build();
}

Mesh_Handle Build_Turret() {
  Mesh_Builder b("Warship_Turret");
  // A gunhouse with a sloped face, on a low ring that reaches into the deck.
  const std::vector<std::vector<Vec3>> rings = {
      {Vec3(-1.9f, -0.2f, -2.4f), Vec3(-1.9f, 1.5f, -2.4f), Vec3(1.9f, 1.5f, -2.4f), Vec3(1.9f, -0.2f, -2.4f)},
      {Vec3(-2.1f, -0.2f, 0.8f), Vec3(-1.9f, 1.7f, 0.6f), Vec3(1.9f, 1.7f, 0.6f), Vec3(2.1f, -0.2f, 0.8f)},
      {Vec3(-1.7f, -0.2f, 2.2f), Vec3(-1.4f, 1.0f, 1.8f), Vec3(1.4f, 1.0f, 1.8f), Vec3(1.7f, -0.2f, 2.2f)},
  };
  // The sloped front strip drops 0.7 over 1.2, a normal.y of about 0.86, so it takes the roof
  // colour too.
  b.Loft(rings, [](int, int, Vec3, Vec3 normal) { return normal.y > 0.8f ? palette::kSuperstructure : palette::kTurret; });
  return b.Build();
}

Mesh_Handle Build_Barrel() {
  Mesh_Builder b("Warship_Barrel");
  // Tapers from 0.34 behind the trunnion to 0.19, then flares to 0.24 at the muzzle.
  std::vector<std::vector<Vec3>> rings = {
      Ellipse_Ring(Vec3(0, 0, -0.6f), 0.34f, 0.34f, 8), Ellipse_Ring(Vec3(0, 0, 1.2f), 0.26f, 0.26f, 8),
      Ellipse_Ring(Vec3(0, 0, 6.2f), 0.19f, 0.19f, 8), Ellipse_Ring(Vec3(0, 0, 6.6f), 0.24f, 0.24f, 8)};
  b.Loft(rings, [](int, int, Vec3, Vec3) { return palette::kBarrel; });
  return b.Build();
}

}  // namespace

// The static is built on the first call; later calls return the same handles.
const Ship_Meshes& Warship_Meshes() {
  static const Ship_Meshes meshes{Build_Hull(), Build_Turret(), Build_Barrel()};
  return meshes;
}

}  // namespace sortie::content
