/*
 * Builds two props from a fixed lower part and an upper part that blows off, each part with its
 * own box, and wires them without a unit identity.
 */
#include "content/effects/effects.h"
#include "content/enemies/enemy_units.h"
#include "content/enemies/unit_parts.h"
#include "content/enemies/unit_wiring.h"
#include "content/meshes/enemy_meshes.h"

namespace sortie::content {

// A tall mast beside the targets: in the way of a low pass, and its top
// section comes down when shot.
void Build_Radio_Mast(Game_Object& root) {
  root.name = "Radio_Mast";
  const Mast_Meshes& m = Radio_Mast_Meshes();
  Game_Object& lower = Mesh_Part(root, "Lower", m.lower);
  Add_Box(lower, Vec3(2.6f, kMast_Joint_Height, 2.6f), Vec3(0, kMast_Joint_Height * 0.5f, 0));
  Game_Object& upper = Mesh_Part(root, "Upper", m.upper, Vec3(0, kMast_Joint_Height, 0));
  // The upper part's origin is at the joint, so a centre at half of 17 makes the box start there.
  Add_Box(upper, Vec3(1.4f, 17, 1.4f), Vec3(0, 8.5f, 0));
  Wire_Prop(root, {.hitPoint = 50, .explosionPrefab = Build_Explosion_Effect, .blowUpParts = {upper.transform}});
}

void Build_Fuel_Tank(Game_Object& root) {
  root.name = "Fuel_Tank";
  const Tank_Meshes& m = Fuel_Tank_Meshes();
  Game_Object& shell = Mesh_Part(root, "Shell", m.shell);
  // The box spans from 2 below the origin up to kTank_Height: the extra 2 in size and the centre
  // lowered by 1 cancel out at the top.
  Add_Box(shell, Vec3(11.5f, kTank_Height + 2, 11.5f), Vec3(0, kTank_Height * 0.5f - 1, 0));
  Game_Object& roof = Mesh_Part(root, "Roof", m.roof, Vec3(0, kTank_Height, 0));
  Add_Box(roof, Vec3(11, 1.7f, 11), Vec3(0, 0.85f, 0));
  Wire_Prop(root, {.hitPoint = 30, .explosionPrefab = Build_Explosion_Effect, .blowUpParts = {roof.transform}});
}

}  // namespace sortie::content
