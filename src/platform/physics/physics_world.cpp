/*
 * Keeps the registry of colliders and bodies that the physics step and the queries work on, and
 * the box trees laid over it. Registering gives a component a slot, a serial and the current
 * epoch, and unregistering frees the slot for reuse; trees, candidate lists and entries refer to
 * colliders by slot number. Reset empties the registry and bumps the epoch, so slots handed out
 * earlier no longer count. The rest serves the step: finding a collider's body, layer rules, tree
 * upkeep, box lookups and shapes.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/object/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigidbody.h"

namespace sortie {

Physics_World::Physics_World() {
  // All bits set: each layer touches all 32 until Set_Layers_Touch clears a pair.
  for (uint32_t& row : collisionMatrix) row = ~0u;
  for (uint32_t& row : keptCollisionMatrix) row = ~0u;
}

Physics_World& Physics_World::Get() {
  // Never destroyed: colliders torn down at exit still unregister from it.
  static Physics_World* world = new Physics_World();
  // Reset leaves this flag alone, so the world joins the engine just once.
  if (!world->addedToEngine) {
    world->addedToEngine = true;
    Engine::Add_Service(*world);
  }
  return *world;
}

void Physics_World::Reset() {
  // Components still alive keep their old slots; the new epoch makes their
  // later unregistering a no-op.
  ++epoch;
  entries.clear();
  freeEntries.clear();
  bodies.clear();
  freeBodies.clear();
  bodyOfObject.clear();
  // The proxies carry slot numbers, so the trees must be emptied together with the entries.
  for (Aabb_Tree& t : trees) t.Clear();
  for (int& n : triggersIn) n = 0;
  touchingKeys.clear();
  touches.clear();
  events.clear();
  registeredColliders = 0;
  registeredBodies = 0;
  gravity = Vec3(0.0f, -9.81f, 0.0f);
  for (uint32_t& row : collisionMatrix) row = ~0u;
  for (uint32_t& row : keptCollisionMatrix) row = ~0u;
  syncedFrame = -1;
}

// Destroying an object marks its whole tree, so the own object tells.
bool Physics_World::Is_Going(const Collider& c) {
  return c.Is_Pending_Destroy() || c.gameObject().Is_Pending_Destroy();
}

// Only a body on the collider's own object is taken from the cache. One found on an ancestor is
// looked up again each time, since a nearer body may have registered or the object may have a new
// parent.
Rigidbody* Physics_World::Find_Body(const Collider& collider) {
  const uint32_t current = Get().epoch;
  // The body last found on the collider's own object is still the nearest
  // while it stays enabled there (a bullet and its body, every step).
  if (Rigidbody* cached = collider.cachedBody.Get())
    if (cached->physicsSlot >= 0 && cached->physicsEpoch == current && !cached->Is_Pending_Destroy() &&
        &cached->gameObject() == &collider.gameObject())
      return cached;
  Rigidbody* found = Walk_To_Body(collider);
  collider.cachedBody = found;
  return found;
}

Rigidbody* Physics_World::Walk_To_Body(const Collider& collider) {
  const auto& bodyOfObject = Get().bodyOfObject;
  if (bodyOfObject.empty()) return nullptr;
  // The walk starts at the collider's own object, so the first match is the nearest body; null
  // makes the collider static in the step.
  for (const Transform* t = &collider.transform(); t; t = t->Parent()) {
    const auto it = bodyOfObject.find(&t->gameObject());
    if (it != bodyOfObject.end()) return it->second;
  }
  return nullptr;
}

void Physics_World::Register(Collider& c) {
  if (c.physicsSlot >= 0 && c.physicsEpoch == epoch) return;
  int slot;
  if (!freeEntries.empty()) {
    slot = freeEntries.back();
    freeEntries.pop_back();
  } else {
    slot = static_cast<int>(entries.size());
    entries.emplace_back();
  }
  Collider_Entry& e = entries[slot];
  // A fresh entry has hasEnd false, so a static or kinematic collider starts its first step where
  // it stands instead of being swept from elsewhere.
  e = Collider_Entry{};
  e.collider = &c;
  // Slots are reused but each registration takes a new serial, so a pair key remembered from the
  // slot's previous owner does not match this collider.
  e.serial = nextSerial++;
  // Which tree it belongs in is settled at each step; a good first guess (its
  // body may not be awake yet) keeps new bullets from churning the scenery's tree.
  const Rigidbody* body = c.gameObject().Get_Component_In_Parent<Rigidbody>();
  e.tree = !body ? Motion::Static : (body->isKinematic ? Motion::Kinematic : Motion::Dynamic);
  // The mask keeps the shift below within 32 bits: layer 33 would count as layer 1.
  e.layer = c.Layer() & 31;
  e.proxy = Tree_Of(e.tree).Create_Proxy(Bounds_Of(c.Current_Shape()), slot, Vec3(0), 1u << e.layer);
  c.physicsSlot = slot;
  c.physicsEpoch = epoch;
  ++registeredColliders;
}

void Physics_World::Unregister(Collider& c) {
  const int slot = c.physicsSlot;
  c.physicsSlot = -1;
  if (slot < 0 || c.physicsEpoch != epoch || slot >= static_cast<int>(entries.size())) return;
  Collider_Entry& e = entries[slot];
  if (e.collider != &c) return;
  // Must come before the entry is cleared, which forgets both the tree and the proxy.
  Tree_Of(e.tree).Destroy_Proxy(e.proxy);
  e = Collider_Entry{};
  freeEntries.push_back(slot);
  --registeredColliders;
}

void Physics_World::Register(Rigidbody& b) {
  if (b.physicsSlot >= 0 && b.physicsEpoch == epoch) return;
  int slot;
  if (!freeBodies.empty()) {
    slot = freeBodies.back();
    freeBodies.pop_back();
  } else {
    slot = static_cast<int>(bodies.size());
    bodies.emplace_back();
  }
  Body_Entry& e = bodies[slot];
  e = Body_Entry{};
  e.body = &b;
  e.serial = nextSerial++;
  b.physicsSlot = slot;
  b.physicsEpoch = epoch;
  bodyOfObject.emplace(&b.gameObject(), &b);  // a second body on one object is never used
  ++registeredBodies;
}

void Physics_World::Unregister(Rigidbody& b) {
  const int slot = b.physicsSlot;
  b.physicsSlot = -1;
  if (slot < 0 || b.physicsEpoch != epoch || slot >= static_cast<int>(bodies.size())) return;
  if (bodies[slot].body != &b) return;
  const auto it = bodyOfObject.find(&b.gameObject());
  // A second body on the object was not put in the map, so its leaving must not remove the first
  // one's entry.
  if (it != bodyOfObject.end() && it->second == &b) bodyOfObject.erase(it);
  bodies[slot] = Body_Entry{};
  freeBodies.push_back(slot);
  --registeredBodies;
}

void Physics_World::Set_Layers_Touch(int a, int b, bool touch) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Log::Error("Layer collision: layers " + std::to_string(a) + " and " + std::to_string(b) +
               " are not both within 0..31.");
    return;
  }
  // Both rows change together, so the order of the layers does not matter: for 3 and 5, bit 5 of
  // row 3 and bit 3 of row 5.
  if (touch) {
    collisionMatrix[a] |= 1u << b;
    collisionMatrix[b] |= 1u << a;
  } else {
    collisionMatrix[a] &= ~(1u << b);
    collisionMatrix[b] &= ~(1u << a);
  }
}

void Physics_World::Keep_Layer_Matrix() { std::copy(std::begin(collisionMatrix), std::end(collisionMatrix), keptCollisionMatrix); }

void Physics_World::Scene_Loaded() {
  // Changes made since the last Keep_Layer_Matrix are dropped here.
  std::copy(std::begin(keptCollisionMatrix), std::end(keptCollisionMatrix), collisionMatrix);
}

void Physics_World::Refresh_Trees() {
  for (Aabb_Tree& t : trees) {
    // With 40 proxies the limit is 16 changes, with 400 it is 100; one more forces a rebuild
    // without trying a refit.
    const bool churned = t.Changes() > std::max(16, t.Proxy_Count() / 4);
    if (t.Stale() && !churned) {
      // Cheap while the moving proxies stay near where the tree was built.
      if (t.Refit() <= 2.0f * t.Area_After_Rebuild()) continue;
    } else if (!churned) {
      continue;
    }
    t.Rebuild();
  }
}

// Replaces the shared candidates list, so a caller must be done with one result before gathering
// again.
void Physics_World::Gather(const Aabb& box, bool fromStatic, bool fromKinematic, bool fromDynamic,
                           uint32_t layerMask) {
  candidates.clear();
  // In the order of Motion, whose values index the trees.
  const bool wanted[3] = {fromStatic, fromKinematic, fromDynamic};
  for (int i = 0; i < 3; ++i) {
    if (!wanted[i]) continue;
    trees[i].Query(
        box,
        [&](int32_t slot) {
          candidates.push_back(slot);
          return true;
        },
        layerMask);
  }
}

// Reads the entry's scale and motion, so Prepare_Colliders must have set them for this step first.
World_Shape Physics_World::Entry_Shape_At(const Collider_Entry& e, Vec3 position, Quat rotation) {
  World_Shape s = e.collider->Shape_At(position, rotation, e.scale);
  if (s.kind == Shape_Kind::Mesh && e.motion == Motion::Dynamic) {
    s.kind = Shape_Kind::Hull;
    auto* mesh = static_cast<Mesh_Collider*>(e.collider);
    if (!mesh->reportedAsHull) {
      mesh->reportedAsHull = true;
      Log::Error("Mesh collider on '" + mesh->gameObject().name +
                 "' is moved by a rigid body but is not convex; it acts as its hull. Set it convex.");
    }
  }
  return s;
}

}  // namespace sortie
