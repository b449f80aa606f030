// Line, sphere and overlap queries against the colliders of the world.
#include <algorithm>
#include <cmath>

#include "platform/log/log.h"
#include "platform/object/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/segment_cast_batch.h"
#include "platform/physics/sweep.h"
#include "platform/time/time.h"

namespace sortie {
namespace {

// The cast to unsigned makes the shift bring in zeros for negative masks, and & 31 keeps the shift
// count in range. With mask 5 (bits 0 and 2), layer 2 gives 5 >> 2 = 1, a match; layer 1 gives 2,
// whose low bit is 0.
bool In_Mask(int32_t mask, int layer) { return (static_cast<uint32_t>(mask) >> (layer & 31)) & 1u; }

// r.t is the fraction of the displacement travelled, so a hit at 0.25 of a 40 long cast has
// distance 10. For a sphere this is how far its centre moved, not the distance to the contact
// point.
void Fill_Hit(Collider& c, const Sweep_Result& r, float length, Raycast_Hit& hit) {
  hit.collider = &c;
  hit.gameObject = &c.gameObject();
  Rigidbody* body = c.Attached_Rigidbody();
  hit.rigidbodyObject = body ? &body->gameObject() : nullptr;
  hit.point = r.point;
  hit.normal = r.normal;
  hit.distance = r.t * length;
}

// Casts ignore what they start inside of and the backs of mesh triangles.
const Sweep_Options kCast_Options{0.0f, true};

}  // namespace

// Brings the broadphase boxes and layer bits up to date with the transforms. It leaves e.start and
// e.end alone, so the next step still sweeps a static or kinematic collider from where the last
// step left it.
void Physics_World::Sync_Transforms() {
  for (Collider_Entry& e : entries) {
    if (!e.collider || Is_Going(*e.collider)) continue;
    const World_Shape now = e.collider->Current_Shape();
    // Queries leave out subtrees by their layer bits: an object that changed
    // layer since the last step is filed under its new one.
    if (const int layer = e.collider->Layer() & 31; layer != e.layer) {
      e.layer = layer;
      Tree_Of(e.tree).Set_Layers(e.proxy, 1u << layer);
    }
    // Expect about as much motion again as since the last step.
    if (e.tree == Motion::Dynamic)
      Tree_Of(e.tree).Set_Box(e.proxy, Bounds_Of(now));
    else
      Tree_Of(e.tree).Move_Proxy(e.proxy, Bounds_Of(now), e.hasEnd ? now.center - e.end.center : Vec3(0));
  }
  // Set_Box relies on the moving bodies' tree being refreshed afterwards, so this has to follow
  // the loop and precede any query.
  Refresh_Trees();
  // Later queries in this frame compare against this stamp and skip the sync. They still read live
  // shapes through Current_Shape; only the boxes that lead to them can be out of date.
  syncedFrame = Time::Frame_Count();
}

// Walks the trees for the nearest hit. The visitor returns the fraction beyond which nothing
// matters any more: unchanged for a skipped or missed collider, shortened to bestT after a hit. On
// false, hit is left untouched.
bool Physics_World::Cast(Vec3 from, Vec3 displacement, float radius, int32_t layerMask, Query_Triggers triggers,
                         Raycast_Hit& hit) {
  if (syncedFrame != Time::Frame_Count()) Sync_Transforms();
  radius = std::max(0.0f, radius);
  const float length = glm::length(displacement);
  float bestT = INFINITY;
  uint32_t bestSerial = 0;
  Collider* best = nullptr;
  Sweep_Result bestResult;
  auto visit = [&](int32_t slot, float maxFraction) {
    const Collider_Entry& e = entries[slot];
    if (!e.collider) return maxFraction;
    Collider& c = *e.collider;
    if (!In_Mask(layerMask, c.Layer()) || (c.isTrigger && triggers == Query_Triggers::Ignore) || Is_Going(c))
      return maxFraction;
    const Sweep_Result r = Sweep_Sphere(c.Current_Shape(), from, radius, displacement, kCast_Options);
    if (r.kind != Sweep_Kind::Hit) return maxFraction;
    // On equal fractions the lower serial wins, so the order in which the trees are walked does
    // not decide the result: of serials 7 and 3, both at 0.4, 3 is kept.
    if (r.t < bestT || (r.t == bestT && e.serial < bestSerial)) {
      bestT = r.t;
      bestSerial = e.serial;
      best = &c;
      bestResult = r;
    }
    return std::min(maxFraction, bestT);
  };
  // The limit carries over between trees: a hit at 0.3 in one starts the next at 0.3 instead of 1.
  for (const Aabb_Tree& t : trees)
    t.Segment_Query(from, displacement, radius, visit, std::min(1.0f, bestT), uint32_t(layerMask));
  if (!best) return false;
  Fill_Hit(*best, bestResult, length, hit);
  return true;
}

// Collects once the colliders that segments inside the region could meet, each with a copy of its
// shape. Casts from the list therefore see colliders as they stood here, and a segment leaving the
// region can miss some.
void Physics_World::Begin_Batch(Segment_Cast_Batch& batch, const Aabb& region) {
  if (syncedFrame != Time::Frame_Count()) Sync_Transforms();
  batch.candidates.clear();
  batch.overflow = false;
  // A hair wider than the segments can reach, so rounding never leaves out
  // a box that one of them enters.
  const Vec3 reach = glm::abs(region.min) + glm::abs(region.max);
  // The margin grows with the coordinates because float spacing does. A region from -1000 to 1000
  // on each axis has a reach of 2000, which adds 0.001 + 0.02 = 0.021 to the radius.
  const Aabb wide = region.Expanded(batch.radius + 1e-3f + 1e-5f * Max_Abs_Component(reach));
  const Vec3 grow(batch.radius);
  for (int i = 0; i < 3 && !batch.overflow; ++i) {
    const Aabb_Tree& tree = trees[i];
    tree.Query(
        wide,
        [&](int32_t slot) {
          const Collider_Entry& e = entries[slot];
          if (!e.collider) return true;
          Collider& c = *e.collider;
          if (!In_Mask(batch.layerMask, c.Layer()) || (c.isTrigger && batch.triggers == Query_Triggers::Ignore) ||
              Is_Going(c))
            return true;
          // A list of exactly kMax_Candidates still fits; the next match sets the flag, and
          // returning false ends the walk.
          if (int(batch.candidates.size()) == Segment_Cast_Batch::kMax_Candidates) {
            batch.overflow = true;
            return false;
          }
          // Growing the box by the radius lets Cast test a sphere's path as a plain line against
          // it.
          const Aabb& box = tree.Fat_Box(e.proxy);
          batch.candidates.push_back({&c, e.serial, Aabb{box.min - grow, box.max + grow}, c.Current_Shape()});
          return true;
        },
        uint32_t(batch.layerMask));
  }
  // A partial list would silently lose hits, so it is dropped and Cast goes to the world instead.
  if (batch.overflow) batch.candidates.clear();
}

// The fields must be set before Begin_Batch, which reads the radius, mask and trigger choice from
// the batch. A negative radius counts as 0.
void Segment_Cast_Batch::Begin(const Aabb& region, float castRadius, int32_t mask, Query_Triggers withTriggers) {
  radius = std::max(0.0f, castRadius);
  layerMask = mask;
  triggers = withTriggers;
  Physics_World::Get().Begin_Batch(*this, region);
}

bool Segment_Cast_Batch::Cast(Vec3 from, Vec3 to, Raycast_Hit& hit) const {
  if (overflow) return Physics_World::Get().Cast(from, to - from, radius, layerMask, triggers, hit);
  // The world's cast, with its tree walk replaced by a look at each box: the
  // same boxes pass, the same shapes are swept, the nearest wins.
  const Vec3 displacement = to - from;
  const Vec3 inverse = Safe_Inverse(displacement);
  float bestT = INFINITY;
  uint32_t bestSerial = 0;
  const Candidate* best = nullptr;
  Sweep_Result bestResult;
  for (const Candidate& c : candidates) {
    float enter;
    // Boxes entered beyond the best hit so far are skipped, which saves the costlier shape sweep.
    if (!Segment_Hits_Aabb(c.box, from, inverse, std::min(1.0f, bestT), enter)) continue;
    const Sweep_Result r = Sweep_Sphere(c.shape, from, radius, displacement, kCast_Options);
    if (r.kind != Sweep_Kind::Hit) continue;
    if (r.t < bestT || (r.t == bestT && c.serial < bestSerial)) {
      bestT = r.t;
      bestSerial = c.serial;
      best = &c;
      bestResult = r;
    }
  }
  if (!best) return false;
  Fill_Hit(*best->collider, bestResult, glm::length(displacement), hit);
  return true;
}

// Unlike Cast, the visitor never shortens the limit, since hits behind the nearest one are wanted
// too. Previous contents of hits are discarded.
void Physics_World::Cast_All(Vec3 from, Vec3 displacement, float radius, int32_t layerMask, Query_Triggers triggers,
                             std::vector<Raycast_Hit>& hits) {
  hits.clear();
  if (syncedFrame != Time::Frame_Count()) Sync_Transforms();
  radius = std::max(0.0f, radius);
  const float length = glm::length(displacement);
  // The serial travels beside each hit because Raycast_Hit has no field for it and the sort needs
  // it to break ties.
  std::vector<std::pair<uint32_t, Raycast_Hit>> found;
  auto visit = [&](int32_t slot, float maxFraction) {
    const Collider_Entry& e = entries[slot];
    if (!e.collider) return maxFraction;
    Collider& c = *e.collider;
    if (!In_Mask(layerMask, c.Layer()) || (c.isTrigger && triggers == Query_Triggers::Ignore) || Is_Going(c))
      return maxFraction;
    const Sweep_Result r = Sweep_Sphere(c.Current_Shape(), from, radius, displacement, kCast_Options);
    if (r.kind != Sweep_Kind::Hit) return maxFraction;
    Raycast_Hit hit;
    Fill_Hit(c, r, length, hit);
    found.emplace_back(e.serial, hit);
    return maxFraction;
  };
  for (const Aabb_Tree& t : trees) t.Segment_Query(from, displacement, radius, visit, 1.0f, uint32_t(layerMask));
  std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) {
    return x.second.distance != y.second.distance ? x.second.distance < y.second.distance : x.first < y.first;
  });
  for (auto& f : found) hits.push_back(f.second);
}

void Physics_World::Overlap_Sphere(Vec3 center, float radius, int32_t layerMask, Query_Triggers triggers,
                                   std::vector<Collider*>& out) {
  out.clear();
  if (syncedFrame != Time::Frame_Count()) Sync_Transforms();
  radius = std::max(0.0f, radius);
  std::vector<std::pair<uint32_t, Collider*>> found;
  // Gather leaves its result in the member list candidates, which the physics step uses as well,
  // so the next Gather overwrites it.
  Gather(Aabb::Around_Point(center, radius), true, true, true);
  for (int slot : candidates) {
    Collider& c = *entries[slot].collider;
    if (!In_Mask(layerMask, c.Layer()) || (c.isTrigger && triggers == Query_Triggers::Ignore) || Is_Going(c))
      continue;
    // A sweep with no motion is a plain overlap test. It takes default options, as kCast_Options
    // would ignore exactly the colliders the ball starts in.
    if (Sweep_Sphere(c.Current_Shape(), center, radius, Vec3(0), {}).kind == Sweep_Kind::Overlap)
      found.emplace_back(entries[slot].serial, &c);
  }
  std::sort(found.begin(), found.end());
  for (auto& f : found) out.push_back(f.second);
}

bool Physics::Linecast(Vec3 from, Vec3 to, Raycast_Hit& hit, int32_t layerMask) {
  return Physics_World::Get().Cast(from, to - from, 0.0f, layerMask, Query_Triggers::Ignore, hit);
}

// Does the full nearest-hit search and drops the details, so it costs as much as the other
// overload.
bool Physics::Linecast(Vec3 from, Vec3 to, int32_t layerMask) {
  Raycast_Hit hit;
  return Linecast(from, to, hit, layerMask);
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, Raycast_Hit& hit, float maxDistance, int32_t layerMask) {
  const float len = glm::length(direction);
  // The negated comparisons also turn away NaN, which a plain <= 0 test would let through.
  if (!(len > 0.0f) || !(maxDistance > 0.0f)) return false;
  // An endless ray is cut at a distance beyond any scene.
  const float reach = std::min(maxDistance, 1e6f);
  return Physics_World::Get().Cast(origin, direction / len * reach, 0.0f, layerMask, Query_Triggers::Ignore, hit);
}

bool Physics::Sphere_Cast(Vec3 from, Vec3 to, float radius, Raycast_Hit& hit, int32_t layerMask) {
  return Physics_World::Get().Cast(from, to - from, radius, layerMask, Query_Triggers::Ignore, hit);
}

bool Physics::Segment_Cast(Vec3 from, Vec3 to, float radius, int32_t layerMask, Query_Triggers triggers,
                           Raycast_Hit& hit) {
  return Physics_World::Get().Cast(from, to - from, radius, layerMask, triggers, hit);
}

void Physics::Segment_Cast_All(Vec3 from, Vec3 to, float radius, int32_t layerMask, Query_Triggers triggers,
                               std::vector<Raycast_Hit>& hits) {
  Physics_World::Get().Cast_All(from, to - from, radius, layerMask, triggers, hits);
}

std::vector<Collider*> Physics::Overlap_Sphere(Vec3 center, float radius, int32_t layerMask,
                                               Query_Triggers triggers) {
  std::vector<Collider*> out;
  Physics_World::Get().Overlap_Sphere(center, radius, layerMask, triggers, out);
  return out;
}

// Runs even if this frame was already synced, which is how objects moved between two queries get
// fresh boxes.
void Physics::Sync_Transforms() { Physics_World::Get().Sync_Transforms(); }

Vec3 Physics::Gravity() { return Physics_World::Get().gravity; }
// Prepare_Bodies reads this at each fixed step, so a change acts from the next step on.
void Physics::Set_Gravity(Vec3 g) { Physics_World::Get().gravity = g; }

// The world stores which layers touch, hence the inverted flag.
void Physics::Ignore_Layer_Collision(int a, int b, bool ignore) { Physics_World::Get().Set_Layers_Touch(a, b, !ignore); }

void Physics::Keep_Layer_Collision_Matrix() { Physics_World::Get().Keep_Layer_Matrix(); }

bool Physics::Get_Ignore_Layer_Collision(int a, int b) {
  // Layers outside 0 to 31 have no place in the matrix and are reported as not ignored.
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return !Physics_World::Get().Layers_Touch(a, b);
}

}  // namespace sortie
