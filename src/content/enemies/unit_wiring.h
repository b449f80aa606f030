#pragma once
// Where each kind of unit gets its damage control (and an air patrol its
// spawner). The unit templates author their parts into these structs and
// leave the attaching to one place, so the kind of component that plays out
// a destruction can change without touching the templates.
#include <vector>

#include "platform/math/types.h"
#include "platform/object/ref.h"
#include "platform/object/transform.h"
#include "platform/scene/scene.h"

namespace sortie {
class NPC_Damage_Control_Base_CS;
class Particle_System;
class Spline_Path;
}  // namespace sortie

namespace sortie::content {

struct Air_Unit_Parts {
  float hitPoint = 100;
  Template explosionPrefab;
  Ref<Transform> mainPart;                  // the fuselage, falls as a body of its own
  std::vector<Ref<Transform>> subParts;     // wings and tail, flung outward
  std::vector<Ref<Particle_System>> smokeParticleSystems;
  Vec4 damagedSmokeColor{0.05f, 0.05f, 0.05f, 0.5f};
};

struct Ground_Unit_Parts {
  float hitPoint = 100;
  Template explosionPrefab;
  std::vector<Ref<Transform>> blowUpParts;  // thrown outward from the unit's centre
};

struct Ship_Parts {
  float hitPoint = 100;
  Template explosionPrefab;  // the ship's own; sinks with it
};

struct Turret_Parts {
  float hitPoint = 100;
  Template explosionPrefab;  // the fire left on the deck
};

struct Spawner_Parts {
  Template unit;
  bool allowRespawn = false;
  float respawnInterval = 10;
  Ref<Spline_Path> path;           // the patrol the spawner flies
  float speed = 40;                // along the path, m/s
  float startPosition = 0;         // where on the path the first unit appears
  Ref<Spline_Path> respawnSpline;  // the path a new unit starts on (none: where the spawner is)
};

struct Player_Damage_Parts {
  float hitPoint = 100;
  Template explosionPrefab;
  Template waterSplashPrefab;
  Ref<Transform> mainPart;
  std::vector<Ref<Transform>> subParts;
  std::vector<Ref<Particle_System>> smokeParticleSystems;
  std::vector<Ref<Particle_System>> dyingParticleSystems;
  Vec4 damagedSmokeColor{0, 0, 0, 0.1f};
};

// Also puts every collider of the airframe on the enemy aircraft's layer.
NPC_Damage_Control_Base_CS& Wire_Air_Unit(Game_Object& root, const Air_Unit_Parts& parts);
NPC_Damage_Control_Base_CS& Wire_Ground_Unit(Game_Object& root, const Ground_Unit_Parts& parts);
NPC_Damage_Control_Base_CS& Wire_Ship(Game_Object& root, const Ship_Parts& parts);
NPC_Damage_Control_Base_CS& Wire_Turret(Game_Object& turret, const Turret_Parts& parts);
NPC_Damage_Control_Base_CS& Wire_Prop(Game_Object& root, const Ground_Unit_Parts& parts);
// The spawner object follows the path and carries the unit as its child.
void Wire_Spawner(Game_Object& spawner, const Spawner_Parts& parts);
void Wire_Player_Damage(Game_Object& aircraft, const Player_Damage_Parts& parts);

}  // namespace sortie::content
