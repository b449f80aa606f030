#pragma once
// What a particle system tells the behaviours on its own object. A collider
// struck by many particles in one update is reported once; so is an update
// in which any number of particles entered a trigger.
#include "platform/math/types.h"
#include "platform/object/ref.h"

namespace sortie {

class Collider;
class Game_Object;

// One particle striking one collider.
struct Particle_Collision_Event {
  Vec3 intersection{0};  // world point where the particle met the surface
  Vec3 normal{0};        // surface normal there
  Vec3 velocity{0};      // the particle's world velocity as it struck
  Ref<Collider> collider;
};

class Particle_Collision_Receiver {
 public:
  virtual ~Particle_Collision_Receiver() = default;
  // `other` is the struck collider's object; the system's
  // Get_Collision_Events(other, ...) gives one event per particle that struck it.
  virtual void On_Particle_Collision(Game_Object& other) = 0;
};

class Particle_Trigger_Receiver {
 public:
  virtual ~Particle_Trigger_Receiver() = default;
  virtual void On_Particle_Trigger(int enteredCount) = 0;
};

}  // namespace sortie
