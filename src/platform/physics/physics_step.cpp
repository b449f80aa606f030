// The fixed step of the physics world: moving bodies, finding touching pairs
// and queueing their reports (see physics_world.h for the outline).
#include <algorithm>
#include <cmath>

#include "platform/object/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sweep.h"
#include "platform/time/time.h"

namespace sortie {
namespace {
// A body bounces off at most this many surfaces in one step; what is left of
// its motion after that waits for the next step.
constexpr int kMax_Moves_Per_Step = 4;
}  // namespace

void Physics_World::Fixed_Step(float dt) {
  if (!(dt > 0.0f)) return;
  Prepare_Bodies(dt);
  Prepare_Colliders();
  Gather_Moving_Candidates();
  touches.clear();
  for (Body_Entry& b : bodies)
    if (b.body && b.live && b.dynamic) Move_Dynamic_Body(b, dt);
  Place_Dynamic_Bodies();
  Find_Touching_Pairs();
  Queue_New_Contacts(dt);
  for (Collider_Entry& e : entries)
    if (e.collider && e.live) e.hasEnd = true;
  syncedFrame = Time::Frame_Count();
  Dispatch_Contacts();
}

void Physics_World::Prepare_Bodies(float dt) {
  for (Body_Entry& b : bodies) {
    if (!b.body) continue;
    Rigidbody& body = *b.body;
    const Game_Object& object = body.gameObject();
    b.live = !body.Is_Pending_Destroy() && !object.Is_Pending_Destroy();
    b.colliders.clear();
    b.struck = false;
    if (!b.live) continue;
    b.dynamic = !body.isKinematic;
    // A placement set on the body since the last step reaches the object now.
    if (body.hasPendingPosition && body.hasPendingRotation)
      body.transform().Set_Position_And_Rotation(body.pendingPosition, body.pendingRotation);
    else if (body.hasPendingPosition)
      body.transform().Set_Position(body.pendingPosition);
    else if (body.hasPendingRotation)
      body.transform().Set_Rotation(body.pendingRotation);
    body.hasPendingPosition = body.hasPendingRotation = false;
    b.startPosition = body.transform().Position();
    b.startRotation = body.transform().Rotation();
    b.depth = 0;
    for (const Transform* t = body.transform().Parent(); t; t = t->Parent()) ++b.depth;
    b.endPosition = b.startPosition;
    b.endRotation = b.startRotation;
    if (!b.dynamic) continue;
    if (body.useGravity) body.velocity += gravity * dt;
    body.velocity *= 1.0f / (1.0f + std::max(0.0f, body.drag) * dt);
    body.angularVelocity *= 1.0f / (1.0f + std::max(0.0f, body.angularDrag) * dt);
    b.endPosition = b.startPosition + body.velocity * dt;
    const float speed = glm::length(body.angularVelocity);
    if (speed * dt > 1e-9f)
      b.endRotation = glm::normalize(glm::angleAxis(speed * dt, body.angularVelocity / speed) * b.startRotation);
  }
}

void Physics_World::Prepare_Colliders() {
  for (int& n : triggersIn) n = 0;
  for (int slot = 0; slot < static_cast<int>(entries.size()); ++slot) {
    Collider_Entry& e = entries[slot];
    if (!e.collider) continue;
    Collider& c = *e.collider;
    e.live = !Is_Going(c);
    if (!e.live) continue;
    e.trigger = c.isTrigger;
    Rigidbody* body = Find_Body(c);
    e.body = body ? body->physicsSlot : -1;
    const Body_Entry* b = body ? &bodies[e.body] : nullptr;
    if (b && !b->live) {
      e.live = false;  // its body is on its way out
      continue;
    }
    e.motion = !b ? Motion::Static : (b->dynamic ? Motion::Dynamic : Motion::Kinematic);
    const Transform& t = c.transform();
    const Vec3 position = t.Position();
    const Quat rotation = t.Rotation();
    e.scale = t.Lossy_Scale();
    const World_Shape now = Entry_Shape_At(e, position, rotation);
    if (e.motion == Motion::Dynamic) {
      // Carried by its body: its end follows the body's predicted end.
      const Quat inverse = glm::inverse(b->startRotation);
      e.bodyLocalPosition = inverse * (position - b->startPosition);
      e.bodyLocalRotation = inverse * rotation;
      e.start = now;
      // Most bodies (bullets) do not turn: their shapes only move along.
      if (b->endRotation == b->startRotation)
        e.end = now.Translated(b->endPosition - b->startPosition);
      else
        e.end = Entry_Shape_At(e, b->endPosition + b->endRotation * e.bodyLocalPosition,
                               b->endRotation * e.bodyLocalRotation);
      bodies[e.body].colliders.push_back(slot);
    } else {
      // Swept from where the last step left it to where its transform put it.
      if (e.hasEnd) {
        e.start = e.end;
        // The mesh data may have been rebuilt or replaced since; the old pointer must go.
        e.start.mesh = now.mesh;
        e.start.kind = now.kind;
      } else {
        e.start = now;
      }
      e.end = now;
    }
    const Aabb swept = Bounds_Of(e.start).Union(Bounds_Of(e.end));
    // e.layer is the layer its proxy stands for until here.
    const int previousLayer = e.layer;
    e.layer = c.Layer() & 31;
    const uint32_t layerBit = 1u << e.layer;
    if (e.tree != e.motion) {
      Tree_Of(e.tree).Destroy_Proxy(e.proxy);
      e.tree = e.motion;
      e.proxy = Tree_Of(e.tree).Create_Proxy(swept, slot, e.Displacement(), layerBit);
    } else if (e.motion == Motion::Dynamic) {
      // Nearly everything in this tree moves every step: it is rebuilt below.
      Tree_Of(e.tree).Set_Box(e.proxy, swept);
    } else {
      Tree_Of(e.tree).Move_Proxy(e.proxy, swept, e.Displacement());
    }
    // An object may change layer (a wreck put on the scenery's layer).
    if (e.layer != previousLayer) Tree_Of(e.tree).Set_Layers(e.proxy, layerBit);
    if (e.trigger) ++triggersIn[static_cast<int>(e.motion)];
  }
  Refresh_Trees();
}

void Physics_World::Gather_Moving_Candidates() {
  pairScratch.clear();
  // Layers that never touch are left out of the walk, not dropped after it.
  for (Motion m : {Motion::Static, Motion::Kinematic})
    Tree_Of(Motion::Dynamic)
        .Query_Pairs(
            Tree_Of(m), [&](int32_t mover, int32_t other) { pairScratch.emplace_back(mover, other); },
            Layer_Filter());
  // Grouped by the moving slot, keeping the walk's order within a group.
  movingStart.assign(entries.size() + 1, 0);
  for (const auto& [mover, other] : pairScratch) ++movingStart[mover + 1];
  for (size_t i = 1; i < movingStart.size(); ++i) movingStart[i] += movingStart[i - 1];
  movingCandidates.resize(pairScratch.size());
  std::vector<int> cursor(movingStart.begin(), movingStart.end() - 1);
  for (const auto& [mover, other] : pairScratch) movingCandidates[cursor[mover]++] = other;
}

bool Physics_World::Blocks(const Collider_Entry& mover, const Collider_Entry& other) const {
  return &mover != &other && other.collider && other.live && !other.trigger && other.motion != Motion::Dynamic &&
         other.body != mover.body && Layers_Touch(mover.layer, other.layer);
}

bool Physics_World::Rotation_Blocked(const Body_Entry& b) {
  for (int slot : b.colliders) {
    const Collider_Entry& e = entries[slot];
    if (e.trigger) continue;
    const World_Shape turned = Entry_Shape_At(e, b.startPosition + b.endRotation * e.bodyLocalPosition,
                                              b.endRotation * e.bodyLocalRotation);
    const World_Shape unturned = e.start;
    Gather(Bounds_Of(turned), true, true, false, Layers_Touched_By(e.layer));
    for (int other : candidates) {
      const Collider_Entry& o = entries[other];
      if (!Blocks(e, o)) continue;
      const World_Shape there = o.end.Translated(-o.Displacement());
      // Turning into something it was clear of is what a turn may not do.
      if (Sweep_Shapes(turned, Vec3(0), there, {}).kind == Sweep_Kind::Overlap &&
          Sweep_Shapes(unturned, Vec3(0), there, {}).kind != Sweep_Kind::Overlap)
        return true;
    }
  }
  return false;
}

void Physics_World::Move_Dynamic_Body(Body_Entry& b, float dt) {
  Rigidbody& body = *b.body;
  bool anySolid = false;
  for (int slot : b.colliders) anySolid |= !entries[slot].trigger;
  if (!anySolid) return;  // nothing to stop it: it ends where Prepare_Bodies put it

  if (b.endRotation != b.startRotation && Rotation_Blocked(b)) {
    b.endRotation = b.startRotation;
    body.angularVelocity *= 0.5f;
    b.struck = true;  // its colliders' predicted ends no longer hold
  }
  Vec3 position = b.startPosition;
  float elapsed = 0.0f;  // fraction of the step already moved
  for (int move = 0; move < kMax_Moves_Per_Step; ++move) {
    const float remaining = 1.0f - elapsed;
    if (remaining <= 1e-6f) break;
    const Vec3 d = body.velocity * (dt * remaining);
    float bestT = INFINITY;
    Vec3 bestNormal(0), bestOtherVelocity(0);
    float bestFriction = 0, bestBounce = 0;
    const size_t moveTouches = touches.size();
    for (int slot : b.colliders) {
      const Collider_Entry& e = entries[slot];
      if (e.trigger) continue;
      const bool unturned = b.endRotation == b.startRotation;
      const World_Shape here =
          move == 0 && unturned ? e.start
                                : Entry_Shape_At(e, position + b.endRotation * e.bodyLocalPosition,
                                                 b.endRotation * e.bodyLocalRotation);
      // The first move follows the predicted path, whose surroundings are
      // known already; a turning body's colliders may swing outside it.
      if (move == 0 && unturned) {
        candidates.assign(movingCandidates.begin() + movingStart[slot], movingCandidates.begin() + movingStart[slot + 1]);
      } else {
        Gather(Bounds_Of(here).Swept(d).Expanded(kSkin), true, true, false, Layers_Touched_By(e.layer));
      }
      for (int other : candidates) {
        const Collider_Entry& o = entries[other];
        if (!Blocks(e, o)) continue;
        // The other collider's own motion over what is left of the step.
        const Vec3 dO = o.Displacement();
        const World_Shape there = o.end.Translated(-dO * remaining);
        const Sweep_Result r = Sweep_Shapes(here, d - dO * remaining, there, {kSkin, false});
        if (!r.Touching()) continue;
        Touch touch;
        touch.key = Key_Of(e.serial, o.serial);
        touch.a = slot;
        touch.b = other;
        touch.time = elapsed + r.t * remaining;
        touch.point = r.point + dO * (remaining * r.t);
        touch.normal = r.normal;
        touches.push_back(touch);
        if (r.kind == Sweep_Kind::Hit && r.t < bestT) {
          bestT = r.t;
          bestNormal = r.normal;
          bestOtherVelocity = dO / dt;
          bestFriction = (e.collider->friction + o.collider->friction) * 0.5f;
          bestBounce = (e.collider->bounciness + o.collider->bounciness) * 0.5f;
        }
      }
    }
    if (!(bestT <= 1.0f)) {
      position += d;
      break;
    }
    // Contacts further along than the first stop were never reached.
    const float stopTime = elapsed + bestT * remaining;
    touches.erase(std::remove_if(touches.begin() + moveTouches, touches.end(),
                                 [&](const Touch& t) { return t.time > stopTime + 1e-6f; }),
                  touches.end());
    position += d * bestT;
    elapsed = stopTime;
    b.struck = true;
    // Bounce off the surface (relative to it, when it moves) and lose some
    // sliding speed to friction.
    const Vec3 relative = body.velocity - bestOtherVelocity;
    const float normalSpeed = glm::dot(relative, bestNormal);
    if (normalSpeed < 0.0f) {
      const float bounce = -normalSpeed > kBounce_Threshold ? std::clamp(bestBounce, 0.0f, 1.0f) : 0.0f;
      Vec3 tangent = relative - bestNormal * normalSpeed;
      const float tangentSpeed = glm::length(tangent);
      const float friction = std::max(0.0f, bestFriction);
      if (tangentSpeed > 1e-9f)
        tangent *= std::max(0.0f, 1.0f - friction * (1.0f + bounce) * -normalSpeed / tangentSpeed);
      body.velocity = bestOtherVelocity + tangent - bestNormal * (normalSpeed * bounce);
      body.angularVelocity *= std::max(0.0f, 1.0f - 0.5f * friction);
    }
  }
  b.endPosition = position;
}

void Physics_World::Place_Dynamic_Bodies() {
  // Parents first, so placing a child body is not undone by its parent's move.
  std::vector<int> order;
  for (int i = 0; i < static_cast<int>(bodies.size()); ++i)
    if (bodies[i].body && bodies[i].live && bodies[i].dynamic) order.push_back(i);
  std::stable_sort(order.begin(), order.end(), [&](int x, int y) { return bodies[x].depth < bodies[y].depth; });
  for (int i : order) {
    Body_Entry& b = bodies[i];
    if (b.endRotation == b.startRotation)
      b.body->transform().Set_Position(b.endPosition);
    else
      b.body->transform().Set_Position_And_Rotation(b.endPosition, b.endRotation);
  }
  for (int i : order) {
    for (int slot : bodies[i].colliders) {
      Collider_Entry& e = entries[slot];
      // Unless it was stopped, it ended where it was predicted to.
      if (!bodies[i].struck) continue;
      const Transform& t = e.collider->transform();
      e.end = Entry_Shape_At(e, t.Position(), t.Rotation());
      Tree_Of(e.tree).Grow(e.proxy, Bounds_Of(e.start).Union(Bounds_Of(e.end)));
    }
  }
}

// Sweeps two colliders along their motions of the step and notes the touch.
// `a` is the side whose search found the pair.
void Physics_World::Test_Pair(int a, int b) {
  const Collider_Entry& e = entries[a];
  const Collider_Entry& o = entries[b];
  if (!o.collider || !o.live || o.body == e.body || !Layers_Touch(e.layer, o.layer)) return;
  const bool solid = !e.trigger && !o.trigger;
  const Vec3 dE = e.Displacement(), dO = o.Displacement();
  const Sweep_Result r =
      Sweep_Shapes(e.end.Translated(-dE), dE - dO, o.end.Translated(-dO), {solid ? kSkin : 0.0f, false});
  if (!r.Touching()) return;
  Touch touch;
  touch.key = Key_Of(e.serial, o.serial);
  touch.a = a;
  touch.b = b;
  touch.time = r.t;
  touch.point = r.point + dO * r.t;
  touch.normal = r.normal;
  touch.trigger = !solid;
  touches.push_back(touch);
}

// The pairs not found while moving the bodies: kinematic bodies with anything
// that does not move by physics, two moving bodies, and triggers. (Solid
// pairs of a moving body with the rest were found as it moved; a kinematic
// body and a moving one are that case too.)
void Physics_World::Find_Touching_Pairs() {
  const bool anyStillTriggers = triggersIn[0] + triggersIn[1] > 0;
  for (int slot = 0; slot < static_cast<int>(entries.size()); ++slot) {
    const Collider_Entry& e = entries[slot];
    if (!e.collider || !e.live || e.motion == Motion::Static) continue;
    if (e.motion == Motion::Kinematic) {
      Gather(Bounds_Of(e.start).Union(Bounds_Of(e.end)).Expanded(kSkin), true, true, false,
             Layers_Touched_By(e.layer));
      for (int other : candidates) {
        const Collider_Entry& o = entries[other];
        if (other == slot || (o.motion == Motion::Kinematic && other < slot)) continue;  // found from o's side
        Test_Pair(slot, other);
      }
      continue;
    }
    // A moving body's collider and the triggers among what does not move by physics.
    if (!e.trigger && !anyStillTriggers) continue;
    if (bodies[e.body].struck) {
      Gather(Bounds_Of(e.start).Union(Bounds_Of(e.end)).Expanded(kSkin), true, true, false,
             Layers_Touched_By(e.layer));
    } else {
      candidates.assign(movingCandidates.begin() + movingStart[slot], movingCandidates.begin() + movingStart[slot + 1]);
    }
    for (int other : candidates)
      if (e.trigger || entries[other].trigger) Test_Pair(slot, other);
  }
  // Two moving bodies. Bullets of a layer that ignores itself fly in close
  // company: the walk must not even open their subtrees.
  Tree_Of(Motion::Dynamic).Query_Self_Pairs(
      [&](int32_t a, int32_t b) {
        if (entries[a].live) Test_Pair(a, b);
      },
      Layer_Filter());
}

Vec3 Physics_World::Step_Velocity(const Collider_Entry& e, float dt) const {
  if (e.motion == Motion::Dynamic) return bodies[e.body].body->velocity;
  return e.Displacement() / dt;
}

void Physics_World::Queue_New_Contacts(float dt) {
  // The earliest touch of each pair.
  std::stable_sort(touches.begin(), touches.end(), [](const Touch& x, const Touch& y) {
    return x.key != y.key ? x.key < y.key : x.time < y.time;
  });
  std::vector<uint64_t> nowTouching;
  nowTouching.reserve(touches.size());
  events.clear();
  for (size_t i = 0; i < touches.size(); ++i) {
    const Touch& t = touches[i];
    if (i > 0 && touches[i - 1].key == t.key) continue;
    nowTouching.push_back(t.key);
    if (std::binary_search(touchingKeys.begin(), touchingKeys.end(), t.key)) continue;
    const Collider_Entry& a = entries[t.a];
    const Collider_Entry& b = entries[t.b];
    Contact_Event ev;
    ev.a = t.a;
    ev.b = t.b;
    ev.serialA = a.serial;
    ev.serialB = b.serial;
    ev.bodyA = a.body;
    ev.bodyB = b.body;
    ev.bodySerialA = a.body >= 0 ? bodies[a.body].serial : 0;
    ev.bodySerialB = b.body >= 0 ? bodies[b.body].serial : 0;
    ev.trigger = t.trigger;
    ev.point = t.point;
    ev.normal = t.normal;
    ev.velocityA = Step_Velocity(a, dt);
    ev.velocityB = Step_Velocity(b, dt);
    ev.time = t.time;
    events.push_back(ev);
  }
  touchingKeys = std::move(nowTouching);  // already sorted by key
  std::stable_sort(events.begin(), events.end(), [](const Contact_Event& x, const Contact_Event& y) {
    if (x.time != y.time) return x.time < y.time;
    return Key_Of(x.serialA, x.serialB) < Key_Of(y.serialA, y.serialB);
  });
}

}  // namespace sortie
