// The frame counter at a steady rate: whole windows of frames, whole rates.
#include "game/hud/fps_counter.h"

#include <gtest/gtest.h>

#include "platform/ui/text.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

struct Steady_Case {
  const char* name;
  double dt;
  int windowFrames;  // frames in half a second
  const char* shown;
};

class Fps_Steady_Test : public ::testing::TestWithParam<Steady_Case> {};

// Frame times summed in floating point land a hair either side of half a
// second and of the whole rate; neither may cost a frame or a digit.
TEST_P(Fps_Steady_Test, Shows_The_Rate_From_The_First_Window_On_And_Never_Wavers) {
  const Steady_Case c = GetParam();
  Test_World world;
  Ref<Text> text;
  world.Load([&](Scene& scene) {
    auto& shown = scene.Create_Object("Text").Add_Component<Text>();
    scene.Create_Object("Fps").Add_Component<UI_FPS_Counter_CS>().thisText = shown;
    text = shown;
  });
  world.Step(c.windowFrames - 1, c.dt);
  EXPECT_EQ(text->text, "");
  for (int frame = c.windowFrames; frame <= 120 * c.windowFrames; ++frame) {
    world.Step(1, c.dt);
    ASSERT_EQ(text->text, c.shown) << "frame " << frame;
  }
}

INSTANTIATE_TEST_SUITE_P(Fps_Counter, Fps_Steady_Test,
                         ::testing::Values(Steady_Case{"at_60", 1.0 / 60, 30, "60 fps"},
                                           Steady_Case{"at_30", 1.0 / 30, 15, "30 fps"},
                                           Steady_Case{"at_50", 1.0 / 50, 25, "50 fps"},
                                           Steady_Case{"at_144", 1.0 / 144, 72, "144 fps"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sortie::test
