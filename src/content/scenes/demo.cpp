#include "content/scenes/demo.h"

#include <string>

#include "game/core/game_controller.h"
#include "platform/log/log.h"
#include "platform/routine/routine.h"
#include "platform/time/time.h"
#include "platform/ui/pointer_trigger.h"

namespace sortie::content {
namespace {

// Circles slowly and reports once a second, and when the stick or fire control is used.
class Demo_Beacon final : public Behaviour {
 public:
  Ref<On_Screen_Joystick> stick;

  void Start() override {
    Log::Info("Demo beacon is up.");
    Start_Routine(Report_Every_Second());
  }
  void Update() override {
    transform().Rotate(Vec3(0, 1, 0), 30.0f * Time::Delta_Time(), Space::World);
    transform().Translate(Vec3(0, 0, 10.0f * Time::Delta_Time()));
    const bool touched = stick && stick->Is_Touched();
    if (touched != wasTouched) Log::Info(touched ? "Stick touched." : "Stick released.");
    wasTouched = touched;
  }

 private:
  Routine Report_Every_Second() {
    for (int second = 1;; ++second) {
      co_await Wait_Seconds{1.0};
      Log::Info("Beacon second " + std::to_string(second) + ".");
    }
  }
  bool wasTouched = false;
};

}  // namespace

void Build_Demo(Scene& scene) {
  Game_Object& hud = scene.Create_Object("HUD");
  Game_Object& stickObject = scene.Create_Object("Joystick", &hud.transform);
  auto& stick = stickObject.Add_Component<On_Screen_Joystick>();
  auto& stickTrigger = stickObject.Add_Component<Pointer_Trigger>();
  stickTrigger.controlName = "stick";
  Game_Object& fireObject = scene.Create_Object("Fire_Button", &hud.transform);
  auto& fire = fireObject.Add_Component<Pointer_Trigger>();
  fire.controlName = "fire";
  fire.onPointerDown = [] { Log::Info("Fire pressed."); };
  fire.onPointerUp = [] { Log::Info("Fire released."); };

  Game_Object& controller = scene.Create_Object("Game_Controller");
  controller.Add_Component<Game_Controller_CS>().Joystick = Ref<On_Screen_Joystick>(stick);

  Game_Object& beacon = scene.Create_Object("Beacon");
  beacon.Add_Component<Demo_Beacon>().stick = Ref<On_Screen_Joystick>(stick);
}

}  // namespace sortie::content
