/*
 * Checks collision meshes on box queries, on index lists with bad entries and on scaling. The
 * query test compares the mesh's answer with a plain pass over all its triangles.
 */
#include "platform/physics/collision_mesh.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/math/random.h"
#include "platform/physics/physics_test_support.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

// Of_Points takes the lower and upper corner of the first two vertices; the third joins as a box
// of no size.
Aabb Triangle_Box(const Collision_Mesh::Triangle& t) {
  return Aabb::Of_Points(glm::min(t.a, t.b), glm::max(t.a, t.b)).Union({t.c, t.c});
}

TEST(Collision_Mesh, BoxQueriesFindEveryTriangleTheBoxTouches) {
  Test_World world;
  auto ground = Ground_Mesh(100, 40);  // 3,200 triangles
  Random_Generator random(9);
  for (int q = 0; q < 100; ++q) {
    const Vec3 c(random.Range(-110, 110), random.Range(-2, 2), random.Range(-110, 110));
    const Aabb box = Aabb::Around_Point(c, random.Range(0.5f, 20));
    std::vector<int> found;
    ground->Query(box, [&](int t) { found.push_back(t); });
    std::sort(found.begin(), found.end());
    std::vector<int> expected;
    // A triangle counts when its bounding box meets the query box, even if the triangle itself
    // misses it.
    for (int t = 0; t < ground->Triangle_Count(); ++t)
      if (Triangle_Box(ground->Get_Triangle(t)).Overlaps(box)) expected.push_back(t);
    ASSERT_EQ(found, expected) << "query " << q;
  }
}

TEST(Collision_Mesh, TrianglesWithIndicesOutsideTheVerticesAreLeftOutWithAnErrorLine) {
  Test_World world;
  world.Expect_Errors();
  // The indices read as 0 1 2, which is kept, 0 1 7, which names a vertex beyond the three, and a
  // lone 2 that makes no triangle.
  auto mesh = Collision_Mesh::Make({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2, 0, 1, 7, 2}, "hull_part");
  EXPECT_EQ(mesh->Triangle_Count(), 1);
  EXPECT_TRUE(world.Log_Contains("Collision mesh 'hull_part' has triangles with bad indices"));
}

TEST(Collision_Mesh, ScalingMovesEveryVertexAndKeepsTheTriangles) {
  auto square = Square_Mesh(0.5f);
  const Collision_Mesh scaled = square->Scaled({2, 3, 1});
  ASSERT_EQ(scaled.Triangle_Count(), 2);
  EXPECT_EQ(scaled.Bounds().max, Vec3(1.0f, 1.5f, 0.0f));
  // Two triangles use six indices but only four distinct corners.
  EXPECT_EQ(scaled.Hull_Points().size(), 4u) << "shared corners count once";
}

}  // namespace
}  // namespace sortie::test
