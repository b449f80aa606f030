/*
 * Draws the sky as one screen-filling triangle at the far depth, with sun, clouds and horizon haze
 * worked out per pixel from the view ray. The constructor computes a tiling noise picture once on
 * the CPU and uploads it with mipmaps; the fragment shader reads it at two scales to shape the
 * clouds. Draw runs after the opaque models and the sea, so the depth test can reject the pixels
 * they cover, and a scissor skips the rows below the first one that can show sky.
 */
#include "platform/backend/gl/gl_sky_pass.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend/gl/gl_frame_block.h"
#include "platform/backend/gl/gl_program.h"

namespace sortie::gl {
namespace {

constexpr int kNoise_Size = 256;

// Vertices 0, 1 and 2 land on (-1,-1), (3,-1) and (-1,3), which encloses the whole screen. With z
// equal to w the depth comes out as exactly 1, the far plane. The ray is left unnormalised here,
// because it has to be interpolated first.
const std::string kVertex = std::string("#version 300 es\n") + kFrame_Block_Source + R"(
out vec3 vRay;
void main() {
  // One triangle that covers the screen, made from the vertex number alone.
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 far = skyRays * vec4(corner, 1.0, 1.0);
  vRay = far.xyz / far.w;
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// Clouds: a deck of them at a fixed height, their shapes read from a
// tiling noise picture at two scales (two texture reads a pixel, no noise
// maths), thinning out toward the horizon.
const std::string kFragment = std::string("#version 300 es\nprecision highp float;\n") + kFrame_Block_Source + R"(
uniform sampler2D uClouds;
in vec3 vRay;
out vec4 outColour;
void main() {
  vec3 dir = normalize(vRay);
  float sun = max(dot(dir, -sunDirection.xyz), 1e-6);
  float sun2 = sun * sun;
  vec3 colour = Sky_Colour(dir, sun);
  colour += sunColour.rgb * smoothstep(0.9994, 0.9997, sun) * 1.5;
  if (dir.y > 0.004) {
    float reach = (2200.0 - cameraPosition.y) / dir.y;
    vec2 p = cameraPosition.xz + dir.xz * reach;
    float drift = cameraPosition.w * 0.004;
    float n = texture(uClouds, p / 14000.0 + vec2(drift * 0.02, 0.0)).r * 0.68
            + texture(uClouds, p / 3700.0 + vec2(0.0, drift * 0.05)).r * 0.32;
    float cover = smoothstep(0.50, 0.74, n) * smoothstep(0.01, 0.20, dir.y);
    vec3 shade = mix(ambientSky.rgb * 1.25, vec3(1.0), smoothstep(0.55, 0.85, n));
    vec3 cloud = shade * (0.65 + 0.35 * sunColour.rgb) + sunColour.rgb * (sun2 * sun2 * sun2) * 0.25;
    colour = mix(colour, cloud, cover * 0.85);
  }
  // Below the horizon the haze of the fog (the sea normally covers it).
  colour = mix(colour, fog.rgb, smoothstep(0.02, -0.02, dir.y));
  outColour = vec4(colour, 1.0);
}
)";

// Value noise that tiles, summed over octaves: soft blobs with ragged edges.
std::vector<uint8_t> Cloud_Noise() {
  // Hashes a lattice point to a fixed value from 0 to 1. Coordinates wrap at the period, so with
  // period 4 column 4 gives the same value as column 0 and the picture tiles without a seam. The
  // sums are unsigned, so their overflow is well defined.
  auto lattice = [](int x, int y, int period) {
    uint32_t h = uint32_t((x % period + period) % period) * 374761393u + uint32_t((y % period + period) % period) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xffff) / 65535.0f;
  };
  // Flattens the blend at both ends of a cell, so no creases show along the lattice lines: 0.25
  // becomes about 0.16, while 0.5 stays 0.5.
  auto smooth = [](float t) { return t * t * (3 - 2 * t); };
  std::vector<float> sum(size_t(kNoise_Size) * kNoise_Size, 0.0f);
  float weight = 0.5f, total = 0;
  // Five octaves, periods 4 to 64, each half as strong as the one before. The periods must divide
  // kNoise_Size for the tile to close; cells shrink from 64 pixels to 4.
  for (int period = 4; period <= 64; period *= 2, weight *= 0.5f) {
    const float cell = float(kNoise_Size) / float(period);
    for (int y = 0; y < kNoise_Size; ++y)
      for (int x = 0; x < kNoise_Size; ++x) {
        // For x = 100 at period 4, fx is 1.5625: the pixel blends lattice columns 1 and 2.
        const float fx = float(x) / cell, fy = float(y) / cell;
        const int ix = int(fx), iy = int(fy);
        const float tx = smooth(fx - float(ix)), ty = smooth(fy - float(iy));
        const float a = lattice(ix, iy, period), b = lattice(ix + 1, iy, period);
        const float c = lattice(ix, iy + 1, period), d = lattice(ix + 1, iy + 1, period);
        sum[size_t(y) * kNoise_Size + size_t(x)] += weight * ((a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty);
      }
    total += weight;
  }
  std::vector<uint8_t> bytes(sum.size());
  // The weights add up to 0.96875, so dividing by their total restores the full 0 to 1 range and
  // keeps the result within a byte.
  for (size_t i = 0; i < sum.size(); ++i) bytes[i] = uint8_t(std::lround(sum[i] / total * 255.0f));
  return bytes;
}

}  // namespace

Gl_Sky_Pass::Gl_Sky_Pass() {
  program = Build_Program("sky", kVertex.c_str(), kFragment.c_str());
  if (program) {
    // glUniform1i writes to the program in use, so it has to be made current first. The sampler
    // stays on texture unit 0 from then on.
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "uClouds"), 0);
  }
  // No attributes are set up: the vertex shader needs only the vertex number.
  glGenVertexArrays(1, &vao);
  const std::vector<uint8_t> noise = Cloud_Noise();
  glGenTextures(1, &clouds);
  glBindTexture(GL_TEXTURE_2D, clouds);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kNoise_Size, kNoise_Size, 0, GL_RED, GL_UNSIGNED_BYTE, noise.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  // Mipmaps keep the far clouds near the horizon from sparkling; the
  // nearest of them is enough, and half the reads of blending two.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // The shader reads far outside 0 to 1, so the picture must repeat.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glBindTexture(GL_TEXTURE_2D, 0);
}

Gl_Sky_Pass::~Gl_Sky_Pass() {
  glDeleteProgram(program);
  glDeleteVertexArrays(1, &vao);
  glDeleteTextures(1, &clouds);
}

// firstRow counts from the bottom of the target, as glScissor does. At or above the height no sky
// can show, and nothing is drawn.
void Gl_Sky_Pass::Draw(int firstRow, int width, int height, Gl_State& state) {
  if (!program || firstRow >= height) return;
  state.Use_Program(program);
  state.Bind_Vertex_Array(vao);
  state.Set_Blend(Blend::Off);
  // The triangle lies exactly on the far plane, so it needs this mode to show where the depth
  // buffer still holds its cleared value.
  state.Set_Depth(Depth::Test_Far);
  state.Set_Cull(false);
  state.Bind_Texture(clouds);
  const bool cut = firstRow > 0;
  if (cut) {
    glEnable(GL_SCISSOR_TEST);
    // With firstRow 300 and height 720, the upper 420 rows are drawn.
    glScissor(0, firstRow, width, height - firstRow);
    state.Count_Change();
  }
  glDrawArrays(GL_TRIANGLES, 0, 3);
  state.Count_Draw(1, 1);
  // Left on, the scissor would also clip later passes and the next frame's clear.
  if (cut) glDisable(GL_SCISSOR_TEST);
}

}  // namespace sortie::gl
