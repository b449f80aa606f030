#pragma once
// The fighter: fuselage (with canopy), two wings and the tail as separate
// meshes, so a destroyed aircraft can come apart into its parts. The nose
// points along +z, the top along +y; the origin is the centre of gravity.
#include "platform/render/mesh.h"

namespace sortie::content {

struct Fighter_Livery {
  Vec4 top, belly, accent;
};

// The planform: multipliers of the reference fighter's wing (span out from
// the root, sweep of the leading edge, chord), and twin canted fins in place
// of the single one.
struct Fighter_Shape {
  float span = 1;
  float sweep = 1;
  float chord = 1;
  bool twinFins = false;
};

struct Aircraft_Meshes {
  Mesh_Handle fuselage;
  Mesh_Handle wingRight;
  Mesh_Handle wingLeft;
  Mesh_Handle tail;        // fin and both tailplanes
  Mesh_Handle nozzleGlow;  // the engine's hot disc, drawn with emission
};

Aircraft_Meshes Build_Fighter_Meshes(const Fighter_Livery& livery, const Fighter_Shape& shape = {});
// Built once and shared by every aircraft of that livery.
const Aircraft_Meshes& Player_Fighter_Meshes();
const Aircraft_Meshes& Enemy_Fighter_Meshes();

// Where the parts meet the fuselage, in the aircraft's frame.
inline constexpr float kFighter_Wing_Root_X = 0.55f;
inline constexpr float kFighter_Nozzle_Z = -5.25f;

}  // namespace sortie::content
