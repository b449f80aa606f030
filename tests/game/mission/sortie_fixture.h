/*
 * Sets up a complete mission in code and gives tests handles to drive it. Load passes Build to the
 * test world, which makes the controller, referee, HUD, optional continue window and spawner,
 * filling the Refs at the bottom of the class, so those hold nothing before Load. The aircraft are
 * not built there: Test_Aircraft returns a template that the spawner's data carries. The static
 * helpers find the flying aircraft through the spawner's static Player_Transform, so a test should
 * ask again after a respawn instead of keeping an old pointer.
 */
#pragma once
// A small sortie for the referee's tests: the scene controller (sea at 0),
// the score manager, the continue window with its four buttons, and the
// spawner with four aircraft. Each aircraft is a kinematic body on the
// player's layer with a fuselage part and two wings, a damage control, and
// a mover that flies it along +z at `speed`.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/game_controller.h"
#include "game/core/general_settings.h"
#include "game/core/layers.h"
#include "game/core/messages.h"
#include "game/mission/continue_manager.h"
#include "game/mission/score_manager.h"
#include "game/player/damage_control.h"
#include "game/player/player_spawner.h"
#include "platform/animation/animation.h"
#include "platform/object/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "support/test_world.h"

namespace sortie::test {

// Flies its object straight ahead, as the flight control would.
class Test_Mover : public Behaviour {
 public:
  // In metres per second on each axis, because Update scales it by the frame's time.
  Vec3 velocity{0, 0, 0};

 protected:
  // Moves the transform directly and never touches the body, so a speed of 40 covers 40 m in one
  // second at any frame rate.
  void Update() override { transform().Set_Position(transform().Position() + velocity * Time::Delta_Time()); }
};

// Counts the broadcasts the aircraft receives.
class Linkage_Recorder : public Behaviour, public Destroyed_Linkage_Receiver {
 public:
  // A count and not a flag, so a test can tell a loss announced once from one announced twice.
  int calls = 0;
  void Destroyed_Linkage() override { ++calls; }
};

struct Sortie_Options {
  bool useTimeLimit = false;
  float limitTime = 180;
  // One aircraft is made per entry and the index goes into its name, so 400 is the cost of
  // Aircraft_2.
  std::vector<int> costs{0, 150, 400, 250};
  // When false, no continue manager is built and `window` stays empty.
  bool withWindow = true;
  Vec3 start{0, 100, 0};
  float speed = 0;  // m/s along +z
};

// Four points joined by four triangles into a closed wedge 2 m wide, 2 m long and 0.6 m high, so
// it has a volume and not just a surface.
inline std::shared_ptr<const Collision_Mesh> Test_Part_Mesh() {
  return Collision_Mesh::Make({{-1, -0.3f, -1}, {1, -0.3f, -1}, {0, 0.3f, 1}, {0, -0.3f, 1}},
                              {0, 1, 2, 0, 2, 3, 1, 3, 2, 0, 3, 1}, "part");
}

// Gives an effect prefab nothing but a name, which is enough to count its copies. The pointer is
// captured, not the text, so pass a string literal or something else that outlives the template.
inline Template Named(const char* name) {
  return [name](Game_Object& root) { root.name = name; };
}

inline Template Test_Aircraft(float speed) {
  return [speed](Game_Object& root) {
    root.layer = layers::kPlayer;
    root.Add_Component<Test_Mover>().velocity = Vec3(0, 0, speed);
    auto& body = root.Add_Component<Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    // The one collider enabled in flight; it stands for the whole aircraft until the parts take
    // over.
    root.Add_Component<Box_Collider>().size = Vec3(6, 1, 4);
    root.Add_Component<Linkage_Recorder>();
    Scene& scene = root.scene();
    auto Part = [&](const char* name, Vec3 local) -> Transform& {
      Game_Object& part = scene.Create_Object(name, &root.transform);
      part.layer = layers::kPlayer;
      part.transform.Set_Local_Position(local);
      auto& mesh = part.Add_Component<Mesh_Collider>();
      mesh.mesh = Test_Part_Mesh();
      // Off until the aircraft breaks up, so that the parts do not collide while the box above is
      // in use.
      mesh.Set_Enabled(false);
      return part.transform;
    };
    auto& damage = root.Add_Component<Player_Damage_Control_CS>();
    damage.mainPart = Part("Fuselage", Vec3(0));
    // The wings sit 3 m to each side of the centre, which gives each a clear outward direction
    // when the aircraft comes apart.
    damage.subParts = {Part("Wing_L", Vec3(-3, 0, 0)), Part("Wing_R", Vec3(3, 0, 0))};
    damage.explosionPrefab = Named("Explosion");
    damage.waterSplashPrefab = Named("Splash");
  };
}

class Sortie_Test : public ::testing::Test {
 protected:
  void Load(const Sortie_Options& options = {}) {
    // The options are captured by copy, since the default argument is a temporary that ends with
    // the call.
    world.Load([this, options](Scene& scene) { Build(scene, options); });
  }

  void Build(Scene& scene, const Sortie_Options& options) {
    auto& controller = scene.Create_Object("Game_Controller").Add_Component<Game_Controller_CS>();
    controller.Sea_Level = 0;
    auto& referee = scene.Create_Object("Score_Manager").Add_Component<Score_Manager_CS>();
    referee.useTimeLimit = options.useTimeLimit;
    referee.limitTime = options.limitTime;
    referee.timeText = scene.Create_Object("Time_Text").Add_Component<Text>();
    referee.messageText = scene.Create_Object("Message_Text").Add_Component<Text>();
    referee.messageDistText = scene.Create_Object("Message_Dist_Text").Add_Component<Text>();
    score = referee;
    // Must come before Build_Window, which dereferences `hud` to list it among the canvases to
    // disable.
    hud = scene.Create_Object("HUD").Add_Component<Canvas>();
    if (options.withWindow) Build_Window(scene);

    Game_Object& spawnerObject = scene.Create_Object("Player_Spawner");
    // The spawner's own position is the start point of the sortie.
    spawnerObject.transform.Set_Position(options.start);
    auto& made = spawnerObject.Add_Component<Player_Spawner_CS>();
    auto list = std::make_shared<Player_Data_Base>();
    for (size_t i = 0; i < options.costs.size(); ++i) {
      Player_Data data;
      data.Name = "Aircraft_" + std::to_string(i);
      data.Prefab = Test_Aircraft(options.speed);
      data.Cost = options.costs[i];
      list->playerData.push_back(data);
    }
    made.playerDataBase = list;
    spawner = made;
  }

  void Build_Window(Scene& scene) {
    Game_Object& root = scene.Create_Object("Continue_Canvas");
    root.Add_Component<Canvas>();
    auto& made = root.Add_Component<Continue_Manager_CS>();
    made.disabledCanvases = {*hud};
    auto closeClip = std::make_shared<Animation_Clip>();
    closeClip->duration = 0.25f;  // 15 frames
    made.windowCloseAnimClip = closeClip;
    auto Window = [&](const char* name) -> Game_Object& {
      Game_Object& o = scene.Create_Object(name, &root.transform);
      o.Add_Component<Animation>();
      return o;
    };
    auto Button_In = [&](Game_Object& window, const char* name, void (Continue_Manager_CS::*press)()) {
      Game_Object& o = scene.Create_Object(name, &window.transform);
      // A Ref and not a plain reference: a click that comes after the manager is destroyed then
      // does nothing.
      const Ref<Continue_Manager_CS> target(made);
      o.Add_Component<Button>().onClick = [target, press] {
        if (target) (target.Get()->*press)();
      };
      return Ref<Game_Object>(o);
    };
    Game_Object& continueWindow = Window("Continue_Window");
    Game_Object& warningWindow = Window("Warning_Window");
    made.causeText = scene.Create_Object("Continue_Cause_Text", &continueWindow.transform).Add_Component<Text>();
    made.continueObject = continueWindow;
    made.warningObject = warningWindow;
    made.continueButton = Button_In(continueWindow, "Continue_Button", &Continue_Manager_CS::Respawn_Button_Pressed);
    made.giveUpButton = Button_In(continueWindow, "Give_Up_Button", &Continue_Manager_CS::Give_Up_1st_Button_Pressed);
    // The two warning buttons are not stored in the manager's fields; Click reaches them by object
    // name, so the names here are part of what tests rely on.
    Button_In(warningWindow, "Give_Up_Confirm_Button", &Continue_Manager_CS::Give_Up_2nd_Button_Pressed);
    Button_In(warningWindow, "Close_Button", &Continue_Manager_CS::Close_Button_Pressed);
    window = made;
  }

  // A full click on the named button, as a finger or a script gives it. A
  // button that is not shown cannot be pressed (`mayBeHidden`).
  void Click(const char* name, bool mayBeHidden = false) {
    Game_Object* o = world.scene().Find(name);
    if (!o && mayBeHidden) return;
    // A failed ASSERT leaves only this function; the calling test runs on with the failure
    // recorded.
    ASSERT_NE(o, nullptr) << name;
    o->Get_Component<Button>()->Click();
  }

  static Transform* Aircraft() { return Player_Spawner_CS::Player_Transform.Get(); }
  // Null both when there is no aircraft and when the aircraft remains without its damage control.
  // Tests read the second case as the aircraft being lost.
  static Player_Damage_Control_CS* Damage() {
    Transform* a = Aircraft();
    return a ? a->gameObject().Get_Component<Player_Damage_Control_CS>() : nullptr;
  }
  // Destroys the aircraft flying now.
  static void Shoot_Down() {
    Player_Damage_Control_CS* damage = Damage();
    ASSERT_NE(damage, nullptr);
    damage->Set_Damage(1e6f);
  }
  // Returns a reference into static settings, so a test can set the points as well as read them.
  static int& Points() { return General_Settings_CS::Current_Score_Record.Total_Points; }

  // Declared first and so destroyed last: the Refs below go before the world they point into.
  Test_World world;
  Ref<Score_Manager_CS> score;
  Ref<Continue_Manager_CS> window;
  Ref<Player_Spawner_CS> spawner;
  Ref<Canvas> hud;
};

}  // namespace sortie::test
