/*
 * Plays a particle effect: Simulate asks the emitter for birth moments, spawns those particles,
 * steps all of them, then reports hits and trigger entries and may destroy the object. Enabled
 * systems sit in a shared registry that the particle service walks. Step_Time is scratch running
 * parallel to the particle arrays, so whatever adds a particle appends an entry there too.
 * Particles are stored in the simulation space, while casts and triggers work in world space. With
 * collision off, the step is a few straight passes; with it on, one backward pass sweeps each
 * particle along its path.
 */
#include "platform/particles/particle_system.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

#include "platform/log/log.h"
#include "platform/object/game_object.h"
#include "platform/particles/particle_service.h"
#include "platform/particles/particle_shape.h"
#include "platform/particles/particle_trigger_volumes.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene.h"

namespace sortie {

namespace {

std::vector<Particle_System*>& Registry() {
  static std::vector<Particle_System*> systems;
  return systems;
}

// Scratch of one update, shared by every system (they update one at a time).
std::vector<float>& Birth_Fractions() {
  static auto* fractions = new std::vector<float>;
  return *fractions;
}
// Seconds each particle moves in this update.
std::vector<float>& Step_Time() {
  static auto* seconds = new std::vector<float>;
  return *seconds;
}

// Equal bounds take nothing from the generator, so turning a fixed value into a range shifts every
// later draw of the same seed.
float Draw(Random_Generator& random, const Float_Range& range) {
  return range.min == range.max ? range.min : random.Range(range.min, range.max);
}

// A w of 1 lets the matrix's translation apply; the w of 0 below leaves it out.
Vec3 Apply_Point(const Mat4& m, Vec3 p) { return Vec3(m * Vec4(p, 1.0f)); }
Vec3 Apply_Vector(const Mat4& m, Vec3 v) { return Vec3(m * Vec4(v, 0.0f)); }

// Keeps a bounced particle just off the surface, so its next sweep does not
// start inside what it struck.
constexpr float kSurface_Skin = 1e-3f;
// Frame steps that add up to a particle's lifetime may fall a rounding error
// short of it; the particle still dies on that frame.
constexpr float kLife_Tolerance = 1e-5f;

}  // namespace

const std::vector<Particle_System*>& Particle_System::All() { return Registry(); }

Particle_System::~Particle_System() {
  std::erase(Registry(), this);
  particles.Release();
}

void Particle_System::Awake() {
  Validate_Settings();
  random.Seed(main.randomSeed != 0 ? main.randomSeed : Particle_Service::Next_Seed());
  if (main.playOnAwake) Play();
}

void Particle_System::On_Enable() {
  Particle_Service::Ensure_Registered();
  auto& all = Registry();
  // A second entry would have the service simulate this system twice in a frame.
  if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void Particle_System::On_Disable() { std::erase(Registry(), this); }

void Particle_System::Validate_Settings() {
  const auto who = [this] { return "Particle_System on '" + gameObject().name + "': "; };
  if (main.maxParticles < 1) {
    Log::Error(who() + "main.maxParticles must be at least 1; using 1.");
    main.maxParticles = 1;
  }
  // The negated test also catches NaN, which `duration <= 0` would let through.
  if (!(main.duration > 0)) {
    Log::Error(who() + "main.duration must be above 0; using 1.");
    main.duration = 1;
  }
  if (main.startLifetime.min < 0 || main.startLifetime.max < 0) {
    Log::Error(who() + "main.startLifetime must not be negative; using 0.");
    main.startLifetime.min = std::max(0.0f, main.startLifetime.min);
    main.startLifetime.max = std::max(0.0f, main.startLifetime.max);
  }
  if (emission.rateOverTime < 0) {
    Log::Error(who() + "emission.rateOverTime must not be negative; using 0.");
    emission.rateOverTime = 0;
  }
  for (Particle_Burst& b : emission.bursts) {
    if (b.count < 0) {
      Log::Error(who() + "emission.bursts count must not be negative; using 0.");
      b.count = 0;
    }
  }
  if (collision.lifetimeLoss < 0 || collision.lifetimeLoss > 1) {
    Log::Error(who() + "collision.lifetimeLoss must lie in 0..1; clamped.");
    collision.lifetimeLoss = std::clamp(collision.lifetimeLoss, 0.0f, 1.0f);
  }
  // The 100000 bounds only the room taken up front; a higher maxParticles still holds, and the
  // store grows as particles are added.
  particles.Reserve(size_t(std::min(main.maxParticles, 100000)));
}

void Particle_System::Play() {
  // Calling Play on a system that is still emitting leaves its cycle running instead of restarting
  // it.
  if (Is_Emitting()) return;
  emitter.Restart();
  playing = true;
  played = true;
  stopActionDone = false;
  // The object may have moved since it last emitted; forgetting the old place keeps the first
  // births from being strewn along that path.
  hasLastEmitterPosition = false;
}

void Particle_System::Stop() { playing = false; }

void Particle_System::Clear() { particles.Clear(); }

void Particle_System::Emit(int count) {
  // Fraction 1 puts the particles at the emitter's present place. They first move in the next
  // Simulate, which rebuilds Step_Time with its full dt for every particle already there.
  for (int i = 0; i < count; ++i) Spawn_One(1.0f, 0.0f);
}

Vec3 Particle_System::World_Emitter_Position() const { return transform().Position(); }

void Particle_System::Simulate(float dt) {
  if (!(dt > 0)) return;  // time scale 0: everything holds still
  collisions.Clear();
  if (Count() == 0 && !Is_Emitting()) {
    // Spent or stopped with nothing in flight: only the emitter's place and
    // the stop action are left to update.
    lastEmitterPosition = World_Emitter_Position();
    hasLastEmitterPosition = true;
    // Needed here as well as at the end, since a system may become idle between updates, for
    // instance through Stop and Clear.
    Apply_Stop_Action();
    return;
  }
  std::vector<float>& birthFractions = Birth_Fractions();
  birthFractions.clear();
  if (playing) emitter.Advance(main, emission, dt, birthFractions);
  if (!hasLastEmitterPosition) lastEmitterPosition = World_Emitter_Position();

  std::vector<float>& stepTime = Step_Time();
  // Must precede the spawns, which append their own shorter times. It also wipes entries left by
  // Emit calls or by the system updated before.
  stepTime.assign(particles.Count(), dt);
  // A particle born a quarter of the way through a 0.02 s update moves for the remaining 0.015 s.
  for (float f : birthFractions) Spawn_One(f, dt * (1.0f - f));
  const int entered = Step_Particles();

  lastEmitterPosition = World_Emitter_Position();
  hasLastEmitterPosition = true;
  // Receivers run only after the step is over, so one that emits or clears particles does not
  // disturb a pass over the arrays.
  Report_Collisions();
  Report_Trigger_Entries(entered);
  Apply_Stop_Action();
}

void Particle_System::Spawn_One(float birthFraction, float remainingTime) {
  // Births above the limit are dropped, not queued for later.
  if (particles.Count() >= size_t(main.maxParticles)) return;
  // The order of the draws from here to the angular velocity is part of what a seed means;
  // reordering them changes the look of every seeded effect.
  const Shape_Sample s = Sample_Shape(shape, random);
  const float speed = Draw(random, main.startSpeed);
  Particle_Spawn p;
  if (main.simulationSpace == Particle_Space::World) {
    const Transform& t = transform();
    // Born where the emitter was at that moment of the update.
    const Vec3 here = World_Emitter_Position();
    // If the emitter went from x = 0 to x = 10, a birth at fraction 0.25 has `then` at 2.5. The
    // shape point is computed for x = 10, so `then - here` shifts it back by 7.5.
    const Vec3 then = hasLastEmitterPosition ? lastEmitterPosition + (here - lastEmitterPosition) * birthFraction : here;
    p.position = t.Transform_Point(s.position) + (then - here);
    // Only the rotation applies, so the object's scale does not change the start speed.
    p.velocity = t.Transform_Direction(s.direction) * speed;
  } else {
    p.position = s.position;
    p.velocity = s.direction * speed;
  }
  p.lifetime = Draw(random, main.startLifetime);
  p.size = Draw(random, main.startSize);
  p.rotation = Draw(random, main.startRotation);
  p.angularVelocity = Draw(random, overLifetime.angularVelocity);
  p.color = main.startColor;
  particles.Add(p);
  Step_Time().push_back(remainingTime);
}

int Particle_System::Step_Particles() {
  const bool local = main.simulationSpace == Particle_Space::Local;
  const Mat4 toWorld = local ? transform().Local_To_World() : Mat4(1.0f);
  const Mat4 toLocal = local ? glm::inverse(toWorld) : Mat4(1.0f);
  Vec3 gravity = Physics::Gravity() * main.gravityModifier;
  // Local velocities turn with the object, so world gravity has to be turned into its axes before
  // it is added to them.
  if (local) gravity = transform().Inverse_Transform_Direction(gravity);

  Particle_Trigger_Volumes& triggers = triggerVolumes;
  if (trigger.enabled) {
    triggers.Gather(trigger);
  } else {
    // Without this, triggers switched off at run time would go on being watched with the volumes
    // last gathered.
    triggers.Clear();
  }
  const Space space{local, toWorld, toLocal};
  if (collision.enabled) return Step_Colliding(gravity, space);

  // Without collisions only age ends a particle, so the dead go first and
  // the rest step in one straight pass. Removing backwards leaves the same
  // order as removing while stepping.
  Particle_Store& p = particles;
  std::vector<float>& stepTime = Step_Time();
  float* const time = stepTime.data();
  {
    float* const age = p.age;
    const float* const lifetime = p.lifetime;
    for (size_t n = p.Count(); n-- > 0;) {
      age[n] += time[n];
      if (age[n] >= lifetime[n] - kLife_Tolerance) {
        p.Remove(n);
        // Count() has already dropped, so it names the vacated slot: removing n = 1 of 5 moves
        // time[4] to time[1]. The passes below still read these times.
        time[n] = time[p.Count()];
      }
    }
  }
  const size_t count = p.Count();
  Vec3* __restrict const position = p.position;
  Vec3* __restrict const velocity = p.velocity;
  const float drag = overLifetime.drag;
  if (triggers.Empty()) {
    for (size_t n = 0; n < count; ++n) {
      const float t = time[n];
      // The new velocity, not the old, moves the particle. With drag 2 and t = 0.1 it keeps 0.8 of
      // its speed, and the floor of 0 stops a long step from reversing it. The trigger loop,
      // Step_Colliding and Prepare_Casts repeat this arithmetic and must change with it.
      Vec3 v = velocity[n] + gravity * t;
      if (drag > 0) v *= std::max(0.0f, 1.0f - drag * t);
      velocity[n] = v;
      position[n] = position[n] + v * t;
    }
  }
  int entered = 0;
  if (!triggers.Empty()) {
    uint32_t* __restrict const inside = p.insideTriggers;
    for (size_t n = 0; n < count; ++n) {
      const float t = time[n];
      Vec3 v = velocity[n] + gravity * t;
      if (drag > 0) v *= std::max(0.0f, 1.0f - drag * t);
      velocity[n] = v;
      const Vec3 from = position[n];
      position[n] = from + v * t;
      // Both ends go through this update's matrix, so in local space the path shows the particle's
      // own motion, not that of the object.
      entered += Watch_Triggers(inside[n], space.To_World(from), space.To_World(position[n]));
    }
  }
  Age_Looks(0, count);
  return entered;
}

int Particle_System::Step_Colliding(Vec3 gravity, const Space& space) {
  Particle_Store& p = particles;
  const std::vector<float>& stepTime = Step_Time();
  const float drag = overLifetime.drag;
  const bool watchTriggers = !triggerVolumes.Empty();
  // Has to run before the loop, because it predicts the paths from positions and velocities that
  // are not yet stepped.
  if (p.Count() > 0) Prepare_Casts(gravity, space);
  int entered = 0;
  // Backwards, so a dead particle's slot is filled by one already stepped.
  for (size_t n = p.Count(); n-- > 0;) {
    const float t = stepTime[n];
    p.age[n] += t;
    if (p.age[n] >= p.lifetime[n] - kLife_Tolerance) {
      // The step times need no matching move here: the particle that fills slot n has been
      // stepped, and its time is not read again.
      p.Remove(n);
      continue;
    }
    Vec3 v = p.velocity[n] + gravity * t;
    if (drag > 0) v *= std::max(0.0f, 1.0f - drag * t);
    p.velocity[n] = v;
    const Vec3 from = p.position[n];
    const Vec3 to = from + v * t;
    // A particle born at the very end of the update has no path to sweep.
    if (t > 0) {
      if (Sweep(n, to, space)) {
        p.Remove(n);
        continue;
      }
    } else {
      p.position[n] = to;
    }
    // After a hit, p.position is the resting point off the surface, so the watched path ends there
    // and not at `to`.
    if (watchTriggers) entered += Watch_Triggers(p.insideTriggers[n], space.To_World(from), space.To_World(p.position[n]));
    Age_Looks(n, n + 1);
  }
  return entered;
}

void Particle_System::Prepare_Casts(Vec3 gravity, const Space& space) {
  // Every path of this update lies in the box of where the particles are
  // and where they would go: the colliders there are looked up once.
  const Particle_Store& p = particles;
  const std::vector<float>& stepTime = Step_Time();
  const float drag = overLifetime.drag;
  // An inside-out box that the first point replaces. The caller makes sure there is at least one
  // particle, so it does not stay infinite.
  Aabb region{Vec3(INFINITY), Vec3(-INFINITY)};
  for (size_t n = 0; n < p.Count(); ++n) {
    const float t = stepTime[n];
    Vec3 v = p.velocity[n] + gravity * t;
    if (drag > 0) v *= std::max(0.0f, 1.0f - drag * t);
    const Vec3 from = space.To_World(p.position[n]);
    const Vec3 to = space.To_World(p.position[n] + v * t);
    region.min = glm::min(region.min, glm::min(from, to));
    region.max = glm::max(region.max, glm::max(from, to));
  }
  casts.Begin(region, collision.radius, collision.collidesWith, Query_Triggers::Ignore);
}

// Bit j stands for trigger collider j. The result counts entries, so one particle entering two
// volumes in an update adds 2.
int Particle_System::Watch_Triggers(uint32_t& inside, Vec3 worldFrom, Vec3 worldTo) const {
  const uint32_t was = inside;
  const uint32_t now = triggerVolumes.Inside(worldTo);
  uint32_t entries = now & ~was;
  // Through and out again within the update: entered all the same.
  const uint32_t notAtEitherEnd = ~(was | now);
  // With was = 001 and now = 010, the ends give entry 010; a volume 100 crossed on the way adds
  // its bit, making two entries. Volumes holding either end are masked out, so leaving one is not
  // taken for entering it.
  if (notAtEitherEnd) entries |= triggerVolumes.Touched_Along(worldFrom, worldTo) & notAtEitherEnd;
  inside = now;
  return std::popcount(entries);
}

void Particle_System::Age_Looks(size_t first, size_t last) {
  Particle_Store& p = particles;
  const float* __restrict const time = Step_Time().data();
  const float* __restrict const age = p.age;
  const float* __restrict const lifetime = p.lifetime;
  const float* __restrict const angularVelocity = p.angularVelocity;
  const float* __restrict const startSize = p.startSize;
  const Vec4* __restrict const startColor = p.startColor;
  float* __restrict const rotation = p.rotation;
  float* __restrict const size = p.size;
  Vec4* __restrict const color = p.color;
  // Settings read once: the writes to the particle arrays below might
  // otherwise make the compiler read them again for every particle.
  const float sizeStart = overLifetime.sizeStart;
  const float sizeChange = overLifetime.sizeEnd - overLifetime.sizeStart;
  const Vec4 colorStart = overLifetime.colorStart;
  const Vec4 colorChange = overLifetime.colorEnd - overLifetime.colorStart;
  for (size_t n = first; n < last; ++n) {
    rotation[n] += angularVelocity[n] * time[n];
    // A lifetime of 0 counts as fully aged and avoids a division by zero. Since collisions shorten
    // lifetime, a hit moves the blend on: at age 1, a cut from 4 to 2 takes `life` from 0.25 to
    // 0.5.
    const float life = lifetime[n] > 0 ? age[n] / lifetime[n] : 1.0f;
    size[n] = startSize[n] * (sizeStart + sizeChange * life);
    color[n] = startColor[n] * (colorStart + colorChange * life);
  }
}

// Moves particle n to `to` or to the first hit, and returns true when the hit used up its
// lifetime; removing it is left to the caller. Travel left over after a hit is dropped for this
// update, and only the velocity carries the bounce onward.
bool Particle_System::Sweep(size_t n, Vec3 to, const Space& space) {
  Particle_Store& p = particles;
  const Vec3 worldFrom = space.To_World(p.position[n]);
  const Vec3 worldTo = space.To_World(to);
  Raycast_Hit hit;
  if (!casts.Cast(worldFrom, worldTo, hit)) {
    p.position[n] = to;
    return false;
  }
  const Vec3 worldVelocity = space.Vector_To_World(p.velocity[n]);
  // Recorded before the lifetime check, so a hit that kills the particle is reported too, with the
  // velocity it had before bouncing.
  if (collision.sendCollisionMessages && hit.collider && hit.gameObject)
    collisions.Add(*hit.collider, *hit.gameObject, hit.point, hit.normal, worldVelocity);

  // The loss is measured on the start lifetime, so each hit costs the same: 0.25 of 4 seconds
  // takes 1 second every time.
  p.lifetime[n] -= collision.lifetimeLoss * p.startLifetime[n];
  if (p.age[n] >= p.lifetime[n]) return true;

  // Bounce: keep the speed along the surface, reverse `bounce` of the speed into it.
  const Vec3 normal = glm::length(hit.normal) > 0 ? glm::normalize(hit.normal) : -glm::normalize(worldTo - worldFrom);
  const Vec3 into = glm::dot(worldVelocity, normal) * normal;
  // Velocity (3, -4, 0) on a floor with normal (0, 1, 0) has `into` = (0, -4, 0). A bounce of 0.5
  // gives (3, 2, 0), and a dampen of 0.5 then halves that to (1.5, 1, 0). A bounce of 0 leaves
  // only the slide along the surface.
  const Vec3 bounced = (worldVelocity - into - into * collision.bounce) * (1.0f - collision.dampen);
  const Vec3 rest = hit.point + normal * (collision.radius + kSurface_Skin);
  p.position[n] = space.local ? Apply_Point(space.toLocal, rest) : rest;
  p.velocity[n] = space.local ? Apply_Vector(space.toLocal, bounced) : bounced;
  return false;
}

void Particle_System::Report_Collisions() {
  if (collisions.Collider_Count() == 0) return;
  const std::vector<Particle_Collision_Receiver*> receivers = gameObject().Get_Components<Particle_Collision_Receiver>();
  if (receivers.empty()) return;
  collisions.For_Each_Collider([&](Game_Object& other) {
    for (Particle_Collision_Receiver* r : receivers) {
      auto* b = dynamic_cast<Behaviour*>(r);
      // Tested for each collider anew, so a receiver switched off by one report gets no more of
      // them. Receivers that are not Behaviours have no such switch and are called.
      if (b && !b->Is_Active_And_Enabled()) continue;
      r->On_Particle_Collision(other);
    }
  });
}

void Particle_System::Report_Trigger_Entries(int entered) {
  if (entered <= 0) return;
  for (Particle_Trigger_Receiver* r : gameObject().Get_Components<Particle_Trigger_Receiver>()) {
    auto* b = dynamic_cast<Behaviour*>(r);
    if (b && !b->Is_Active_And_Enabled()) continue;
    r->On_Particle_Trigger(entered);
  }
}

void Particle_System::Apply_Stop_Action() {
  // Without `played`, a system that was never started would look spent at its first update and be
  // destroyed.
  if (main.stopAction != Particle_Stop_Action::Destroy || stopActionDone || !played) return;
  if (Is_Emitting() || Count() > 0) return;
  // Set so that later updates do not ask for the destruction again; Play clears it.
  stopActionDone = true;
  gameObject().scene().Destroy(gameObject());
}

// In world space the span views the store itself, otherwise a buffer refilled on each call. Either
// way it is a view to use at once: adding particles or calling again may move or overwrite what it
// shows.
std::span<const Vec3> Particle_System::Positions() const {
  if (main.simulationSpace == Particle_Space::World) return {particles.position, particles.Count()};
  const Mat4& m = transform().Local_To_World();
  worldPositions.resize(particles.Count());
  for (size_t i = 0; i < worldPositions.size(); ++i) worldPositions[i] = Apply_Point(m, particles.position[i]);
  return worldPositions;
}

std::span<const Vec3> Particle_System::Velocities() const {
  if (main.simulationSpace == Particle_Space::World) return {particles.velocity, particles.Count()};
  const Mat4& m = transform().Local_To_World();
  // This buffer is separate from the one for positions, so a caller can hold both spans together.
  worldVelocities.resize(particles.Count());
  for (size_t i = 0; i < worldVelocities.size(); ++i) worldVelocities[i] = Apply_Vector(m, particles.velocity[i]);
  return worldVelocities;
}

}  // namespace sortie
