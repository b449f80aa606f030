#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/meshes/aircraft_meshes.h"
#include "content/meshes/enemy_meshes.h"
#include "content/meshes/island_meshes.h"
#include "content/meshes/ship_meshes.h"
#include "platform/render/mesh_checks.h"
#include "platform/render/sea_surface.h"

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

// The ground's height under a point, from the faces straight below it (the
// highest if several), or nothing off the mesh.
class Ground_Heights {
 public:
  explicit Ground_Heights(const Mesh& mesh) : mesh(mesh) {
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
      Vec2 lo(1e9f), hi(-1e9f);
      for (size_t k = 0; k < 3; ++k) {
        const Vec3& p = mesh.positions[mesh.indices[t + k]];
        lo = glm::min(lo, Vec2(p.x, p.z));
        hi = glm::max(hi, Vec2(p.x, p.z));
      }
      for (int x = Cell(lo.x); x <= Cell(hi.x); ++x)
        for (int z = Cell(lo.y); z <= Cell(hi.y); ++z) cells[{x, z}].push_back(t);
    }
  }
  std::optional<float> At(Vec2 p) const {
    const auto found = cells.find({Cell(p.x), Cell(p.y)});
    if (found == cells.end()) return std::nullopt;
    std::optional<float> best;
    for (size_t t : found->second) {
      const Vec3 a = mesh.positions[mesh.indices[t]], b = mesh.positions[mesh.indices[t + 1]],
                 c = mesh.positions[mesh.indices[t + 2]];
      const Vec2 ab(b.x - a.x, b.z - a.z), ac(c.x - a.x, c.z - a.z), ap(p.x - a.x, p.y - a.z);
      const float det = ab.x * ac.y - ab.y * ac.x;
      if (std::fabs(det) < 1e-9f) continue;
      const float u = (ap.x * ac.y - ap.y * ac.x) / det, v = (ab.x * ap.y - ab.y * ap.x) / det;
      if (u < -1e-5f || v < -1e-5f || u + v > 1 + 1e-5f) continue;
      const float y = a.y + u * (b.y - a.y) + v * (c.y - a.y);
      if (!best || y > *best) best = y;
    }
    return best;
  }

 private:
  static int Cell(float v) { return int(std::floor(v / 10)); }
  const Mesh& mesh;
  std::map<std::pair<int, int>, std::vector<size_t>> cells;
};

// The water stands anywhere from its flat level up to a wave's height. Where
// the ground on some bearing from the middle dips under that and rises
// again farther out, there is a moment when the water fills the dip and
// the rise stays dry: a hole of sea in the sand. So going outward, ground
// that low only ever falls.
TEST(Model_Meshes, IslandBeachesRunDownIntoTheSeaWithoutDips) {
  const float crest = Sea_Surface{}.waveHeight;
  constexpr float kTolerance = 0.05f;  // metres of slope a face may flatten out by
  for (int variant = 0; variant < content::kIsland_Variants; ++variant) {
    const Ground_Heights ground(*content::Island_Mesh(variant));
    int holes = 0;
    for (int step = 0; step < 360 && holes < 3; ++step) {
      const float angle = float(step) * 3.14159265f / 180;
      const Vec2 direction(std::cos(angle), std::sin(angle));
      std::vector<float> heights;  // outward in 1 m steps
      for (float r = 0; r < 600; r += 1) heights.push_back(ground.At(direction * r).value_or(-100.0f));
      float beyond = -100;  // the highest ground farther out, as far as the water can reach
      for (size_t i = heights.size(); i-- > 0;) {
        if (heights[i] < std::min(beyond, crest) - kTolerance) {
          ++holes;
          ADD_FAILURE() << "island " << variant << ": " << heights[i] << " m at " << i << " m on bearing " << step
                        << " with " << beyond << " m farther out";
          break;
        }
        beyond = std::max(beyond, heights[i]);
      }
    }
    EXPECT_EQ(holes, 0) << "island " << variant;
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
