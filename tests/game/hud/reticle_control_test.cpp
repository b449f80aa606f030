// The gun reticle: which enemy sets its depth (with the 10 degree
// hysteresis and the registry's order), its easing at 200 m/s, where it sits
// on the screen, its roll, and hiding without a live aircraft.
#include "game/hud/reticle_control.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/player/camera_control.h"
#include "game/player/flying_control.h"
#include "game/player/player_spawner.h"
#include "platform/math/numeric.h"
#include "platform/math/rotation.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "support/case_name.h"
#include "support/flight_scene.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

// An enemy `angle` degrees off the nose (to the right, level) at `distance`.
struct Enemy_At {
  float angle, distance;
};

const Vec3 kAircraft{0, 100, 0};

Vec3 Place(Enemy_At e) {
  const float a = e.angle / kRad_To_Deg;
  return kAircraft + e.distance * Vec3(std::sin(a), 0, std::cos(a));
}

// The aircraft holds still at (0, 100, 0) facing +z; the camera rig is
// stopped after the first frame so a test can project as the reticle does.
class Reticle_Test : public ::testing::Test {
 protected:
  void Load(const std::vector<Enemy_At>& enemies, Vec3 aircraftEuler = Vec3(0)) {
    Flight_Scene_Options o;
    o.aircraftEuler = aircraftEuler;
    o.configure = [](Player_Flying_Control_CS& f) { f.standardSpeed = 0; };
    o.extra = [this, enemies](Scene& s) {
      for (size_t i = 0; i < enemies.size(); ++i) Add_Target(s, "Enemy_" + std::to_string(i), Place(enemies[i]), 0);
      Game_Object& holder = s.Create_Object("Reticle", &s.Find("HUD")->transform);
      Game_Object& sight = s.Create_Object("Reticle_Image", &holder.transform);
      image = &sight.Add_Component<Image>();
      ring = &s.Create_Object("Reticle_Ring", &sight.transform).Add_Component<Image>();
      reticle = &holder.Add_Component<Reticle_Control_CS>();
      reticle->reticleImage = *image;
    };
    world.Load([this, o](Scene& s) { Build_Flight_Scene(s, o, fs); });
    world.Step();
    fs.rig->Set_Enabled(false);
  }

  Test_World world;
  Flight_Scene fs;
  Image* image = nullptr;
  Image* ring = nullptr;
  Reticle_Control_CS* reticle = nullptr;
};

struct Choice_Case {
  const char* what;
  std::vector<Enemy_At> enemies;  // in registry order
  float targetDist;
};

class Reticle_Choice_Test : public Reticle_Test, public ::testing::WithParamInterface<Choice_Case> {};

TEST_P(Reticle_Choice_Test, Takes_The_Depth_Of_The_Enemy_Nearest_The_Nose_Line) {
  const Choice_Case& c = GetParam();
  Load(c.enemies);
  EXPECT_NEAR(reticle->Target_Dist(), c.targetDist, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(
    Enemies, Reticle_Choice_Test,
    ::testing::Values(
        Choice_Case{"none", {}, 200},
        Choice_Case{"one ahead", {{3, 420}}, 420},
        Choice_Case{"better aligned but farther keeps, nearer takes over", {{5, 300}, {2, 600}, {1, 250}}, 250},
        Choice_Case{"the registry order decides", {{2, 600}, {5, 300}}, 600},
        Choice_Case{"more than 10 degrees better takes over though farther", {{30, 500}, {15, 800}}, 800},
        Choice_Case{"within 10 degrees and farther keeps", {{12, 400}, {3, 420}}, 400},
        Choice_Case{"behind never counts", {{150, 80}, {-170, 60}}, 200},
        Choice_Case{"abeam counts at 90 degrees", {{90, 150}}, 150},
        Choice_Case{"abeam then ahead", {{90, 150}, {20, 700}}, 700}),
    Case_Named_By<&Choice_Case::what>{});

// The depth eases at 200 m/s and lands on the target exactly; the reticle
// sits where the aim point (1 m under the centre, currentDist ahead) falls
// on the screen.
TEST_F(Reticle_Test, Eases_At_200_Metres_A_Second_And_Sits_On_The_Aim_Point) {
  Load({{0, 100}});
  // The first frame already took one step of 200/60 m.
  int frames = 1;
  while (reticle->Current_Dist() > 100) {
    world.Step();
    ++frames;
    ASSERT_LE(frames, 40);
  }
  EXPECT_EQ(reticle->Current_Dist(), 100.0f);
  EXPECT_EQ(frames, 30) << "100 m at 200 m/s is half a second";
  const Vec3 aim = kAircraft - Vec3(0, 1, 0) + Vec3(0, 0, 100);
  const Vec3 screen = fs.camera->World_To_Screen_Point(aim);
  EXPECT_LT(glm::distance(image->transform().Position(), Vec3(screen.x, screen.y, 0)), 1e-3f);

  world.scene().Destroy(*world.scene().Find("Enemy_0"));  // without its message: a dead key stays
  world.Step(2);
  EXPECT_NEAR(reticle->Current_Dist(), 100 + 200.0f / 60, 1e-3f) << "a gone enemy counts no more";
}

// The reticle turns on the screen by the aircraft's roll less the camera's.
TEST_F(Reticle_Test, Rolls_With_The_Aircraft_Against_The_Camera) {
  const struct {
    float aircraftRoll, cameraRoll, reticleRoll;
  } cases[] = {{30, 0, 30}, {-30, 0, -30}, {30, 20, 10}, {170, -170, -20}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.aircraftRoll);
    Load({}, Vec3(0, 0, c.aircraftRoll));
    fs.flight->Set_Enabled(false);  // the aircraft holds its roll from now on
    fs.aircraft->Set_Rotation(Euler(0, 0, c.aircraftRoll));
    fs.camera->transform().Set_Rotation(Euler(0, 0, c.cameraRoll));
    world.Step();
    EXPECT_NEAR(Delta_Angle(reticle->Local_Roll(), c.reticleRoll), 0, 1e-3f);
  }
}

// Lost aircraft: the reticle (all of it) disappears until a new one flies.
TEST_F(Reticle_Test, Hides_Without_A_Live_Aircraft) {
  Load({{0, 300}});
  EXPECT_TRUE(image->Is_Enabled() && ring->Is_Enabled());
  fs.aircraft->gameObject().tag = "Finish";
  world.Step();
  EXPECT_FALSE(image->Is_Enabled());
  EXPECT_FALSE(ring->Is_Enabled());
  Player_Spawner_CS::Player_Transform = nullptr;
  world.Step(10);
  EXPECT_FALSE(image->Is_Enabled());
  Game_Object& next = world.scene().Create_Object("Next_Aircraft");
  next.transform.Set_Position(kAircraft);
  Player_Spawner_CS::Player_Transform = next.transform;
  world.Step();
  EXPECT_TRUE(image->Is_Enabled() && ring->Is_Enabled());
}

}  // namespace
}  // namespace sortie::test
