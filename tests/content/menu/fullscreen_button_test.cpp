// The full-screen buttons of the game as authored: the menu's disc beside
// the gear and the options window's button, in the menu and in a mission.
// They are there only where the platform can switch full screen, and a
// press switches it once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/runner/scripted_controls.h"
#include "platform/ui/shown_interface.h"
#include "content/scene_list.h"
#include "platform/object/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/system/application.h"
#include "platform/ui/button.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

bool Shown(const std::string& name) {
  for (Button* button : Read_Shown_Interface().buttons)
    if (button->gameObject().name == name) return true;
  return false;
}

struct Fullscreen_Case {
  const char* what;
  const char* scene;
  std::vector<std::string> opens;  // clicked first
  const char* button;
};

TEST(Fullscreen_Button, Is_Shown_Only_Where_The_Platform_Can_Switch_And_A_Press_Switches_Once) {
  const Fullscreen_Case cases[] = {
      {"the menu's disc", "Menu", {}, "Menu_Fullscreen_Button"},
      {"the options in the menu", "Menu", {"Options_Button"}, "Fullscreen_Button"},
      {"the options in a mission", "Mission_01", {"Options_Button"}, "Fullscreen_Button"},
  };
  for (const Fullscreen_Case& c : cases) {
    for (bool canSwitch : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (canSwitch ? ", with a switch" : ", without one"));
      Test_World world;  // a fresh engine: no switch
      int toggles = 0;
      if (canSwitch) Application::Set_Fullscreen_Switch({[] { return true; }, [&toggles] { ++toggles; }});
      content::Register_Scenes();
      Scene_Manager::Load_Scene_Now(std::string(c.scene) == "Menu" ? "Loading" : c.scene);
      world.Step(30);
      ASSERT_EQ(Scene_Manager::Active_Scene_Name(), c.scene);
      for (const std::string& name : c.opens) {
        ASSERT_TRUE(Shown(name)) << name;
        runner::Click(name);
        world.Step(10);
      }
      ASSERT_TRUE(Shown("Close_Button") || c.opens.empty()) << "the options window did not open";
      EXPECT_EQ(Shown(c.button), canSwitch);
      if (!canSwitch) continue;
      runner::Click(c.button);
      world.Step(5);
      EXPECT_EQ(toggles, 1);
      EXPECT_TRUE(Shown(c.button)) << "the button went away after the press";
      Application::Reset();  // the switch holds this case's counter
    }
  }
}

}  // namespace
}  // namespace sortie::test
