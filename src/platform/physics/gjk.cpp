#include "platform/physics/gjk.h"

#include <cmath>

namespace sortie {
namespace {

struct Vertex {
  Vec3 w;  // a - b
  Vec3 a;
  Vec3 b;
};

struct Simplex {
  Vertex v[4];
  float weight[4] = {0, 0, 0, 0};
  int count = 0;
  void Keep(std::initializer_list<std::pair<int, float>> kept) {
    Vertex nv[4];
    float nw[4];
    int n = 0;
    for (auto [i, w] : kept) {
      nv[n] = v[i];
      nw[n] = w;
      ++n;
    }
    for (int i = 0; i < n; ++i) {
      v[i] = nv[i];
      weight[i] = nw[i];
    }
    count = n;
  }
  Vec3 Closest() const {
    Vec3 p(0);
    for (int i = 0; i < count; ++i) p += v[i].w * weight[i];
    return p;
  }
};

// Each solver moves the simplex to the feature nearest the origin and sets the
// weights of the remaining corners.
void Solve_Segment(Simplex& s, int i0, int i1) {
  const Vec3 A = s.v[i0].w, B = s.v[i1].w;
  const Vec3 ab = B - A;
  const float len2 = glm::dot(ab, ab);
  if (len2 <= 1e-20f) {
    s.Keep({{i0, 1.0f}});
    return;
  }
  const float t = -glm::dot(A, ab) / len2;
  if (t <= 0.0f) {
    s.Keep({{i0, 1.0f}});
  } else if (t >= 1.0f) {
    s.Keep({{i1, 1.0f}});
  } else {
    s.Keep({{i0, 1.0f - t}, {i1, t}});
  }
}

float Distance2_Of_Segment(const Simplex& s, int i0, int i1) {
  Simplex copy = s;
  Solve_Segment(copy, i0, i1);
  const Vec3 p = copy.Closest();
  return glm::dot(p, p);
}

// The nearest point of triangle (i0, i1, i2) to the origin, by its Voronoi regions.
void Solve_Triangle(Simplex& s, int i0, int i1, int i2) {
  const Vec3 A = s.v[i0].w, B = s.v[i1].w, C = s.v[i2].w;
  const Vec3 ab = B - A, ac = C - A;
  const float d1 = glm::dot(ab, -A), d2 = glm::dot(ac, -A);
  if (d1 <= 0 && d2 <= 0) return s.Keep({{i0, 1.0f}});
  const float d3 = glm::dot(ab, -B), d4 = glm::dot(ac, -B);
  if (d3 >= 0 && d4 <= d3) return s.Keep({{i1, 1.0f}});
  const float vc = d1 * d4 - d3 * d2;
  if (vc <= 0 && d1 >= 0 && d3 <= 0) {
    const float t = d1 / (d1 - d3);
    return s.Keep({{i0, 1.0f - t}, {i1, t}});
  }
  const float d5 = glm::dot(ab, -C), d6 = glm::dot(ac, -C);
  if (d6 >= 0 && d5 <= d6) return s.Keep({{i2, 1.0f}});
  const float vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) {
    const float t = d2 / (d2 - d6);
    return s.Keep({{i0, 1.0f - t}, {i2, t}});
  }
  const float va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) {
    const float t = (d4 - d3) / ((d4 - d3) + (d5 - d6));
    return s.Keep({{i1, 1.0f - t}, {i2, t}});
  }
  const float sum = va + vb + vc;
  if (!(sum > 1e-30f)) {
    // A flat triangle: its nearest point lies on one of its edges.
    const float e01 = Distance2_Of_Segment(s, i0, i1);
    const float e02 = Distance2_Of_Segment(s, i0, i2);
    const float e12 = Distance2_Of_Segment(s, i1, i2);
    if (e01 <= e02 && e01 <= e12) return Solve_Segment(s, i0, i1);
    if (e02 <= e12) return Solve_Segment(s, i0, i2);
    return Solve_Segment(s, i1, i2);
  }
  const float v = vb / sum, w = vc / sum;
  s.Keep({{i0, 1.0f - v - w}, {i1, v}, {i2, w}});
}

// True when the origin lies inside the tetrahedron (the cores overlap).
bool Solve_Tetrahedron(Simplex& s) {
  const Vec3 A = s.v[0].w, B = s.v[1].w, C = s.v[2].w, D = s.v[3].w;
  // Faces and the corner opposite each.
  const int faces[4][4] = {{0, 1, 2, 3}, {0, 2, 3, 1}, {0, 3, 1, 2}, {1, 3, 2, 0}};
  const Vec3 corners[4] = {A, B, C, D};
  bool anyOutside = false;
  float best = INFINITY;
  Simplex bestSimplex = s;
  for (const auto& f : faces) {
    const Vec3 p = corners[f[0]], q = corners[f[1]], r = corners[f[2]], opposite = corners[f[3]];
    const Vec3 n = glm::cross(q - p, r - p);
    const float originSide = glm::dot(-p, n);
    const float oppositeSide = glm::dot(opposite - p, n);
    // A flat tetrahedron has no inside: every face counts as facing the origin.
    const bool outside = originSide * oppositeSide < 0.0f || std::abs(oppositeSide) < 1e-12f;
    if (!outside) continue;
    anyOutside = true;
    Simplex trial = s;
    Solve_Triangle(trial, f[0], f[1], f[2]);
    const Vec3 c = trial.Closest();
    const float d2 = glm::dot(c, c);
    if (d2 < best) {
      best = d2;
      bestSimplex = trial;
    }
  }
  if (!anyOutside) return true;
  s = bestSimplex;
  return false;
}

Vertex Support(const Convex_Core& a, const Convex_Core& b, Vec3 d) {
  Vertex v;
  v.a = a.Support(d);
  v.b = b.Support(-d);
  v.w = v.a - v.b;
  return v;
}

}  // namespace

Gjk_Result Gjk_Distance(const Convex_Core& a, const Convex_Core& b) {
  Simplex s;
  s.v[0].a = a.Inner_Point();
  s.v[0].b = b.Inner_Point();
  s.v[0].w = s.v[0].a - s.v[0].b;
  s.weight[0] = 1.0f;
  s.count = 1;
  Vec3 v = s.v[0].w;
  float vv = glm::dot(v, v);
  Gjk_Result result;
  // Small relative to the sizes involved, so big coordinates still converge.
  const float scale2 = std::max(1.0f, glm::dot(s.v[0].a, s.v[0].a) + glm::dot(s.v[0].b, s.v[0].b));
  const float absolute2 = 1e-12f * scale2;
  for (int iteration = 0; iteration < 48; ++iteration) {
    if (vv <= absolute2) {
      result.overlap = true;
      return result;
    }
    const Vertex w = Support(a, b, -v);
    // Converged: the new support point gets no nearer than v itself.
    if (vv - glm::dot(v, w.w) <= 1e-6f * vv + absolute2) break;
    bool repeated = false;
    for (int i = 0; i < s.count; ++i)
      if (s.v[i].w == w.w) repeated = true;
    if (repeated) break;
    const Simplex before = s;
    s.v[s.count++] = w;
    switch (s.count) {
      case 2:
        Solve_Segment(s, 0, 1);
        break;
      case 3:
        Solve_Triangle(s, 0, 1, 2);
        break;
      default:
        if (Solve_Tetrahedron(s)) {
          result.overlap = true;
          return result;
        }
        break;
    }
    const Vec3 next = s.Closest();
    const float nextVV = glm::dot(next, next);
    // No progress: rounding has taken over; the previous simplex is the answer.
    if (nextVV >= vv) {
      s = before;
      break;
    }
    v = next;
    vv = nextVV;
  }
  result.distance = std::sqrt(vv);
  for (int i = 0; i < s.count; ++i) {
    result.onA += s.v[i].a * s.weight[i];
    result.onB += s.v[i].b * s.weight[i];
  }
  return result;
}

}  // namespace sortie
