#pragma once
// A dynamic bounding-volume tree over fattened boxes (the broadphase). Leaves
// are proxies with a user value; a proxy that stays inside its fat box costs
// nothing to move, one that leaves it is re-inserted. Insertion picks the
// sibling by surface area and the tree is kept balanced by rotations, so
// queries stay logarithmic however the colliders are spread. After many
// changes, Rebuild builds the tree afresh from the top down with its nodes in
// the order a query walks them, which is both a better tree and kinder to
// the cache than one grown by insertions.
//
// Every node also keeps the layer bits of the proxies below it, so walks can
// leave out whole subtrees of layers they have no business with: a pair walk
// among bullets of a layer that ignores itself stops at the root.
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
  // motion) stretches it further along the motion. Proxy ids stay valid
  // until destroyed, across rebuilds.
  int Create_Proxy(const Aabb& box, int32_t value, Vec3 displacement = Vec3(0), uint32_t layers = ~0u);
  void Destroy_Proxy(int proxy);
  // The proxy's layer bits (one bit per layer it stands for).
  void Set_Layers(int proxy, uint32_t layers);
  uint32_t Layers(int proxy) const { return nodes[proxyNode[proxy]].layers; }
  // True when the proxy had to be re-inserted.
  bool Move_Proxy(int proxy, const Aabb& box, Vec3 displacement = Vec3(0));
  const Aabb& Fat_Box(int proxy) const { return nodes[proxyNode[proxy]].box; }
  int32_t Value(int proxy) const { return nodes[proxyNode[proxy]].value; }
  void Clear();
  int Height() const { return root == kNull ? 0 : nodes[root].height; }
  int Proxy_Count() const { return proxyCount; }
  // Insertions since the last rebuild.
  int Changes() const { return changes; }
  void Rebuild();
  // For a tree whose proxies nearly all move every step: sets a proxy's box
  // (grown by the margin) without mending the tree, which must be rebuilt
  // before the next query.
  void Set_Box(int proxy, const Aabb& box) {
    nodes[proxyNode[proxy]].box = box.Expanded(margin);
    stale = true;
  }
  bool Stale() const { return stale; }
  // Mends a stale tree by recomputing every inner box from its children,
  // keeping the shape of the tree. Returns the summed area of the inner
  // boxes: as moving proxies drift apart it grows, and the tree is due for a
  // rebuild.
  float Refit();
  float Area_After_Rebuild() const { return areaAfterRebuild; }
  // Widens a proxy's box to cover `box` too, and its ancestors with it.
  void Grow(int proxy, const Aabb& box);
  float margin = 0.1f;

  // Calls visit(value) for every proxy on a layer of `layerMask` whose fat
  // box overlaps `box`; stop by returning false.
  template <class Visit>
  void Query(const Aabb& box, Visit&& visit, uint32_t layerMask = ~0u) const {
    if (root == kNull) return;
    Stack stack;
    stack.Push(root);
    while (!stack.Empty()) {
      const Node& n = nodes[stack.Pop()];
      if (!(n.layers & layerMask) || !n.box.Overlaps(box)) continue;
      if (n.Is_Leaf()) {
        if (!visit(n.value)) return;
      } else {
        stack.Push(n.child2);
        stack.Push(n.child1);
      }
    }
  }

  // Walks the proxies whose fat box, grown by `radius`, the segment from `p`
  // along `d` (fractions 0..maxFraction) enters, nearer subtrees first.
  // visit(value, maxFraction) returns the new maximum fraction: the same value
  // to go on, a smaller one to clip the segment at a hit already found (the
  // subtrees beyond it are then never opened), a negative one to stop.
  template <class Visit>
  void Segment_Query(Vec3 p, Vec3 d, float radius, Visit&& visit, float maxFraction = 1.0f,
                     uint32_t layerMask = ~0u) const {
    if (root == kNull || !(nodes[root].layers & layerMask)) return;
    const Vec3 inverse = Safe_Inverse(d);
    const Vec3 grow(radius);
    float enter;
    if (!Segment_Hits_Aabb(Grown(nodes[root].box, grow), p, inverse, maxFraction, enter)) return;
    Stack stack;
    stack.Push(root, enter);
    while (!stack.Empty()) {
      float at;
      const int id = stack.Pop(at);
      if (at > maxFraction) continue;
      const Node& n = nodes[id];
      if (n.Is_Leaf()) {
        const float f = visit(n.value, maxFraction);
        if (f < 0.0f) return;
        maxFraction = f;
        continue;
      }
      float t1 = 0.0f, t2 = 0.0f;
      // Subtrees with no layer of the mask are never opened.
      const bool hit1 = (nodes[n.child1].layers & layerMask) &&
                        Segment_Hits_Aabb(Grown(nodes[n.child1].box, grow), p, inverse, maxFraction, t1);
      const bool hit2 = (nodes[n.child2].layers & layerMask) &&
                        Segment_Hits_Aabb(Grown(nodes[n.child2].box, grow), p, inverse, maxFraction, t2);
      if (hit1 && hit2) {
        if (t1 <= t2) {
          stack.Push(n.child2, t2);
          stack.Push(n.child1, t1);
        } else {
          stack.Push(n.child1, t1);
          stack.Push(n.child2, t2);
        }
      } else if (hit1) {
        stack.Push(n.child1, t1);
      } else if (hit2) {
        stack.Push(n.child2, t2);
      }
    }
  }

  // Calls visit(value of this tree's proxy, value of other's) for every pair
  // of proxies whose fat boxes overlap and whose layers may touch, by walking
  // both trees together: far cheaper than one query per proxy when most
  // proxies touch nothing. touch(layersA, layersB) says whether any layer of
  // the one set touches any of the other; subtrees it rules out are never
  // opened.
  struct Every_Layer_Touches {
    bool operator()(uint32_t, uint32_t) const { return true; }
  };
  template <class Visit, class Touch = Every_Layer_Touches>
  void Query_Pairs(const Aabb_Tree& other, Visit&& visit, Touch&& touch = {}) const {
    if (root == kNull || other.root == kNull) return;
    Pair_Walk(*this, other, root, other.root, false, visit, touch);
  }
  // Every such pair within this tree, once.
  template <class Visit, class Touch = Every_Layer_Touches>
  void Query_Self_Pairs(Visit&& visit, Touch&& touch = {}) const {
    if (root == kNull) return;
    Pair_Walk(*this, *this, root, root, true, visit, touch);
  }

 private:
  // Pairs (a from tree A, b from tree B) still to compare; with `self` both
  // are the same tree and a == b stands for "all pairs below a".
  template <class Visit, class Touch>
  static void Pair_Walk(const Aabb_Tree& A, const Aabb_Tree& B, int a0, int b0, bool self, Visit& visit,
                        Touch& touch) {
    struct Pending {
      int a, b;
    };
    Pending inlineItems[128];
    std::vector<Pending> spill;
    int count = 0;
    auto Push = [&](int a, int b) {
      if (count == 128) spill.assign(inlineItems, inlineItems + 128);
      if (count >= 128) {
        spill.push_back({a, b});
      } else {
        inlineItems[count] = {a, b};
      }
      ++count;
    };
    // Pairs are tested before they are pushed, so the stack only ever holds
    // pairs worth opening.
    auto Consider = [&](int a, int b) {
      const Node& x = A.nodes[a];
      const Node& y = B.nodes[b];
      if (x.box.Overlaps(y.box) && touch(x.layers, y.layers)) Push(a, b);
    };
    auto Consider_Self = [&](int a) {
      const Node& x = A.nodes[a];
      if (!x.Is_Leaf() && touch(x.layers, x.layers)) Push(a, a);
    };
    if (self) {
      Consider_Self(a0);
    } else {
      Consider(a0, b0);
    }
    while (count > 0) {
      --count;
      const Pending p = count >= 128 ? spill[count] : inlineItems[count];
      if (count >= 128) spill.pop_back();
      const Node& na = A.nodes[p.a];
      const Node& nb = B.nodes[p.b];
      if (self && p.a == p.b) {
        Consider_Self(na.child2);
        Consider(na.child1, na.child2);
        Consider_Self(na.child1);
        continue;
      }
      const bool leafA = na.Is_Leaf(), leafB = nb.Is_Leaf();
      if (leafA && leafB) {
        visit(na.value, nb.value);
      } else if (leafB || (!leafA && na.box.Area() >= nb.box.Area())) {
        Consider(na.child2, p.b);
        Consider(na.child1, p.b);
      } else {
        Consider(p.a, nb.child2);
        Consider(p.a, nb.child1);
      }
    }
  }

  struct Node {
    Aabb box;
    int parent = kNull;  // also the next free node while on the free list
    int child1 = kNull;
    int child2 = kNull;
    int height = 0;      // leaf 0, free -1
    int32_t value = 0;
    int proxy = kNull;   // leaves: the proxy id
    uint32_t layers = 0;  // the layer bits of the proxies below
    bool Is_Leaf() const { return child1 == kNull; }
  };

  // A walk's pending nodes: on the stack of the call for the usual depths, on
  // the heap only for a tree far deeper than balancing allows.
  class Stack {
   public:
    void Push(int node, float enter = 0.0f) {
      if (count == kInline) spill.assign(items, items + kInline);
      if (count >= kInline) {
        spill.push_back({node, enter});
      } else {
        items[count] = {node, enter};
      }
      ++count;
    }
    int Pop(float& enter) {
      --count;
      const Item it = count >= kInline ? spill[count] : items[count];
      if (count >= kInline) spill.pop_back();
      enter = it.enter;
      return it.node;
    }
    int Pop() {
      float unused;
      return Pop(unused);
    }
    bool Empty() const { return count == 0; }

   private:
    struct Item {
      int node;
      float enter;
    };
    static constexpr int kInline = 96;
    Item items[kInline];
    std::vector<Item> spill;
    int count = 0;
  };

  static Aabb Grown(const Aabb& box, Vec3 by) { return {box.min - by, box.max + by}; }
  int Allocate_Node();
  void Free_Node(int id);
  void Insert_Leaf(int leaf);
  void Remove_Leaf(int leaf);
  int Balance(int a);
  int Rotate_Up(int a, int riser, int stay);
  void Refit_Upward(int from);
  Aabb Fatten(const Aabb& box, Vec3 displacement) const;
  struct Build_Input {
    std::vector<Node> leaves;
    std::vector<int> order;
    std::vector<float> centers[3];  // twice each leaf's centre, per axis
  };
  int Build_Top_Down(Build_Input& in, int first, int count, int parent);

  std::vector<Node> nodes;
  std::vector<int> proxyNode;  // proxy id -> its leaf node; kNull when free
  std::vector<int> freeProxies;
  int root = kNull;
  int freeList = kNull;
  int proxyCount = 0;
  int changes = 0;
  bool stale = false;
  float areaAfterRebuild = 0;
};

}  // namespace sortie
