// Fast bullets never pass through what stands in their way, whatever the
// speed, the shape they meet or where on it they strike.
#include <gtest/gtest.h>

#include "platform/physics/physics_test_support.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

enum class Target { Box, Thin_Mesh, Thin_Mesh_From_Behind, Sphere, Capsule };

struct Tunnel_Case {
  Target target;
  float speed;    // m/s
  float offset;   // sideways from the target's centre line, m
};

std::string Name_Of(Target t) {
  switch (t) {
    case Target::Box: return "Box";
    case Target::Thin_Mesh: return "ThinMesh";
    case Target::Thin_Mesh_From_Behind: return "ThinMeshFromBehind";
    case Target::Sphere: return "Sphere";
    case Target::Capsule: return "Capsule";
  }
  return "?";
}

std::string Name_Of(const Tunnel_Case& c) {
  return Name_Of(c.target) + "_" + std::to_string(int(c.speed)) + (c.offset > 0 ? "_Grazing" : "_HeadOn");
}
void PrintTo(const Tunnel_Case& c, std::ostream* os) { *os << Name_Of(c); }

class No_Tunnelling : public ::testing::TestWithParam<Tunnel_Case> {
 protected:
  void SetUp() override { Contacts().clear(); }
  Test_World world;
};

TEST_P(No_Tunnelling, TheBulletStopsAtTheTargetAndBothSidesHearOfItOnce) {
  const Tunnel_Case c = GetParam();
  const bool fromBehind = c.target == Target::Thin_Mesh_From_Behind;
  const float direction = fromBehind ? -1.0f : 1.0f;
  // The face the bullet meets: every target is 1 m across, the mesh has no thickness.
  const bool mesh = c.target == Target::Thin_Mesh || fromBehind;
  const float face = mesh ? 0.0f : -0.5f * direction;
  Ref<Game_Object> bullet;
  world.Load([&](Scene& s) {
    Game_Object& target = s.Create_Object("target");
    switch (c.target) {
      case Target::Box:
        target.Add_Component<Box_Collider>();
        break;
      case Target::Thin_Mesh:
      case Target::Thin_Mesh_From_Behind:
        target.Add_Component<Mesh_Collider>().mesh = Square_Mesh();
        break;
      case Target::Sphere:
        target.Add_Component<Sphere_Collider>().radius = 0.5f;
        break;
      case Target::Capsule: {
        Capsule_Collider& capsule = target.Add_Component<Capsule_Collider>();
        capsule.radius = 0.5f;
        capsule.height = 1.0f;  // a ball stretched to nothing: the caps do the work
        capsule.direction = 0;
        break;
      }
    }
    target.Add_Component<Contact_Recorder>();
    // Start off a whole number of steps so no step boundary lands on the target.
    bullet = Make_Bullet(s, "bullet", {c.offset, 0, -direction * 50.37f}, {0, 0, direction * c.speed});
  });
  world.Step(30, 0.02);

  const auto hits = Contacts_Of("bullet");
  ASSERT_EQ(hits.size(), 1u) << "the bullet must touch the target exactly once";
  EXPECT_EQ(hits[0].other, "target");
  ASSERT_FALSE(hits[0].contacts.empty());
  const Vec3 point = hits[0].contacts[0].point;
  EXPECT_EQ(Contacts_Of("target").size(), 1u);
  if (c.offset == 0.0f) {
    EXPECT_NEAR(point.x, 0.0f, 1e-3f);
    EXPECT_NEAR(point.z, face, 0.02f);
    EXPECT_NEAR(hits[0].contacts[0].normal.z, -direction, 1e-3f) << "the normal points back at the bullet";
    EXPECT_LT(bullet->transform.Position().z * direction, face * direction) << "it stopped in front of the target";
  } else {
    // Struck at the rim: the point lies on the target's outline, not beside it.
    EXPECT_GT(point.x, 0.44f);
    EXPECT_LT(point.x, 0.51f);
  }
}

std::vector<Tunnel_Case> All_Cases() {
  std::vector<Tunnel_Case> cases;
  for (Target t : {Target::Box, Target::Thin_Mesh, Target::Thin_Mesh_From_Behind, Target::Sphere, Target::Capsule})
    for (float speed : {300.0f, 600.0f, 1000.0f})
      // Head on, and a graze where only the bullet's own radius reaches the target.
      for (float offset : {0.0f, 0.55f}) cases.push_back({t, speed, offset});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(SpeedsAndShapes, No_Tunnelling, ::testing::ValuesIn(All_Cases()),
                         [](const auto& info) { return Name_Of(info.param); });

}  // namespace
}  // namespace sortie::test
