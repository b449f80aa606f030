/*
 * Keeps a binary tree of boxes in which leaves carry the proxies and each inner node holds the
 * union of its children's boxes and layer bits. Callers hold proxy numbers, which proxyNode maps
 * to node indices, so a rebuild may renumber nodes freely. Creating or moving a proxy inserts its
 * leaf where the estimated area cost is lowest, then refits and balances every ancestor up to the
 * root. Refit recomputes all inner boxes in place, while Rebuild discards the structure and splits
 * the leaves afresh.
 */
#include "platform/physics/aabb_tree.h"

#include <algorithm>
#include <cmath>

namespace sortie {

// Reuses the most recently freed node first. Growing the vector can move every node, so a Node
// reference must not be kept across this call.
int Aabb_Tree::Allocate_Node() {
  if (freeList == kNull) {
    nodes.emplace_back();
    return static_cast<int>(nodes.size()) - 1;
  }
  const int id = freeList;
  freeList = nodes[id].parent;
  nodes[id] = Node{};
  return id;
}

void Aabb_Tree::Free_Node(int id) {
  // The parent field doubles as the link of the free list, so anything needing the node's real
  // parent must run before this.
  nodes[id].parent = freeList;
  nodes[id].height = -1;
  freeList = id;
}

void Aabb_Tree::Clear() {
  nodes.clear();
  proxyNode.clear();
  freeProxies.clear();
  root = kNull;
  freeList = kNull;
  proxyCount = 0;
  changes = 0;
  stale = false;
}

Aabb Aabb_Tree::Fatten(const Aabb& box, Vec3 displacement) const {
  Aabb fat = box.Expanded(margin);
  // Twice the expected motion: a steadily moving proxy is re-inserted every
  // other move instead of every move.
  const Vec3 ahead = displacement * 2.0f;
  // Only the side facing the motion moves: a displacement of (1, 0, -2) raises max.x by 2 and
  // lowers min.z by 4, leaving the other faces at the margin.
  fat.min = glm::min(fat.min, fat.min + ahead);
  fat.max = glm::max(fat.max, fat.max + ahead);
  return fat;
}

int Aabb_Tree::Create_Proxy(const Aabb& box, int32_t value, Vec3 displacement, uint32_t layers) {
  int proxy;
  if (!freeProxies.empty()) {
    proxy = freeProxies.back();
    freeProxies.pop_back();
  } else {
    proxy = static_cast<int>(proxyNode.size());
    proxyNode.push_back(kNull);
  }
  const int id = Allocate_Node();
  nodes[id].box = Fatten(box, displacement);
  nodes[id].value = value;
  nodes[id].height = 0;
  nodes[id].proxy = proxy;
  nodes[id].layers = layers;
  proxyNode[proxy] = id;
  Insert_Leaf(id);
  ++proxyCount;
  return proxy;
}

void Aabb_Tree::Destroy_Proxy(int proxy) {
  const int id = proxyNode[proxy];
  // Unlinking reads the leaf's parent, which Free_Node overwrites, so it comes first. The proxy
  // must be live; its number may be handed out again by the next Create_Proxy.
  Remove_Leaf(id);
  Free_Node(id);
  proxyNode[proxy] = kNull;
  freeProxies.push_back(proxy);
  --proxyCount;
}

// Returns whether the leaf was re-inserted. The leaf keeps its node index throughout, so proxyNode
// needs no update.
bool Aabb_Tree::Move_Proxy(int proxy, const Aabb& box, Vec3 displacement) {
  const int id = proxyNode[proxy];
  if (nodes[id].box.Contains(box)) {
    // A fat box far larger than needed (a fast proxy that stopped) makes every
    // query near it slower; shrink it back.
    const Aabb big = box.Expanded(4.0f * margin + 2.0f * glm::length(displacement) + 1.0f);
    // With margin 0.1, a leaf inserted at displacement 3 along x reaches 6.1 ahead of its box.
    // Once the proxy stops there, the allowance is only 0.4 + 0 + 1 = 1.4, so it is re-inserted
    // with a tight box.
    if (big.Contains(nodes[id].box)) return false;
  }
  Remove_Leaf(id);
  nodes[id].box = Fatten(box, displacement);
  Insert_Leaf(id);
  return true;
}

void Aabb_Tree::Set_Layers(int proxy, uint32_t layers) {
  int id = proxyNode[proxy];
  if (nodes[id].layers == layers) return;
  nodes[id].layers = layers;
  // A stale tree gets every inner node's bits back when it is mended.
  if (stale) return;
  for (id = nodes[id].parent; id != kNull; id = nodes[id].parent) {
    const uint32_t below = nodes[nodes[id].child1].layers | nodes[nodes[id].child2].layers;
    // An unchanged union here means nothing changes higher up either. If the sibling already has
    // bit 2 and the leaf gains it, the walk ends at the first parent.
    if (nodes[id].layers == below) break;
    nodes[id].layers = below;
  }
}

// Enlarges boxes without moving the leaf or rebalancing. Stopping at the first box that already
// fits relies on each ancestor containing its children.
void Aabb_Tree::Grow(int proxy, const Aabb& box) {
  const Aabb grown = box.Expanded(margin);
  for (int id = proxyNode[proxy]; id != kNull; id = nodes[id].parent) {
    if (nodes[id].box.Contains(grown)) break;
    nodes[id].box = nodes[id].box.Union(grown);
  }
}

// Takes the leaf boxes as they stand and leaves links and heights alone. The result is the summed
// area of the inner nodes, the same measure Rebuild stores in areaAfterRebuild; an empty tree or a
// lone leaf gives 0.
float Aabb_Tree::Refit() {
  stale = false;
  if (root == kNull) return 0.0f;
  // Children before parents: a walk that finishes a node after its subtree.
  float area = 0.0f;
  std::vector<std::pair<int, bool>> walk;
  walk.reserve(64);
  walk.push_back({root, false});
  while (!walk.empty()) {
    auto [id, childrenDone] = walk.back();
    walk.pop_back();
    Node& n = nodes[id];
    if (n.Is_Leaf()) continue;
    if (!childrenDone) {
      // Pushed beneath its children, so it is popped again only after both subtrees have their
      // final boxes.
      walk.push_back({id, true});
      walk.push_back({n.child1, false});
      walk.push_back({n.child2, false});
      continue;
    }
    n.box = nodes[n.child1].box.Union(nodes[n.child2].box);
    n.layers = nodes[n.child1].layers | nodes[n.child2].layers;
    area += n.box.Area();
  }
  return area;
}

void Aabb_Tree::Rebuild() {
  changes = 0;
  stale = false;
  // With no proxies the root is already null, since removing the last leaf cleared it.
  if (proxyCount == 0) return;
  // Leaves in proxy order, so the new tree depends only on the proxies.
  Build_Input in;
  in.leaves.reserve(proxyCount);
  // The leaves are copied out because the node array is cleared before the new tree is built from
  // them.
  for (int proxy = 0; proxy < static_cast<int>(proxyNode.size()); ++proxy)
    if (proxyNode[proxy] != kNull) in.leaves.push_back(nodes[proxyNode[proxy]]);
  const size_t n = in.leaves.size();
  in.order.resize(n);
  for (int axis = 0; axis < 3; ++axis) in.centers[axis].resize(n);
  for (size_t i = 0; i < n; ++i) {
    in.order[i] = static_cast<int>(i);
    // Twice the centre, which serves as well because the values are only compared with each other.
    const Vec3 c = in.leaves[i].box.min + in.leaves[i].box.max;
    in.centers[0][i] = c.x;
    in.centers[1][i] = c.y;
    in.centers[2][i] = c.z;
  }
  nodes.clear();
  freeList = kNull;
  // A tree of n leaves has n - 1 inner nodes, so 2n - 1 nodes in total fit without reallocation.
  nodes.reserve(2 * n);
  root = Build_Top_Down(in, 0, static_cast<int>(n), kNull);
  areaAfterRebuild = 0.0f;
  for (const Node& node : nodes)
    if (!node.Is_Leaf()) areaAfterRebuild += node.box.Area();
}

// Nodes come out in the order a walk visits them: each node, then its first
// subtree, then its second.
int Aabb_Tree::Build_Top_Down(Build_Input& in, int first, int count, int parent) {
  const int id = Allocate_Node();
  if (count == 1) {
    // The copy brings the leaf's value, proxy, layers and fattened box, but also links into the
    // old tree, which are replaced here.
    nodes[id] = in.leaves[in.order[first]];
    nodes[id].parent = parent;
    nodes[id].child1 = nodes[id].child2 = kNull;
    nodes[id].height = 0;
    proxyNode[nodes[id].proxy] = id;
    return id;
  }
  Aabb box = in.leaves[in.order[first]].box;
  uint32_t layers = 0;
  Vec3 lo(INFINITY), hi(-INFINITY);
  for (int i = first; i < first + count; ++i) {
    const int k = in.order[i];
    box = box.Union(in.leaves[k].box);
    layers |= in.leaves[k].layers;
    const Vec3 c(in.centers[0][k], in.centers[1][k], in.centers[2][k]);
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  // Median split along the widest spread of centres; ties in proxy order.
  const Vec3 spread = hi - lo;
  const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
  const float* c = in.centers[axis].data();
  // Splitting by count keeps the depth logarithmic even when all centres coincide: 5 leaves become
  // 2 and 3.
  const int half = count / 2;
  std::nth_element(in.order.begin() + first, in.order.begin() + first + half, in.order.begin() + first + count,
                   [c](int a, int b) { return c[a] != c[b] ? c[a] < c[b] : a < b; });
  nodes[id].parent = parent;
  nodes[id].box = box;
  nodes[id].layers = layers;
  const int left = Build_Top_Down(in, first, half, id);
  const int right = Build_Top_Down(in, first + half, count - half, id);
  nodes[id].child1 = left;
  nodes[id].child2 = right;
  nodes[id].height = 1 + std::max(nodes[left].height, nodes[right].height);
  return id;
}

// Expects the leaf's box and layers to be set already. Each insertion counts as one change,
// including those made by Move_Proxy; removals are not counted.
void Aabb_Tree::Insert_Leaf(int leaf) {
  ++changes;
  if (root == kNull) {
    root = leaf;
    nodes[leaf].parent = kNull;
    return;
  }
  // Descend to the sibling that grows the tree's area least.
  const Aabb leafBox = nodes[leaf].box;
  int index = root;
  while (!nodes[index].Is_Leaf()) {
    const Node& n = nodes[index];
    const float area = n.box.Area();
    const float combinedArea = n.box.Union(leafBox).Area();
    const float cost = 2.0f * combinedArea;
    // The growth every deeper choice would impose on this node. With area 10 and combined area 12,
    // stopping here costs 24, while descending starts at 4.
    const float inheritance = 2.0f * (combinedArea - area);
    auto Child_Cost = [&](int child) {
      const Aabb merged = leafBox.Union(nodes[child].box);
      // A leaf child would need a new parent of the whole merged size; an inner child is charged
      // only for its growth.
      if (nodes[child].Is_Leaf()) return merged.Area() + inheritance;
      return merged.Area() - nodes[child].box.Area() + inheritance;
    };
    const float cost1 = Child_Cost(n.child1);
    const float cost2 = Child_Cost(n.child2);
    if (cost < cost1 && cost < cost2) break;
    index = cost1 <= cost2 ? n.child1 : n.child2;
  }
  const int sibling = index;
  const int oldParent = nodes[sibling].parent;
  const int newParent = Allocate_Node();
  nodes[newParent].parent = oldParent;
  nodes[newParent].box = leafBox.Union(nodes[sibling].box);
  nodes[newParent].layers = nodes[leaf].layers | nodes[sibling].layers;
  nodes[newParent].height = nodes[sibling].height + 1;
  nodes[newParent].child1 = sibling;
  nodes[newParent].child2 = leaf;
  nodes[sibling].parent = newParent;
  nodes[leaf].parent = newParent;
  if (oldParent == kNull) {
    root = newParent;
  } else if (nodes[oldParent].child1 == sibling) {
    nodes[oldParent].child1 = newParent;
  } else {
    nodes[oldParent].child2 = newParent;
  }
  Refit_Upward(nodes[leaf].parent);
}

void Aabb_Tree::Remove_Leaf(int leaf) {
  if (leaf == root) {
    root = kNull;
    return;
  }
  const int parent = nodes[leaf].parent;
  const int grandParent = nodes[parent].parent;
  // The sibling takes the parent's place, because an inner node must always have two children.
  const int sibling = nodes[parent].child1 == leaf ? nodes[parent].child2 : nodes[parent].child1;
  if (grandParent == kNull) {
    root = sibling;
    nodes[sibling].parent = kNull;
    Free_Node(parent);
    return;
  }
  if (nodes[grandParent].child1 == parent) {
    nodes[grandParent].child1 = sibling;
  } else {
    nodes[grandParent].child2 = sibling;
  }
  nodes[sibling].parent = grandParent;
  Free_Node(parent);
  Refit_Upward(grandParent);
}

void Aabb_Tree::Refit_Upward(int from) {
  for (int index = from; index != kNull; index = nodes[index].parent) {
    // Balancing may put another node in this place, so the refit and the climb continue from the
    // one returned.
    index = Balance(index);
    Node& n = nodes[index];
    n.height = 1 + std::max(nodes[n.child1].height, nodes[n.child2].height);
    n.box = nodes[n.child1].box.Union(nodes[n.child2].box);
    n.layers = nodes[n.child1].layers | nodes[n.child2].layers;
  }
}

// One rotation where the heights of a's children differ by more than one;
// returns the node now standing where a stood.
int Aabb_Tree::Balance(int a) {
  const Node& A = nodes[a];
  // The height read here may predate the change below. That is harmless: an old height of 1 means
  // both children were leaves, and one insertion makes them differ by at most one.
  if (A.Is_Leaf() || A.height < 2) return a;
  const int balance = nodes[A.child2].height - nodes[A.child1].height;
  if (balance > 1) return Rotate_Up(a, A.child2, A.child1);
  if (balance < -1) return Rotate_Up(a, A.child1, A.child2);
  return a;
}

// The taller child `riser` of a takes a's place with a as its first child;
// riser's taller child stays with it, its shorter one moves down to a in the
// place riser left.
int Aabb_Tree::Rotate_Up(int a, int riser, int stay) {
  Node& A = nodes[a];
  Node& R = nodes[riser];
  const int f = R.child1;
  const int g = R.child2;
  R.child1 = a;
  R.parent = A.parent;
  A.parent = riser;
  if (R.parent == kNull) {
    root = riser;
  } else if (nodes[R.parent].child1 == a) {
    nodes[R.parent].child1 = riser;
  } else {
    nodes[R.parent].child2 = riser;
  }
  const bool fTaller = nodes[f].height > nodes[g].height;
  const int up = fTaller ? f : g;
  const int down = fTaller ? g : f;
  R.child2 = up;
  (A.child1 == riser ? A.child1 : A.child2) = down;
  nodes[down].parent = a;
  // Node a is now below riser, so its box, layers and height must be finished before riser's are
  // derived from them.
  A.box = nodes[stay].box.Union(nodes[down].box);
  R.box = A.box.Union(nodes[up].box);
  A.layers = nodes[stay].layers | nodes[down].layers;
  R.layers = A.layers | nodes[up].layers;
  A.height = 1 + std::max(nodes[stay].height, nodes[down].height);
  R.height = 1 + std::max(A.height, nodes[up].height);
  return riser;
}

}  // namespace sortie
