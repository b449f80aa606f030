/*
 * Turns short mission descriptions into scene objects. Islands get a model and a collider from the
 * same mesh, and units are set on them by measuring that mesh's height under a local point and
 * converting the result to a world pose. Paths are objects of their own, handed as handles to
 * ships, riders and air patrols, so they must be created first. Collision shapes are cached per
 * variant and shared between islands.
 */
#include "content/scenes/mission_layout.h"

#include <limits>
#include <string>

#include "content/enemies/enemy_units.h"
#include "content/enemies/unit_wiring.h"
#include "content/meshes/island_meshes.h"
#include "content/meshes/models.h"
#include "game/enemy/npc_spawner.h"
#include "platform/log/log.h"
#include "platform/math/rotation.h"
#include "platform/physics/collision_mesh.h"
#include "platform/physics/mesh_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/spline/spline_follower.h"
#include "platform/spline/spline_path.h"

namespace sortie::content {
namespace {

// Builds a variant's shape on first use and keeps it for later islands. `variant` indexes the
// array directly, so the caller must wrap it first.
const std::shared_ptr<const Collision_Mesh>& Island_Collision(int variant) {
  static std::shared_ptr<const Collision_Mesh> meshes[kIsland_Variants];
  auto& shape = meshes[variant];
  if (!shape) {
    const Mesh& mesh = *Island_Mesh(variant);
    shape = Collision_Mesh::Make(mesh.positions, mesh.indices, mesh.name);
  }
  return shape;
}

float Cross_2D(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

Game_Object& Add_Island(Scene& scene, const char* name, Vec3 at, float heading, int variant) {
  Game_Object& island = scene.Create_Object(name);
  island.transform.Set_Position_And_Rotation(at, Euler(0, heading, 0));
  // Model and collider take the same wrapped variant, or the shape hit would differ from the one
  // seen. `variant` must not be negative, as % keeps the sign.
  Add_Island_Model(island, variant % kIsland_Variants);
  island.Add_Component<Mesh_Collider>().mesh = Island_Collision(variant % kIsland_Variants);
  return island;
}

// Tests the triangles in plan and keeps the highest one over `p`, in mesh coordinates. Ground
// below 0 counts as 0, like a miss.
float Ground_Height(const Game_Object& island, Vec2 p) {
  const Mesh_Renderer* renderer = island.Get_Component<Mesh_Renderer>();
  if (!renderer || !renderer->mesh) return 0;
  const Mesh& mesh = *renderer->mesh;
  float best = -std::numeric_limits<float>::infinity();
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const Vec3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]],
               c = mesh.positions[mesh.indices[i + 2]];
    const Vec2 a2(a.x, a.z), b2(b.x, b.z), c2(c.x, c.z);
    const float area = Cross_2D(b2 - a2, c2 - a2);
    // Triangles that are vertical or degenerate have no area in plan and would divide by zero
    // below.
    if (std::abs(area) < 1e-6f) continue;
    // Barycentric weights; dividing by the signed area makes either winding work. With a (0, 0), b
    // (10, 0), c (0, 10) and p (2, 3), area is 100, u 0.5, v 0.2 and w 0.3. The small tolerance
    // below keeps points on shared edges.
    const float u = Cross_2D(c2 - b2, p - b2) / area, v = Cross_2D(a2 - c2, p - c2) / area;
    const float w = 1 - u - v;
    if (u < -1e-4f || v < -1e-4f || w < -1e-4f) continue;
    best = std::max(best, u * a.y + v * b.y + w * c.y);
  }
  return best > 0 ? best : 0;
}

Game_Object& Place_On_Island(const Game_Object& island, const Template& unit, Vec2 localXZ, float heading) {
  const Vec3 local(localXZ.x, Ground_Height(island, localXZ), localXZ.y);
  const Vec3 at = island.transform.Transform_Point(local);
  const Quat facing = island.transform.Rotation() * Euler(0, heading, 0);
  return island.scene().Instantiate(unit, at, facing);
}

Ref<Spline_Path> Add_Loop_Path(Scene& scene, const char* name, Vec3 centre, float rx, float rz, float dip) {
  Game_Object& holder = scene.Create_Object(name);
  holder.transform.Set_Position(centre);
  std::vector<Vec3> points;
  constexpr int kPoints = 12;
  for (int i = 0; i < kPoints; ++i) {
    const float a = 6.2831853f * float(i) / float(kPoints);
    // Relative to the holder, which stands at the centre. Point 0 is (0, dip, rz) and point 3, a
    // quarter lap on, is (rx, -dip, 0).
    points.emplace_back(rx * std::sin(a), dip * std::cos(2 * a), rz * std::cos(a));
  }
  auto& path = holder.Add_Component<Spline_Path>();
  path.Set_Points(points, true);
  return path;
}

Ref<Spline_Path> Add_Point_Path(Scene& scene, const char* name, const std::vector<Vec3>& points, bool closed) {
  Game_Object& holder = scene.Create_Object(name);
  // The holder is not moved, so the points can be given as world positions.
  auto& path = holder.Add_Component<Spline_Path>();
  path.Set_Points(points, closed);
  return path;
}

Game_Object& Add_Air_Patrol(Scene& scene, const char* name, const Air_Patrol& patrol) {
  Game_Object& spawner = scene.Create_Object(name);
  Spawner_Parts parts;
  parts.unit = patrol.unit;
  parts.allowRespawn = patrol.allowRespawn;
  parts.respawnInterval = patrol.respawnInterval;
  parts.path = patrol.path;
  parts.respawnSpline = patrol.path;  // a new unit starts the patrol afresh
  parts.speed = patrol.speed;
  parts.startPosition = patrol.startPosition;
  Wire_Spawner(spawner, parts);
  return spawner;
}

Game_Object& Add_Fighter_Base(Scene& scene, const char* name, const Fighter_Base& base) {
  Game_Object& spawnerObject = scene.Create_Object(name);
  spawnerObject.transform.Set_Position_And_Rotation(base.at, Euler(0, base.heading, 0));
  auto& spawner = spawnerObject.Add_Component<NPC_Spawner_CS>();
  spawner.unitPrefab = base.unit;
  spawner.allowRespawn = base.allowRespawn;
  spawner.respawnInterval = base.respawnInterval;
  spawner.maxRespawns = base.maxRespawns;
  return spawnerObject;
}

Game_Object& Add_Ship_Patrol(Scene& scene, const Template& ship, Ref<Spline_Path> path, float speed, float startPosition) {
  Game_Object& unit = scene.Instantiate(ship);
  auto& follower = unit.Add_Component<Spline_Follower>();
  follower.path = path;
  follower.speed = speed;
  follower.position = startPosition;
  // Snaps last, once path and position are set, so the ship starts on its course.
  follower.Snap_To_Path();
  return unit;
}

// The follower comes with the unit and keeps its own speed. Without one, the error is logged and
// the unit is still returned, off the path.
Game_Object& Add_Path_Rider(Scene& scene, const Template& unit, Ref<Spline_Path> path, float startPosition) {
  Game_Object& rider = scene.Instantiate(unit);
  auto* follower = rider.Get_Component<Spline_Follower>();
  if (!follower) {
    Log::Error("Add_Path_Rider: '" + rider.name + "' carries no path follower to ride its path with.");
    return rider;
  }
  follower->path = path;
  follower->position = startPosition;
  follower->Snap_To_Path();
  return rider;
}

}  // namespace sortie::content
