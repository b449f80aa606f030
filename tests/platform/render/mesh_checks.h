#pragma once
// Shape checks for meshes: a closed surface has every edge shared by exactly
// two triangles that run along it in opposite directions, and its faces look
// outward when the enclosed volume comes out positive.
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "platform/render/mesh.h"

namespace sortie::test {

struct Edge_Report {
  int open = 0;        // edges with a triangle on one side only: holes
  int misturned = 0;   // edges two triangles run along the same way: a face turned inside out
  int overshared = 0;  // edges of more than two triangles
  std::vector<std::pair<Vec3, Vec3>> openEdges;
};

inline Edge_Report Check_Edges(const Mesh& mesh) {
  // Corners at the same place are the same corner, whatever vertex carries them.
  using Key = std::tuple<long, long, long>;
  auto key = [](Vec3 p) { return Key{std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)}; };
  std::map<std::pair<Key, Key>, int> directed;
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
    for (int k = 0; k < 3; ++k) {
      const Vec3 a = mesh.positions[mesh.indices[i + size_t(k)]];
      const Vec3 b = mesh.positions[mesh.indices[i + size_t((k + 1) % 3)]];
      ++directed[{key(a), key(b)}];
    }
  Edge_Report report;
  for (const auto& [edge, count] : directed) {
    const auto back = directed.find({edge.second, edge.first});
    const int reverse = back == directed.end() ? 0 : back->second;
    if (count > 1) ++report.misturned;
    if (count + reverse > 2) ++report.overshared;
    if (reverse == 0 && count == 1) {
      ++report.open;
      const auto unkey = [](const Key& k) {
        return Vec3(float(std::get<0>(k)), float(std::get<1>(k)), float(std::get<2>(k))) * 1e-4f;
      };
      report.openEdges.push_back({unkey(edge.first), unkey(edge.second)});
    }
  }
  return report;
}

inline float Enclosed_Volume(const Mesh& mesh) {
  double volume = 0;
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const Vec3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]],
               c = mesh.positions[mesh.indices[i + 2]];
    volume += double(glm::dot(a, glm::cross(b, c))) / 6.0;
  }
  return float(volume);
}

}  // namespace sortie::test
