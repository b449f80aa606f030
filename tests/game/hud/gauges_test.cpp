// The barrel and boost gauges and the frame counter.
#include <gtest/gtest.h>

#include "game/hud/barrel_indicator.h"
#include "game/hud/boost_indicator.h"
#include "game/hud/fps_counter.h"
#include "platform/audio/audio_source.h"
#include "platform/time/time.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "support/case_name.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

// Runs the two gauges and the frame counter inside a Test_World and reads the results back from
// the sliders, texts and audio source wired to them. Gauge_Test::Load builds the fully wired
// gauges, and a test that uses the fixture's Refs must call it first, as they are empty until
// then. The missing-part test loads its own bare scene and reaches the gauges through their static
// Instance. The frame-counter tests choose the length of each step, so the frame that completes
// half a second is known beforehand.
const Vec4 kNormal{1, 1, 1, 1};
const Vec4 kAlarm{1, 0, 0, 1};

class Gauge_Test : public ::testing::Test {
 protected:
  void Load() {
    world.Load([&](Scene& scene) {
      Game_Object& barrelObject = scene.Create_Object("Barrel_Gauge");
      auto& source = barrelObject.Add_Component<Audio_Source>();
      source.playOnAwake = false;
      auto& barrelGauge = barrelObject.Add_Component<UI_Barrel_Indicator_CS>();
      barrelGauge.temperatureSlider = scene.Create_Object("Slider").Add_Component<Slider>();
      barrelGauge.overHeatingText = scene.Create_Object("Notice").Add_Component<Text>();
      barrelGauge.labelText = scene.Create_Object("Label").Add_Component<Text>();
      barrelGauge.labelNormalColor = kNormal;
      barrelGauge.labelOverHeatingColor = kAlarm;
      // One second of sound (8000 samples at 8000 a second), so alarms started without a step in
      // between are still playing when they are counted.
      barrelGauge.overHeatingSound = Audio_Clip::From_Float("alarm", 8000, 1, std::vector<float>(8000, 0.1f));
      barrel = barrelGauge;
      barrelSource = source;

      Game_Object& boostObject = scene.Create_Object("Boost_Gauge");
      auto& boostGauge = boostObject.Add_Component<UI_Boost_Indicator_CS>();
      boostGauge.boostSlider = scene.Create_Object("Slider").Add_Component<Slider>();
      boostGauge.labelText = scene.Create_Object("Label").Add_Component<Text>();
      boostGauge.labelNormalColor = kNormal;
      boostGauge.labelEmptyColor = kAlarm;
      boost = boostGauge;
    });
    world.Step(1);
  }

  // Declared first and so destroyed last, after the Refs into its scene.
  Test_World world;
  Ref<UI_Barrel_Indicator_CS> barrel;
  Ref<Audio_Source> barrelSource;
  Ref<UI_Boost_Indicator_CS> boost;
};

TEST_F(Gauge_Test, The_Barrel_Gauge_Starts_Cold_And_Announces_Every_Overheat) {
  Load();
  EXPECT_EQ(UI_Barrel_Indicator_CS::Instance, barrel);
  EXPECT_FALSE(barrel->overHeatingText->Is_Enabled());
  EXPECT_EQ(barrel->labelText->color, kNormal);

  barrel->Set_Slider(0.75f);
  EXPECT_FLOAT_EQ(barrel->temperatureSlider->Value(), 0.75f);

  barrel->Switch_Over_Heating(true);
  EXPECT_TRUE(barrel->overHeatingText->Is_Enabled());
  EXPECT_EQ(barrel->labelText->color, kAlarm);
  // A repeated call without switching off in between sounds the alarm again, hence two one-shots.
  barrel->Switch_Over_Heating(true);
  EXPECT_EQ(barrelSource->One_Shots_Playing(), 2);

  barrel->Switch_Over_Heating(false);
  barrel->Switch_Over_Heating(false);
  EXPECT_FALSE(barrel->overHeatingText->Is_Enabled());
  EXPECT_EQ(barrel->labelText->color, kNormal);
  EXPECT_EQ(barrelSource->One_Shots_Playing(), 2) << "switching off plays nothing";
}

TEST_F(Gauge_Test, The_Boost_Label_Shows_Empty_Only_At_Zero) {
  Load();
  EXPECT_EQ(UI_Boost_Indicator_CS::Instance, boost);
  // The first entry is a spelled-out pair because the bare braces after it take their type from
  // it. Values just above and below zero fix the boundary: 0.001 still counts as charge, while
  // -0.1 counts as empty just as 0 does.
  for (auto [value, colour] : {std::pair{0.5f, kNormal}, {0.0f, kAlarm}, {0.001f, kNormal}, {-0.1f, kAlarm}}) {
    boost->Set_Slider(value);
    EXPECT_EQ(boost->labelText->color, colour) << value;
  }
  boost->Set_Slider(0.25f);
  EXPECT_FLOAT_EQ(boost->boostSlider->Value(), 0.25f);
}

TEST_F(Gauge_Test, A_Gauge_Missing_A_Part_Says_So_And_Keeps_Working) {
  world.Expect_Errors();
  world.Load([](Scene& scene) {
    scene.Create_Object("Barrel_Gauge").Add_Component<UI_Barrel_Indicator_CS>();
    scene.Create_Object("Boost_Gauge").Add_Component<UI_Boost_Indicator_CS>();
  });
  world.Step(1);
  // With no slider, texts or sound assigned, each call must return normally for the log checks
  // below to be reached.
  UI_Barrel_Indicator_CS::Instance->Set_Slider(0.5f);
  UI_Barrel_Indicator_CS::Instance->Switch_Over_Heating(true);
  UI_Boost_Indicator_CS::Instance->Set_Slider(0);
  EXPECT_TRUE(world.Log_Contains("UI_Barrel_Indicator_CS: 'temperatureSlider' is not set."));
  EXPECT_TRUE(world.Log_Contains("UI_Boost_Indicator_CS: 'boostSlider' is not set."));
}

// The step length in seconds, the number of such steps that first reaches half a second, and the
// exact text expected then.
struct Fps_Case {
  double dt;
  int frames;
  const char* shown;
};

class Fps_Counter_Test : public ::testing::TestWithParam<Fps_Case> {
 protected:
  Test_World world;
};

TEST_P(Fps_Counter_Test, Shows_Whole_Frames_Per_Second_Without_Padding) {
  const Fps_Case c = GetParam();
  Ref<Text> text;
  world.Load([&](Scene& scene) {
    auto& shown = scene.Create_Object("Text").Add_Component<Text>();
    scene.Create_Object("Fps").Add_Component<UI_FPS_Counter_CS>().thisText = shown;
    text = shown;
  });
  // Stops one frame short of the window: at 1/64 s, 31 frames make about 0.484 s.
  world.Step(c.frames - 1, c.dt);
  EXPECT_EQ(text->text, "") << "not before half a second has passed";
  world.Step(1, c.dt);
  EXPECT_EQ(text->text, c.shown);
}

// The 59.9 case shows that the rate is cut down to a whole number, not rounded. At 0.5 s a single
// frame fills the window, so the first Step call in the test runs zero frames. The shown texts
// also name the cases, so they must differ.
INSTANTIATE_TEST_SUITE_P(Gauges, Fps_Counter_Test,
                         ::testing::Values(Fps_Case{1.0 / 64, 32, "64 fps"}, Fps_Case{0.25, 2, "4 fps"},
                                           Fps_Case{1.0 / 128, 64, "128 fps"}, Fps_Case{1.0 / 59.9, 30, "59 fps"},
                                           Fps_Case{0.5, 1, "2 fps"}, Fps_Case{1.0 / 14, 7, "14 fps"}),
                         test::Case_Named_By<&Fps_Case::shown>{});

TEST(Fps_Counter, Counts_On_Real_Time_While_The_Game_Is_Paused) {
  Test_World world;
  Ref<Text> text;
  world.Load([&](Scene& scene) {
    auto& shown = scene.Create_Object("Text").Add_Component<Text>();
    scene.Create_Object("Fps").Add_Component<UI_FPS_Counter_CS>().thisText = shown;
    text = shown;
  });
  Time::Set_Time_Scale(0);
  world.Step(32, 1.0 / 64);
  EXPECT_EQ(text->text, "64 fps");
  // Each window starts afresh: 16 frames over the next half second.
  world.Step(16, 1.0 / 32);
  // Had the first window been carried over, 48 frames in one second would read 48.
  EXPECT_EQ(text->text, "32 fps");
}

}  // namespace
}  // namespace sortie::test
