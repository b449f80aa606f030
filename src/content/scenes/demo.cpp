/*
 * Builds a small scene around one joystick that the game controller and the beacon both refer to.
 * The stick is created first because both need a reference to it; the fire button stands apart and
 * only writes to the log.
 */
#include "content/scenes/demo.h"

#include "game/core/game_controller.h"
#include "game/demo/demo_beacon.h"
#include "platform/log/log.h"
#include "platform/ui/pointer_trigger.h"

namespace sortie::content {

void Build_Demo(Scene& scene) {
  Game_Object& hud = scene.Create_Object("HUD");
  Game_Object& stickObject = scene.Create_Object("Joystick", &hud.transform);
  auto& stick = stickObject.Add_Component<On_Screen_Joystick>();
  auto& stickTrigger = stickObject.Add_Component<Pointer_Trigger>();
  // Names the control this trigger stands for; the fire button below does the same.
  stickTrigger.controlName = "stick";
  Game_Object& fireObject = scene.Create_Object("Fire_Button", &hud.transform);
  auto& fire = fireObject.Add_Component<Pointer_Trigger>();
  fire.controlName = "fire";
  fire.onPointerDown = [] { Log::Info("Fire pressed."); };
  fire.onPointerUp = [] { Log::Info("Fire released."); };

  Game_Object& controller = scene.Create_Object("Game_Controller");
  controller.Add_Component<Game_Controller_CS>().Joystick = Ref<On_Screen_Joystick>(stick);

  Game_Object& beacon = scene.Create_Object("Beacon");
  beacon.Add_Component<Demo_Beacon_CS>().stick = Ref<On_Screen_Joystick>(stick);
}

}  // namespace sortie::content
