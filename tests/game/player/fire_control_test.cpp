/*
 * Runs the player's guns frame by frame in a simulated scene and checks when salvos come, how
 * barrel heat rises, cools and locks the guns, and what pausing, destruction or missing scene
 * parts do to them. Fixture tests load a scene, set the fire-button flag, step the world and read
 * the results from the guns, the score manager and the barrel indicator. Two heat values matter:
 * the target rate is the heat itself, while the shown rate chases it and decides when the lock
 * starts and ends. The setup tests build their own worlds, because they need scenes with something
 * left out.
 */
#include "game/player/fire_control.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/game_controller.h"
#include "game/core/general_settings.h"
#include "game/core/messages.h"
#include "game/player/bullet_control_base.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "support/gun_scene.h"
#include "support/case_name.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

// Load has to come first in a test: Salvos and Notice_Shown go through static instances that the
// mission objects supply, and guns is only set there.
class Fire_Control_Test : public ::testing::Test {
 protected:
  // A mission scene with one aircraft; `tune` sets the guns before they wake.
  void Load(int firePoints, std::function<void(Player_Fire_Control_CS&)> tune = {}) {
    world.Load([&](Scene& scene) {
      Add_Mission_Objects(scene);
      // Wraps the bullet template so that building a bullet raises the count. The total therefore
      // covers bullets that have since left the scene, which a search for live objects would miss.
      Template counted = [this, inner = Test_Bullet()](Game_Object& root) {
        ++bulletsMade;
        inner(root);
      };
      auto& made = Add_Aircraft(scene, firePoints, counted);
      if (tune) tune(made);
      guns = made;
    });
  }
  int Salvos() const { return Score_Manager_CS::Instance->Current_Score_Data().shotCount; }
  bool Notice_Shown() const { return UI_Barrel_Indicator_CS::Instance->overHeatingText->Is_Enabled(); }
  // The flag is static and keeps its value between steps, so fire stays held until a test clears
  // it.
  void Hold_Fire(bool held) { General_Settings_CS::IsFireButtonPressing = held; }

  Test_World world;
  Ref<Player_Fire_Control_CS> guns;
  int bulletsMade = 0;
};

// The period is reloadingTime / dt rounded up, and at least 1; expectedSalvos is (frames - 1) /
// period + 1 in whole numbers. With a period of 2, 20 frames give 19 / 2 + 1 = 10.
struct Salvo_Case {
  float reloadingTime;
  double dt;
  int frames;
  int period;          // frames from one salvo to the next
  int expectedSalvos;  // the first in frame 1
};

// The fixture already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class Salvo_Count_Test : public Fire_Control_Test, public ::testing::WithParamInterface<Salvo_Case> {};

// The reload is `reloadingTime` taken up to whole frames, to the frame: the
// salvo after a 1 s reload at 1/60 s comes 60 frames on, not 61.
TEST_P(Salvo_Count_Test, Holding_Fire_Gives_One_Salvo_Per_Reload_From_Every_Fire_Point) {
  const Salvo_Case c = GetParam();
  Load(2, [&](Player_Fire_Control_CS& g) { g.reloadingTime = c.reloadingTime; });
  Hold_Fire(true);
  std::vector<int> salvoFrames;
  for (int frame = 1; frame <= c.frames; ++frame) {
    const int before = Salvos();
    world.Step(1, c.dt);
    if (Salvos() > before) salvoFrames.push_back(frame);
  }
  // A mismatch has to end the test here, because front() on an empty list is undefined.
  ASSERT_EQ(int(salvoFrames.size()), c.expectedSalvos);
  EXPECT_EQ(salvoFrames.front(), 1);
  for (size_t i = 1; i < salvoFrames.size(); ++i)
    ASSERT_EQ(salvoFrames[i] - salvoFrames[i - 1], c.period) << "salvo " << i;
  // Two fire points give two bullets a salvo. This also catches two salvos in one frame, which
  // salvoFrames would record only once.
  EXPECT_EQ(bulletsMade, 2 * c.expectedSalvos);
}

// The 0.1 s case guards the rounding: 0.1f lies slightly above 0.1, so dividing by 1.0 / 60 gives
// a hair over 6 and a bare ceiling would make the period 7. The 641 frames at 1/64 s end exactly
// on the eleventh salvo, so being one frame late loses it.
INSTANTIATE_TEST_SUITE_P(Fire_Control, Salvo_Count_Test,
                         ::testing::Values(Salvo_Case{1.0f, 1.0 / 60, 606, 60, 11},  // frames 1, 61, ..., 601
                                           Salvo_Case{1.0f, 1.0 / 64, 641, 64, 11},
                                           Salvo_Case{0.1f, 1.0 / 60, 120, 6, 20},
                                           Salvo_Case{1.0f, 0.25, 40, 4, 10},
                                           Salvo_Case{0.5f, 0.3, 20, 2, 10},      // 0.5 s is 1.67 frames: 2
                                           Salvo_Case{1.0f, 1.0 / 50, 150, 50, 3},  // 0.02 is a hair short in float
                                           Salvo_Case{0.0f, 1.0 / 60, 30, 1, 30}),  // no reload: every frame
                         [](const auto& info) {
                           // Several cases share a reload of 1 s, so the frame time is needed to
                           // keep the names unique. The printed numbers can hold a dot, which
                           // gtest does not accept in a test name.
                           return test::Case_Name("reload_" + testing::PrintToString(info.param.reloadingTime) + "_dt_" +
                                                  testing::PrintToString(info.param.dt));
                         });

TEST_F(Fire_Control_Test, Releasing_Fire_Stops_The_Salvos_And_An_Empty_Gun_List_Still_Heats_And_Counts) {
  Load(0);
  Hold_Fire(true);
  world.Step(1);
  EXPECT_FLOAT_EQ(guns->Barrel_Temp_Target_Rate(), guns->heatUpRate);
  Hold_Fire(false);
  // Two full reloads pass here; with fire still held, frames 61 and 121 would have brought the
  // count to 3.
  world.Step(120);
  EXPECT_EQ(Salvos(), 1);
  EXPECT_EQ(bulletsMade, 0);
}

TEST_F(Fire_Control_Test, Continuous_Fire_With_Default_Settings_Never_Overheats) {
  Load(2);
  Hold_Fire(true);
  float hottest = 0;
  for (int frame = 0; frame < 60 * 120; ++frame) {
    world.Step(1);
    ASSERT_FALSE(guns->Is_Over_Heating()) << "frame " << frame;
    hottest = std::max(hottest, guns->Barrel_Temp_Rate());
  }
  // The heat of one salvo is gone before the next: it never piles up.
  EXPECT_LE(hottest, guns->heatUpRate + 1e-6f);
  EXPECT_EQ(Salvos(), 120);  // every 60 frames over 7200 frames
}

TEST_F(Fire_Control_Test, Cooling_Stops_At_A_Salvo_And_Regains_Full_Strength_Over_Two_Seconds) {
  // One salvo of 0.5 leaves room for the whole 0.2 drop measured below without the heat reaching
  // zero, where it could fall no further.
  Load(2, [](Player_Fire_Control_CS& g) { g.heatUpRate = 0.5f; });
  Hold_Fire(true);
  world.Step(1);
  Hold_Fire(false);
  EXPECT_NEAR(guns->Cool_Down_Multiplier(), 0.0f, 1e-6f);
  // Cooling grows as 0.5 t, so the heat falls by 0.2 * 0.25 t^2 while it grows.
  world.Step(60);
  EXPECT_NEAR(guns->Cool_Down_Multiplier(), 0.5f, 1e-4f);
  // The tolerance covers summing by frames instead of integrating: over 60 frames the loss is 0.05
  // * 61 / 60 = 0.0508 if the multiplier grows before it is used, and 0.0492 if after.
  EXPECT_NEAR(guns->Barrel_Temp_Target_Rate(), 0.5f - 0.05f, 2e-3f);
  world.Step(60);
  EXPECT_NEAR(guns->Cool_Down_Multiplier(), 1.0f, 1e-6f);
  EXPECT_NEAR(guns->Barrel_Temp_Target_Rate(), 0.5f - 0.2f, 2e-3f);
  // The display has long caught up and follows the heat down.
  EXPECT_FLOAT_EQ(guns->Barrel_Temp_Rate(), guns->Barrel_Temp_Target_Rate());
}

TEST_F(Fire_Control_Test, Overheating_Locks_The_Guns_Until_The_Display_Is_Back_At_Zero) {
  Load(2, [](Player_Fire_Control_CS& g) {
    g.heatUpRate = 0.3f;
    g.reloadingTime = 0.25f;
  });
  Hold_Fire(true);
  // Frames count from 1, so -1 means not seen yet and a positive value means the event has
  // happened.
  int targetAboveOne = -1, lockStart = -1, lockEnd = -1;
  float previousShown = 0;
  // The 20 second cap turns a lock that never ends into a failed check on lockEnd instead of an
  // endless loop.
  for (int frame = 1; frame <= 60 * 20 && lockEnd < 0; ++frame) {
    const int salvosBefore = Salvos();
    world.Step(1);
    const float shown = guns->Barrel_Temp_Rate();
    // The display follows the heat at no more than 1.0 a second, both ways.
    ASSERT_LE(std::abs(shown - previousShown), 1.0f / 60 + 1e-5f) << "frame " << frame;
    // Salvos come every 15 frames and cooling restarts at each, taking only about 0.05 * 0.25 *
    // 0.25 = 0.003 in between. The fourth, in frame 46, therefore lifts the heat to about 1.19,
    // while the display is still near 0.77.
    if (targetAboveOne < 0 && guns->Barrel_Temp_Target_Rate() > 1) targetAboveOne = frame;
    if (lockStart < 0 && guns->Is_Over_Heating()) {
      lockStart = frame;
      EXPECT_GT(shown, 1.0f);
      EXPECT_LE(previousShown, 1.0f);
      EXPECT_TRUE(Notice_Shown());
    } else if (lockStart > 0 && guns->Is_Over_Heating()) {
      ASSERT_EQ(Salvos(), salvosBefore) << "a salvo while locked, frame " << frame;
      ASSERT_GT(shown, 0.0f);
    } else if (lockStart > 0) {
      // In this one frame the display reaches zero, the lock opens and a salvo fires, in that
      // order. That is why the shown value is still zero while the heat already reads one salvo.
      lockEnd = frame;
      EXPECT_LE(shown, 0.0f);
      // The display lands on the heat, so the heat was gone before this salvo.
      EXPECT_FLOAT_EQ(guns->Barrel_Temp_Target_Rate(), 0.3f);
      EXPECT_FALSE(Notice_Shown());
      EXPECT_EQ(Salvos(), salvosBefore + 1) << "fire resumes in the frame the lock ends";
    }
    previousShown = shown;
  }
  ASSERT_GT(targetAboveOne, 0);
  ASSERT_GT(lockStart, 0);
  ASSERT_GT(lockEnd, 0);
  EXPECT_GT(lockStart, targetAboveOne) << "the display reaches 1.0 some frames after the heat does";
}

TEST_F(Fire_Control_Test, Pause_Freezes_Heat_Reload_And_Bullets) {
  Load(2, [](Player_Fire_Control_CS& g) { g.heatUpRate = 0.5f; });
  Hold_Fire(true);
  // Ten frames in, the reload is unfinished and the display is still climbing toward 0.5, so
  // anything that kept running during the pause would show.
  world.Step(10);
  ASSERT_EQ(Salvos(), 1);
  const auto bullets = world.scene().Find_Objects_Of_Type<Player_Bullet_Control_Base_CS>();
  ASSERT_EQ(bullets.size(), 2u);
  const Vec3 bulletAt = bullets[0]->transform().Position();
  const float shown = guns->Barrel_Temp_Rate(), heat = guns->Barrel_Temp_Target_Rate();

  Game_Controller_CS::Instance->Pause(true);
  world.Step(600);
  EXPECT_EQ(Salvos(), 1);
  EXPECT_TRUE(guns->Is_Loading());
  EXPECT_EQ(guns->Barrel_Temp_Rate(), shown);
  EXPECT_EQ(guns->Barrel_Temp_Target_Rate(), heat);
  EXPECT_EQ(UI_Barrel_Indicator_CS::Instance->temperatureSlider->Value(), shown);
  EXPECT_EQ(bullets[0]->transform().Position(), bulletAt);
  EXPECT_EQ(world.scene().Find_Objects_Of_Type<Player_Bullet_Control_Base_CS>().size(), 2u);

  Game_Controller_CS::Instance->Pause(false);
  // The next salvo is due in unpaused frame 61 and the one after in 121. These 60 frames end at
  // 70, so exactly one more fires if the reload resumed where it stopped.
  world.Step(60);
  EXPECT_EQ(Salvos(), 2);
  EXPECT_NE(guns->Barrel_Temp_Rate(), shown);
}

TEST_F(Fire_Control_Test, Destroyed_Aircraft_Clears_The_Overheat_Notice_And_Never_Fires_Again) {
  Load(2, [](Player_Fire_Control_CS& g) { g.heatUpRate = 2.0f; });
  Hold_Fire(true);
  // One salvo puts the heat at 2, but the display climbs only 1.0 a second and passes 1.0 after
  // about 60 frames; 90 frames are well inside the lock.
  world.Step(90);
  ASSERT_TRUE(guns->Is_Over_Heating());
  ASSERT_TRUE(Notice_Shown());

  Broadcast_Destroyed_Linkage(guns->gameObject());
  // No step runs between the broadcast and this check, so the notice must be cleared within the
  // call itself.
  EXPECT_FALSE(Notice_Shown());
  EXPECT_FALSE(guns->Is_Enabled());
  const int salvos = Salvos();
  world.Step(60 * 10);
  EXPECT_EQ(Salvos(), salvos);
}


// The gauge, score manager and radar belong in every scene with guns; a scene
// without them is told once and the guns go on working instead of stopping
// the game at the first salvo.
TEST(Fire_Control_Setup, A_Scene_Missing_What_The_Guns_Report_To_Says_So_Once_And_Fires_On) {
  Test_World world;
  world.Expect_Errors();
  world.Load([](Scene& scene) {
    auto& guns = Add_Aircraft(scene, 2, Test_Bullet({.homing = true}));
    guns.forHomingBullet = true;
    // Added behind the two real fire points, so its index is 2, the number in the first expected
    // message.
    guns.firePointTranforms.push_back(nullptr);
  });
  General_Settings_CS::IsFireButtonPressing = true;
  world.Advance_Seconds(3);
  // Salvos fall in frames 1, 61 and 121 of the 180, each with two bullets; the empty fire point
  // adds none.
  EXPECT_EQ(world.scene().Find_Objects_Of_Type<Player_Bullet_Control_Base_CS>().size(), 6u);
  const std::vector<std::string> expected = {
      "Player_Fire_Control_CS on 'Aircraft': fire point 2 of 'firePointTranforms' is not set.",
      "Player_Fire_Control_CS on 'Aircraft': the scene has no UI_Barrel_Indicator_CS.",
      "Player_Fire_Control_CS on 'Aircraft': the scene has no Radar_Control_CS.",
      "Player_Fire_Control_CS on 'Aircraft': the scene has no Score_Manager_CS.",
  };
  // Comparing the whole list fixes the order too, and shows that three salvos did not repeat a
  // message.
  EXPECT_EQ(world.Error_Lines(), expected);
}

TEST(Fire_Control_Setup, Guns_Without_A_Bullet_Template_Say_So_And_Still_Heat_And_Count) {
  Test_World world;
  world.Expect_Errors();
  world.Load([](Scene& scene) {
    Add_Mission_Objects(scene);
    Add_Aircraft(scene, 2, nullptr);
  });
  General_Settings_CS::IsFireButtonPressing = true;
  // The second salvo comes in frame 61, so 62 frames are enough to show that the message is not
  // repeated with each salvo.
  world.Step(62);
  EXPECT_EQ(Score_Manager_CS::Instance->Current_Score_Data().shotCount, 2);
  EXPECT_EQ(world.Error_Lines(), std::vector<std::string>{
                                     "Player_Fire_Control_CS on 'Aircraft': 'bulletPrefab' is not set; salvos "
                                     "create no bullets."});
}

}  // namespace
}  // namespace sortie::test
