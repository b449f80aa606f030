// The broadphase tree against a plain list: every query must find exactly
// the proxies whose boxes it touches, through creation, moves and removal.
#include "platform/physics/aabb_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/math/random.h"

namespace sortie {
namespace {

struct Proxy {
  int id;
  Aabb fat;
};

// Holds the tree under test beside a plain map of the same proxies. A test that uses Query_List
// must make each creation and removal in both, or the two answers drift apart. The fixed seed
// makes a failing round repeat.
class Tree_Fixture : public ::testing::Test {
 protected:
  Aabb Random_Box(float spread, float size) {
    // Heights spread over a tenth of the ground range, which packs the boxes into a flat layer so
    // that more of them overlap.
    const Vec3 c(random.Range(-spread, spread), random.Range(-spread, spread) * 0.1f, random.Range(-spread, spread));
    const Vec3 h(random.Range(0.1f, size), random.Range(0.1f, size), random.Range(0.1f, size));
    return {c - h, c + h};
  }
  std::vector<int32_t> Query_Tree(const Aabb& box) {
    std::vector<int32_t> out;
    // Returning true carries the query on to the next proxy. The tree reports in no set order, so
    // the result is sorted to match the map, which already runs in order of value.
    tree.Query(box, [&](int32_t v) {
      out.push_back(v);
      return true;
    });
    std::sort(out.begin(), out.end());
    return out;
  }
  std::vector<int32_t> Query_List(const Aabb& box) {
    std::vector<int32_t> out;
    // Compares against the box the tree holds, margin included, as that is the box a query tests.
    for (auto& [value, p] : proxies)
      if (tree.Fat_Box(p.id).Overlaps(box)) out.push_back(value);
    return out;
  }
  Random_Generator random{3};
  Aabb_Tree tree;
  std::map<int32_t, Proxy> proxies;  // by value
};

TEST_F(Tree_Fixture, QueriesFindExactlyTheOverlappingProxiesThroughMovesAndRemovals) {
  int32_t next = 0;
  for (int round = 0; round < 2000; ++round) {
    const int action = random.Range_Int(0, 9);
    // Creation is forced below ten proxies, so the branches that pick a random one never face an
    // empty map. Creations also outnumber removals four to one, so the tree grows over the rounds.
    if (action <= 3 || proxies.size() < 10) {
      const Aabb box = Random_Box(500, 20);
      proxies[next] = {tree.Create_Proxy(box, next), box};
      ++next;
    } else if (action <= 7) {
      auto it = std::next(proxies.begin(), random.Range_Int(0, int(proxies.size()) - 1));
      const Vec3 move(random.Range(-30, 30), 0, random.Range(-30, 30));
      // The stored box already carries the margin. Taking it off gives the tight box a mover would
      // pass in; without that, each move could add another margin and the boxes would swell.
      const Aabb box = tree.Fat_Box(it->second.id).Moved(move).Expanded(-tree.margin);
      tree.Move_Proxy(it->second.id, box, move);
      ASSERT_TRUE(tree.Fat_Box(it->second.id).Contains(box)) << "a moved proxy covers its new box";
    } else if (action == 8) {
      auto it = std::next(proxies.begin(), random.Range_Int(0, int(proxies.size()) - 1));
      tree.Destroy_Proxy(it->second.id);
      proxies.erase(it);
    } else {
      // A rebuild keeps every proxy id and its box.
      std::map<int32_t, Aabb> before;
      for (auto& [value, p] : proxies) before[value] = tree.Fat_Box(p.id);
      tree.Rebuild();
      for (auto& [value, p] : proxies) {
        ASSERT_EQ(tree.Value(p.id), value);
        ASSERT_EQ(tree.Fat_Box(p.id).min, before[value].min);
      }
    }
    // Each comparison walks the whole list, so only every 50th round is checked: 40 rounds of 20
    // queries.
    if (round % 50 == 0) {
      for (int q = 0; q < 20; ++q) {
        const Aabb box = Random_Box(500, 60);
        ASSERT_EQ(Query_Tree(box), Query_List(box)) << "round " << round;
      }
    }
  }
  EXPECT_EQ(tree.Proxy_Count(), int(proxies.size()));
}

TEST_F(Tree_Fixture, SegmentQueriesVisitEveryProxyTheSegmentEnters) {
  for (int32_t v = 0; v < 400; ++v) {
    const Aabb box = Random_Box(500, 15);
    proxies[v] = {tree.Create_Proxy(box, v), box};
  }
  for (int q = 0; q < 200; ++q) {
    const Vec3 p(random.Range(-600, 600), random.Range(-60, 60), random.Range(-600, 600));
    // This is the whole way from p to the segment's end, not a unit direction, so fraction 1 is
    // the end point.
    const Vec3 d(random.Range(-900, 900), random.Range(-50, 50), random.Range(-900, 900));
    const float radius = q % 2 ? 0.0f : 5.0f;
    std::vector<int32_t> visited;
    tree.Segment_Query(p, d, radius, [&](int32_t v, float maxFraction) {
      visited.push_back(v);
      // Handing the fraction back unchanged keeps the segment at full length, so the walk goes on
      // to every proxy it enters instead of stopping short behind a first hit.
      return maxFraction;
    });
    std::sort(visited.begin(), visited.end());
    std::vector<int32_t> expected;
    const Vec3 inverse = Safe_Inverse(d);
    for (auto& [value, proxy] : proxies) {
      float t;
      if (Segment_Hits_Aabb(tree.Fat_Box(proxy.id).Expanded(radius), p, inverse, 1.0f, t)) expected.push_back(value);
    }
    ASSERT_EQ(visited, expected) << "query " << q;
  }
}

// Boxes set in place and the tree refitted, as the moving bodies' tree is
// every step.
TEST_F(Tree_Fixture, RefittedBoxesAreFoundWhereTheyWereMoved) {
  for (int32_t v = 0; v < 300; ++v) {
    const Aabb box = Random_Box(500, 15);
    proxies[v] = {tree.Create_Proxy(box, v), box};
  }
  tree.Rebuild();
  for (int round = 0; round < 5; ++round) {
    for (auto& [value, p] : proxies) {
      const Vec3 move(random.Range(-40, 40), random.Range(-5, 5), random.Range(-40, 40));
      tree.Set_Box(p.id, tree.Fat_Box(p.id).Moved(move).Expanded(-tree.margin));
    }
    // Set_Box leaves the tree stale, with the boxes above the leaves out of date, so Refit must
    // run before the next query.
    EXPECT_TRUE(tree.Stale());
    tree.Refit();
    for (int q = 0; q < 50; ++q) {
      const Aabb box = Random_Box(500, 60);
      ASSERT_EQ(Query_Tree(box), Query_List(box)) << "round " << round;
    }
  }
  // Growing one proxy's box reaches queries far from where it was.
  const int id = proxies.begin()->second.id;
  const Aabb far{Vec3(5000), Vec3(5001)};
  // No Refit follows: Grow itself must widen the boxes above the proxy, or the query would never
  // descend to it. The other boxes stay within a thousand metres or so, which leaves this proxy as
  // the only answer.
  tree.Grow(id, far);
  EXPECT_EQ(Query_Tree(far), (std::vector<int32_t>{proxies.begin()->first}));
}

// The pair walks against comparing every box with every box.
TEST_F(Tree_Fixture, PairWalksFindEveryOverlappingPairOnce) {
  Aabb_Tree other;
  std::vector<std::pair<int, Aabb>> mine, theirs;
  for (int32_t v = 0; v < 300; ++v) {
    const int id = tree.Create_Proxy(Random_Box(300, 15), v);
    mine.push_back({v, tree.Fat_Box(id)});
    const int o = other.Create_Proxy(Random_Box(300, 15), v);
    theirs.push_back({v, other.Fat_Box(o)});
  }
  std::vector<std::pair<int32_t, int32_t>> found, expected;
  // The first value belongs to this tree and the second to the other. Both trees number from 0, so
  // swapping them would name a different pair.
  tree.Query_Pairs(other, [&](int32_t a, int32_t b) { found.emplace_back(a, b); });
  for (auto& [a, boxA] : mine)
    for (auto& [b, boxB] : theirs)
      if (boxA.Overlaps(boxB)) expected.emplace_back(a, b);
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, expected);
  // Guards against a pass on two empty or nearly empty lists.
  EXPECT_GT(expected.size(), 20u);

  found.clear();
  expected.clear();
  // A pair may arrive either way round, so the smaller value is put first. A pair reported twice
  // would make the list longer than expected and fail the comparison.
  tree.Query_Self_Pairs([&](int32_t a, int32_t b) { found.emplace_back(std::min(a, b), std::max(a, b)); });
  for (size_t i = 0; i < mine.size(); ++i)
    for (size_t j = i + 1; j < mine.size(); ++j)
      if (mine[i].second.Overlaps(mine[j].second)) expected.emplace_back(mine[i].first, mine[j].first);
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, expected) << "each pair once, never a proxy with itself";
}

// Layers that never touch, by a small collision matrix: layer 1 ignores
// itself (bullets), layers 2 and 3 ignore each other. The walks must find
// exactly the overlapping pairs the matrix allows, through layer changes made
// in a mended tree, in a refitted one and across a rebuild.
TEST_F(Tree_Fixture, PairWalksAndQueriesLeaveOutLayersThatNeverTouch) {
  uint32_t matrix[32];
  for (uint32_t& row : matrix) row = ~0u;
  // Each row is a mask of the layers its layer touches. The ban between 2 and 3 is cleared in both
  // rows, so the answer does not depend on which side is asked first.
  matrix[1] &= ~(1u << 1);
  matrix[2] &= ~(1u << 3);
  matrix[3] &= ~(1u << 2);
  // Takes sets of layers, not layer numbers, and says yes if any layer in one touches any in the
  // other. Layer 1 against itself gives false, but the set {1, 2} against {1} gives true, because
  // row 2 still has bit 1.
  auto Touch = [&](uint32_t a, uint32_t b) {
    for (int i = 0; i < 32; ++i)
      if ((a >> i) & 1u && matrix[i] & b) return true;
    return false;
  };
  Aabb_Tree other;
  // The proxy ids, indexed by the value each proxy was created with.
  std::vector<int> mine(300), theirs(300);
  for (int32_t v = 0; v < 300; ++v) {
    mine[v] = tree.Create_Proxy(Random_Box(200, 15), v, Vec3(0), 1u << random.Range_Int(0, 3));
    theirs[v] = other.Create_Proxy(Random_Box(200, 15), v, Vec3(0), 1u << random.Range_Int(0, 3));
  }
  // An ASSERT inside this lambda leaves only the lambda, so after a failure the test still runs
  // the later stages.
  auto Check = [&](const char* when) {
    std::vector<std::pair<int32_t, int32_t>> found, expected;
    tree.Query_Self_Pairs([&](int32_t a, int32_t b) { found.emplace_back(std::min(a, b), std::max(a, b)); }, Touch);
    for (int32_t i = 0; i < 300; ++i)
      for (int32_t j = i + 1; j < 300; ++j)
        if (tree.Fat_Box(mine[i]).Overlaps(tree.Fat_Box(mine[j])) && Touch(tree.Layers(mine[i]), tree.Layers(mine[j])))
          expected.emplace_back(i, j);
    std::sort(found.begin(), found.end());
    ASSERT_EQ(found, expected) << when;
    ASSERT_GT(expected.size(), 10u) << when;

    found.clear();
    expected.clear();
    tree.Query_Pairs(other, [&](int32_t a, int32_t b) { found.emplace_back(a, b); }, Touch);
    for (int32_t i = 0; i < 300; ++i)
      for (int32_t j = 0; j < 300; ++j)
        if (tree.Fat_Box(mine[i]).Overlaps(other.Fat_Box(theirs[j])) &&
            Touch(tree.Layers(mine[i]), other.Layers(theirs[j])))
          expected.emplace_back(i, j);
    std::sort(found.begin(), found.end());
    ASSERT_EQ(found, expected) << when;

    const Aabb box = Random_Box(200, 80);
    std::vector<int32_t> inBox, expectedInBox;
    tree.Query(box, [&](int32_t v) { return inBox.push_back(v), true; }, 1u << 2);
    for (int32_t i = 0; i < 300; ++i)
      if (tree.Layers(mine[i]) == 1u << 2 && tree.Fat_Box(mine[i]).Overlaps(box)) expectedInBox.push_back(i);
    std::sort(inBox.begin(), inBox.end());
    ASSERT_EQ(inBox, expectedInBox) << when;
  };
  Check("as built by insertion");
  // No Refit or Rebuild follows, so the walks must see the new layers at once.
  for (int i = 0; i < 300; i += 3) tree.Set_Layers(mine[i], 1u << random.Range_Int(0, 3));
  Check("after layer changes in place");
  // Every box is set again to where it was, only to leave the whole tree waiting for a refit while
  // the layers change under it.
  for (int i = 0; i < 300; ++i) tree.Set_Box(mine[i], tree.Fat_Box(mine[i]).Expanded(-tree.margin));
  for (int i = 1; i < 300; i += 3) tree.Set_Layers(mine[i], 1u << random.Range_Int(0, 3));
  tree.Refit();
  Check("after layer changes in a refitted tree");
  tree.Rebuild();
  Check("after a rebuild");
  // Bullets alone: nothing to find, whatever their boxes.
  for (int i = 0; i < 300; ++i) tree.Set_Layers(mine[i], 1u << 1);
  int pairs = 0;
  tree.Query_Self_Pairs([&](int32_t, int32_t) { ++pairs; }, Touch);
  EXPECT_EQ(pairs, 0);
}

// Boxes inserted in sorted order build a list, not a tree, unless the tree
// rebalances; a list would make every query linear.
TEST_F(Tree_Fixture, SortedInsertionStaysBalanced) {
  // A power of two, so a rebuild that halves each range ends at exactly log2(4096) = 12 levels.
  // The limit after plain insertion is 2 * 12 + 2 = 26, where a list would be thousands deep.
  const int n = 4096;
  for (int i = 0; i < n; ++i) tree.Create_Proxy({Vec3(i * 3.0f, 0, 0), Vec3(i * 3.0f + 1, 1, 1)}, i);
  EXPECT_LE(tree.Height(), 2 * int(std::log2(n)) + 2);
  tree.Rebuild();
  EXPECT_EQ(tree.Height(), int(std::log2(n))) << "a rebuild halves every range";
}

}  // namespace
}  // namespace sortie
