/*
 * Runs small hand-made and built meshes through sharing, welding, flattening and mirroring, then
 * checks the results by counting and by geometry. The first tests pass one flat pair of triangles
 * to Share_Mesh and look at what it repairs or fills in. The later ones take unshared meshes from
 * Mesh_Builder, so that vertices and indices can be read directly, and judge them with Check_Edges
 * and Enclosed_Volume. A positive volume shows that the faces look outward.
 */
#include "platform/render/mesh.h"

#include <gtest/gtest.h>

#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_checks.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

// The two triangles run along the edge between vertices 1 and 2 in opposite directions, so both
// have the same side as their front.
Mesh Two_Triangles_Sharing_An_Edge() {
  Mesh m;
  m.name = "Pair";
  m.positions = {Vec3(0, 0, 0), Vec3(0, 0, 1), Vec3(1, 0, 0), Vec3(1, 0, 1)};
  m.indices = {0, 1, 2, 2, 1, 3};
  return m;
}

TEST(Share_Mesh, TrianglesReachingPastTheVerticesAreDroppedWithAnErrorNamingTheMesh) {
  Test_World world;
  world.Expect_Errors();
  Mesh m = Two_Triangles_Sharing_An_Edge();
  // The mesh has four vertices, so index 7 points past the end. The whole triangle has to go,
  // which leaves the two good ones.
  m.indices.insert(m.indices.end(), {0, 1, 7});
  const Mesh_Handle shared = Share_Mesh(m);
  EXPECT_EQ(shared->Triangle_Count(), 2u);
  EXPECT_TRUE(world.Log_Contains("Mesh 'Pair'"));
}

TEST(Share_Mesh, MissingNormalsAndColoursAreMadeUp) {
  const Mesh_Handle shared = Share_Mesh(Two_Triangles_Sharing_An_Edge());
  ASSERT_EQ(shared->normals.size(), 4u);
  ASSERT_EQ(shared->colours.size(), 4u);
  // Clockwise seen from above is the front: these face up.
  for (const Vec3& n : shared->normals) EXPECT_NEAR(n.y, 1, 1e-5f);
  for (const Vec4& c : shared->colours) EXPECT_EQ(c, Vec4(1));
  // The centre lies 0.5 from the corners along both x and z, so the radius is the root of 0.25 +
  // 0.25.
  EXPECT_NEAR(shared->boundsRadius, std::sqrt(0.5f), 1e-5f);
  EXPECT_EQ(shared->boundsCentre, Vec3(0.5f, 0, 0.5f));
}

TEST(Share_Mesh, EverySharedMeshHasItsOwnId) {
  const Mesh source = Two_Triangles_Sharing_An_Edge();
  EXPECT_NE(Share_Mesh(source)->Id(), Share_Mesh(source)->Id());
}

TEST(Mesh_Shading, FlatteningAndWeldingTurnTheSameShapeBothWays) {
  Mesh_Builder b("Box");
  b.Box(Vec3(0), Vec3(2), Vec4(0.5f, 0.5f, 0.5f, 1));
  const Mesh flat = b.Build_Unshared();
  EXPECT_EQ(flat.positions.size(), 36u);  // a vertex per corner of each of 12 triangles

  const Mesh welded = Welded(flat);
  EXPECT_EQ(welded.positions.size(), 8u);
  EXPECT_EQ(welded.Triangle_Count(), 12u);
  // A welded corner's normal points out of the corner, between its faces
  // (not exactly along the diagonal: faces weigh by the area around the corner).
  for (size_t i = 0; i < welded.positions.size(); ++i)
    EXPECT_GT(glm::dot(welded.normals[i], glm::normalize(welded.positions[i])), 0.9f);

  const Mesh again = Flattened(welded);
  EXPECT_EQ(again.positions.size(), 36u);
  for (size_t i = 0; i < again.indices.size(); i += 3) {
    const Vec3 n = again.normals[again.indices[i]];
    // For a unit normal this sum is 1 only along an axis; a normal still blended at a corner would
    // give up to about 1.73.
    EXPECT_NEAR(std::fabs(n.x) + std::fabs(n.y) + std::fabs(n.z), 1, 1e-5f) << "a face normal is an axis";
  }
  EXPECT_NEAR(Enclosed_Volume(again), 8, 1e-4f);
}

TEST(Mesh_Builder, ShapesAreClosedAndFaceOutwardHoweverTheirCornersAreListed) {
  Mesh_Builder b("Shapes");
  b.Box(Vec3(10, 0, 0), Vec3(1, 2, 3), Vec4(1));
  b.Loft({Ellipse_Ring(Vec3(0, 0, -2), 1, 0.5f, 9), Ellipse_Ring(Vec3(0, 0.2f, 0), 1.5f, 1, 9),
          Ellipse_Ring(Vec3(0, 0, 3), 0.05f, 0.05f, 9)},
         [](int, int, Vec3, Vec3) { return Vec4(1); });
  const Mesh m = b.Build_Unshared();
  const Edge_Report edges = Check_Edges(m);
  EXPECT_EQ(edges.open, 0);
  EXPECT_EQ(edges.misturned, 0);
  // The box alone encloses 1 * 2 * 3 = 6. A loft turned inside out would subtract its volume, so
  // anything above 6 shows that both shapes face outward.
  EXPECT_GT(Enclosed_Volume(m), 6.0f);
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    const Vec3 n = m.normals[m.indices[i]];
    const Vec3 c = (m.positions[m.indices[i]] + m.positions[m.indices[i + 1]] + m.positions[m.indices[i + 2]]) / 3.0f;
    // The loft stays within about 1.5 of x = 0 and the box sits around x = 10, so this picks out
    // the box faces.
    if (c.x > 5) {
      EXPECT_GT(glm::dot(n, c - Vec3(10, 0, 0)), 0) << "a box face turned inward";
    }
  }
}

TEST(Mesh_Builder, AMirroredMeshStillFacesOutward) {
  Mesh_Builder b("Wing");
  b.Loft({Ellipse_Ring(Vec3(0.5f, 0, 0), 0.2f, 0.1f, 6), Ellipse_Ring(Vec3(0.5f, 0, 4), 0.1f, 0.05f, 6)},
         [](int, int, Vec3, Vec3) { return Vec4(1); });
  const Mesh right = b.Build_Unshared();
  const Mesh_Handle left = Mirrored_X(right, "Left");
  EXPECT_NEAR(Enclosed_Volume(*left), Enclosed_Volume(right), 1e-5f);
  // Negating x alone reverses the winding and would make the volume negative, so the mirrored
  // triangles must also be turned round.
  EXPECT_GT(Enclosed_Volume(*left), 0);
  EXPECT_LT(left->boundsCentre.x, 0);
  EXPECT_EQ(Check_Edges(*left).misturned, 0);
}

}  // namespace
}  // namespace sortie::test
