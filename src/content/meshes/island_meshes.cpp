#include "content/meshes/island_meshes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "content/meshes/palette.h"
#include "platform/render/mesh_builder.h"

namespace sortie::content {
namespace {

constexpr int kRings = 14;
constexpr int kSegments = 44;
constexpr float kPi = 3.14159265f;

// A small generator of its own, so the island does not depend on (or
// disturb) the game's random sequence.
struct Hash_Random {
  uint32_t state;
  float Next() {  // 0..1
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return float(state & 0xffffff) / float(0xffffff);
  }
};

Vec4 Shade(Vec4 colour, float amount) { return Vec4(Vec3(colour) * amount, 1); }

}  // namespace

Mesh_Handle Build_Island_Mesh(const Island_Shape& shape) {
  Hash_Random random{shape.seed * 2654435761u + 12345u};
  // The coastline: the radius wobbles around the circle (periodic by construction).
  std::array<float, 6> amplitude{}, phase{};
  for (size_t k = 0; k < amplitude.size(); ++k) {
    amplitude[k] = (0.05f + 0.13f * random.Next()) / float(k + 1) * 1.6f;
    phase[k] = random.Next() * 2 * kPi;
  }
  auto coast = [&](float angle) {
    float r = 1;
    for (size_t k = 0; k < amplitude.size(); ++k) r += amplitude[k] * std::sin(float(k + 2) * angle + phase[k]);
    return r;
  };
  // Two or three peaks off the centre make a ridge instead of a cone.
  struct Peak {
    Vec2 at;
    float height, width;
  };
  std::vector<Peak> peaks;
  const int peakCount = 2 + int(random.Next() * 1.99f);
  for (int i = 0; i < peakCount; ++i) {
    const float a = random.Next() * 2 * kPi, d = random.Next() * 0.35f;
    peaks.push_back({Vec2(std::cos(a), std::sin(a)) * d, 0.55f + 0.45f * random.Next(), 0.25f + 0.2f * random.Next()});
  }

  // Ring fractions of the coast radius: dense near the shore, where the
  // colours change; the last two rings drop under the sea.
  const float fractions[kRings + 1] = {0.0f, 0.12f, 0.24f, 0.36f, 0.48f, 0.6f, 0.7f, 0.79f,
                                       0.86f, 0.92f, 0.97f, 1.0f, 1.04f, 1.1f, 1.2f};
  std::vector<Vec3> grid;  // ring by ring, kSegments per ring (ring 0 is one point)
  std::vector<float> jitter;
  auto height = [&](Vec2 p, float t) {
    float h = 0;
    for (const Peak& k : peaks) {
      const Vec2 d = (p - k.at) / k.width;
      h = std::max(h, k.height * std::exp(-glm::dot(d, d)));
    }
    const float shoreline = 1 - t * t;  // 0 at the coast
    h = h * (0.35f + 0.65f * shoreline) + 0.22f * shoreline;
    return t >= 1 ? -(t - 1) * 40.0f / shape.height - 0.02f : h * std::min(1.0f, shoreline * 3.0f);
  };
  for (int r = 0; r <= kRings; ++r) {
    const int count = r == 0 ? 1 : kSegments;
    for (int s = 0; s < count; ++s) {
      const float angle = 2 * kPi * (float(s) + (r % 2) * 0.5f) / float(kSegments);
      const float t = fractions[r];
      // A little unevenness within a quarter of the gap to the neighbouring
      // rings, so no ring crosses another (that would fold a face over).
      const float gap = r == 0 ? 0 : std::min(t - fractions[r - 1], r < kRings ? fractions[r + 1] - t : 1.0f);
      const float fraction = t + (t < 1 ? (random.Next() - 0.5f) * 0.5f * gap : 0.0f);
      const float reach = fraction * coast(angle);
      const Vec2 p(std::cos(angle) * reach, std::sin(angle) * reach);
      // Heights follow where the point really is, so a ring pushed outward
      // is no higher than the ground beyond it; the beach gets no roughness,
      // or a low spot in it would fill with sea while the sand around stays dry.
      float h = height(p, fraction);
      if (t > 0.05f && t < 0.95f) {
        const float roughness = (random.Next() - 0.5f) * 0.06f;  // drawn for every ring as it always was
        if (t < 0.75f) h += roughness;
      }
      grid.push_back(Vec3(p.x * shape.radius, h * shape.height, p.y * shape.radius));
      jitter.push_back(0.9f + 0.2f * random.Next());
    }
  }
  auto index = [](int ring, int segment) { return ring == 0 ? 0 : 1 + (ring - 1) * kSegments + (segment % kSegments); };

  Mesh_Builder b("Island");
  const Vec3 below(0, -shape.height * 4, 0);
  auto face = [&](int ia, int ib, int ic) {
    const Vec3 a = grid[size_t(ia)], bb = grid[size_t(ib)], c = grid[size_t(ic)];
    const Vec3 centre = (a + bb + c) / 3.0f;
    const Vec3 n = glm::normalize(glm::cross(bb - a, c - a));
    const float up = std::fabs(n.y);
    const float h = centre.y / shape.height;
    Vec4 colour;
    if (centre.y < 0.4f) {
      colour = palette::kWet_Sand;
    } else if (centre.y < 2.2f + 0.02f * shape.height) {
      colour = palette::kSand;
    } else if (up < 0.62f || h > 0.78f) {
      colour = h > 0.6f ? palette::kRock : palette::kDark_Rock;
    } else {
      colour = h > 0.35f ? palette::kForest : palette::kGrass;
    }
    b.Triangle_Outward(a, bb, c, below, Shade(colour, jitter[size_t(ia)]));
  };
  for (int s = 0; s < kSegments; ++s) face(0, index(1, s), index(1, s + 1));
  for (int r = 1; r < kRings; ++r)
    for (int s = 0; s < kSegments; ++s) {
      // Odd rings are turned half a step, so the faces form a triangle lattice:
      // each pair of neighbours on one ring meets the vertex between them on the other.
      const int a = index(r, s), next = index(r, s + 1);
      if (r % 2) {
        face(a, next, index(r + 1, s + 1));
        face(a, index(r + 1, s + 1), index(r + 1, s));
      } else {
        face(a, next, index(r + 1, s));
        face(a, index(r + 1, s), index(r + 1, s + kSegments - 1));
      }
    }
  return b.Build();
}

const Mesh_Handle& Island_Mesh(int variant) {
  static const std::array<Mesh_Handle, kIsland_Variants> islands = {
      Build_Island_Mesh({7, 240, 85}), Build_Island_Mesh({23, 160, 48}), Build_Island_Mesh({41, 320, 120})};
  return islands[size_t(std::clamp(variant, 0, kIsland_Variants - 1))];
}

}  // namespace sortie::content
