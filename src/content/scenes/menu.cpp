#include "content/scenes/menu.h"

#include "content/menu/fullscreen_button.h"
#include "content/menu/menu_panels.h"
#include "content/menu/menu_views.h"
#include "content/menu/options_window.h"
#include "content/menu/scoreboard_panel.h"
#include "content/music/music.h"
#include "content/player/aircraft_list.h"
#include "content/presentation/presentation.h"
#include "content/scenes/mission_list.h"
#include "content/scenes/sky_and_sea.h"
#include "game/core/data_save_manager.h"
#include "game/core/game_controller.h"
#include "game/menu/scene_selector.h"
#include "game/menu/scoreboard.h"

namespace sortie::content {

std::function<void()> Menu_Scoreboard_Hook(Scene& scene, std::function<void()> backToMissions) {
  Ref<Menu_Scoreboard_CS> scoreboard = Build_Scoreboard_Panel(scene);
  scoreboard->onClosed = std::move(backToMissions);
  return [scoreboard] {
    if (scoreboard) scoreboard->Open_Scoreboard();
  };
}

// The gear sits beside the link button, clear of the mission panel, and the
// full-screen button (where there is one) beside the gear.
void Menu_Options_Hook(Scene& scene) {
  Build_Options_Window(scene, {Vec2(0, 0), Vec2(252, 30)});
  Build_Menu_Fullscreen_Button(scene, Vec2(0, 0), Vec2(332, 30));
}

namespace {

// First, so the saved data is read before any panel looks at the records.
void Add_Menu_Controller(Scene& scene) {
  Game_Object& controller = scene.Create_Object("Game_Controller");
  controller.Add_Component<Game_Controller_CS>();
  controller.Add_Component<Data_Save_Manager_CS>();
}

}  // namespace

void Build_Menu(Scene& scene) {
  Add_Menu_Controller(scene);
  Add_Sky_And_Sea(scene);
  const menu::Menu_Views views = menu::Build_Menu_Views(scene, Mission_List(), *Aircraft_List());
  // The scoreboard is wired before the panels exist, so it reaches the
  // mission panel through a handle filled in just after.
  auto missions = std::make_shared<Ref<Menu_Scene_Selector_CS>>();
  std::function<void()> openScoreboard = Menu_Scoreboard_Hook(scene, [missions] {
    if (*missions) (*missions)->Open_Scene_Selector();
  });
  const menu::Menu_Panels panels =
      menu::Build_Menu_Panels(scene, Mission_List(), Aircraft_List(), views, std::move(openScoreboard));
  *missions = panels.scenes;
  Menu_Options_Hook(scene);
  Add_Scene_Fader(scene);
  Add_Sound_Manager(scene, Menu_Music());
}

}  // namespace sortie::content
