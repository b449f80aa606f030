#pragma once
// The physics world: the registry of enabled colliders and bodies, the
// broadphase over them, the fixed step and the contact reports. One world
// serves the running scene; it joins the frame loop as an engine service the
// first time anything uses it.
//
// A step (after every Fixed_Update of a fixed step):
//  1. each moving body takes gravity and drag and is moved along its velocity,
//     swept against the colliders that do not move by physics (static ones and
//     those of kinematic bodies), stopping at the first it meets and bouncing
//     off it (up to a few times a step);
//  2. every collider with a body is swept along its motion of the step
//     against the colliders near it: that finds the contacts of kinematic
//     bodies moved by their transforms, of two moving bodies, and of triggers;
//  3. pairs touching now that did not touch in the previous step are reported
//     once the step is over, earliest contact first. A pair needs a body on
//     at least one side; two colliders of the same body never touch.
// Colliders on layers that the collision matrix keeps apart are never paired:
// the broadphase leaves them out of its walks (see aabb_tree.h).
#include <bit>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/physics/aabb_tree.h"
#include "platform/physics/physics.h"
#include "platform/physics/world_shape.h"
#include "platform/scene/engine.h"

namespace sortie {

class Collider;
class Rigidbody;
class Segment_Cast_Batch;

class Physics_World final : public Frame_Service {
 public:
  // The gap a moving body keeps from what it rests on (see sweep.h).
  static constexpr float kSkin = 0.01f;
  // Impacts slower than this along the normal do not bounce, so resting
  // bodies settle instead of hopping.
  static constexpr float kBounce_Threshold = 1.0f;

  static Physics_World& Get();
  // The nearest enabled body on the collider's object or its ancestors.
  static Rigidbody* Find_Body(const Collider& collider);
  static Rigidbody* Walk_To_Body(const Collider& collider);

  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void Register(Rigidbody& body);
  void Unregister(Rigidbody& body);

  void Fixed_Step(float dt) override;
  // Puts the kept layer matrix back (see Physics::Keep_Layer_Collision_Matrix).
  void Scene_Loaded() override;
  void Reset() override;

  // Queries: see physics.h.
  bool Cast(Vec3 from, Vec3 displacement, float radius, int32_t layerMask, Query_Triggers triggers, Raycast_Hit& hit);
  void Cast_All(Vec3 from, Vec3 displacement, float radius, int32_t layerMask, Query_Triggers triggers,
                std::vector<Raycast_Hit>& hits);
  void Overlap_Sphere(Vec3 center, float radius, int32_t layerMask, Query_Triggers triggers,
                      std::vector<Collider*>& out);
  // Fills the batch with the colliders whose boxes meet `region` (see segment_cast_batch.h).
  void Begin_Batch(Segment_Cast_Batch& batch, const Aabb& region);
  // Brings the broadphase up to the colliders' present placement.
  void Sync_Transforms();

  Vec3 gravity{0.0f, -9.81f, 0.0f};
  void Set_Layers_Touch(int a, int b, bool touch);
  void Keep_Layer_Matrix();
  bool Layers_Touch(int a, int b) const { return (collisionMatrix[a & 31] >> (b & 31)) & 1u; }
  // The layers that layer a touches, as bits.
  uint32_t Layers_Touched_By(int a) const { return collisionMatrix[a & 31]; }

  int Collider_Count() const { return registeredColliders; }
  int Body_Count() const { return registeredBodies; }

 private:
  enum class Motion : uint8_t { Static, Kinematic, Dynamic };

  struct Collider_Entry {
    Collider* collider = nullptr;  // null: a free slot
    uint32_t serial = 0;           // registration order: ties are broken by it
    int proxy = Aabb_Tree::kNull;
    Motion tree = Motion::Static;  // the broadphase tree holding the proxy
    int body = -1;                 // slot of its body this step
    int layer = 0;
    Motion motion = Motion::Static;
    bool live = false;             // taking part in this step
    bool trigger = false;
    bool hasEnd = false;           // `end` holds where it was at the end of the last step
    World_Shape start;             // at the start of this step's motion
    World_Shape end;               // at its end
    Vec3 scale{1};
    Vec3 bodyLocalPosition{0};     // placement relative to its moving body
    Quat bodyLocalRotation{1, 0, 0, 0};
    Vec3 Displacement() const { return end.center - start.center; }
  };

  struct Body_Entry {
    Rigidbody* body = nullptr;
    uint32_t serial = 0;
    bool live = false;
    bool dynamic = false;
    bool struck = false;  // stopped or turned aside this step: it left its predicted path
    int depth = 0;
    Vec3 startPosition{0}, endPosition{0};
    Quat startRotation{1, 0, 0, 0}, endRotation{1, 0, 0, 0};
    std::vector<int> colliders;  // this step
  };

  // A pair touching in this step. `a` is the side whose motion found it; the
  // normal points from b toward a.
  struct Touch {
    uint64_t key = 0;
    int a = -1, b = -1;
    float time = 0;
    Vec3 point{0};
    Vec3 normal{0};
    bool trigger = false;
  };

  Physics_World();
  static bool Is_Going(const Collider& c);
  static uint64_t Key_Of(uint32_t a, uint32_t b) {
    return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a;
  }
  World_Shape Entry_Shape_At(const Collider_Entry& e, Vec3 position, Quat rotation);

  // Step stages (physics_step.cpp).
  void Prepare_Bodies(float dt);
  void Prepare_Colliders();
  bool Blocks(const Collider_Entry& mover, const Collider_Entry& other) const;
  void Gather_Moving_Candidates();
  void Move_Dynamic_Body(Body_Entry& b, float dt);
  bool Rotation_Blocked(const Body_Entry& b);
  void Place_Dynamic_Bodies();
  void Find_Touching_Pairs();
  void Test_Pair(int a, int b);
  void Queue_New_Contacts(float dt);
  Vec3 Step_Velocity(const Collider_Entry& e, float dt) const;
  // Contact reports (contact_dispatch.cpp).
  void Dispatch_Contacts();

  std::vector<Collider_Entry> entries;
  std::vector<int> freeEntries;
  std::vector<Body_Entry> bodies;
  std::vector<int> freeBodies;
  // The enabled body of each object that has one. Every step finds the body
  // of each collider without one on its own object (the scenery) by walking
  // up its tree; asking each object there for its components was a third of
  // the step's preparation.
  std::unordered_map<const Game_Object*, Rigidbody*> bodyOfObject;
  // One tree per kind of motion, so a bullet looking for what may stop it
  // walks the scenery and the kinematic bodies, not the other bullets.
  Aabb_Tree trees[3];
  Aabb_Tree& Tree_Of(Motion m) { return trees[static_cast<int>(m)]; }
  int triggersIn[3] = {0, 0, 0};  // live triggers per tree this step
  // Rebuilds the trees of colliders that do not move by physics once enough
  // has changed in them (a scene loaded, ships moved far).
  void Refresh_Trees();
  // Gathers the slots of colliders in the given trees whose boxes overlap
  // `box`, on the layers of `layerMask`.
  void Gather(const Aabb& box, bool fromStatic, bool fromKinematic, bool fromDynamic, uint32_t layerMask = ~0u);
  // For the pair walks: whether any layer of one set of layer bits touches
  // any of the other, by the collision matrix.
  struct Layer_Sets_Touch {
    const uint32_t* matrix;
    bool operator()(uint32_t a, uint32_t b) const {
      uint32_t touched = 0;
      for (; a; a &= a - 1) touched |= matrix[std::countr_zero(a)];
      return (touched & b) != 0;
    }
  };
  Layer_Sets_Touch Layer_Filter() const { return {collisionMatrix}; }
  uint32_t nextSerial = 1;
  uint32_t epoch = 1;  // bumped by Reset: registrations from before are forgotten
  int registeredColliders = 0;
  int registeredBodies = 0;
  uint32_t collisionMatrix[32];
  uint32_t keptCollisionMatrix[32];  // what each scene load restores
  int64_t syncedFrame = -1;
  bool addedToEngine = false;

  std::vector<Touch> touches;          // this step, scratch
  std::vector<uint64_t> touchingKeys;  // pairs touching at the end of the last step, sorted
  std::vector<int> candidates;         // scratch
  // What may lie on the predicted path of each collider of a moving body,
  // from one walk of the moving bodies' tree against the others: the
  // candidates of slot s are movingCandidates[movingStart[s] .. movingStart[s + 1]).
  std::vector<int> movingStart;
  std::vector<int> movingCandidates;
  std::vector<std::pair<int, int>> pairScratch;

 public:
  // A contact waiting to be reported after the step.
  struct Contact_Event {
    int a, b;
    uint32_t serialA, serialB;
    int bodyA, bodyB;
    uint32_t bodySerialA, bodySerialB;
    bool trigger;
    Vec3 point, normal;  // normal toward a
    Vec3 velocityA, velocityB;
    float time;
  };

 private:
  std::vector<Contact_Event> events;
  bool Event_Still_Valid(const Contact_Event& e) const;
};

}  // namespace sortie
