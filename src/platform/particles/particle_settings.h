#pragma once
// What a designer authors on a Particle_System, grouped the way the effect is
// thought about: the main settings, emission, shape, changes over a particle's
// life, collision, triggers and rendering. Values are read every update, so
// changing one at run time (the start colour of a damaged aircraft's smoke)
// affects the particles born from then on.
#include <cstdint>
#include <vector>

#include "platform/math/types.h"
#include "platform/object/ref.h"

namespace sortie {

class Collider;

// A value drawn uniformly between min and max for each new particle.
struct Float_Range {
  float min = 0;
  float max = 0;
  Float_Range() = default;
  Float_Range(float value) : min(value), max(value) {}
  Float_Range(float lo, float hi) : min(lo), max(hi) {}
};

enum class Particle_Space {
  Local,  // particles ride along with the system's object
  World,  // particles stay where they were born (smoke trails, shells)
};

enum class Particle_Stop_Action {
  None,
  Destroy,  // remove the object once it has stopped and its last particle is gone
};

struct Particle_Main_Settings {
  float duration = 5;     // seconds of one cycle
  bool looping = true;
  bool playOnAwake = true;
  Float_Range startLifetime{5};
  Float_Range startSpeed{5};
  Float_Range startSize{1};
  Float_Range startRotation{0};  // degrees about the view axis
  Vec4 startColor{1, 1, 1, 1};
  float gravityModifier = 0;  // times the physics gravity
  Particle_Space simulationSpace = Particle_Space::Local;
  int maxParticles = 1000;
  Particle_Stop_Action stopAction = Particle_Stop_Action::None;
  uint32_t randomSeed = 0;  // 0: each system gets its own, in creation order
};

struct Particle_Burst {
  float time = 0;  // seconds into each cycle
  int count = 10;
};

struct Particle_Emission_Settings {
  bool enabled = true;  // the switch the game turns: off stops new particles, old ones fly on
  float rateOverTime = 10;  // particles per second
  std::vector<Particle_Burst> bursts;
};

enum class Particle_Shape_Kind {
  Cone,    // from a disc of `radius`, directions within `angle` of the object's forward axis
  Sphere,  // from inside a ball of `radius` (its surface with emitFromShell), outward
};

struct Particle_Shape_Settings {
  Particle_Shape_Kind kind = Particle_Shape_Kind::Cone;
  float angle = 25;  // cone half-angle, degrees
  float radius = 1;
  bool emitFromShell = false;
};

// Multipliers blended from birth to death, and air drag.
struct Particle_Lifetime_Settings {
  float sizeStart = 1;
  float sizeEnd = 1;
  Vec4 colorStart{1, 1, 1, 1};
  Vec4 colorEnd{1, 1, 1, 1};
  float drag = 0;  // fraction of the velocity lost per second
  Float_Range angularVelocity{0};  // degrees per second
};

struct Particle_Collision_Settings {
  bool enabled = false;
  int32_t collidesWith = -1;  // layer mask
  float radius = 0;           // 0 sweeps a point; above 0 a sphere of that radius
  float lifetimeLoss = 0;     // fraction of its start lifetime a particle loses per hit; 1 kills it
  float bounce = 1;           // kept fraction of the speed into the surface
  float dampen = 0;           // fraction of the whole speed lost per hit
  bool sendCollisionMessages = true;
};

struct Particle_Trigger_Settings {
  static constexpr int kMax_Colliders = 32;
  bool enabled = false;
  std::vector<Ref<Collider>> colliders;

  // Grows the list as needed; indexes beyond kMax_Colliders are refused with an error.
  void Set_Collider(int index, Collider* collider);
  Collider* Get_Collider(int index) const;
};

enum class Particle_Blend { Alpha, Additive };
enum class Particle_Render_Mode {
  Billboard,  // square facing the camera, turned by the particle's rotation
  Stretched,  // long along its velocity: length = size * (lengthScale + speed * velocityScale)
};

struct Particle_Render_Settings {
  Particle_Blend blend = Particle_Blend::Alpha;
  Particle_Render_Mode mode = Particle_Render_Mode::Billboard;
  float lengthScale = 1;
  float velocityScale = 0;
};

}  // namespace sortie
