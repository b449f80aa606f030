// The back key (Escape, the pad's Back) in the game as authored: it closes
// whatever is on top, in the menu and in a mission; with nothing open it
// opens the options, which pause a mission. It never ends the game: that
// is the options' Quit, after a question, and only where the game may end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/runner/scripted_controls.h"
#include "content/scene_list.h"
#include "game/menu/option_manager.h"
#include "game/mission/continue_manager.h"
#include "game/player/damage_control.h"
#include "game/player/player_spawner.h"
#include "platform/input/input.h"
#include "platform/object/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/system/application.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/shown_interface.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

// One game per case, from a fresh start.
class Game {
 public:
  Game() { content::Register_Scenes(); }

  // The menu through the loading scene, as the program starts; a mission
  // straight away.
  void Open(const std::string& scene) {
    Scene_Manager::Load_Scene_Now(scene == "Menu" ? "Loading" : scene);
    world.Step(30);
    ASSERT_EQ(Scene_Manager::Active_Scene_Name(), scene);
  }

  static bool Shown(const std::string& name) {
    for (Button* button : Read_Shown_Interface().buttons)
      if (button->gameObject().name == name) return true;
    return false;
  }

  void Click(const std::string& name) {
    ASSERT_TRUE(Shown(name)) << name << " cannot be clicked in " << Scene_Manager::Active_Scene_Name();
    runner::Click(name);
    world.Step(10);
  }

  void Press_Escape() {
    Input::Queue_Key(Key::Escape, true);
    world.Step();
    Input::Queue_Key(Key::Escape, false);
    world.Step(5);
  }

  void Lose_The_Aircraft() {
    ASSERT_TRUE(Player_Spawner_CS::Player_Transform);
    Player_Spawner_CS::Player_Transform->gameObject().Get_Component<Player_Damage_Control_CS>()->Set_Damage(1e6f);
    for (int frame = 0; frame < 120 && !Shown("Give_Up_Button"); ++frame) world.Step();
  }

  Test_World world;
};

struct Back_Case {
  const char* what;
  const char* scene;
  bool loseTheAircraft;             // first: the continue window is up
  std::vector<std::string> clicks;  // what is open when Escape goes down
  const char* shownAfter;           // a button of where Escape leads
  const char* goneAfter;            // a button of what was on top
  bool pausedAfter;
};

TEST(Back_Key, Closes_What_Is_On_Top_Or_Opens_The_Options_And_Never_Quits) {
  const Back_Case cases[] = {
      {"menu, nothing open", "Menu", false, {}, "License_Button", "Select_Button", true},
      {"menu, options", "Menu", false, {"Options_Button"}, "Select_Button", "License_Button", false},
      {"menu, options' About", "Menu", false, {"Options_Button", "License_Button"}, "License_Button",
       "License_Close_Button", true},
      {"menu, the quit question", "Menu", false, {"Options_Button", "Quit_Button"}, "Quit_Button",
       "Quit_Confirm_Button", true},
      {"menu, scoreboard", "Menu", false, {"Score_Button"}, "Score_Button", "Close_Button", false},
      {"menu, aircraft panel", "Menu", false, {"Select_Button"}, "Score_Button", "Close_Button", false},
      {"menu, start dialog", "Menu", false, {"Select_Button", "Select_Button"}, "Close_Button", "Play_Button", false},
      {"mission, flying", "Mission_01", false, {}, "License_Button", "Options_Button", true},
      {"mission, options", "Mission_01", false, {"Options_Button"}, "Options_Button", "License_Button", false},
      {"mission, the leave question", "Mission_01", false, {"Options_Button", "Warning_Button"}, "Warning_Button",
       "Back_To_Menu_Button", true},
      {"mission, the quit question", "Mission_01", false, {"Options_Button", "Quit_Button"}, "Quit_Button",
       "Quit_Confirm_Button", true},
      {"mission, the give-up question", "Mission_01", true, {"Give_Up_Button"}, "Continue_Button",
       "Give_Up_Confirm_Button", false},
  };
  for (const Back_Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game game;
    game.Open(c.scene);
    if (c.loseTheAircraft) game.Lose_The_Aircraft();
    for (const std::string& name : c.clicks) game.Click(name);
    ASSERT_TRUE(Game::Shown(c.goneAfter)) << "what Escape is to close is open";
    game.Press_Escape();
    EXPECT_TRUE(Game::Shown(c.shownAfter));
    EXPECT_FALSE(Game::Shown(c.goneAfter));
    EXPECT_EQ(Time::Time_Scale() == 0.0f, c.pausedAfter);
    EXPECT_FALSE(Application::Quit_Requested());
    EXPECT_EQ(Scene_Manager::Active_Scene_Name(), c.scene);
  }
}

// Quit asks first, then ends the game; the page has no Quit at all (its tab
// is closed by the browser, not by the game).
TEST(Back_Key, Quit_Asks_Before_It_Ends_The_Game_And_The_Page_Has_None) {
  const struct {
    const char* scene;
    bool canQuit;
  } cases[] = {{"Menu", true}, {"Mission_01", true}, {"Menu", false}, {"Mission_01", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + (c.canQuit ? ", desktop" : ", page"));
    Game game;
    Application::Set_Can_Quit(c.canQuit);
    Application::Set_Run_In_Background(true);
    game.Open(c.scene);
    game.Click("Options_Button");
    if (!c.canQuit) {
      EXPECT_FALSE(Game::Shown("Quit_Button"));
      Option_Manager_CS& window = *game.world.scene().Find_Object_Of_Type<Option_Manager_CS>();
      window.Switch_Quit_Object(true);
      window.Quit_Button_Pressed();
      game.world.Step();
      EXPECT_FALSE(Game::Shown("Quit_Confirm_Button"));
      EXPECT_FALSE(Application::Quit_Requested());
      continue;
    }
    game.Click("Quit_Button");
    EXPECT_FALSE(Application::Quit_Requested()) << "the first press only asks";
    EXPECT_FALSE(Game::Shown("Close_Button")) << "the question takes the option panel's place";
    game.Click("Quit_Cancel_Button");
    EXPECT_TRUE(Game::Shown("Quit_Button"));
    game.Click("Quit_Button");
    game.Click("Quit_Confirm_Button");
    EXPECT_TRUE(Application::Quit_Requested());
    EXPECT_FALSE(Application::Run_In_Background());
  }
}

}  // namespace
}  // namespace sortie::test
