/*
 * Gathers the scene into one Render_Frame. Collect_Render_Frame first empties the lists, then sets
 * the environment, sun and vignette, and then the camera. The collectors run last because culling,
 * depth sorting and ribbons depend on the camera's matrices and position. Meshes outside the view
 * are dropped, trails become ribbons, and seas are copied with some of their settings limited to a
 * usable range.
 */
#include "platform/render/render_frame.h"

#include <algorithm>
#include <cmath>

#include "platform/object/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/component_registry.h"
#include "platform/render/particle_billboards.h"
#include "platform/render/render_settings.h"
#include "platform/render/trail_renderer.h"
#include "platform/system/screen.h"
#include "platform/time/time.h"

namespace sortie {
namespace {

// A sun from high in the south-west when a scene has no light of its own.
const Vec3 kDefault_Sun_Direction = glm::normalize(Vec3(0.35f, -0.75f, 0.55f));

// The columns are the images of the three axes, so their lengths are the scales. Taking the
// largest keeps a bounding sphere big enough under uneven scaling: scales 1, 3 and 2 give 3.
float Largest_Scale(const Mat4& m) {
  const float x = glm::dot(Vec3(m[0]), Vec3(m[0]));
  const float y = glm::dot(Vec3(m[1]), Vec3(m[1]));
  const float z = glm::dot(Vec3(m[2]), Vec3(m[2]));
  return std::sqrt(std::max({x, y, z}));
}

void Collect_Meshes(Render_Frame& frame, const Mat4& viewProjection, Vec3 cameraForward) {
  for (Mesh_Renderer* r : Component_Registry<Mesh_Renderer>::All()) {
    const Mesh* mesh = r->mesh.get();
    if (!mesh || mesh->indices.empty()) continue;
    const Mat4& world = r->transform().Local_To_World();
    const Vec3 centre = Vec3(world * Vec4(mesh->boundsCentre, 1.0f));
    if (!Sphere_In_View(viewProjection, centre, mesh->boundsRadius * Largest_Scale(world))) {
      ++frame.culledMeshes;
      continue;
    }
    const Material& m = r->material;
    Mesh_Draw draw{mesh, world, m.colour, m.emission, m.shading,
                   glm::dot(centre - frame.cameraPosition, cameraForward)};
    // Alpha counts only for transparent materials; opaque ones are forced to 1.
    if (!m.transparent) draw.colour.w = 1;
    (m.transparent ? frame.transparent : frame.opaque).push_back(draw);
  }
  // Same mesh next to same mesh: the renderer draws each run as one instanced call.
  std::sort(frame.opaque.begin(), frame.opaque.end(), [](const Mesh_Draw& a, const Mesh_Draw& b) {
    if (a.mesh->Id() != b.mesh->Id()) return a.mesh->Id() < b.mesh->Id();
    if (a.shading != b.shading) return a.shading < b.shading;
    return a.viewDepth < b.viewDepth;  // near first: hidden pixels are not shaded
  });
  // Far first, so each nearer surface blends over what lies behind it.
  std::sort(frame.transparent.begin(), frame.transparent.end(),
            [](const Mesh_Draw& a, const Mesh_Draw& b) { return a.viewDepth > b.viewDepth; });
}

void Collect_Seas(Render_Frame& frame) {
  for (Sea_Surface* s : Component_Registry<Sea_Surface>::All()) {
    Sea_Draw sea;
    sea.quality = s->quality;
    sea.level = s->Sea_Level();
    sea.deepColour = s->deepColour;
    sea.shallowColour = s->shallowColour;
    sea.waveHeight = std::max(0.0f, s->waveHeight);
    sea.waveLength = std::max(1.0f, s->waveLength);
    sea.waveSpeed = s->waveSpeed;
    const float wind = glm::length(s->windDirection);
    // Without wind the direction falls back to +x, since a zero vector cannot be normalised.
    sea.windDirection = wind > 1e-6f ? s->windDirection / wind : Vec2(1, 0);
    frame.seas.push_back(sea);
  }
}

void Collect_Trails(Render_Frame& frame) {
  for (Trail_Renderer* t : Component_Registry<Trail_Renderer>::All())
    Build_Ribbon(*t, t->transform().Position(), frame.cameraPosition, frame.time,
                 t->additive ? frame.additiveRibbons : frame.alphaRibbons);
}

}  // namespace

bool Sphere_In_View(const Mat4& m, Vec3 centre, float radius) {
  // The six planes of the clip volume, read off the rows of the matrix.
  const Vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const Vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const Vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const Vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
  // A point is inside when x, y and z all lie between -w and w in clip space. Each bound becomes
  // one plane: x >= -w is dot(row3 + row0, p) >= 0, and x <= w is dot(row3 - row0, p) >= 0.
  const Vec4 planes[6] = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
  for (const Vec4& p : planes) {
    const float length = glm::length(Vec3(p));
    if (length < 1e-12f) continue;
    // Dividing by the length gives a signed distance in world units. A sphere is dropped only when
    // wholly behind one plane: radius 2 at distance -1.5 stays, at -2.5 it goes. Near a corner of
    // the view a sphere just outside may still pass.
    if ((glm::dot(Vec3(p), centre) + p.w) / length < -radius) return false;
  }
  return true;
}

void Build_Ribbon(const Trail_Renderer& trail, Vec3 head, Vec3 cameraPosition, double now, Ribbon_Batch& out) {
  const auto& points = trail.Points();
  // Positions from the tail to the head, with their age as 0 (new) .. 1 (dying).
  struct Sample {
    Vec3 position;
    float age;
  };
  const float life = std::max(trail.time, 1e-4f);
  std::vector<Sample> samples;
  samples.reserve(points.size() + 1);
  for (const auto& p : points) samples.push_back({p.position, std::clamp(float(now - p.time) / life, 0.0f, 1.0f)});
  // The present position joins the ribbon to the object. It is left out when it coincides with the
  // last point, which would give a segment without direction.
  if (trail.emitting && (samples.empty() || glm::distance(samples.back().position, head) > 1e-4f))
    samples.push_back({head, 0.0f});
  if (samples.size() < 2) return;

  // Several trails share one batch, so indices start after the vertices already there.
  const uint32_t first = uint32_t(out.vertices.size());
  Vec3 side(0);
  for (size_t i = 0; i < samples.size(); ++i) {
    const Vec3 before = samples[i > 0 ? i - 1 : i].position;
    const Vec3 after = samples[i + 1 < samples.size() ? i + 1 : i].position;
    // Perpendicular to both the trail and the line of sight, so the ribbon's flat side faces the
    // camera.
    const Vec3 across = glm::cross(after - before, samples[i].position - cameraPosition);
    const float length = glm::length(across);
    if (length > 1e-9f) side = across / length;  // else keep the last good side (seen end-on)
    const float t = samples[i].age;
    // A width going from 2 to 0 gives a half width of 0.75 at age 0.25.
    const float halfWidth = 0.5f * (trail.startWidth + (trail.endWidth - trail.startWidth) * t);
    const Vec4 colour = trail.startColour + (trail.endColour - trail.startColour) * t;
    out.vertices.push_back({samples[i].position - side * halfWidth, colour});
    out.vertices.push_back({samples[i].position + side * halfWidth, colour});
  }
  for (uint32_t i = 0; i + 1 < samples.size(); ++i) {
    // Each sample adds two vertices: with first 10 and i 1, a is 12 and the triangles are 12,14,13
    // and 13,14,15.
    const uint32_t a = first + 2 * i;
    out.indices.insert(out.indices.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
  }
}

void Collect_Render_Frame(Render_Frame& frame) {
  frame.width = Screen::Width();
  frame.height = Screen::Height();
  frame.renderScale = Render_Settings::Render_Scale();
  frame.time = Time::Scaled_Time();
  frame.opaque.clear();
  frame.transparent.clear();
  frame.seas.clear();
  frame.alphaBillboards.clear();
  frame.additiveBillboards.clear();
  frame.additiveRibbons.Clear();
  frame.alphaRibbons.Clear();
  frame.culledMeshes = 0;
  // Reset here because a scene without a volume leaves the vignette untouched below.
  frame.vignette = Vignette{};

  frame.environment = Render_Environment::Current();
  if (Directional_Light* sun = Directional_Light::Main()) {
    frame.sunDirection = sun->transform().Forward();
    frame.sunColour = sun->colour * sun->intensity;
  } else {
    frame.sunDirection = kDefault_Sun_Direction;
    frame.sunColour = Vec3(1.0f, 0.96f, 0.88f);
  }
  if (Post_Processing_Volume* volume = Post_Processing_Volume::Current()) frame.vignette = volume->vignette;

  Camera* camera = Camera::Main();
  frame.hasCamera = camera != nullptr;
  // Without a camera the lists stay empty, and the view, position and planes keep their previous
  // values.
  if (!camera) return;
  frame.view = camera->View_Matrix();
  frame.projection = camera->Projection_Matrix();
  frame.cameraPosition = camera->transform().Position();
  frame.nearPlane = camera->nearClipPlane;
  frame.farPlane = camera->farClipPlane;

  Collect_Meshes(frame, frame.projection * frame.view, camera->transform().Forward());
  Collect_Seas(frame);
  Collect_Trails(frame);
  Collect_Particle_Billboards(frame, camera->transform().Forward());
}

}  // namespace sortie
