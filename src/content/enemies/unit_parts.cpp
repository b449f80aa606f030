/*
 * Small helpers that add one configured component or child to a unit and return it, so that a
 * template can go on adjusting the result.
 */
#include "content/enemies/unit_parts.h"

#include <map>

#include "game/enemy/npc_id.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/render/mesh_renderer.h"

namespace sortie::content {

NPC_ID_CS& Identify(Game_Object& unit, Unit_Type type, const char* name, int points) {
  auto& id = unit.Add_Component<NPC_ID_CS>();
  id.idProp.Type = type;
  id.idProp.Name = name;
  id.idProp.Points = points;
  return id;
}

Game_Object& Mesh_Part(Game_Object& parent, const char* name, const Mesh_Handle& mesh, Vec3 at) {
  Game_Object& part = parent.scene().Create_Object(name, &parent.transform);
  part.transform.Set_Local_Position(at);
  part.Add_Component<Mesh_Renderer>().mesh = mesh;
  return part;
}

Box_Collider& Add_Box(Game_Object& on, Vec3 size, Vec3 centre) {
  auto& box = on.Add_Component<Box_Collider>();
  box.size = size;
  box.center = centre;
  return box;
}

Mesh_Collider& Add_Hull_Collider(Game_Object& part, const Mesh_Handle& mesh, bool enabled) {
  // One collision mesh per model, shared by every unit that shows it.
  static std::map<uint64_t, std::shared_ptr<const Collision_Mesh>> cache;
  // Looking up a new id inserts a null pointer, so null means the shape is not built yet. Entries
  // stay until the program ends, and a mesh whose positions change under the same id would keep
  // its old shape.
  auto& shape = cache[mesh->Id()];
  if (!shape) shape = Collision_Mesh::Make(mesh->positions, mesh->indices, mesh->name);
  auto& collider = part.Add_Component<Mesh_Collider>();
  collider.mesh = shape;
  collider.convex = true;
  collider.Set_Enabled(enabled);
  return collider;
}

}  // namespace sortie::content
