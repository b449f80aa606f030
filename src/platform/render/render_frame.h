#pragma once
// Everything one frame draws, gathered from the scene by the engine side and
// handed to a renderer. Gathering is plain C++ (tested headless); a renderer
// only turns these lists into draw calls.
#include <cstdint>
#include <vector>

#include "platform/math/types.h"
#include "platform/render/environment.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/post_processing.h"
#include "platform/render/sea_surface.h"

namespace sortie {

struct Mesh_Draw {
  const Mesh* mesh = nullptr;  // alive for the frame: its renderer holds the handle
  Mat4 world{1.0f};
  Vec4 colour{1};
  Vec3 emission{0};
  Shading shading = Shading::Flat;
  float viewDepth = 0;  // distance along the view, for sorting
};

struct Sea_Draw {
  Sea_Quality quality = Sea_Quality::Simple;
  float level = 0;
  Vec3 deepColour{0};
  Vec3 shallowColour{0};
  float waveHeight = 0;
  float waveLength = 1;
  float waveSpeed = 1;
  Vec2 windDirection{1, 0};
};

// A camera-facing square (or a streak along its velocity) of one particle.
struct Billboard {
  Vec3 position{0};
  float size = 1;
  Vec4 colour{1};
  float rotation = 0;  // degrees about the view axis
  Vec3 stretch{0};     // world-space length vector of a streak; zero for a square
};

// Ribbons of the trails, already facing the camera: pairs of vertices, one
// pair per trail point, drawn as triangles between neighbouring pairs.
struct Ribbon_Vertex {
  Vec3 position;
  Vec4 colour;
};
struct Ribbon_Batch {
  std::vector<Ribbon_Vertex> vertices;
  std::vector<uint32_t> indices;
  void Clear() {
    vertices.clear();
    indices.clear();
  }
};

struct Render_Frame {
  int width = 1;   // pixels of the screen
  int height = 1;
  float renderScale = 1;
  double time = 0;  // scaled game time: waves stop while the game is paused

  bool hasCamera = false;
  Mat4 view{1.0f}, projection{1.0f};
  Vec3 cameraPosition{0};
  float nearPlane = 0.3f, farPlane = 1000;

  Environment_Values environment;
  Vec3 sunDirection{0, -1, 0};  // the way the light travels
  Vec3 sunColour{1};

  std::vector<Mesh_Draw> opaque;       // grouped by mesh
  std::vector<Mesh_Draw> transparent;  // far to near
  std::vector<Sea_Draw> seas;
  std::vector<Billboard> alphaBillboards;     // far to near
  std::vector<Billboard> additiveBillboards;
  Ribbon_Batch additiveRibbons, alphaRibbons;
  Vignette vignette;

  int culledMeshes = 0;  // meshes outside the view this frame
};

// Fills `frame` from the active scene's cameras, lights, renderers, seas,
// trails, particles and post effects. Keeps the vectors' memory between frames.
void Collect_Render_Frame(Render_Frame& frame);

// True when a sphere lies at least partly inside the view of `viewProjection`.
bool Sphere_In_View(const Mat4& viewProjection, Vec3 centre, float radius);

// Appends one trail's camera-facing ribbon to a batch; `head` is the object's
// present position, drawn after the recorded points.
class Trail_Renderer;
void Build_Ribbon(const Trail_Renderer& trail, Vec3 head, Vec3 cameraPosition, double now, Ribbon_Batch& out);

}  // namespace sortie
