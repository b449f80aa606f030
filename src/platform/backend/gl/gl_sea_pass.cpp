#include "platform/backend/gl/gl_sea_pass.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/backend/gl/gl_frame_block.h"
#include "platform/backend/gl/gl_program.h"

namespace sortie::gl {
namespace {

constexpr int kSegments = 96;
constexpr int kRings = 56;
constexpr float kInner_Spacing = 1.5f;  // metres between the first rings

// uSea[0]: deep colour, sea level
// uSea[1]: shallow colour, wave height
// uSea[2]: wind x, wind z, wave length, wave speed
// uSea[3]: snapped grid centre x, z
const char* kSea_Uniforms = R"(
uniform vec4 uSea[4];
)";

// Four travelling waves around the wind. Heights and slopes are summed
// analytically, so the normal comes with the height at no extra cost. A wave
// fades out where the grid gets too coarse to carry it (vertices further
// apart than half its length would turn it into moire).
const char* kWaves = R"(
vec3 Waves(vec2 xz, float t, float gridSpacing, out vec3 normal) {
  vec2 wind = uSea[2].xy;
  vec2 across = vec2(-wind.y, wind.x);
  float baseLength = uSea[2].z;
  float amplitude = uSea[1].w * 0.5;
  vec2 dirs[4];
  dirs[0] = wind;
  dirs[1] = normalize(wind + across * 0.6);
  dirs[2] = normalize(wind - across * 0.8);
  dirs[3] = normalize(wind * 0.3 + across);
  float lengths[4];
  lengths[0] = 1.0; lengths[1] = 0.61; lengths[2] = 0.37; lengths[3] = 0.23;
  float h = 0.0;
  vec2 slope = vec2(0.0);
  for (int i = 0; i < 4; ++i) {
    float L = baseLength * lengths[i];
    float k = 6.2831853 / L;
    float omega = sqrt(9.81 * k) * uSea[2].w;  // deep-water dispersion
    float a = amplitude * lengths[i] * (1.0 - smoothstep(0.2, 0.45, gridSpacing / L));
    float phase = k * dot(dirs[i], xz) - omega * t + float(i) * 1.7;
    h += a * sin(phase);
    slope += a * k * cos(phase) * dirs[i];
  }
  normal = normalize(vec3(-slope.x, 1.0, -slope.y));
  return vec3(xz.x, uSea[0].w + h, xz.y);
}
)";

const std::string kHigh_Vertex = std::string("#version 300 es\n") + kFrame_Block_Source + kSea_Uniforms + kWaves + R"(
layout(location = 0) in vec2 aGrid;
out vec3 vWorld;
out vec3 vNormal;
out float vCrest;
out float vFog;
void main() {
  vec2 xz = aGrid + uSea[3].xy;
  float far = length(aGrid);
  vec3 n;
  // Rings are about a sixth of their radius apart.
  vec3 world = Waves(xz, cameraPosition.w, max(far * 0.17, 1.5), n);
  vNormal = n;
  vCrest = clamp((world.y - uSea[0].w) / max(uSea[1].w, 0.01) + 0.5, 0.0, 1.0);
  vWorld = world;
  vFog = Fog_Factor(distance(world, cameraPosition.xyz));
  gl_Position = viewProjection * vec4(world, 1.0);
}
)";

const std::string kHigh_Fragment = std::string("#version 300 es\nprecision highp float;\n") + kFrame_Block_Source +
                                   kSea_Uniforms + R"(
uniform sampler2D uWaves;
in vec3 vWorld;
in vec3 vNormal;
in float vCrest;
in float vFog;
out vec4 outColour;
void main() {
  float t = cameraPosition.w;
  // Small waves on top of the big ones, from a tiling slope picture read at
  // two scales drifting with the wind. Its mipmaps average the slopes of far
  // water, so it calms toward the horizon instead of sparkling.
  vec2 p = vWorld.xz;
  vec2 wind = uSea[2].xy;
  vec2 slope = (texture(uWaves, p / 97.0 + wind * (t * 0.008)).rg * 2.0 - 1.0) * 0.8
             + (texture(uWaves, p.yx / 31.0 - wind.yx * (t * 0.017)).rg * 2.0 - 1.0) * 0.5;
  vec3 n = normalize(vNormal + vec3(-slope.x, 0.0, -slope.y) * 0.32);
  vec3 toEye = cameraPosition.xyz - vWorld;
  float eyeDistance = length(toEye);
  toEye /= eyeDistance;
  // Fixed powers as products; only the highlight's varying one is a pow.
  float away = 1.0 - max(dot(n, toEye), 0.0);
  float away2 = away * away;
  float fresnel = 0.02 + 0.98 * away2 * away2 * away;
  vec3 r = reflect(-toEye, n);
  r.y = abs(r.y);
  float sun = max(dot(r, -sunDirection.xyz), 1e-6);
  vec3 sky = Sky_Colour(r, sun);
  vec3 water = mix(uSea[0].rgb, uSea[1].rgb, vCrest * 0.8 + 0.2 * max(dot(n, -sunDirection.xyz), 0.0));
  water *= ambientSky.rgb * 0.6 + sunColour.rgb * 0.6 * max(-sunDirection.y, 0.0);
  // Far water is rougher within a pixel: its highlight spreads and dims.
  float near = 1.0 - smoothstep(100.0, 1800.0, eyeDistance);
  float sharpness = mix(60.0, 500.0, near);
  float sun8 = sun * sun * sun * sun;
  sun8 *= sun8;
  float sun40 = sun8 * sun8 * sun8 * sun8 * sun8;
  vec3 highlight = sunColour.rgb * (exp2(sharpness * log2(sun)) * mix(0.5, 1.8, near) + sun40 * 0.05);
  vec3 colour = mix(water, sky, fresnel) + highlight;
  outColour = vec4(mix(colour, fog.rgb, vFog), 1.0);
}
)";

// The simple sea: flat, every colour worked out per vertex.
const std::string kSimple_Vertex = std::string("#version 300 es\n") + kFrame_Block_Source + kSea_Uniforms + R"(
layout(location = 0) in vec2 aGrid;
out vec3 vColour;
void main() {
  vec3 world = vec3(aGrid.x + uSea[3].x, uSea[0].w, aGrid.y + uSea[3].y);
  vec3 toEye = normalize(cameraPosition.xyz - world);
  float fresnel = 0.04 + 0.96 * pow(1.0 - max(toEye.y, 0.0), 5.0);
  vec3 water = mix(uSea[0].rgb, uSea[1].rgb, 0.35);
  water *= ambientSky.rgb * 0.6 + sunColour.rgb * 0.6 * max(-sunDirection.y, 0.0);
  vec3 colour = mix(water, skyHorizon.rgb, fresnel * 0.8);
  vColour = mix(colour, fog.rgb, Fog_Factor(distance(world, cameraPosition.xyz)));
  gl_Position = viewProjection * vec4(world, 1.0);
}
)";

const std::string kSimple_Fragment = std::string("#version 300 es\nprecision highp float;\n") + kFrame_Block_Source + R"(
in vec3 vColour;
out vec4 outColour;
void main() { outColour = vec4(vColour, 1.0); }
)";

constexpr int kWave_Map_Size = 256;

// Slopes of a tiling height field (sines whose wave numbers are whole per
// tile), red = d/dx and green = d/dz around 128.
std::vector<uint8_t> Wave_Slopes() {
  struct Wave {
    int kx, kz;
    float amplitude, phase;
  };
  // Many waves of scattered directions, so the tile shows no pattern of its own.
  std::vector<Wave> waves;
  uint32_t seed = 0x9e3779b9u;
  auto next = [&seed]() {
    seed ^= seed << 13;
    seed ^= seed >> 17;
    seed ^= seed << 5;
    return float(seed & 0xffffff) / float(0xffffff);
  };
  while (waves.size() < 24) {
    const int kx = int(next() * 33.0f) - 16, kz = int(next() * 33.0f) - 16;
    const float k = std::sqrt(float(kx * kx + kz * kz));
    if (k < 2.5f || k > 16.0f) continue;
    waves.push_back({kx, kz, 1.0f / std::pow(k, 0.75f), next() * 6.2831853f});
  }
  std::vector<uint8_t> rgba(size_t(kWave_Map_Size) * kWave_Map_Size * 4);
  float largest = 0;
  std::vector<float> sx(size_t(kWave_Map_Size) * kWave_Map_Size), sz(sx.size());
  for (int y = 0; y < kWave_Map_Size; ++y)
    for (int x = 0; x < kWave_Map_Size; ++x) {
      float dx = 0, dz = 0;
      for (const Wave& w : waves) {
        const float phase = 6.2831853f * (float(w.kx * x + w.kz * y) / float(kWave_Map_Size)) + w.phase;
        // Slope of a / k * sin: the amplitude falls with the wave number, as on real water.
        const float c = std::cos(phase) * w.amplitude;
        dx += c * float(w.kx);
        dz += c * float(w.kz);
      }
      const size_t i = size_t(y) * kWave_Map_Size + size_t(x);
      sx[i] = dx;
      sz[i] = dz;
      largest = std::max({largest, std::fabs(dx), std::fabs(dz)});
    }
  for (size_t i = 0; i < sx.size(); ++i) {
    rgba[i * 4 + 0] = uint8_t(std::lround(127.5f + 127.0f * sx[i] / largest));
    rgba[i * 4 + 1] = uint8_t(std::lround(127.5f + 127.0f * sz[i] / largest));
    rgba[i * 4 + 2] = 128;
    rgba[i * 4 + 3] = 255;
  }
  return rgba;
}

}  // namespace

Gl_Sea_Pass::Gl_Sea_Pass() {
  high.id = Build_Program("sea (waves)", kHigh_Vertex.c_str(), kHigh_Fragment.c_str());
  simple.id = Build_Program("sea (flat)", kSimple_Vertex.c_str(), kSimple_Fragment.c_str());
  for (Program* p : {&high, &simple})
    if (p->id) p->sea = glGetUniformLocation(p->id, "uSea");
  if (high.id) {
    glUseProgram(high.id);
    glUniform1i(glGetUniformLocation(high.id, "uWaves"), 0);
  }
  const std::vector<uint8_t> slopes = Wave_Slopes();
  glGenTextures(1, &waveMap);
  glBindTexture(GL_TEXTURE_2D, waveMap);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kWave_Map_Size, kWave_Map_Size, 0, GL_RGBA, GL_UNSIGNED_BYTE, slopes.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  // The nearest mipmap rather than a blend of two: half the reads, and the
  // moving slopes hide where one level gives way to the next.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glBindTexture(GL_TEXTURE_2D, 0);

  // Ring radii grow geometrically: fine steps at the eye, a few big ones at the horizon.
  std::vector<float> radii{0.0f};
  const float growth = std::pow(kRadius / kInner_Spacing, 1.0f / float(kRings - 1));
  for (int r = 0; r < kRings; ++r) radii.push_back(kInner_Spacing * std::pow(growth, float(r)));
  std::vector<float> grid;
  grid.insert(grid.end(), {0.0f, 0.0f});
  for (size_t r = 1; r < radii.size(); ++r)
    for (int s = 0; s < kSegments; ++s) {
      const float a = 6.2831853f * float(s) / float(kSegments);
      grid.insert(grid.end(), {radii[r] * std::cos(a), radii[r] * std::sin(a)});
    }
  // Front faces turn clockwise seen from above (the sea is seen from above).
  std::vector<uint32_t> indices;
  for (int s = 0; s < kSegments; ++s) indices.insert(indices.end(), {0u, uint32_t(1 + (s + 1) % kSegments), uint32_t(1 + s)});
  for (int r = 0; r + 1 < kRings; ++r)
    for (int s = 0; s < kSegments; ++s) {
      const uint32_t a = uint32_t(1 + r * kSegments + s), b = uint32_t(1 + r * kSegments + (s + 1) % kSegments);
      const uint32_t c = a + kSegments, d = b + kSegments;
      indices.insert(indices.end(), {a, b, c, b, d, c});
    }
  indexCount = int(indices.size());

  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  glGenBuffers(1, &vertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(grid.size() * sizeof(float)), grid.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glGenBuffers(1, &indexBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 4), indices.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
}

Gl_Sea_Pass::~Gl_Sea_Pass() {
  glDeleteProgram(high.id);
  glDeleteProgram(simple.id);
  glDeleteTextures(1, &waveMap);
  glDeleteVertexArrays(1, &vao);
  glDeleteBuffers(1, &vertexBuffer);
  glDeleteBuffers(1, &indexBuffer);
}

void Gl_Sea_Pass::Draw(const Render_Frame& frame, Gl_State& state) {
  if (frame.seas.empty()) return;
  state.Set_Blend(Blend::Off);
  state.Set_Depth(Depth::Test_And_Write);
  state.Set_Cull(true);
  state.Bind_Vertex_Array(vao);
  // The grid follows the camera in whole steps of its finest spacing, so
  // the waves do not crawl over the vertices as the camera moves.
  const float step = kInner_Spacing * 2;
  const Vec2 centre(std::floor(frame.cameraPosition.x / step) * step, std::floor(frame.cameraPosition.z / step) * step);
  for (const Sea_Draw& sea : frame.seas) {
    const Program& p = sea.quality == Sea_Quality::High ? high : simple;
    if (!p.id) continue;
    state.Use_Program(p.id);
    if (sea.quality == Sea_Quality::High) state.Bind_Texture(waveMap);
    const Vec4 values[4] = {Vec4(sea.deepColour, sea.level), Vec4(sea.shallowColour, sea.waveHeight),
                            Vec4(sea.windDirection, sea.waveLength, sea.waveSpeed), Vec4(centre, 0, 0)};
    glUniform4fv(p.sea, 4, &values[0].x);
    state.Count_Change();
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
    state.Count_Draw(indexCount / 3, 1);
  }
}

}  // namespace sortie::gl
