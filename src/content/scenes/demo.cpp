/*
 * Assembles the demo scene: the showcase flight, a HUD with a stick and a fire button, and two
 * further objects, the game controller and the beacon, which are both given that same stick.
 */
#include "content/scenes/demo.h"

#include "content/hud/hud_widgets.h"
#include "content/scenes/flight_test.h"
#include "game/core/game_controller.h"
#include "game/demo/demo_beacon.h"
#include "platform/log/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/on_screen_joystick.h"
#include "platform/ui/pointer_trigger.h"

namespace sortie::content {
namespace {

// The stick bottom left and one fire button bottom right, drawn so a player
// sees what the runner presses.
On_Screen_Joystick& Add_Controls(Scene& scene) {
  Game_Object& hudObject = scene.Create_Object("HUD");
  hudObject.Add_Component<Canvas>();
  Transform& hud = hudObject.transform;

  Game_Object& stickObject = hud::Rect_Object(scene, "Joystick", hud, Vec2(0, 0), Vec2(220), Vec2(50, 40));
  // Turned on explicitly so that the circle takes touches; the knob drawn over it is left as
  // Add_Image makes it.
  hud::Add_Image(stickObject, Image_Shape::Circle, Vec4(0.10f, 0.14f, 0.20f, 0.35f)).raycastTarget = true;
  auto& stick = stickObject.Add_Component<On_Screen_Joystick>();
  stickObject.Add_Component<Pointer_Trigger>().controlName = "stick";
  Game_Object& knob = hud::Rect_Object(scene, "Knob", stickObject.transform, Vec2(0.5f), Vec2(90), Vec2(0));
  hud::Add_Image(knob, Image_Shape::Circle, Vec4(0.92f, 0.95f, 1.0f, 0.8f));
  stick.knob = knob.transform;

  Game_Object& fireObject = hud::Rect_Object(scene, "Fire_Button", hud, Vec2(1, 0), Vec2(150), Vec2(-60, 60));
  hud::Add_Image(fireObject, Image_Shape::Circle, Vec4(0.10f, 0.14f, 0.20f, 0.45f)).raycastTarget = true;
  auto& fire = fireObject.Add_Component<Pointer_Trigger>();
  fire.controlName = "fire";
  // Both handlers just write to the log, so a press leaves a trace there but fires nothing from
  // here.
  fire.onPointerDown = [] { Log::Info("Fire pressed."); };
  fire.onPointerUp = [] { Log::Info("Fire released."); };
  Game_Object& label = hud::Rect_Object(scene, "Label", fireObject.transform, Vec2(0.5f), Vec2(150, 30), Vec2(0));
  hud::Add_Label(label, "FIRE", "発射", 30, Text_Anchor::Middle_Center);

  Game_Object& title = hud::Rect_Object(scene, "Title", hud, Vec2(0, 1), Vec2(600, 40), Vec2(36, -28));
  hud::Add_Label(title, "SORTIE - Demo", "出撃 ― デモ", 30, Text_Anchor::Upper_Left).shadowOffset = Vec2(1.5f, -1.5f);
  return stick;
}

}  // namespace

// The controls come before the controller and the beacon because both hold a reference to the
// stick that Add_Controls returns; sharing one stick means the two see the same input.
void Build_Demo(Scene& scene) {
  Add_Showcase_Flight(scene);
  On_Screen_Joystick& stick = Add_Controls(scene);

  Game_Object& controller = scene.Create_Object("Game_Controller");
  controller.Add_Component<Game_Controller_CS>().Joystick = Ref<On_Screen_Joystick>(stick);

  Game_Object& beacon = scene.Create_Object("Beacon");
  beacon.Add_Component<Demo_Beacon_CS>().stick = Ref<On_Screen_Joystick>(stick);
}

}  // namespace sortie::content
