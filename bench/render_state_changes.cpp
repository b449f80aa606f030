// What a change of GL state between draw calls costs on the software
// renderer: 200 draw calls of 96 lit triangles each (19,200 in all), with one
// kind of change before every call, against the same triangles in one call.
// The renderer's design follows from the ratios: per-object data goes in
// instance attributes (an offset change), never in uniforms.
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/<tree>/bench/bench_render_state_changes
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/backend/gl/gl_api.h"
#include "platform/backend/gl/gl_program.h"
#include "platform/backend/glfw/glfw_window.h"

namespace {

using namespace sortie;

// Each value is one way to draw the same picture. One_Call issues a single draw and None issues
// one draw per blob with nothing between; the others touch the one named piece of state before
// each of those draws.
enum class Change { One_Call, None, Fragment_Uniform, Vertex_Uniform, Instance_Offset, Vertex_Array, Texture, Program,
                    Blend };

// The grid is 20 columns by 10 rows, so a count above 200 would put blobs off the top of the
// screen.
constexpr int kObjects = 200;

// Both iOffset and uVertexOffset are added to the position, so either can be changed per draw
// through the same shader. Positions are already in screen space: z runs from -0.5 to 0.5 and maps
// to 0.25 to 0.75, inside the clip range.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iOffset;
uniform vec4 uVertexOffset;
out vec3 vColour;
void main() {
  vec3 p = aPosition + iOffset.xyz + uVertexOffset.xyz;
  vColour = vec3(0.3) + 0.7 * max(dot(aNormal, normalize(vec3(1.0, 2.0, -1.0))), 0.0);
  gl_Position = vec4(p.xy * 0.9, p.z * 0.5 + 0.5, 1.0);
}
)";
const char* kFragment = R"(#version 300 es
precision highp float;
uniform vec4 uFragmentTint;
uniform sampler2D uTexture;
in vec3 vColour;
out vec4 outColour;
void main() { outColour = vec4(vColour + uFragmentTint.rgb, 1.0) * texture(uTexture, vec2(0.5)); }
)";

struct Scene_Buffers {
  std::unique_ptr<glfw::Glfw_Window> window;
  GLuint programs[2] = {0, 0};
  GLuint vaos[kObjects] = {};
  GLuint textures[2] = {0, 0};
  GLuint instances = 0;
  // Both locations come from programs[0], so they may only be set while that program is current.
  GLint fragmentTint = -1, vertexOffset = -1;
  int indicesPerObject = 0;
};

// Blobs of 96 triangles in a grid over the screen, each with its own vertex array.
Scene_Buffers& Buffers() {
  // Built once and shared by every case. The window opens first because the GL calls after it need
  // its context; if it fails, the null window is kept and each case skips itself.
  static Scene_Buffers b = [] {
    Scene_Buffers s;
    glfw::Window_Settings settings;
    settings.title = "Sortie state-change benchmark";
    s.window = glfw::Glfw_Window::Open(settings);
    if (!s.window) return s;
    s.window->Set_Swap_Interval(0);
    // The same source twice gives two distinct programs, so switching between them leaves the
    // picture alone.
    for (GLuint& p : s.programs) p = gl::Build_Program("state change", kVertex, kFragment);
    s.fragmentTint = glGetUniformLocation(s.programs[0], "uFragmentTint");
    s.vertexOffset = glGetUniformLocation(s.programs[0], "uVertexOffset");
    std::vector<float> vertices;
    std::vector<uint32_t> indices;
    const int segments = 8, rings = 6;
    for (int k = 0; k < kObjects; ++k) {
      // For example k = 45 is column 5, row 2: cx = 0.5 - 0.95 = -0.45 and cy = 0.4 - 0.9 = -0.5.
      const float cx = float(k % 20) / 10.0f - 0.95f, cy = float(k / 20) / 5.0f - 0.9f;
      // Six floats make a vertex and each blob adds 7 * 9 = 63 of them, so blob 2 starts at vertex
      // 126.
      const uint32_t base = uint32_t(vertices.size() / 6);
      for (int i = 0; i <= rings; ++i)
        for (int j = 0; j <= segments; ++j) {
          const float t = 3.14159265f * float(i) / rings, f = 6.2831853f * float(j) / segments;
          const float x = std::sin(t) * std::cos(f), y = std::cos(t), z = std::sin(t) * std::sin(f);
          vertices.insert(vertices.end(), {cx + x * 0.05f, cy + y * 0.09f, z * 0.5f, x, y, z});
        }
      for (int i = 0; i < rings; ++i)
        for (int j = 0; j < segments; ++j) {
          const uint32_t a = base + uint32_t(i * (segments + 1) + j), c = a + uint32_t(segments + 1);
          indices.insert(indices.end(), {a, c, a + 1, a + 1, c, c + 1});
        }
    }
    // 6 rings * 8 segments * 2 triangles * 3 = 288 indices for each blob.
    s.indicesPerObject = int(indices.size()) / kObjects;
    GLuint vb = 0, ib = 0;
    glGenBuffers(1, &vb);
    glBindBuffer(GL_ARRAY_BUFFER, vb);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * 4), vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &ib);
    // All zero, so whichever entry the instance attribute points at, no blob moves.
    std::vector<float> offsets(kObjects * 4, 0.0f);
    glGenBuffers(1, &s.instances);
    glBindBuffer(GL_ARRAY_BUFFER, s.instances);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(offsets.size() * 4), offsets.data(), GL_STATIC_DRAW);
    glGenVertexArrays(kObjects, s.vaos);
    for (GLuint vao : s.vaos) {
      glBindVertexArray(vao);
      glBindBuffer(GL_ARRAY_BUFFER, vb);
      glEnableVertexAttribArray(0);
      glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, nullptr);
      glEnableVertexAttribArray(1);
      glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 24, (void*)12);
      glBindBuffer(GL_ARRAY_BUFFER, s.instances);
      glEnableVertexAttribArray(2);
      glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 0, nullptr);
      // Advance once per instance, not per vertex: a plain draw then reads just the first entry,
      // where per-vertex stepping would run past these 200.
      glVertexAttribDivisor(2, 1);
      // The index buffer binding belongs to the vertex array, so each one needs it. The upload
      // after the loop goes through the last array, still bound.
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ib);
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 4), indices.data(), GL_STATIC_DRAW);
    const uint8_t white[4] = {255, 255, 255, 255}, grey[4] = {250, 250, 250, 255};
    glGenTextures(2, s.textures);
    for (int i = 0; i < 2; ++i) {
      glBindTexture(GL_TEXTURE_2D, s.textures[i]);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, i ? grey : white);
      // The default minifying filter expects mipmaps; with level 0 alone the texture would be
      // incomplete.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return s;
  }();
  return b;
}

void Draw_Frame(Scene_Buffers& s, Change change) {
  // Back to a known state, since the previous frame may have ended with blending on or the second
  // program or texture bound. The depth mask must be on before the clear, which obeys it.
  glClearColor(0.2f, 0.3f, 0.5f, 1);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glUseProgram(s.programs[0]);
  glUniform4f(s.fragmentTint, 0, 0, 0, 0);
  glUniform4f(s.vertexOffset, 0, 0, 0, 0);
  glBindTexture(GL_TEXTURE_2D, s.textures[0]);
  glBindVertexArray(s.vaos[0]);
  if (change == Change::One_Call) {
    glDrawElements(GL_TRIANGLES, s.indicesPerObject * kObjects, GL_UNSIGNED_INT, nullptr);
    return;
  }
  // glVertexAttribPointer takes its buffer from this binding, which changing vertex arrays does
  // not alter.
  glBindBuffer(GL_ARRAY_BUFFER, s.instances);
  for (int k = 0; k < kObjects; ++k) {
    // At most 0.000199, far below one 8-bit colour step, yet different for each draw.
    const float tiny = 1e-6f * float(k);
    switch (change) {
      case Change::Fragment_Uniform: glUniform4f(s.fragmentTint, tiny, 0, 0, 0); break;
      case Change::Vertex_Uniform: glUniform4f(s.vertexOffset, tiny, 0, 0, 0); break;
      case Change::Instance_Offset: glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 0, (void*)(size_t(k % 2) * 16)); break;
      case Change::Vertex_Array: glBindVertexArray(s.vaos[k]); break;
      case Change::Texture: glBindTexture(GL_TEXTURE_2D, s.textures[k % 2]); break;
      case Change::Program: glUseProgram(s.programs[k % 2]); break;
      case Change::Blend:
        if (k % 2) {
          glEnable(GL_BLEND);
        } else {
          glDisable(GL_BLEND);
        }
        break;
      default: break;
    }
    // Indices already include each blob's first vertex, so only the byte offset moves: blob 2
    // starts at 2 * 288 * 4 = 2304.
    glDrawElements(GL_TRIANGLES, s.indicesPerObject, GL_UNSIGNED_INT, (void*)(size_t(k * s.indicesPerObject) * 4));
  }
}

void State_Change(benchmark::State& state, Change change) {
  Scene_Buffers& s = Buffers();
  if (!s.window) {
    state.SkipWithError("no window (run under xvfb-run)");
    return;
  }
  // Ten untimed frames keep first-use costs out of the measurement.
  for (int i = 0; i < 10; ++i) {
    Draw_Frame(s, change);
    s.window->Swap_Buffers();
  }
  for (auto _ : state) {
    Draw_Frame(s, change);
    s.window->Swap_Buffers();
  }
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// With --benchmark_repetitions, "min" is the repetition least disturbed by
// other work on the machine (the rasteriser's threads share every core).
double Least(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

// The name serves as both the case's label and an enumerator of Change, so the two must match.
// Real time is used because the rasteriser's threads work outside the benchmark's own thread.
#define STATE_CASE(name)                                                                                      \
  BENCHMARK_CAPTURE(State_Change, name, Change::name)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2) \
      ->ComputeStatistics("min", Least)
STATE_CASE(One_Call);
// The baseline for the cases below: a frame 2 ms slower than this one means about 10 microseconds
// per change over 200 draws.
STATE_CASE(None);
STATE_CASE(Fragment_Uniform);
STATE_CASE(Vertex_Uniform);
STATE_CASE(Instance_Offset);
STATE_CASE(Vertex_Array);
STATE_CASE(Texture);
STATE_CASE(Program);
STATE_CASE(Blend);

}  // namespace
