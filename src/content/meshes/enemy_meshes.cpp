/*
 * Builds the shapes of the ground targets, the bomber, the saucer and the sea props in code, one
 * mesh for each part that can break away. The helpers turn heights and radii into rings of points,
 * and Loft joins neighbouring rings into bands of faces, with a callback choosing the colour by
 * band and side. Each Build function fills a struct of handles, using a fresh Mesh_Builder per
 * part. The accessors at the end keep the results in local statics, so the work is done on the
 * first call and later calls share the same handles.
 */
#include "content/meshes/enemy_meshes.h"

#include <cmath>
#include <vector>

#include "content/meshes/palette.h"
#include "platform/render/mesh_builder.h"

namespace sortie::content {
namespace {

constexpr float kTau = 6.2831853f;

// A ring of `corners` points round `centre` in the plane spanned by u and v.
std::vector<Vec3> Ring(Vec3 centre, Vec3 u, Vec3 v, float radius, int corners) {
  // The first point is not repeated at the end, so code that walks the ring itself must wrap the
  // index, as the dish does. Four corners give u, v, -u and -v, in that order.
  std::vector<Vec3> ring;
  for (int i = 0; i < corners; ++i) {
    const float a = kTau * float(i) / float(corners);
    ring.push_back(centre + radius * (std::cos(a) * u + std::sin(a) * v));
  }
  return ring;
}

// With u along +z and v along +x, corner 0 points forward and the next ones turn towards +x. Code
// that places things with x = sin(a), z = cos(a) follows the same order, so its angles match the
// corners.
std::vector<Vec3> Level_Ring(float y, float radius, int corners, Vec3 at = Vec3(0)) {
  return Ring(at + Vec3(0, y, 0), Vec3(0, 0, 1), Vec3(1, 0, 0), radius, corners);
}

void Solid(Mesh_Builder& b, const std::vector<std::vector<Vec3>>& rings, Vec4 colour) {
  b.Loft(rings, [colour](int, int, Vec3, Vec3) { return colour; });
}

// A wheel or a barrel: a short tube round an axis.
void Tube(Mesh_Builder& b, Vec3 from, Vec3 to, float radius, int corners, Vec4 colour) {
  // The ends must differ, since a zero-length axis cannot be normalised.
  const Vec3 axis = glm::normalize(to - from);
  // The cross product vanishes when the helper is parallel to the axis, so near-vertical tubes
  // such as the dish's post take x instead of y.
  const Vec3 helper = std::abs(axis.y) > 0.9f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
  const Vec3 u = glm::normalize(glm::cross(axis, helper));
  // Axis and u are perpendicular unit vectors, so v has length 1 without being normalised.
  const Vec3 v = glm::cross(axis, u);
  Solid(b, {Ring(from, u, v, radius, corners), Ring(to, u, v, radius, corners)}, colour);
}

Gun_Meshes Build_Gun() {
  Gun_Meshes m;
  {
    Mesh_Builder b("Gun_Base");
    // A concrete pad reaching below ground (it sits on slopes) and a ring of sandbags.
    Solid(b, {Level_Ring(-3.0f, 4.4f, 10), Level_Ring(0.3f, 4.4f, 10)}, palette::kConcrete);
    // The sides alternate between two sands. Keep the corner count even, or two neighbours of one
    // colour meet where the ring closes. The top at 1.3 equals kGun_Pivot_Height, the level of the
    // mount's own origin.
    b.Loft({Level_Ring(0.3f, 4.0f, 12), Level_Ring(1.3f, 3.7f, 12)},
           [](int band, int side, Vec3, Vec3) { return (band + side) % 2 ? palette::kSand : palette::kWet_Sand; });
    m.base = b.Build();
  }
  {
    Mesh_Builder b("Gun_Mount");
    Solid(b, {Level_Ring(0.0f, 1.5f, 10), Level_Ring(0.5f, 1.5f, 10)}, palette::kDark_Olive);
    b.Box(Vec3(0, 1.0f, 0), Vec3(2.4f, 1.1f, 2.2f), palette::kOlive);
    b.Box(Vec3(0, 1.3f, -0.9f), Vec3(1.6f, 0.9f, 0.8f), palette::kDark_Olive);
    m.mount = b.Build();
  }
  {
    Mesh_Builder b("Gun_Barrels");
    b.Box(Vec3(0, 0, 0), Vec3(1.6f, 0.7f, 1.2f), palette::kDark_Olive);
    // The tubes start at z = 0.4, inside the block whose front is at 0.6, so no gap shows at the
    // joint.
    for (float x : {-0.45f, 0.45f}) Tube(b, Vec3(x, 0, 0.4f), Vec3(x, 0, 4.6f), 0.16f, 6, palette::kBarrel);
    m.barrels = b.Build();
  }
  return m;
}

Truck_Meshes Build_Truck() {
  Truck_Meshes m;
  {
    Mesh_Builder b("Truck_Chassis");
    b.Box(Vec3(0, 1.1f, 0), Vec3(2.3f, 0.45f, 7.2f), palette::kDark_Olive);          // frame
    b.Box(Vec3(0, 2.0f, 2.6f), Vec3(2.4f, 1.7f, 1.9f), palette::kOlive);             // cab
    // The cab's front is at 2.6 + 0.95 = 3.55 and the glass reaches 3.59. Standing slightly proud
    // keeps the two surfaces from flickering in one plane.
    b.Box(Vec3(0, 2.4f, 3.56f), Vec3(2.0f, 0.7f, 0.06f), palette::kWindows);         // windscreen
    b.Box(Vec3(0, 1.5f, 3.75f), Vec3(2.3f, 0.8f, 0.5f), palette::kOlive);            // bonnet
    // An axle height equal to the wheel radius of 0.55 puts the lowest corner exactly on the
    // ground.
    for (float z : {2.8f, -1.2f, -2.7f})
      for (float side : {-1.0f, 1.0f})
        Tube(b, Vec3(side * 1.0f, 0.55f, z), Vec3(side * 1.35f, 0.55f, z), 0.55f, 8, palette::kTyre);
    m.chassis = b.Build();
  }
  {
    Mesh_Builder b("Truck_Cargo");
    b.Box(Vec3(0, 0.35f, 0), Vec3(2.4f, 0.7f, 4.6f), palette::kOlive);  // the bed's sides
    // The canvas cover: a rounded top over the bed.
    std::vector<std::vector<Vec3>> rings;
    // Both rings list their corners in the same order, from the left edge over the top to the
    // right, so Loft joins like to like. Their z matches the ends of the 4.6 long bed.
    for (float z : {-2.3f, 2.3f}) {
      std::vector<Vec3> ring = {Vec3(-1.2f, 0.7f, z), Vec3(-1.15f, 1.8f, z), Vec3(-0.6f, 2.3f, z),
                                Vec3(0.6f, 2.3f, z),  Vec3(1.15f, 1.8f, z),  Vec3(1.2f, 0.7f, z)};
      rings.push_back(ring);
    }
    // The tint darkens the borrowed colour, blue the most, and its last factor of 1 leaves alpha
    // alone.
    Solid(b, rings, palette::kKestrel_Belly * Vec4(0.8f, 0.8f, 0.7f, 1));
    m.cargo = b.Build();
  }
  return m;
}

Building_Meshes Build_Building() {
  Building_Meshes m;
  const float h = kBuilding_Wall_Height;
  {
    Mesh_Builder b("Command_Post_Walls");
    // Box takes a centre and full size: with h = 6 the centre is at 1 and the height is 10, so the
    // walls run from -4 to 6. The extra 4 is all below ground, and the top stays at h.
    b.Box(Vec3(0, h * 0.5f - 2.0f, 0), Vec3(18, h + 4.0f, 12), palette::kConcrete);  // footing below ground
    b.Box(Vec3(0, 1.8f, 6.02f), Vec3(4.0f, 3.6f, 0.08f), palette::kBoot_Top);          // the door
    for (float x : {-6.0f, 6.0f}) b.Box(Vec3(x, 3.8f, 6.02f), Vec3(3.0f, 1.0f, 0.08f), palette::kWindows);
    m.walls = b.Build();
  }
  {
    Mesh_Builder b("Command_Post_Roof");
    // A low pitched roof, its ridge along x.
    std::vector<std::vector<Vec3>> rings;
    // The eaves lie at y = 0 of the roof's own frame, so it has to be placed at wall height. It
    // overhangs the 18 by 12 walls by 0.6 on each side.
    for (float x : {-9.6f, 9.6f})
      rings.push_back({Vec3(x, 0, -6.6f), Vec3(x, 2.6f, 0), Vec3(x, 0, 6.6f)});
    Solid(b, rings, palette::kRoof);
    m.roof = b.Build();
  }
  {
    Mesh_Builder b("Command_Post_Dish");
    Tube(b, Vec3(0, 0, 0), Vec3(0, 2.6f, 0), 0.15f, 6, palette::kBarrel);
    // The dish: a shallow cone facing forward and up.
    const Vec3 centre(0, 3.2f, 0.3f);
    // The rim's two directions are both at right angles to the facing direction (0, 0.6, 0.8);
    // changing the tilt means changing all of these vectors together.
    const std::vector<Vec3> rim = Ring(centre, Vec3(1, 0, 0), glm::normalize(Vec3(0, 0.8f, -0.6f)), 1.8f, 12);
    const Vec3 back = centre - glm::normalize(Vec3(0, 0.6f, 0.8f)) * 0.6f;
    for (size_t i = 0; i < rim.size(); ++i) {
      // The dish has two skins so that it shows from both sides. The point before the colour is
      // the one the face turns away from: this white skin looks backwards, the grey one below
      // looks forwards.
      b.Triangle_Outward(back, rim[i], rim[(i + 1) % rim.size()], centre + Vec3(0, 0.6f, 0.8f), palette::kTank_White);
      b.Triangle_Outward(centre + Vec3(0, 0.06f, 0.08f), rim[(i + 1) % rim.size()], rim[i], back, palette::kSuperstructure);
    }
    m.dish = b.Build();
  }
  return m;
}

// A square lattice tower in red and white bands, tapering to the top.
void Tower(Mesh_Builder& b, float y0, float y1, float w0, float w1, int bands) {
  std::vector<std::vector<Vec3>> rings;
  for (int i = 0; i <= bands; ++i) {
    const float t = float(i) / float(bands);
    const float y = y0 + (y1 - y0) * t, w = w0 + (w1 - w0) * t;
    rings.push_back({Vec3(-w, y, -w), Vec3(-w, y, w), Vec3(w, y, w), Vec3(w, y, -w)});
  }
  b.Loft(rings, [](int band, int, Vec3, Vec3) { return band % 2 ? palette::kMast_White : palette::kMast_Red; });
}

Mast_Meshes Build_Mast() {
  Mast_Meshes m;
  {
    Mesh_Builder b("Radio_Mast_Lower");
    b.Box(Vec3(0, -1.0f, 0), Vec3(6, 3.0f, 6), palette::kConcrete);
    Tower(b, 0.5f, kMast_Joint_Height, 1.6f, 0.7f, 6);
    m.lower = b.Build();
  }
  {
    Mesh_Builder b("Radio_Mast_Upper");
    // The upper section starts at the half-width of 0.7 where the lower one ends. Six bands below
    // end in white and this one begins in red, so the stripes carry on across the joint.
    Tower(b, 0, 12, 0.7f, 0.3f, 3);
    Tube(b, Vec3(0, 12, 0), Vec3(0, 17, 0), 0.08f, 4, palette::kBarrel);
    b.Box(Vec3(0, 12.3f, 0), Vec3(0.5f, 0.5f, 0.5f), palette::kMast_Red);
    m.upper = b.Build();
  }
  return m;
}

Tank_Meshes Build_Tank() {
  Tank_Meshes m;
  const float h = kTank_Height;
  {
    Mesh_Builder b("Fuel_Tank_Shell");
    // The radius never changes; the two middle rings only mark off the coloured band. With h = 8
    // it runs from 4.4 to 5.6.
    b.Loft({Level_Ring(-2.0f, 6.0f, 16), Level_Ring(h * 0.55f, 6.0f, 16), Level_Ring(h * 0.7f, 6.0f, 16),
            Level_Ring(h, 6.0f, 16)},
           [](int band, int, Vec3, Vec3) { return band == 1 ? palette::kTank_Band : palette::kTank_White; });
    m.shell = b.Build();
  }
  {
    Mesh_Builder b("Fuel_Tank_Roof");
    // The rim is 0.05 wider than the shell, so it covers the edge, and the same 16 corners keep
    // the facets in line.
    Solid(b, {Level_Ring(0, 6.05f, 16), Level_Ring(0.9f, 4.6f, 16), Level_Ring(1.5f, 2.2f, 16), Level_Ring(1.7f, 0.3f, 16)},
          palette::kSuperstructure);
    m.roof = b.Build();
  }
  return m;
}

// The flyer's own colours: bare metal, a darker band and smoked glazing.
const Vec4 kFlyer_Metal{0.58f, 0.60f, 0.62f, 1};
const Vec4 kFlyer_Band{0.30f, 0.31f, 0.34f, 1};
const Vec4 kFlyer_Glass{0.16f, 0.26f, 0.22f, 1};
const Vec4 kFlyer_Lamp{0.70f, 1.00f, 0.80f, 1};
// This red and the foam colour belong to the sea props, not to the flyer.
const Vec4 kBuoy_Red{0.82f, 0.16f, 0.12f, 1};
const Vec4 kFoam{0.90f, 0.94f, 0.96f, 1};

// One point on the outline of a turned shape: a height and the distance from the vertical axis.
struct Profile_Point {
  float y, radius;
};

// Bands are numbered in profile order, so inserting a point shifts the band numbers that the
// colour callbacks test.
std::vector<std::vector<Vec3>> Turned(const std::vector<Profile_Point>& profile, int corners, Vec3 at = Vec3(0)) {
  std::vector<std::vector<Vec3>> rings;
  for (const Profile_Point& p : profile) rings.push_back(Level_Ring(p.y, p.radius, corners, at));
  return rings;
}

Flyer_Meshes Build_Flyer() {
  Flyer_Meshes m;
  {
    Mesh_Builder b("Flyer_Hull");
    const std::vector<Profile_Point> disc = {{kFlyer_Bottom, 2.6f}, {-1.0f, 6.0f}, {-0.3f, 9.0f},
                                             {0.0f, kFlyer_Radius}, {0.3f, 9.0f},  {0.9f, 6.4f},
                                             {kFlyer_Top, 3.9f}};
    b.Loft(Turned(disc, 24), [](int band, int side, Vec3, Vec3) {
      if (band == 2 || band == 3) return side % 2 ? kFlyer_Band : kFlyer_Metal;  // the rim
      return band == 0 ? kFlyer_Band : kFlyer_Metal;
    });
    m.hull = b.Build();
  }
  {
    Mesh_Builder b("Flyer_Dome");
    // The outline starts 0.2 below the dome's origin, which sinks its edge into the disc. It ends
    // at radius 0.1, not 0, so the last ring keeps distinct corners.
    const std::vector<Profile_Point> dome = {{-0.2f, 3.8f}, {0.8f, 3.4f}, {1.6f, 2.5f}, {2.1f, 1.2f}, {2.3f, 0.1f}};
    b.Loft(Turned(dome, 16), [](int band, int, Vec3, Vec3) { return band == 0 ? kFlyer_Band : kFlyer_Glass; });
    m.dome = b.Build();
  }
  {
    Mesh_Builder b("Flyer_Pods");
    const std::vector<Profile_Point> ball = {{0.3f, 0.5f}, {0.0f, 1.1f}, {-0.6f, 1.4f}, {-1.2f, 1.1f}, {-1.6f, 0.3f}};
    for (int i = 0; i < 3; ++i) {
      const float a = kTau * float(i) / 3.0f;
      // The pods stand 120 degrees apart, the first towards +z. Their tops rise 0.3 above the
      // origin, so they dig into the underside when hung at kFlyer_Bottom.
      Solid(b, Turned(ball, 10, Vec3(4.2f * std::sin(a), 0, 4.2f * std::cos(a))), kFlyer_Band);
    }
    m.pods = b.Build();
  }
  {
    Mesh_Builder b("Flyer_Lights");
    constexpr int kLamps = 12;
    for (int i = 0; i < kLamps; ++i) {
      // The half step puts lamps at 15, 45, 75 degrees and so on, leaving the point straight ahead
      // between two of them.
      const float a = kTau * (float(i) + 0.5f) / float(kLamps);
      const Vec3 at(kFlyer_Radius * std::sin(a), 0, kFlyer_Radius * std::cos(a));
      b.Box(at, Vec3(0.5f, 0.35f, 0.5f), kFlyer_Lamp);
    }
    m.lights = b.Build();
  }
  return m;
}

// A lump of rock: rings jittered by a fixed pattern so every rock of a
// variant is the same shape (scenes turn and scale them).
std::vector<Vec3> Rock_Ring(float y, float radius, int corners, float jitter) {
  std::vector<Vec3> ring = Level_Ring(y, radius, corners);
  for (size_t i = 0; i < ring.size(); ++i) {
    // The height enters the sine so that stacked rings bulge in different places. A jitter of 0.18
    // keeps the factor within 0.82 to 1.18; it must stay below 1 or a corner could cross the axis.
    const float k = 1.0f + jitter * std::sin(float(i) * 2.3f + y * 1.7f);
    ring[i].x *= k;
    ring[i].z *= k;
  }
  return ring;
}

// The simple variant leaves buoyLamp and foam as default handles, so callers must allow for their
// absence.
Sea_Prop_Meshes Build_Sea_Props(bool high) {
  Sea_Prop_Meshes m;
  const int corners = high ? 14 : 6;
  {
    Mesh_Builder b(high ? "Buoy_High" : "Buoy_Simple");
    const std::vector<Profile_Point> body = {{-1.2f, 1.3f}, {0.2f, 1.3f}, {0.7f, 1.0f}, {1.1f, 0.55f},
                                             {2.9f, 0.35f}, {3.3f, 0.1f}};
    b.Loft(Turned(body, corners), [high](int band, int, Vec3, Vec3) {
      if (!high) return band <= 1 ? kBuoy_Red : palette::kMast_White;
      return band == 3 ? palette::kMast_White : kBuoy_Red;
    });
    if (high) {
      // The lamp cage: four posts and a cap over the lamp.
      for (int i = 0; i < 4; ++i) {
        const float a = kTau * float(i) / 4.0f;
        // Posts span 3.3 to 3.8, from the top of the body to the underside of the cap.
        b.Box(Vec3(0.3f * std::sin(a), 3.55f, 0.3f * std::cos(a)), Vec3(0.07f, 0.5f, 0.07f), palette::kBarrel);
      }
      b.Box(Vec3(0, 3.85f, 0), Vec3(0.75f, 0.1f, 0.75f), palette::kBarrel);
      // The lamp gets its own builder because it is drawn with emission, unlike the rest of the
      // buoy.
      Mesh_Builder lamp("Buoy_Lamp");
      lamp.Box(Vec3(0, 3.55f, 0), Vec3(0.32f, 0.4f, 0.32f), Vec4(1.0f, 0.85f, 0.4f, 1));
      m.buoyLamp = lamp.Build();
    }
    m.buoy = b.Build();
  }
  {
    Mesh_Builder b(high ? "Sea_Rock_High" : "Sea_Rock_Simple");
    const float r = kSea_Rock_Radius, h = kSea_Rock_Height;
    std::vector<std::vector<Vec3>> rings;
    if (high) {
      rings = {Rock_Ring(-3.0f, r, corners, 0.18f), Rock_Ring(h * 0.25f, r * 0.92f, corners, 0.22f),
               Rock_Ring(h * 0.55f, r * 0.7f, corners, 0.25f), Rock_Ring(h * 0.85f, r * 0.4f, corners, 0.3f),
               Rock_Ring(h, r * 0.12f, corners, 0.2f)};
    } else {
      rings = {Rock_Ring(-3.0f, r, corners, 0.15f), Rock_Ring(h * 0.5f, r * 0.7f, corners, 0.2f),
               Rock_Ring(h, r * 0.15f, corners, 0.1f)};
    }
    b.Loft(rings, [](int band, int side, Vec3, Vec3) {
      return (band + side) % 3 == 0 ? palette::kDark_Rock : palette::kRock;
    });
    m.rock = b.Build();
  }
  if (high) {
    // Surf: a flat, slightly raised band round the waterline.
    Mesh_Builder b("Sea_Foam");
    // The radius is 1, so whoever places the foam sets its size by scaling.
    Solid(b, {Level_Ring(-0.05f, 1.0f, 16), Level_Ring(0.12f, 1.0f, 16)}, kFoam);
    m.foam = b.Build();
  }
  return m;
}

}  // namespace

const Flyer_Meshes& Saucer_Meshes() {
  static const Flyer_Meshes meshes = Build_Flyer();
  return meshes;
}

const Sea_Prop_Meshes& Sea_Props_Meshes(bool isHighQuality) {
  // Both variants are built on the first call, whichever one is asked for.
  static const Sea_Prop_Meshes simple = Build_Sea_Props(false);
  static const Sea_Prop_Meshes high = Build_Sea_Props(true);
  return isHighQuality ? high : simple;
}

const Gun_Meshes& Gun_Emplacement_Meshes() {
  static const Gun_Meshes meshes = Build_Gun();
  return meshes;
}
const Truck_Meshes& Supply_Truck_Meshes() {
  static const Truck_Meshes meshes = Build_Truck();
  return meshes;
}
const Building_Meshes& Command_Post_Meshes() {
  static const Building_Meshes meshes = Build_Building();
  return meshes;
}
const Mast_Meshes& Radio_Mast_Meshes() {
  static const Mast_Meshes meshes = Build_Mast();
  return meshes;
}
const Tank_Meshes& Fuel_Tank_Meshes() {
  static const Tank_Meshes meshes = Build_Tank();
  return meshes;
}
const Aircraft_Meshes& Bomber_Meshes() {
  // The livery is given by position: top, belly, accent. The shape values multiply the fighter's
  // wing, so the span is 1.9 times as long and the sweep a quarter.
  static const Aircraft_Meshes meshes =
      Build_Fighter_Meshes({palette::kBomber_Top, palette::kBomber_Belly, palette::kBomber_Accent},
                           {.span = 1.9f, .sweep = 0.25f, .chord = 1.25f, .twinFins = true});
  return meshes;
}

}  // namespace sortie::content
