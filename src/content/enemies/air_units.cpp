#include "content/effects/effects.h"
#include "content/effects/shells.h"
#include "content/enemies/enemy_units.h"
#include "content/enemies/unit_parts.h"
#include "content/enemies/unit_wiring.h"
#include "content/meshes/aircraft_meshes.h"
#include "content/meshes/enemy_meshes.h"
#include "content/meshes/models.h"
#include "game/enemy/fighter_control.h"
#include "platform/math/rotation.h"
#include "platform/particles/particle_system.h"

namespace sortie::content {
namespace {

// The fighter's guns sit in its nose and swing only a little: they fire
// while the player is within a narrow cone ahead, so a fighter is dangerous
// on the player's tail and harmless beside or ahead of it. Lighter and
// shorter-ranged than the flak, so a player who keeps turning shakes it off.
constexpr float kFighter_Gun_Cone = 10;    // degrees off the nose, sideways and up or down
constexpr float kFighter_Gun_Lay = 2;      // within this of the target the burst opens
constexpr float kFighter_Gun_Range = 400;  // metres; the flak reaches 550

Gun_Settings Fighter_Gun() {
  constexpr float swing = kFighter_Gun_Cone - kFighter_Gun_Lay;
  return {.limitFlag = true,
          .traverseArc = {-swing, swing},
          .elevationLimits = {-swing, swing},
          .traverseSpeed = 60,
          .elevationSpeed = 60,
          .openFireAngle = kFighter_Gun_Lay,
          .visibleDist = kFighter_Gun_Range,
          .fireTime = 0.5f,    // a short burst...
          .reloadTime = 2.5f,  // ...every three seconds at most
          .muzzles = {Vec3(-1.1f, -0.15f, 0), Vec3(1.1f, -0.15f, 0)},
          .muzzleFireSize = 0.5f};
}

Shell_Settings Fighter_Shells() {
  return {.speed = 320,
          .range = kFighter_Gun_Range + 50,
          .rate = 6,  // per muzzle: about six shells in a burst
          .spread = 1.5f,
          .burstRadius = 1.2f,
          .attackPoint = 1,  // the flak deals 2
          .size = 0.6f};
}

// The bomber's tail gunner covers a cone behind it: chasing a bomber
// straight from behind costs hit points, coming in from the side or ahead
// does not.
constexpr float kTail_Gun_Arc = 40;     // degrees each way from dead astern
constexpr float kTail_Gun_Range = 350;  // metres

Gun_Settings Tail_Gun() {
  return {.limitFlag = true,
          .traverseArc = {-kTail_Gun_Arc, kTail_Gun_Arc},
          .elevationLimits = {-25, 35},
          .traverseSpeed = 50,
          .elevationSpeed = 40,
          .openFireAngle = 5,
          .visibleDist = kTail_Gun_Range,
          .fireTime = 1,
          .reloadTime = 3,
          .muzzles = {Vec3(0, 0, 0.8f)},
          .muzzleFireSize = 0.6f};
}

Shell_Settings Tail_Gun_Shells() {
  return {.speed = 280,
          .range = kTail_Gun_Range + 50,
          .rate = 8,
          .spread = 2,
          .burstRadius = 1.2f,
          .attackPoint = 1,
          .size = 0.7f};
}

struct Air_Unit_Kind {
  const char* name;
  int points;
  float hitPoint;
  float scale;  // of the whole airframe
  const Aircraft_Meshes& meshes;
  int smokeTrails;  // one per engine
  bool pilot;       // chases the player in free flight (else it keeps to its path)
};

// The airframe is one object per part, each with the hull of its own mesh:
// bullets strike the part, and the part can fly off on its own when the
// aircraft breaks up.
void Build_Air_Unit(Game_Object& root, const Air_Unit_Kind& kind) {
  Identify(root, Unit_Type::Air, kind.name, kind.points);
  root.transform.Set_Local_Scale(Vec3(kind.scale));
  // The parts sit under one model object, which the pilot banks into turns
  // while the root flies level along its course.
  Game_Object& model = root.scene().Create_Object(kAir_Unit_Model, &root.transform);
  Add_Fighter_Model(model, kind.meshes);

  Air_Unit_Parts parts;
  parts.hitPoint = kind.hitPoint;
  parts.explosionPrefab = Build_Explosion_Effect;
  const std::pair<const char*, const Mesh_Handle*> pieces[] = {{"Fuselage", &kind.meshes.fuselage},
                                                               {"Wing_R", &kind.meshes.wingRight},
                                                               {"Wing_L", &kind.meshes.wingLeft},
                                                               {"Tail", &kind.meshes.tail}};
  for (const auto& [name, mesh] : pieces) {
    Transform& piece = *model.transform.Find(name);
    Add_Hull_Collider(piece.gameObject(), *mesh);
    if (piece.gameObject().name == "Fuselage")
      parts.mainPart = piece;
    else
      parts.subParts.push_back(piece);
  }
  // A faint trail from each engine; the damage control darkens it.
  for (int i = 0; i < kind.smokeTrails; ++i) {
    const float x = kind.smokeTrails == 1 ? 0.0f : (i == 0 ? -0.9f : 0.9f);
    Game_Object& trail = root.scene().Instantiate(Build_Smoke_Effect, root.transform.Position(),
                                                  root.transform.Rotation(), &root.transform, "Smoke");
    trail.transform.Set_Local_Position(Vec3(x, 0, kFighter_Nozzle_Z - 0.3f));
    trail.transform.Set_Local_Rotation(Angle_Axis(180, Vec3(0, 1, 0)));  // streams backwards
    auto* smoke = trail.Get_Component<Particle_System>();
    smoke->main.startColor = Vec4(0.9f, 0.9f, 0.9f, 0.18f);
    smoke->emission.rateOverTime = 24;
    parts.smokeParticleSystems.push_back(*smoke);
  }
  Wire_Air_Unit(root, parts);
  if (kind.pilot) {
    auto& pilot = root.Add_Component<NPC_Fighter_Control_CS>();
    pilot.speedRange = Vec2(30, 56);
    pilot.rotationSpeed = 0.45f;
    pilot.rootTransform = model.transform;
    // Sweeps past instead of sitting in the player, then comes round again.
    pilot.breakAwayDistance = 60;
    pilot.rejoinDistance = 250;
  }
}

// A gun under the airframe's root (not the banking model), mounted at `at`
// facing `yaw` degrees from the nose.
void Mount_Gun(Game_Object& root, const char* name, Vec3 at, float yaw, const Gun_Settings& gun,
               const Shell_Settings& shells) {
  Game_Object& mount = root.scene().Create_Object(name, &root.transform);
  mount.transform.Set_Local_Position(at);
  mount.transform.Set_Local_Rotation(Angle_Axis(yaw, Vec3(0, 1, 0)));
  Game_Object& barrel = root.scene().Create_Object("Barrel", &mount.transform);
  Arm_Gun(mount, barrel, gun, shells);
}

}  // namespace

void Build_Enemy_Fighter(Game_Object& root) {
  root.name = "Enemy_Fighter";
  Build_Air_Unit(root, {.name = "Fighter",
                        .points = 200,
                        .hitPoint = 40,
                        .scale = 1.0f,
                        .meshes = Enemy_Fighter_Meshes(),
                        .smokeTrails = 1,
                        .pilot = true});
  Mount_Gun(root, kForward_Gun, Vec3(0, 0, 2.5f), 0, Fighter_Gun(), Fighter_Shells());
}

void Build_Enemy_Bomber(Game_Object& root) {
  root.name = "Enemy_Bomber";
  Build_Air_Unit(root, {.name = "Bomber",
                        .points = 350,
                        .hitPoint = 120,
                        .scale = 1.7f,
                        .meshes = Bomber_Meshes(),
                        .smokeTrails = 2,
                        .pilot = false});
  // On the tail cone, facing aft (the airframe's scale applies).
  Mount_Gun(root, kTail_Gun, Vec3(0, 0.5f, -5.2f), 180, Tail_Gun(), Tail_Gun_Shells());
}

}  // namespace sortie::content
