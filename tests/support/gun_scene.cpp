/*
 * Supplies the parts of gun tests and a way to count the results. Test_Bullet returns a function
 * that dresses a bullet's root object, and Add_Aircraft hands that template to the fire control.
 * The bullet's impact templates do nothing but name their object, so Count_Objects_Named can tell
 * by name which kind of impact took place. The helpers keep no state of their own; everything they
 * make lives in the scene.
 */
#include "support/gun_scene.h"

#include "game/core/game_controller.h"
#include "game/enemy/npc_id.h"
#include "game/hud/radar_control.h"
#include "game/player/bullet_control_homing.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace sortie::test {
namespace {

// The lambda copies the pointer, not the text, so `name` must outlive the template. The constants
// passed in below last for the whole program.
Template Named_Effect(const char* name) {
  return [name](Game_Object& root) { root.name = name; };
}

}  // namespace

// The radar gets no symbol or marker prefabs here, unlike the one in the flight scene.
void Add_Mission_Objects(Scene& scene) {
  scene.Create_Object("Game_Controller").Add_Component<Game_Controller_CS>();
  scene.Create_Object("Score_Manager").Add_Component<Score_Manager_CS>();
  scene.Create_Object("Radar").Add_Component<Radar_Control_CS>();

  Game_Object& gaugeObject = scene.Create_Object("Barrel_Gauge");
  gaugeObject.Add_Component<Audio_Source>().playOnAwake = false;
  auto& gauge = gaugeObject.Add_Component<UI_Barrel_Indicator_CS>();
  gauge.temperatureSlider = scene.Create_Object("Slider", &gaugeObject.transform).Add_Component<Slider>();
  gauge.overHeatingText = scene.Create_Object("Over_Heating", &gaugeObject.transform).Add_Component<Text>();
  gauge.labelText = scene.Create_Object("Label", &gaugeObject.transform).Add_Component<Text>();
}

// The settings are captured by value, so the template can build any number of bullets after the
// caller's struct is gone.
Template Test_Bullet(Bullet_Settings settings) {
  return [settings](Game_Object& root) {
    root.name = settings.homing ? "Homing_Bullet" : "Bullet";
    auto& body = root.Add_Component<Rigidbody>();
    body.useGravity = false;
    auto& collider = root.Add_Component<Sphere_Collider>();
    collider.radius = settings.radius;
    // Both branches bind to the base class, so the setup below serves either kind of bullet.
    Player_Bullet_Control_Base_CS& bullet = settings.homing
                                                ? root.Add_Component<Player_Bullet_Control_Homing_CS>()
                                                : root.Add_Component<Player_Bullet_Control_Base_CS>();
    bullet.lifeTime = settings.lifeTime;
    bullet.thisRigidbody = body;
    bullet.thisCollider = collider;
    bullet.hitTargetPrefab = Named_Effect(kHit_Target);
    bullet.hitWaterPrefab = Named_Effect(kHit_Water);
    bullet.hitNonTargetPrefab = Named_Effect(kHit_Non_Target);
  };
}

Player_Fire_Control_CS& Add_Aircraft(Scene& scene, int firePoints, Template bullet, Vec3 position, Quat rotation) {
  Game_Object& aircraft = scene.Create_Object("Aircraft");
  aircraft.transform.Set_Position_And_Rotation(position, rotation);
  auto& guns = aircraft.Add_Component<Player_Fire_Control_CS>();
  guns.bulletPrefab = std::move(bullet);
  for (int i = 0; i < firePoints; ++i) {
    Game_Object& point = scene.Create_Object("Fire_Point_" + std::to_string(i), &aircraft.transform);
    // Spreads the points one unit apart, centred on the aircraft: three points get x = -1, 0, 1,
    // two get -0.5 and 0.5, and a single one gets 0.
    point.transform.Set_Local_Position(Vec3(float(i) - 0.5f * float(firePoints - 1), 0, 1));
    guns.firePointTranforms.push_back(point.transform);
  }
  return guns;
}

// The damage control keeps its default settings; a test that needs others changes them through the
// returned object.
Game_Object& Add_Enemy(Scene& scene, const std::string& name, Vec3 position, int type, float radius) {
  Game_Object& enemy = scene.Create_Object(name);
  enemy.transform.Set_Position(position);
  auto& id = enemy.Add_Component<NPC_ID_CS>();
  id.idProp.Type = static_cast<Unit_Type>(type);  // tests also try codes outside the kinds
  id.idProp.Name = name;
  enemy.Add_Component<NPC_Damage_Control_Base_CS>();
  enemy.Add_Component<Sphere_Collider>().radius = radius;
  return enemy;
}

namespace {
// An object pending destruction hides its whole subtree from the count. Otherwise the object and
// its descendants each count, so a match inside a match gives 2.
int Count_In_Tree(const Game_Object& object, const std::string& name) {
  if (object.Is_Pending_Destroy()) return 0;
  int count = object.name == name ? 1 : 0;
  for (Transform* child : object.transform.Children()) count += Count_In_Tree(child->gameObject(), name);
  return count;
}
}  // namespace

// Names must match exactly: "Bullet" does not count a "Homing_Bullet".
int Count_Objects_Named(const Scene& scene, const std::string& name) {
  int count = 0;
  for (Game_Object* root : scene.Root_Objects()) count += Count_In_Tree(*root, name);
  return count;
}

}  // namespace sortie::test
