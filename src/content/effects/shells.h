#pragma once
// The enemy guns' shells and what goes with them: tracer shells that fly from
// a muzzle as particles (and hurt the player's aircraft through the fire
// collision on the same object), the flash at the muzzle while a burst is
// open, and the impacts on the aircraft and on the sea.
#include <vector>

#include "platform/math/types.h"
#include "platform/scene/scene.h"

namespace sortie {
class NPC_Fire_Control_CS;
class Particle_System;
}  // namespace sortie

namespace sortie::content {

struct Shell_Settings {
  float speed = 280;        // m/s at the muzzle
  float range = 650;        // metres a shell flies before it burns out
  float rate = 10;          // shells a second while the burst is open
  float spread = 1.2f;      // half-angle of the cone, degrees
  float burstRadius = 1.5f;  // a shell this close to the aircraft strikes it
  float attackPoint = 5;
  float size = 0.9f;        // tracer width, metres
};

// A muzzle under `barrel` at `at` (pointing along the barrel) whose shells
// are switched by a fire control; the emission starts closed.
Particle_System& Add_Shell_Tracers(Game_Object& barrel, const char* name, Vec3 at, const Shell_Settings& settings);
// A flame at the muzzle that flickers while the burst is open; emission starts closed.
Particle_System& Add_Muzzle_Fire(Game_Object& muzzle, float size);

// How a gun aims and when it fires.
struct Gun_Settings {
  bool limitFlag = false;
  Vec2 traverseArc{-90, 90};   // from the mounting direction, when limited
  Vec2 elevationLimits{-5, 80};  // (depression, elevation), up positive
  float traverseSpeed = 60;    // degrees a second
  float elevationSpeed = 45;
  float openFireAngle = 6;
  float visibleDist = 550;
  float fireTime = 2;
  float reloadTime = 2;
  bool leadTarget = true;      // aim ahead of the aircraft by the shells' flight
  std::vector<Vec3> muzzles;   // on the barrel object, along its forward axis
  float muzzleFireSize = 0.8f;
};

// Traverse on `turret`, elevation on `barrel` (a descendant), the fire
// control on `turret`, and one tracer muzzle with its flame per entry of
// `muzzles`, all switched together.
NPC_Fire_Control_CS& Arm_Gun(Game_Object& turret, Game_Object& barrel, const Gun_Settings& gun,
                             const Shell_Settings& shells);

// A burst of flak on the aircraft: a flash, sparks and a puff of smoke.
void Build_Shell_Hit_Effect(Game_Object& root);
// A small plume of spray where a shell falls into the sea.
void Build_Shell_Splash_Effect(Game_Object& root);

}  // namespace sortie::content
