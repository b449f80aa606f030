// The lock choice and the steering of the novice-mode aim assist.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/core/general_settings.h"
#include "game/enemy/damage_control_ship_turret.h"
#include "game/enemy/npc_id.h"
#include "game/hud/locked_marker_control.h"
#include "game/player/flying_control.h"
#include "platform/math/numeric.h"
#include "platform/math/rotation.h"
#include "platform/physics/sphere_collider.h"
#include "platform/time/time.h"
#include "platform/ui/image.h"
#include "support/flight_scene.h"
#include "support/test_world.h"

namespace sortie {
namespace {

using test::Add_Target;

// A point `distance` ahead along a line `degrees` off the nose to the right.
Vec3 Ahead(float distance, float degrees) { return Vec3(distance * std::tan(degrees * kDeg_To_Rad), 0, distance); }

// The aircraft sits still at the origin, level, facing +z.
class Lock_Test : public testing::Test {
 protected:
  // Tests call this from their bodies, after SetUp, so an option set there is already in force
  // when the scene is built. With `moving` false the aircraft keeps still, so the position given
  // to a fixed target remains its true offset from the aircraft for the whole test.
  void Load(std::function<void(Scene&)> extra, bool moving = false) {
    test::Flight_Scene_Options o;
    o.aircraftPosition = Vec3(0);
    if (!moving) o.configure = [](Player_Flying_Control_CS& f) { f.standardSpeed = 0; };
    o.extra = std::move(extra);
    // Build_Flight_Scene fills fs during the load, so the flight, aircraft and marker handles
    // should be read only after Load has returned.
    world.Load([this, o](Scene& s) { test::Build_Flight_Scene(s, o, fs); });
    world.Step();  // the targets register with the radar
  }
  // An empty lock reads as "none", so a test compares one string whether or not something is
  // locked; no target may bear that name itself.
  std::string Locked() {
    const Ref<Transform> t = fs.flight->Get_Locked_Target();
    return t ? t->gameObject().name : "none";
  }
  test::Test_World world;
  test::Flight_Scene fs;
};

struct Placement_Case {
  const char* name;
  Vec3 position;
  bool locked;
};

class Lock_Placement_Test : public Lock_Test, public testing::WithParamInterface<Placement_Case> {};

TEST_P(Lock_Placement_Test, Within_300_Ahead_And_10_Degrees_Of_The_Nose) {
  const Vec3 position = GetParam().position;
  Load([&](Scene& s) { Add_Target(s, "Target", position, 1, 0.5f); });
  EXPECT_EQ(Locked(), GetParam().locked ? "Target" : "none");
}

// Range is taken along the nose and not in a straight line: Ahead(299, 10) lies 299 forward and
// 52.7 to the right, about 303.6 away in all, yet it is locked. The pairs at 299 and 301 and at 10
// and 10.1 degrees fix the two limits closely, and the cases to the left and above show that the
// cone is not limited to the right-hand side.
INSTANTIATE_TEST_SUITE_P(
    Range_And_Cone, Lock_Placement_Test,
    testing::Values(Placement_Case{"at_299_and_10_degrees", Ahead(299, 10), true},
                    Placement_Case{"at_301_dead_ahead", Ahead(301, 0), false},
                    Placement_Case{"at_10_1_degrees", Ahead(299, 10.1f), false},
                    Placement_Case{"left_at_9_9_degrees", Ahead(100, -9.9f), true},
                    Placement_Case{"above_at_9_9_degrees", Vec3(0, 100 * std::tan(9.9f * kDeg_To_Rad), 100), true},
                    Placement_Case{"directly_behind", Vec3(0, 0, -50), false},
                    Placement_Case{"abeam", Vec3(50, 0, 0), false}),
    [](const auto& info) { return std::string(info.param.name); });

// The rest of the choice (sight lines, ties, ship turrets) is the shared
// search's, tested in target_search_test.cpp.
TEST_F(Lock_Test, A_Ship_Is_Locked_At_A_Turret_In_Sight) {
  Load([](Scene& s) {
    NPC_ID_CS& ship = test::Add_Target(s, "Ship", Vec3(0, -30, 200), 2, 1);
    Game_Object& turret = s.Create_Object("Turret", &ship.transform());
    // The turret is a child of the ship, so with the ship unrotated this offset puts it at (4,
    // -28, 220). That is about 7.3 degrees off the nose, against 8.5 for the ship, so both lie
    // within the cone.
    turret.transform.Set_Local_Position(Vec3(4, 2, 20));
    turret.Add_Component<Sphere_Collider>().radius = 1;
    turret.Add_Component<NPC_Damage_Control_Ship_Turret_CS>();
  });
  EXPECT_EQ(Locked(), "Turret");
}

class Aim_Assist_Test : public Lock_Test {
 protected:
  void SetUp() override { General_Settings_CS::Current_Option_Data.Novice_Mode = true; }
};

TEST_F(Aim_Assist_Test, Steering_Builds_Over_A_Second_And_The_Stick_Takes_Over_At_Once) {
  Load([](Scene& s) { Add_Target(s, "Target", Ahead(250, 8), 1, 0.5f); }, true);
  EXPECT_EQ(fs.marker->Locked_Target().Get(), &world.scene().Find("Target")->transform);
  EXPECT_TRUE(fs.markerImage->Is_Enabled());
  // The steering strength grows by 8 a second, so 30 steps of 1/60 s give 4. The frame already run
  // inside Load adds nothing to it, since the targets only register during that frame.
  world.Step(30);
  EXPECT_NEAR(fs.flight->Lock_Rotation_Speed(), 8 * 30 / 60.0f, 1e-4f);
  // Ninety steps would give 12 without a limit; the exact comparison shows that the strength is
  // held at 8.
  world.Step(60);
  EXPECT_EQ(fs.flight->Lock_Rotation_Speed(), 8);
  // In the aircraft's own space the nose is +z, so the angle to that axis is the steering error
  // that is left.
  const Vec3 local = fs.aircraft->Inverse_Transform_Point(world.scene().Find("Target")->transform.Position());
  EXPECT_LT(Angle_Between(local, Vec3(0, 0, 1)), 1) << "the nose is on the target";

  world.Set_Stick(0.2f, 0);  // out of the dead zone
  world.Step();
  EXPECT_EQ(fs.flight->Lock_Rotation_Speed(), 0);
}

// A target crossing at a steady speed; the steering must aim where the
// bullets will meet it, not where it is.
class Steady_Mover : public Behaviour {
 public:
  Vec3 velocity{0};

 protected:
  // World space keeps the path straight whichever way the target faces.
  void Update() override { transform().Translate(velocity * Time::Delta_Time(), Space::World); }
};

struct Lead_Case {
  const char* name;
  float crossingSpeed;  // m/s to the right
  float bulletSpeed;
};

class Aim_Lead_Test : public Aim_Assist_Test, public testing::WithParamInterface<Lead_Case> {};

TEST_P(Aim_Lead_Test, The_Nose_Settles_On_The_Lead_Point) {
  const Lead_Case c = GetParam();
  test::Flight_Scene_Options o;
  o.aircraftPosition = Vec3(0);
  // The aircraft is held at the origin, so the target's position is also its offset from the
  // aircraft and only the heading can answer the steering.
  o.configure = [&](Player_Flying_Control_CS& f) {
    f.standardSpeed = 0;
    f.bulletSpeed = c.bulletSpeed;
  };
  o.extra = [&](Scene& s) {
    // Starts atan(40 / 250) = 9.1 degrees to the left, just inside the 10-degree cone; much
    // further out there would be no lock to steer by.
    NPC_ID_CS& id = Add_Target(s, "Target", Vec3(-40, 0, 250), 1, 0.5f);
    id.gameObject().Add_Component<Steady_Mover>().velocity = Vec3(c.crossingSpeed, 0, 0);
  };
  world.Load([&](Scene& s) { test::Build_Flight_Scene(s, o, fs); });
  world.Step(90);  // full steering strength, and time to settle on the moving point
  const Vec3 target = world.scene().Find("Target")->transform.Position();
  // Flight time is worked out from the target's present distance. At 40 m/s with bullets at 300,
  // the target is near (20, 0, 250) after 1.5 s, about 251 m away; the bullet needs 0.84 s, so the
  // lead point is some 33 m further right, about 7.5 degrees beyond the target.
  const float leadTime = glm::length(target) / c.bulletSpeed;
  const Vec3 leadPoint = target + Vec3(c.crossingSpeed, 0, 0) * leadTime;
  const Vec3 nose = fs.aircraft->Forward();
  EXPECT_LT(Angle_Between(nose, leadPoint), 1.0f);
  // A still target is its own lead point, so only a crossing one can show the nose ahead of it.
  if (c.crossingSpeed != 0) {
    EXPECT_GT(Angle_Between(nose, target), 2.0f) << "it aims ahead of the target";
  }
}

INSTANTIATE_TEST_SUITE_P(Crossing_Targets, Aim_Lead_Test,
                         testing::Values(Lead_Case{"still_target_is_aimed_at", 0, 600},
                                         Lead_Case{"crossing_at_40_with_fast_bullets", 40, 600},
                                         Lead_Case{"crossing_at_40_with_slow_bullets", 40, 300},
                                         Lead_Case{"crossing_left_at_30", -30, 450}),
                         [](const auto& info) { return std::string(info.param.name); });

// A clock stopped through the time scale alone (no pause event): the flight
// update still runs, with a zero step, and the steering must not divide by it.
TEST_F(Aim_Assist_Test, A_Stopped_Clock_Freezes_The_Steering) {
  Load([](Scene& s) { Add_Target(s, "Target", Ahead(250, 8), 1, 0.5f); }, true);
  // Twenty steps leave the strength near 2.7, partway to its limit of 8, so either growth or decay
  // during the stop would show.
  world.Step(20);
  const float strength = fs.flight->Lock_Rotation_Speed();
  ASSERT_GT(strength, 0);
  const Quat rotation = fs.aircraft->Rotation();
  const Vec3 position = fs.aircraft->Position();
  Time::Set_Time_Scale(0);
  world.Step(10);
  // NaN equals nothing, so these exact comparisons would catch a bad division as well as any
  // drift.
  EXPECT_EQ(fs.aircraft->Rotation(), rotation);
  EXPECT_EQ(fs.aircraft->Position(), position);
  EXPECT_EQ(fs.flight->Lock_Rotation_Speed(), strength);
  Time::Set_Time_Scale(1);
  world.Step();
  EXPECT_GT(fs.flight->Lock_Rotation_Speed(), strength) << "the steering goes on where it stopped";
  EXPECT_FALSE(glm::any(glm::isnan(fs.aircraft->Rotation())));
}

TEST_F(Aim_Assist_Test, Banks_Into_The_Turn) {
  Load([](Scene& s) { Add_Target(s, "Target", Ahead(250, 9), 1, 0.5f); }, true);
  world.Step(10);
  EXPECT_LT(Signed_Angle(fs.aircraft->Euler_Angles().z), -5) << "a turn to the right lowers the right wing";
}

TEST_F(Aim_Assist_Test, An_Aircraft_On_Its_Target_Keeps_Its_Heading) {
  Load([](Scene& s) { Add_Target(s, "Target", Vec3(0), 1, 0.5f); });
  // The target shares the aircraft's position, so there is no direction to turn to. The heading is
  // 70 because a fall back to +z would go unseen at zero.
  fs.aircraft->Set_Euler_Angles(Vec3(0, 70, 0));
  world.Step(10);
  EXPECT_NEAR(fs.aircraft->Euler_Angles().y, 70, 1e-3f);
}

TEST_F(Aim_Assist_Test, Switching_Novice_Mode_Off_Hides_The_Marker) {
  Load([](Scene& s) { Add_Target(s, "Target", Vec3(0, 0, 100)); });
  EXPECT_TRUE(fs.markerImage->Is_Enabled());
  // Changed while a lock is held: the next frame must both hide the image and let go of the
  // target.
  General_Settings_CS::Current_Option_Data.Novice_Mode = false;
  world.Step();
  EXPECT_FALSE(fs.markerImage->Is_Enabled());
  EXPECT_FALSE(fs.marker->Locked_Target());
}

}  // namespace
}  // namespace sortie
