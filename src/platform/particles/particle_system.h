#pragma once
// A particle effect: emits particles from a cone or sphere on its object and
// simulates them once a frame after the routines (step 6 of the frame), on
// scaled time, so time scale 0 freezes it. With collision on, every particle
// is swept against the colliders of the chosen layers each update; the
// behaviours on this object hear of it through Particle_Collision_Receiver
// (once per struck collider per update) and Particle_Trigger_Receiver.
//
// The particle data is kept in flat arrays; the renderer reads them through
// the spans below, for every system in All().
#include <span>
#include <vector>

#include "platform/math/random.h"
#include "platform/object/component.h"
#include "platform/particles/particle_collision_report.h"
#include "platform/particles/particle_emitter.h"
#include "platform/particles/particle_settings.h"
#include "platform/particles/particle_store.h"
#include "platform/particles/particle_trigger_volumes.h"
#include "platform/physics/segment_cast_batch.h"

namespace sortie {

class Particle_System : public Behaviour {
 public:
  Particle_Main_Settings main;
  Particle_Emission_Settings emission;
  Particle_Shape_Settings shape;
  Particle_Lifetime_Settings overLifetime;
  Particle_Collision_Settings collision;
  Particle_Trigger_Settings trigger;
  Particle_Render_Settings render;

  ~Particle_System() override;

  // Starts a cycle from the beginning (if not already playing).
  void Play();
  // Stops emitting; particles in flight live out their lives.
  void Stop();
  // Removes every live particle at once.
  void Clear();
  // Emits `count` particles now, whatever the emission settings say.
  void Emit(int count);
  // Played and neither stopped nor past its duration (a looping system never is).
  bool Is_Emitting() const { return playing && !emitter.Has_Finished(); }
  // Emitting or still showing particles.
  bool Is_Alive() const { return Is_Emitting() || Count() > 0; }

  // This update's collision events on the colliders of `other` (see
  // Particle_Collision_Report::Events_For); returns their number.
  int Get_Collision_Events(const Game_Object& other, std::vector<Particle_Collision_Event>& out) const {
    return collisions.Events_For(other, out);
  }

  // Render data, one entry per live particle.
  size_t Count() const { return particles.Count(); }
  std::span<const Vec3> Positions() const;   // world space
  std::span<const Vec3> Velocities() const;  // world space
  std::span<const float> Sizes() const { return {particles.size, particles.Count()}; }
  std::span<const Vec4> Colors() const { return {particles.color, particles.Count()}; }
  std::span<const float> Rotations() const { return {particles.rotation, particles.Count()}; }  // degrees

  // Every system that is enabled on an active object, in the order they were enabled.
  static const std::vector<Particle_System*>& All();

  // One update of dt seconds (the particle service calls it).
  void Simulate(float dt);

 protected:
  void Awake() override;
  void On_Enable() override;
  void On_Disable() override;

 private:
  void Validate_Settings();
  void Spawn_One(float birthFraction, float remainingTime);
  // The simulation space of one update; a world-space system needs no
  // conversion at all.
  struct Space {
    bool local;
    const Mat4& toWorld;
    const Mat4& toLocal;
    Vec3 To_World(Vec3 p) const { return local ? Vec3(toWorld * Vec4(p, 1.0f)) : p; }
    Vec3 Vector_To_World(Vec3 v) const { return local ? Vec3(toWorld * Vec4(v, 0.0f)) : v; }
  };
  int Step_Particles();  // returns the trigger entries
  int Step_Colliding(Vec3 gravity, const Space& space);
  void Prepare_Casts(Vec3 gravity, const Space& space);
  // Updates one particle's trigger bits; returns its entries.
  int Watch_Triggers(uint32_t& inside, Vec3 worldFrom, Vec3 worldTo) const;
  // Rotation, size and colour of particles [first, last) after their step.
  void Age_Looks(size_t first, size_t last);
  bool Sweep(size_t i, Vec3 to, const Space& space);
  void Report_Collisions();
  void Report_Trigger_Entries(int entered);
  void Apply_Stop_Action();
  Vec3 World_Emitter_Position() const;

  Particle_Store particles;
  Particle_Emitter emitter;
  Random_Generator random;
  Particle_Collision_Report collisions;
  Particle_Trigger_Volumes triggerVolumes;  // scratch, reused every update
  Segment_Cast_Batch casts;                 // the same
  // Local-space systems convert to world space when asked.
  mutable std::vector<Vec3> worldPositions;
  mutable std::vector<Vec3> worldVelocities;
  Vec3 lastEmitterPosition{0};
  bool hasLastEmitterPosition = false;
  bool playing = false;
  bool played = false;
  bool stopActionDone = false;
};

}  // namespace sortie
