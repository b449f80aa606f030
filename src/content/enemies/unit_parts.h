#pragma once
// Small builders shared by the unit templates.
#include "game/core/unit_type.h"
#include "platform/math/types.h"
#include "platform/render/mesh.h"
#include "platform/scene/scene.h"

namespace sortie {
class Box_Collider;
class Mesh_Collider;
class NPC_ID_CS;
}  // namespace sortie

namespace sortie::content {

NPC_ID_CS& Identify(Game_Object& unit, Unit_Type type, const char* name, int points);
// A child showing `mesh`, at `at` under `parent`.
Game_Object& Mesh_Part(Game_Object& parent, const char* name, const Mesh_Handle& mesh, Vec3 at = Vec3(0));
Box_Collider& Add_Box(Game_Object& on, Vec3 size, Vec3 centre = Vec3(0));
// The hull of the part's own mesh, so the part can later fly as a body of its own.
Mesh_Collider& Add_Hull_Collider(Game_Object& part, const Mesh_Handle& mesh, bool enabled = true);

}  // namespace sortie::content
