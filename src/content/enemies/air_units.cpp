#include "content/effects/effects.h"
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
  }
}

}  // namespace

void Build_Enemy_Fighter(Game_Object& root) {
  root.name = "Enemy_Fighter";
  Build_Air_Unit(root, {"Fighter", 200, 40, 1.0f, Enemy_Fighter_Meshes(), 1, true});
}

void Build_Enemy_Bomber(Game_Object& root) {
  root.name = "Enemy_Bomber";
  Build_Air_Unit(root, {"Bomber", 350, 120, 1.7f, Bomber_Meshes(), 2, false});
}

}  // namespace sortie::content
