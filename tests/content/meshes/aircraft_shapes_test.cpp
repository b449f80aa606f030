// The selectable aircraft are told apart by their outlines, and their guns,
// nozzle and pilot's eye sit on the airframe each one actually has.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "content/meshes/aircraft_meshes.h"
#include "content/player/aircraft_list.h"
#include "content/player/player_aircraft.h"
#include "game/player/fire_control.h"
#include "game/player/flying_control.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/ray_tests.h"
#include "platform/render/mesh_checks.h"
#include "support/test_world.h"

namespace sortie {
namespace {

std::vector<const Mesh*> Parts_Of(const content::Aircraft_Meshes& m) {
  return {m.fuselage.get(), m.wingRight.get(), m.wingLeft.get(), m.tail.get()};
}

size_t Triangles_Of(const content::Aircraft_Meshes& m) {
  size_t n = m.nozzleGlow->Triangle_Count();
  for (const Mesh* part : Parts_Of(m)) n += part->Triangle_Count();
  return n;
}

struct Bounds {
  Vec3 lo{1e9f}, hi{-1e9f};
  Vec3 Size() const { return hi - lo; }
};

Bounds Bounds_Of(const content::Aircraft_Meshes& m) {
  Bounds b;
  for (const Mesh* part : Parts_Of(m))
    for (const Vec3& p : part->positions) {
      b.lo = glm::min(b.lo, p);
      b.hi = glm::max(b.hi, p);
    }
  return b;
}

// The shadow the airframe casts along one axis, as cells of a fixed grid:
// what a player sees of it from above or from the side.
class Silhouette {
 public:
  static constexpr float kCell = 0.2f;
  static constexpr int kCells = 80;  // 16 m square around the centre of gravity

  // `u` and `v` pick the two axes the shadow lies in.
  Silhouette(const content::Aircraft_Meshes& m, int u, int v) : filled(kCells * kCells, false) {
    for (const Mesh* part : Parts_Of(m))
      for (size_t t = 0; t + 2 < part->indices.size(); t += 3) {
        Vec2 p[3];
        for (size_t k = 0; k < 3; ++k) {
          const Vec3& q = part->positions[part->indices[t + k]];
          p[k] = Vec2(q[u], q[v]);
        }
        Fill(p[0], p[1], p[2]);
      }
  }

  // The share of the two shadows' union that only one of them covers.
  static float Difference(const Silhouette& a, const Silhouette& b) {
    int either = 0, one = 0;
    for (size_t i = 0; i < a.filled.size(); ++i) {
      either += a.filled[i] || b.filled[i];
      one += a.filled[i] != b.filled[i];
    }
    return either ? float(one) / float(either) : 0.0f;
  }

 private:
  static float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
  void Fill(Vec2 a, Vec2 b, Vec2 c) {
    const float area = Cross(b - a, c - a);
    if (std::fabs(area) < 1e-8f) return;
    const Vec2 lo = glm::min(a, glm::min(b, c)), hi = glm::max(a, glm::max(b, c));
    constexpr int kHalf = kCells / 2;
    auto first = [](float v) { return std::max(0, int(std::floor(v / kCell)) + kHalf); };
    auto last = [](float v) { return std::min(kCells - 1, int(std::floor(v / kCell)) + kHalf); };
    for (int i = first(lo.x); i <= last(hi.x); ++i)
      for (int j = first(lo.y); j <= last(hi.y); ++j) {
        const Vec2 p((float(i - kHalf) + 0.5f) * kCell, (float(j - kHalf) + 0.5f) * kCell);
        const float w0 = Cross(b - a, p - a) / area, w1 = Cross(c - b, p - b) / area, w2 = Cross(a - c, p - c) / area;
        if (w0 >= 0 && w1 >= 0 && w2 >= 0) filled[size_t(i * kCells + j)] = true;
      }
  }
  std::vector<bool> filled;
};

float Distance_To(const Mesh& mesh, Vec3 p) {
  float best = 1e9f;
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const Vec3 q = Closest_On_Triangle(p, mesh.positions[mesh.indices[t]], mesh.positions[mesh.indices[t + 1]],
                                       mesh.positions[mesh.indices[t + 2]]);
    best = std::min(best, glm::length(q - p));
  }
  return best;
}

float Distance_To(const content::Aircraft_Meshes& m, Vec3 p) {
  float best = 1e9f;
  for (const Mesh* part : Parts_Of(m)) best = std::min(best, Distance_To(*part, p));
  return best;
}

size_t Aircraft_Count() { return content::Aircraft_List()->playerData.size(); }

// Seen from above and from the side, every two aircraft differ over a good
// part of what either covers, not just by a wing swept a little further.
TEST(Aircraft_Shapes, Every_Two_Aircraft_Differ_From_Above_And_From_The_Side) {
  const auto& list = content::Aircraft_List()->playerData;
  std::vector<Silhouette> above, side;
  for (size_t i = 0; i < list.size(); ++i) {
    above.emplace_back(content::Listed_Aircraft_Meshes(i), 0, 2);
    side.emplace_back(content::Listed_Aircraft_Meshes(i), 2, 1);
  }
  for (size_t i = 0; i < list.size(); ++i)
    for (size_t j = i + 1; j < list.size(); ++j) {
      const float fromAbove = Silhouette::Difference(above[i], above[j]);
      const float fromSide = Silhouette::Difference(side[i], side[j]);
      std::printf("%s / %s: %.2f from above, %.2f from the side\n", list[i].Name.c_str(), list[j].Name.c_str(),
                  double(fromAbove), double(fromSide));
      EXPECT_GE(fromAbove, 0.25f) << list[i].Name << " and " << list[j].Name << " look alike from above";
      EXPECT_GE(fromSide, 0.15f) << list[i].Name << " and " << list[j].Name << " look alike from the side";
    }
}

// Each airframe's parts fly off on their own when it breaks up: every one is
// closed and faces outward, and the wings reach into the fuselage at their
// height, wherever the wing is set.
TEST(Aircraft_Shapes, Every_Airframe_Is_Closed_And_Its_Wings_Meet_The_Fuselage) {
  const auto& list = content::Aircraft_List()->playerData;
  for (size_t i = 0; i < list.size(); ++i) {
    SCOPED_TRACE(list[i].Name);
    const content::Aircraft_Meshes& m = content::Listed_Aircraft_Meshes(i);
    for (const Mesh* part : Parts_Of(m)) {
      const test::Edge_Report edges = test::Check_Edges(*part);
      EXPECT_EQ(edges.open, 0) << part->name << " has holes";
      EXPECT_EQ(edges.misturned, 0) << part->name << " has faces turned inside out";
      EXPECT_GT(test::Enclosed_Volume(*part), 0.0f) << part->name;
    }
    // The wing's innermost corner lies inside the fuselage's skin.
    Vec3 root(1e9f);
    for (const Vec3& p : m.wingRight->positions)
      if (p.x < root.x) root = p;
    EXPECT_LE(Distance_To(*m.fuselage, root), 1.5f);
    float skin = 0;  // the fuselage's half width at the root's height and station
    for (const Vec3& p : m.fuselage->positions)
      if (std::fabs(p.z - root.z) < 1.5f && std::fabs(p.y - root.y) < 0.3f) skin = std::max(skin, p.x);
    EXPECT_LT(root.x, skin) << "a gap shows between the wing and the fuselage";
  }
}

// Shapes of their own cost no more to draw than about half again the
// reference fighter, and no aircraft is a cheap stand-in of a few boxes.
TEST(Aircraft_Shapes, Each_Airframe_Costs_About_As_Much_To_Draw_As_The_Reference_Fighter) {
  const size_t reference = Triangles_Of(content::Player_Fighter_Meshes());
  for (size_t i = 0; i < Aircraft_Count(); ++i) {
    const size_t triangles = Triangles_Of(content::Listed_Aircraft_Meshes(i));
    std::printf("%s: %zu triangles (reference %zu)\n", content::Aircraft_List()->playerData[i].Name.c_str(), triangles,
                reference);
    EXPECT_LE(double(triangles), 1.5 * double(reference)) << i;
    EXPECT_GE(double(triangles), 0.6 * double(reference)) << i;
  }
}

// The airframe a player sees is the one the enemies hit and the sea meets:
// its outline stays close to the body's colliders, which every aircraft shares.
TEST(Aircraft_Shapes, Every_Airframe_Fills_The_Body_It_Flies_With) {
  test::Test_World world;
  Scene& scene = world.Load([](Scene&) {});
  const auto& list = content::Aircraft_List()->playerData;
  for (size_t i = 0; i < list.size(); ++i) {
    SCOPED_TRACE(list[i].Name);
    Game_Object& aircraft = scene.Instantiate(list[i].Prefab);
    const auto* capsule = aircraft.Get_Component<Capsule_Collider>();
    const auto* box = aircraft.Get_Component<Box_Collider>();
    ASSERT_TRUE(capsule && box);
    const Bounds b = Bounds_Of(content::Listed_Aircraft_Meshes(i));
    EXPECT_NEAR(b.Size().z, capsule->height, 0.15f * capsule->height) << "length";
    EXPECT_NEAR(b.Size().x, box->size.x, 0.25f * box->size.x) << "span";
    EXPECT_LE(b.Size().y, 4.0f) << "height";
    EXPECT_NEAR(b.lo.x, -b.hi.x, 0.01f) << "the airframe is the same on both sides";
    // The nose and the tail stay in the capsule's reach along the body.
    const float front = capsule->center.z + capsule->height / 2, back = capsule->center.z - capsule->height / 2;
    EXPECT_LE(b.hi.z, front + 1.0f);
    EXPECT_GE(b.lo.z, back - 1.0f);
    scene.Destroy(aircraft);
  }
}

// A muzzle flash and its bullets leave from a wing or the nose, the
// afterburner from the tail pipe and the pilot's eye from the canopy: each
// point lies on the aircraft's own skin or just off it.
TEST(Aircraft_Shapes, Guns_Nozzle_And_Eye_Sit_On_Each_Airframe) {
  test::Test_World world;
  Scene& scene = world.Load([](Scene&) {});
  const auto& list = content::Aircraft_List()->playerData;
  for (size_t i = 0; i < list.size(); ++i) {
    SCOPED_TRACE(list[i].Name);
    const content::Aircraft_Meshes& meshes = content::Listed_Aircraft_Meshes(i);
    Game_Object& aircraft = scene.Instantiate(list[i].Prefab);
    const auto* guns = aircraft.Get_Component<Player_Fire_Control_CS>();
    const auto* flight = aircraft.Get_Component<Player_Flying_Control_CS>();
    ASSERT_TRUE(guns && flight);
    for (const Ref<Transform>& point : guns->firePointTranforms) {
      const Vec3 at = point->Local_Position();
      EXPECT_LE(Distance_To(meshes, at), 0.3f) << point->gameObject().name << " fires from empty air";
      EXPECT_GT(at.z, Bounds_Of(meshes).lo.z + 3.0f) << point->gameObject().name << " fires from the tail";
    }
    const Transform* nozzle = aircraft.transform.Find("Afterburner");
    ASSERT_TRUE(nozzle);
    const Vec3 flame = nozzle->Local_Position();
    EXPECT_LE(Distance_To(*meshes.fuselage, flame), 0.3f) << "the afterburner burns off the fuselage";
    float fuselageBack = 1e9f;
    for (const Vec3& p : meshes.fuselage->positions) fuselageBack = std::min(fuselageBack, p.z);
    EXPECT_NEAR(flame.z, fuselageBack, 0.3f) << "the afterburner burns at the tail pipe";
    EXPECT_LE(Distance_To(*meshes.nozzleGlow, flame), 0.1f) << "the glow and the flame share the pipe";
    const Vec3 eye = flight->cameraFPVTarget->Local_Position();
    EXPECT_LE(Distance_To(*meshes.fuselage, eye), 0.5f) << "the pilot's eye is under the canopy";
    scene.Destroy(aircraft);
  }
}

}  // namespace
}  // namespace sortie
