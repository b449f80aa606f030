/*
 * Checks the geometry of the models without a scene or a renderer, from vertex positions, normals
 * and edge reports alone. Aircraft, ship, flyer and sea prop parts must be closed solids, while
 * islands may be open only at the foot. Further tests measure how the fighter's wings and tail
 * join its fuselage, and that an island's shape depends on its seed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/meshes/aircraft_meshes.h"
#include "content/meshes/enemy_meshes.h"
#include "content/meshes/island_meshes.h"
#include "content/meshes/ship_meshes.h"
#include "platform/render/mesh_checks.h"

namespace sortie::test {
namespace {

struct Named_Mesh {
  std::string name;
  Mesh_Handle mesh;
};

std::vector<Named_Mesh> Closed_Parts() {
  const content::Aircraft_Meshes& player = content::Player_Fighter_Meshes();
  const content::Aircraft_Meshes& enemy = content::Enemy_Fighter_Meshes();
  const content::Ship_Meshes& ship = content::Warship_Meshes();
  return {{"player fuselage", player.fuselage}, {"player right wing", player.wingRight},
          {"player left wing", player.wingLeft}, {"player tail", player.tail},
          {"enemy fuselage", enemy.fuselage},   {"enemy tail", enemy.tail},
          {"ship hull", ship.hull},             {"ship turret", ship.turret},
          {"ship barrel", ship.barrel},
          {"flyer hull", content::Saucer_Meshes().hull},
          {"flyer dome", content::Saucer_Meshes().dome},
          {"flyer pods", content::Saucer_Meshes().pods},
          {"simple buoy", content::Sea_Props_Meshes(false).buoy},
          {"high buoy", content::Sea_Props_Meshes(true).buoy},
          {"simple rock", content::Sea_Props_Meshes(false).rock},
          {"high rock", content::Sea_Props_Meshes(true).rock}};
}

// A part that flies off when an aircraft breaks up is seen from every side:
// it must have no holes and no face turned inside out.
TEST(Model_Meshes, EveryPartIsClosedAndFacesOutward) {
  for (const Named_Mesh& part : Closed_Parts()) {
    // A null handle ends the test here, because the checks below dereference it.
    ASSERT_TRUE(part.mesh) << part.name;
    const Edge_Report edges = Check_Edges(*part.mesh);
    EXPECT_EQ(edges.open, 0) << part.name << " has holes";
    EXPECT_EQ(edges.misturned, 0) << part.name << " has faces turned inside out";
    // Neighbouring faces can agree with one another while the whole mesh is inside out, so the
    // sign of the volume is tested as well as the edges.
    EXPECT_GT(Enclosed_Volume(*part.mesh), 0.0f) << part.name;
  }
}

TEST(Model_Meshes, TheFighterPartsMeetWithoutGaps) {
  const content::Aircraft_Meshes& m = content::Player_Fighter_Meshes();
  // The wing roots reach into the fuselage and the wings mirror each other.
  float rightRoot = 1e9f, leftRoot = -1e9f;
  // The right wing lies towards positive x, so its root is its smallest x; for the left wing it is
  // the largest.
  for (const Vec3& p : m.wingRight->positions) rightRoot = std::min(rightRoot, p.x);
  for (const Vec3& p : m.wingLeft->positions) leftRoot = std::max(leftRoot, p.x);
  float fuselageHalfWidth = 0;
  // Only the stretch of fuselage between z -1.5 and 1.5 is measured, so a wider place elsewhere
  // cannot hide a gap at the wings.
  for (const Vec3& p : m.fuselage->positions)
    if (p.z > -1.5f && p.z < 1.5f) fuselageHalfWidth = std::max(fuselageHalfWidth, p.x);
  // The root must lie inside the hull: with a half width of 0.6, a root at 0.4 passes and one at
  // 0.7 leaves a gap.
  EXPECT_LT(rightRoot, fuselageHalfWidth);
  EXPECT_NEAR(leftRoot, -rightRoot, 1e-5f);
  // The tail fin stands on the fuselage's spine.
  float finBottom = 1e9f;
  // Only vertices within 0.01 of the centre line count, which leaves out tail surfaces that reach
  // sideways. If none qualified, finBottom would stay at 1e9 and the last check would fail.
  for (const Vec3& p : m.tail->positions)
    if (std::fabs(p.x) < 0.01f) finBottom = std::min(finBottom, p.y);
  float spine = -1e9f;
  for (const Vec3& p : m.fuselage->positions)
    if (p.z < -2.0f && p.z > -4.0f) spine = std::max(spine, p.y);
  EXPECT_LT(finBottom, spine);
}

// An island's only open edge is its foot, under the water.
TEST(Model_Meshes, IslandsAreOpenOnlyBelowTheSea) {
  for (int variant = 0; variant < content::kIsland_Variants; ++variant) {
    const Mesh& island = *content::Island_Mesh(variant);
    const Edge_Report edges = Check_Edges(island);
    EXPECT_EQ(edges.misturned, 0) << "island " << variant;
    // An island with no open edge fails too, so the loop below has edges to look at.
    EXPECT_GT(edges.open, 0) << "island " << variant;
    for (const auto& [a, b] : edges.openEdges) {
      // Both ends of an open edge must lie more than 1 below height zero; one end under water is
      // not enough.
      EXPECT_LT(a.y, -1.0f) << "island " << variant << " has a hole above the water";
      EXPECT_LT(b.y, -1.0f) << "island " << variant << " has a hole above the water";
    }
    float top = 0;
    for (const Vec3& p : island.positions) top = std::max(top, p.y);
    EXPECT_GT(top, 20.0f) << "island " << variant;
    // A normal of length 1 with y at -0.2 points about 11.5 degrees below the horizontal, so steep
    // cliffs pass and real overhangs do not.
    for (const Vec3& n : island.normals) EXPECT_GT(n.y, -0.2f) << "island " << variant << " has a face looking down";
  }
}

// Vertex positions are compared by value, so two separate meshes can match. Only the first number
// differs between a and c, so the change in shape comes from the seed.
TEST(Model_Meshes, TheSameSeedGivesTheSameIsland) {
  const Mesh_Handle a = content::Build_Island_Mesh({5, 100, 40});
  const Mesh_Handle b = content::Build_Island_Mesh({5, 100, 40});
  const Mesh_Handle c = content::Build_Island_Mesh({6, 100, 40});
  EXPECT_EQ(a->positions, b->positions);
  EXPECT_NE(a->positions, c->positions);
}

}  // namespace
}  // namespace sortie::test
