#pragma once
// The fighter: fuselage (with canopy), two wings and the tail as separate
// meshes, so a destroyed aircraft can come apart into its parts. The nose
// points along +z, the top along +y; the origin is the centre of gravity.
#include "platform/render/mesh.h"

namespace sortie::content {

struct Fighter_Livery {
  Vec4 top, belly, accent;
};

// The airframe, as changes to the reference fighter (every default keeps it).
struct Fighter_Shape {
  // The wing: multipliers of span out from the root, sweep of the leading
  // edge (below zero the tips reach forward) and chord.
  float span = 1;
  float sweep = 1;
  float chord = 1;
  bool twinFins = false;
  // The fuselage: stretch of the nose and of the tail along z, and its
  // thickness across.
  float nose = 1;
  float tail = 1;
  float girth = 1;
  // Where the wing meets the fuselage: raised toward the spine, moved forward.
  float wingRaise = 0;
  float wingForward = 0;
  // One broad triangle from the cockpit back to the tail pipe, in place of
  // the tapered wing and the tailplanes; span still scales it.
  bool delta = false;
  bool canards = false;  // small foreplanes beside the cockpit
  bool tTail = false;    // the tailplanes on top of the fin
  float finHeight = 1;
  float finSweep = 1;    // how far back the fin's upper part leans
  float finCant = 16;    // twin fins lean outward by this many degrees
};

// Where the guns, the tail pipe and the pilot sit on this airframe, in the
// aircraft's frame; points of a pair are given for the right side.
struct Fighter_Points {
  Vec3 wingGun;   // in the leading edge just outboard of the wing root
  Vec3 outerGun;  // in the leading edge halfway out along the wing
  Vec3 noseGun;   // under the nose
  Vec3 nozzle;    // the middle of the tail pipe's opening
  Vec3 eye;       // under the canopy
};

struct Aircraft_Meshes {
  Mesh_Handle fuselage;
  Mesh_Handle wingRight;
  Mesh_Handle wingLeft;
  Mesh_Handle tail;        // fin and both tailplanes
  Mesh_Handle nozzleGlow;  // the engine's hot disc, drawn with emission
  Fighter_Points points;
};

Aircraft_Meshes Build_Fighter_Meshes(const Fighter_Livery& livery, const Fighter_Shape& shape = {});
// Built once and shared by every aircraft of that livery.
const Aircraft_Meshes& Player_Fighter_Meshes();
const Aircraft_Meshes& Enemy_Fighter_Meshes();

// Where the parts of the reference fighter meet the fuselage, in the
// aircraft's frame.
inline constexpr float kFighter_Wing_Root_X = 0.55f;
inline constexpr float kFighter_Nozzle_Z = -5.25f;

}  // namespace sortie::content
