#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/particles/particle_system.h"
#include "platform/physics/sphere_collider.h"
#include "platform/time/time.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

class Near_Miss_Ear : public Behaviour, public Particle_Trigger_Receiver {
 public:
  std::vector<std::pair<int64_t, int>> reports;  // frame, entered count
  void On_Particle_Trigger(int enteredCount) override { reports.emplace_back(Time::Frame_Count(), enteredCount); }
};

// Shells along +z at 300 m/s (5 m a frame) past a camera at z = 30 whose
// near-miss sphere of radius 4 is set as the first trigger at run time.
class Near_Miss : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Load([this](Scene& s) {
      Game_Object& gun = s.Create_Object("Gun");
      shells = &gun.Add_Component<Particle_System>();
      shells->main.simulationSpace = Particle_Space::World;
      shells->main.startSpeed = 300;
      shells->main.startLifetime = 1;
      shells->shape.angle = 0;
      shells->shape.radius = 0;
      shells->emission.rateOverTime = 0;
      shells->trigger.enabled = true;
      ear = &gun.Add_Component<Near_Miss_Ear>();

      Game_Object& camera = s.Create_Object("Main_Camera");
      camera.transform.Set_Position(Vec3(0, 0, 30));
      sphere = &camera.Add_Component<Sphere_Collider>();
      sphere->isTrigger = true;
      sphere->radius = 4;
    });
    shells->trigger.Set_Collider(0, sphere);
  }
  void Fire_From(Vec3 at, int count) {
    shells->transform().Set_Position(at);
    shells->Emit(count);
  }

  Test_World world;
  Particle_System* shells = nullptr;
  Near_Miss_Ear* ear = nullptr;
  Sphere_Collider* sphere = nullptr;
};

TEST_F(Near_Miss, ShellsEnteringInOneUpdateAreOneReportWithTheirCount) {
  Fire_From(Vec3(0, 2, 0), 3);
  world.Step(5);  // z = 25 after five updates: still outside (the sphere starts at 26)
  EXPECT_TRUE(ear->reports.empty());
  world.Step(1);
  ASSERT_EQ(ear->reports.size(), 1u);
  EXPECT_EQ(ear->reports[0].second, 3);
  world.Step(10);  // inside for a while, then out: no more reports
  EXPECT_EQ(ear->reports.size(), 1u);
}

TEST_F(Near_Miss, EachUpdateWithEntriesReportsOnce) {
  Fire_From(Vec3(0, 1, 0), 2);
  world.Step(1);
  Fire_From(Vec3(0, -1, 0), 1);
  world.Step(10);
  ASSERT_EQ(ear->reports.size(), 2u);
  EXPECT_EQ(ear->reports[0].second, 2);
  EXPECT_EQ(ear->reports[1].second, 1);
  EXPECT_EQ(ear->reports[1].first, ear->reports[0].first + 1);
}

TEST_F(Near_Miss, AShellThatCrossesTheSphereBetweenTwoFramesStillEnters) {
  // 1,200 m/s: 20 m an update, across an 8 m sphere without ever being inside
  // at the end of one.
  shells->main.startSpeed = 1200;
  Fire_From(Vec3(0, 0, 5), 1);  // ends of the updates: 25, 45
  world.Step(3);
  ASSERT_EQ(ear->reports.size(), 1u);
  EXPECT_EQ(ear->reports[0].second, 1);
}

TEST_F(Near_Miss, ShellsThatPassWideAreNotCounted) {
  Fire_From(Vec3(0, 4.5f, 0), 4);
  world.Step(20);
  EXPECT_TRUE(ear->reports.empty());
}

TEST_F(Near_Miss, WithoutATriggerColliderOrWhileFrozenNothingIsReported) {
  shells->trigger.Set_Collider(0, nullptr);
  Fire_From(Vec3(0), 2);
  world.Step(20);
  EXPECT_TRUE(ear->reports.empty());

  shells->trigger.Set_Collider(0, sphere);
  Fire_From(Vec3(0), 2);
  world.Step(5);
  Time::Set_Time_Scale(0);
  world.Step(30);
  EXPECT_TRUE(ear->reports.empty());
  Time::Set_Time_Scale(1);
  world.Step(1);
  EXPECT_EQ(ear->reports.size(), 1u);
}

TEST_F(Near_Miss, ADisabledSphereIsNoTrigger) {
  sphere->Set_Enabled(false);
  Fire_From(Vec3(0), 2);
  world.Step(20);
  EXPECT_TRUE(ear->reports.empty());
}

TEST(Particle_Trigger_List, IndexesOutsideTheListAreRefused) {
  Test_World world;
  world.Expect_Errors();
  Particle_Trigger_Settings settings;
  settings.Set_Collider(40, nullptr);
  settings.Set_Collider(-1, nullptr);
  EXPECT_TRUE(world.Log_Contains("trigger.Set_Collider: index 40 is outside 0..31"));
  EXPECT_TRUE(settings.colliders.empty());
  EXPECT_EQ(settings.Get_Collider(3), nullptr);
}

}  // namespace
}  // namespace sortie::test
