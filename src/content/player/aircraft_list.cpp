/*
 * Turns one table of tunings into the list of selectable aircraft and the templates that build
 * them. A single index ties together a table row, its cached meshes and its place in the list.
 * Each aircraft template remembers just that index; when run, it builds the airframe, copies the
 * flight numbers over the component's defaults, arms it and adds the parts for breaking up. Table,
 * meshes and list are made at first use and then shared.
 */
#include "content/player/aircraft_list.h"

#include <vector>

#include "content/bullets/bullets.h"
#include "content/effects/effects.h"
#include "content/enemies/unit_parts.h"
#include "content/enemies/unit_wiring.h"
#include "content/meshes/aircraft_meshes.h"
#include "content/meshes/palette.h"
#include "content/player/guns.h"
#include "content/player/player_aircraft.h"
#include "game/player/bullet_control_base.h"
#include "game/player/fire_control.h"
#include "game/player/flying_control.h"
#include "platform/math/rotation.h"
#include "platform/particles/particle_system.h"

namespace sortie::content {
namespace {

// Add_Guns already gives each aircraft two wing-root guns, so the layouts end up with two, three
// and four fire points: Arm adds nothing, one in the nose, or an outer pair.
enum class Gun_Layout { Wing_Roots, Wing_Roots_And_Nose, Four_In_The_Wings };

// The rows of the table use designated initialisers, which must follow the order of declaration,
// so moving a field here means moving it in each row too.
struct Aircraft_Tuning {
  const char* name;
  const char* nameJPN;
  int cost;
  // Copied into Player_Data as they stand; nothing derives them from the tuning below, so a change
  // to speed, turning, guns or armour needs its stars adjusted by hand.
  int speedStars, turnStars, fireStars, armorStars;
  Fighter_Livery livery;
  // Members a row leaves out keep the initial values of Fighter_Shape, so changing those reshapes
  // aircraft here: Tempest, for one, gives no span.
  Fighter_Shape shape;
  // Flight.
  float standardSpeed, boostSpeed, accelerationRate, pitchSpeed, rollSpeed, yawSpeed, boostCostRate;
  // Guns and their bullets.
  Gun_Layout guns;
  bool homing;
  float reloadingTime, heatUpRate, blurAngle;
  // Speed and life together set the reach: a Swallow bullet that held its initial speed would
  // cover 320 x 3.0 = 960 units, a Falcon one 360 x 2.6 = 936, so a faster bullet need not reach
  // farther.
  float attackPoint, bulletSpeed, bulletLife;
  // Armour.
  float hitPoint;
};

// Cheap aircraft are forgiving and weak; the dear ones fast, well armed and
// hard to kill. The fire star follows damage per second of sustained fire.
const std::vector<Aircraft_Tuning>& Tunings() {
  // A row's position is its index, which also sets the selector's order and the entry flown when a
  // mission opens without the menu; a row put in before Falcon (index 3) would change that
  // aircraft. The vector is const, so references to its rows stay valid.
  static const std::vector<Aircraft_Tuning> tunings = {
      {.name = "Swallow", .nameJPN = "スワロー", .cost = 0,
       .speedStars = 2, .turnStars = 4, .fireStars = 1, .armorStars = 1,
       .livery = {.top = palette::kSwallow_Top, .belly = palette::kSwallow_Belly, .accent = palette::kSwallow_Accent},
       // A short trainer: straight wing set low, one tall fin.
       .shape = {.span = 1.1f, .sweep = 0.1f, .chord = 1.05f, .nose = 0.85f, .tail = 0.9f, .girth = 0.95f,
                 .wingRaise = -0.3f, .finHeight = 1.1f},
       .standardSpeed = 40, .boostSpeed = 58, .accelerationRate = 40,
       .pitchSpeed = 72, .rollSpeed = 200, .yawSpeed = 24, .boostCostRate = 0.4f,
       .guns = Gun_Layout::Wing_Roots, .homing = false,
       .reloadingTime = 0.3f, .heatUpRate = 0.025f, .blurAngle = 0.5f,
       .attackPoint = 8, .bulletSpeed = 320, .bulletLife = 3.0f,
       .hitPoint = 100},
      {.name = "Kestrel", .nameJPN = "ケストレル", .cost = 400,
       .speedStars = 3, .turnStars = 3, .fireStars = 2, .armorStars = 2,
       .livery = {.top = palette::kKestrel_Top, .belly = palette::kKestrel_Belly, .accent = palette::kKestrel_Accent},
       // A slim shoulder wing whose tips reach forward, tailplanes on the fin's tip.
       .shape = {.span = 1.0f, .sweep = -0.55f, .chord = 1.05f, .nose = 1.05f, .girth = 0.88f,
                 .wingRaise = 0.35f, .wingForward = -1.0f, .tTail = true, .finHeight = 1.05f, .finSweep = 0.6f},
       .standardSpeed = 42, .boostSpeed = 62, .accelerationRate = 50,
       .pitchSpeed = 62, .rollSpeed = 180, .yawSpeed = 20, .boostCostRate = 0.4f,
       .guns = Gun_Layout::Wing_Roots, .homing = false,
       .reloadingTime = 0.25f, .heatUpRate = 0.022f, .blurAngle = 0.6f,
       .attackPoint = 8, .bulletSpeed = 320, .bulletLife = 3.0f,
       .hitPoint = 105},
      {.name = "Lancer", .nameJPN = "ランサー", .cost = 1200,
       .speedStars = 4, .turnStars = 2, .fireStars = 4, .armorStars = 5,
       .livery = {.top = palette::kLancer_Top, .belly = palette::kLancer_Belly, .accent = palette::kLancer_Accent},
       // A heavy body on broad, nearly straight wings, two upright fins.
       .shape = {.span = 1.2f, .sweep = 0.35f, .chord = 1.2f, .twinFins = true, .nose = 1.05f, .tail = 1.05f,
                 .girth = 1.2f, .finHeight = 0.9f, .finCant = 0},
       .standardSpeed = 48, .boostSpeed = 74, .accelerationRate = 45,
       .pitchSpeed = 56, .rollSpeed = 150, .yawSpeed = 17, .boostCostRate = 0.35f,
       .guns = Gun_Layout::Four_In_The_Wings, .homing = false,
       .reloadingTime = 0.35f, .heatUpRate = 0.03f, .blurAngle = 0.5f,
       .attackPoint = 9, .bulletSpeed = 340, .bulletLife = 2.8f,
       .hitPoint = 150},
      {.name = "Falcon", .nameJPN = "ファルコン", .cost = 2500,
       .speedStars = 4, .turnStars = 4, .fireStars = 4, .armorStars = 3,
       .livery = {.top = palette::kFighter_Top, .belly = palette::kFighter_Belly, .accent = palette::kFighter_Accent},
       // Swept wing and two fins leaning outward.
       .shape = {.span = 0.95f, .sweep = 1.2f, .chord = 1.0f, .twinFins = true},
       .standardSpeed = 45, .boostSpeed = 70, .accelerationRate = 55,
       .pitchSpeed = 66, .rollSpeed = 210, .yawSpeed = 21, .boostCostRate = 0.38f,
       .guns = Gun_Layout::Wing_Roots_And_Nose, .homing = false,
       .reloadingTime = 0.2f, .heatUpRate = 0.02f, .blurAngle = 0.5f,
       .attackPoint = 9, .bulletSpeed = 360, .bulletLife = 2.6f,
       .hitPoint = 120},
      {.name = "Tempest", .nameJPN = "テンペスト", .cost = 4000,
       .speedStars = 5, .turnStars = 5, .fireStars = 5, .armorStars = 3,
       .livery = {.top = palette::kTempest_Top, .belly = palette::kTempest_Belly, .accent = palette::kTempest_Accent},
       // A long nose, foreplanes, one delta wing and a single fin.
       .shape = {.nose = 1.1f, .girth = 0.92f, .delta = true, .canards = true, .finHeight = 1.15f, .finSweep = 1.25f},
       .standardSpeed = 50, .boostSpeed = 80, .accelerationRate = 60,
       .pitchSpeed = 70, .rollSpeed = 230, .yawSpeed = 23, .boostCostRate = 0.35f,
       .guns = Gun_Layout::Wing_Roots_And_Nose, .homing = true,
       .reloadingTime = 0.25f, .heatUpRate = 0.022f, .blurAngle = 0.5f,
       .attackPoint = 10, .bulletSpeed = 330, .bulletLife = 3.0f,
       .hitPoint = 110},
  };
  return tunings;
}

// Builds the meshes of the whole table on the first call, whichever index is asked for. The vector
// is complete before a reference leaves, so no later push_back can move elements under a caller.
// The index must be below the number of rows.
const Aircraft_Meshes& Meshes_Of(size_t index) {
  static std::vector<Aircraft_Meshes> meshes;
  if (meshes.empty())
    for (const Aircraft_Tuning& tuning : Tunings()) meshes.push_back(Build_Fighter_Meshes(tuning.livery, tuning.shape));
  return meshes[index];
}

// Makes a template that runs the stock builder and then writes this aircraft's numbers over what
// it set. The four values are captured by copy, so the template does not depend on the row it came
// from.
Template Bullet_Of(const Aircraft_Tuning& tuning) {
  return [homing = tuning.homing, attack = tuning.attackPoint, speed = tuning.bulletSpeed,
          life = tuning.bulletLife](Game_Object& root) {
    if (homing)
      Build_Player_Homing_Bullet(root);
    else
      Build_Player_Bullet(root);
    // Fetched by the base type, so the same three settings serve the plain and the homing bullet.
    auto* bullet = root.Get_Component<Player_Bullet_Control_Base_CS>();
    bullet->attackPoint = attack;
    bullet->initialSpeed = speed;
    bullet->lifeTime = life;
  };
}

void Add_Fire_Point(Player_Fire_Control_CS& guns, Game_Object& root, const char* name, Vec3 at) {
  Game_Object& point = root.scene().Create_Object(name, &root.transform);
  point.transform.Set_Local_Position(at);
  guns.firePointTranforms.push_back(point.transform);
}

// Add_Guns comes first because it creates the component and the two wing-root points; the settings
// after it replace its defaults, the bullet template among them.
void Arm(Game_Object& root, const Aircraft_Tuning& tuning, const Aircraft_Meshes& meshes,
         Player_Flying_Control_CS& flight) {
  Player_Fire_Control_CS& guns = Add_Guns(root, tuning.homing);
  guns.bulletPrefab = Bullet_Of(tuning);
  guns.reloadingTime = tuning.reloadingTime;
  guns.heatUpRate = tuning.heatUpRate;
  guns.blurAngle = tuning.blurAngle;
  // The guns sit in this airframe's wings and nose.
  const Fighter_Points& at = meshes.points;
  // Takes the side from x and the distance from p, which must therefore describe the right-hand
  // gun: with p.x = 2, a point at -1.7 goes to -2 and one at 1.7 to 2.
  auto mirrored = [](Vec3 p, float x) { return Vec3(x < 0 ? -p.x : p.x, p.y, p.z); };
  // Must run before the extra points are added: the loop moves whatever is in the list to the
  // wing-gun position, and would pull nose and outer guns there too.
  for (const Ref<Transform>& point : guns.firePointTranforms)
    point->Set_Local_Position(mirrored(at.wingGun, point->Local_Position().x));
  if (tuning.guns == Gun_Layout::Wing_Roots_And_Nose) Add_Fire_Point(guns, root, kFire_Point_Nose, at.noseGun);
  if (tuning.guns == Gun_Layout::Four_In_The_Wings) {
    Add_Fire_Point(guns, root, kFire_Point_Outer_Left, mirrored(at.outerGun, -1));
    Add_Fire_Point(guns, root, kFire_Point_Outer_Right, at.outerGun);
  }
  flight.bulletSpeed = tuning.bulletSpeed;  // the aim assist leads with the real bullets
}

// Starts at the aircraft's own pose, then takes the local offset and a half turn about the
// vertical axis, so its forward axis points at the tail.
Particle_System& Add_Smoke(Game_Object& root, const char* name, Vec3 at, Vec4 colour, bool emitting) {
  Game_Object& smoke =
      root.scene().Instantiate(Build_Smoke_Effect, root.transform.Position(), root.transform.Rotation(), &root.transform, name);
  smoke.transform.Set_Local_Position(at);
  smoke.transform.Set_Local_Rotation(Angle_Axis(180, Vec3(0, 1, 0)));
  auto& ps = *smoke.Get_Component<Particle_System>();
  ps.main.startColor = colour;
  ps.emission.enabled = emitting;
  return ps;
}

// The parts that come apart, each with the hull of its mesh switched off
// until the aircraft breaks up; a faint trail from the nozzle that darkens
// when damaged, and a fire that lights when dying.
void Add_Damage_Parts(Game_Object& root, const Aircraft_Meshes& meshes, float hitPoint) {
  Player_Damage_Parts parts;
  parts.hitPoint = hitPoint;
  parts.explosionPrefab = Build_Explosion_Effect;
  parts.waterSplashPrefab = Build_Water_Splash_Effect;
  const std::pair<const char*, const Mesh_Handle*> pieces[] = {
      {"Fuselage", &meshes.fuselage}, {"Wing_R", &meshes.wingRight}, {"Wing_L", &meshes.wingLeft}, {"Tail", &meshes.tail}};
  for (const auto& [name, mesh] : pieces) {
    // The pieces are looked up by name among the model's children and the result is dereferenced
    // at once, so the names above must match the model's.
    Transform& piece = *root.transform.Find(name);
    Add_Hull_Collider(piece.gameObject(), *mesh, false);
    if (piece.gameObject().name == "Fuselage")
      parts.mainPart = piece;
    else
      parts.subParts.push_back(piece);
  }
  Particle_System& trail =
      Add_Smoke(root, "Smoke", meshes.points.nozzle + Vec3(0, 0.2f, -0.4f), Vec4(0.9f, 0.9f, 0.9f, 0.12f), true);
  trail.emission.rateOverTime = 20;
  parts.smokeParticleSystems.push_back(trail);
  // Placed at a fixed offset rather than from the mesh's points, so it sits at the same spot on
  // each airframe; its emission starts off, unlike the trail's.
  Particle_System& fire =
      Add_Smoke(root, "Dying_Fire", Vec3(0.8f, 0.2f, -1.0f), Vec4(1.0f, 0.45f, 0.12f, 0.8f), false);
  fire.render.blend = Particle_Blend::Additive;
  parts.dyingParticleSystems.push_back(fire);
  Wire_Player_Damage(root, parts);
}

// The airframe goes first: it returns the flight control that Arm needs and makes the children
// that Add_Damage_Parts looks up.
void Build_Listed_Aircraft(Game_Object& root, size_t index) {
  const Aircraft_Tuning& tuning = Tunings()[index];
  const Aircraft_Meshes& meshes = Meshes_Of(index);
  Player_Flying_Control_CS& flight = Build_Airframe(root, meshes);
  flight.standardSpeed = tuning.standardSpeed;
  flight.boostSpeed = tuning.boostSpeed;
  flight.accelerationRate = tuning.accelerationRate;
  flight.pitchSpeed = tuning.pitchSpeed;
  flight.rollSpeed = tuning.rollSpeed;
  flight.yawSpeed = tuning.yawSpeed;
  flight.boostCostRate = tuning.boostCostRate;
  Arm(root, tuning, meshes, flight);
  Add_Damage_Parts(root, meshes, tuning.hitPoint);
}

}  // namespace

const Aircraft_Meshes& Listed_Aircraft_Meshes(size_t index) { return Meshes_Of(index); }

const std::shared_ptr<const Player_Data_Base>& Aircraft_List() {
  static const std::shared_ptr<const Player_Data_Base> list = [] {
    auto base = std::make_shared<Player_Data_Base>();
    for (size_t i = 0; i < Tunings().size(); ++i) {
      const Aircraft_Tuning& tuning = Tunings()[i];
      Player_Data data;
      data.Name = tuning.name;
      data.Name_JPN = tuning.nameJPN;
      // Captures the index by value, since i is gone by the time the template runs. Meshes are not
      // built here, so reading the list for names and costs does not pay for them.
      data.Prefab = [i](Game_Object& root) { Build_Listed_Aircraft(root, i); };
      data.Cost = tuning.cost;
      data.Speed = tuning.speedStars;
      data.Turn = tuning.turnStars;
      data.Fire = tuning.fireStars;
      data.Armor = tuning.armorStars;
      base->playerData.push_back(std::move(data));
    }
    return std::shared_ptr<const Player_Data_Base>(base);
  }();
  return list;
}

}  // namespace sortie::content
