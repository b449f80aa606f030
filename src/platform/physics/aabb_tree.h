#pragma once
// A dynamic bounding-volume tree over fattened boxes (the broadphase). Leaves
// are proxies with a user value; a proxy that stays inside its fat box costs
// nothing to move, one that leaves it is re-inserted. Insertion picks the
// sibling by surface area and the tree is kept balanced by rotations, so
// queries stay logarithmic however the colliders are spread.
//
// The structure depends only on the order of calls, so the same calls give
// the same tree and the same query order on every run.
#include <cstdint>
#include <vector>

#include "platform/physics/aabb.h"

namespace sortie {

class Aabb_Tree {
 public:
  static constexpr int kNull = -1;

  // `margin` is added all round the box; `displacement` (the proxy's expected
  // motion) stretches it further along the motion.
  int Create_Proxy(const Aabb& box, int32_t value, Vec3 displacement = Vec3(0));
  void Destroy_Proxy(int proxy);
  // True when the proxy had to be re-inserted.
  bool Move_Proxy(int proxy, const Aabb& box, Vec3 displacement = Vec3(0));
  const Aabb& Fat_Box(int proxy) const { return nodes[proxy].box; }
  int32_t Value(int proxy) const { return nodes[proxy].value; }
  void Clear();
  int Height() const { return root == kNull ? 0 : nodes[root].height; }
  int Proxy_Count() const { return proxyCount; }
  float margin = 0.1f;

  // Calls visit(value) for every proxy whose fat box overlaps `box`; stop by
  // returning false.
  template <class Visit>
  void Query(const Aabb& box, Visit&& visit) const {
    if (root == kNull) return;
    stack.clear();
    stack.push_back(root);
    while (!stack.empty()) {
      const int id = stack.back();
      stack.pop_back();
      const Node& n = nodes[id];
      if (!n.box.Overlaps(box)) continue;
      if (n.Is_Leaf()) {
        if (!visit(n.value)) return;
      } else {
        stack.push_back(n.child2);
        stack.push_back(n.child1);
      }
    }
  }

  // Walks the proxies whose fat box, grown by `radius`, the segment from `p`
  // along `d` (fractions 0..1) enters. visit(value, maxFraction) returns the
  // new maximum fraction: the same value to go on, a smaller one to clip the
  // segment at a hit already found, a negative one to stop.
  template <class Visit>
  void Segment_Query(Vec3 p, Vec3 d, float radius, Visit&& visit) const {
    if (root == kNull) return;
    const Vec3 inverse = Safe_Inverse(d);
    float maxFraction = 1.0f;
    stack.clear();
    stack.push_back(root);
    while (!stack.empty()) {
      const int id = stack.back();
      stack.pop_back();
      const Node& n = nodes[id];
      float enter;
      if (!Segment_Hits_Aabb(n.box.Expanded(radius), p, inverse, maxFraction, enter)) continue;
      if (n.Is_Leaf()) {
        const float f = visit(n.value, maxFraction);
        if (f < 0.0f) return;
        maxFraction = f;
      } else {
        stack.push_back(n.child2);
        stack.push_back(n.child1);
      }
    }
  }

 private:
  struct Node {
    Aabb box;
    int parent = kNull;  // also the next free node while on the free list
    int child1 = kNull;
    int child2 = kNull;
    int height = 0;      // leaf 0, free -1
    int32_t value = 0;
    bool Is_Leaf() const { return child1 == kNull; }
  };

  int Allocate_Node();
  void Free_Node(int id);
  void Insert_Leaf(int leaf);
  void Remove_Leaf(int leaf);
  int Balance(int a);
  void Refit_Upward(int from);
  Aabb Fatten(const Aabb& box, Vec3 displacement) const;

  std::vector<Node> nodes;
  int root = kNull;
  int freeList = kNull;
  int proxyCount = 0;
  mutable std::vector<int> stack;
};

}  // namespace sortie
