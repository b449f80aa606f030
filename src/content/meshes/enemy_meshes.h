#pragma once
// The enemy's ground forces, props and bomber, each cut into the parts that
// come apart when it is destroyed. Origins sit on the ground (y = 0) at the
// unit's centre; fronts point along +z.
#include "content/meshes/aircraft_meshes.h"
#include "platform/render/mesh.h"

namespace sortie::content {

struct Gun_Meshes {
  Mesh_Handle base;     // the sandbagged ring
  Mesh_Handle mount;    // turns on the ring; origin at its pivot
  Mesh_Handle barrels;  // twin barrels, origin at the trunnion, along +z
};
struct Truck_Meshes {
  Mesh_Handle chassis;  // frame, cab and wheels
  Mesh_Handle cargo;    // the covered load on the bed
};
struct Building_Meshes {
  Mesh_Handle walls;
  Mesh_Handle roof;
  Mesh_Handle dish;  // the radar dish on its post, origin at the foot of the post
};
struct Mast_Meshes {
  Mesh_Handle lower;  // the lattice up to the joint
  Mesh_Handle upper;  // the top section with the aerial, origin at the joint
};
struct Tank_Meshes {
  Mesh_Handle shell;
  Mesh_Handle roof;  // the dome, origin at the rim
};

const Gun_Meshes& Gun_Emplacement_Meshes();
const Truck_Meshes& Supply_Truck_Meshes();
const Building_Meshes& Command_Post_Meshes();
const Mast_Meshes& Radio_Mast_Meshes();
const Tank_Meshes& Fuel_Tank_Meshes();
// The bomber: the fighter's parts with long straight wings and twin fins.
const Aircraft_Meshes& Bomber_Meshes();

// The saucer: a wide disc with a glazed dome on top and three ball
// pods beneath, origin at the disc's centre. Parts as they come apart.
struct Flyer_Meshes {
  Mesh_Handle hull;    // the disc
  Mesh_Handle dome;    // origin at its rim, on top of the disc
  Mesh_Handle pods;    // origin under the disc's centre
  Mesh_Handle lights;  // the rim's lamps, drawn with emission
};
const Flyer_Meshes& Saucer_Meshes();

// Sea props, origin at the waterline: a plain and a detailed variant of each.
struct Sea_Prop_Meshes {
  Mesh_Handle buoy;
  Mesh_Handle buoyLamp;  // drawn with emission (the detailed variant's only)
  Mesh_Handle rock;
  Mesh_Handle foam;      // a ring of surf at the waterline (the detailed variant's only)
};
const Sea_Prop_Meshes& Sea_Props_Meshes(bool isHighQuality);

inline constexpr float kGun_Pivot_Height = 1.3f;
inline const Vec3 kGun_Trunnion{0, 1.0f, 0.4f};
inline constexpr float kBuilding_Wall_Height = 6.0f;
inline const Vec3 kBuilding_Dish_Foot{4.0f, 8.4f, -2.0f};
inline constexpr float kMast_Joint_Height = 30.0f;
inline constexpr float kTank_Height = 8.0f;
inline constexpr float kFlyer_Radius = 9.4f;
inline constexpr float kFlyer_Top = 1.3f;      // where the dome sits
inline constexpr float kFlyer_Bottom = -1.4f;  // where the pods hang
inline constexpr float kSea_Rock_Radius = 7.0f;
inline constexpr float kSea_Rock_Height = 6.0f;

}  // namespace sortie::content
