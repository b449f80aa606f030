/*
 * Pins down a map that is searched by key but enumerates in insertion order. Filled builds a map
 * of six entries and Keys reads its order back, so a test can check order, values and lookup
 * separately. After erasing, copying, moving or clearing, the enumerated entries and the lookup by
 * key have to agree.
 */
#include "game/core/ordered_map.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace sortie {
namespace {

using Map = Ordered_Map<std::string, int>;

std::vector<std::string> Keys(const Map& map) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : map) keys.push_back(key);
  return keys;
}

// Keys whose hash order differs from their insertion order, so an
// implementation that enumerates its hash table would show.
const std::vector<std::string> kKeys = {"Mission_09", "Mission_01", "Zulu", "Alpha", "Mission_05", "m"};

// Each value is the key's position in kKeys, which is where later literals come from: "Zulu" holds
// 2 and "Alpha" holds 3.
Map Filled() {
  Map map;
  for (size_t i = 0; i < kKeys.size(); ++i) map[kKeys[i]] = int(i);
  return map;
}

TEST(Ordered_Map, Enumerates_In_Insertion_Order) {
  EXPECT_EQ(Keys(Filled()), kKeys);
}

TEST(Ordered_Map, Subscript_Adds_A_Default_Value_Once) {
  Map map;
  EXPECT_EQ(map["a"], 0);
  map["a"] = 7;
  EXPECT_EQ(map["a"], 7);
  EXPECT_EQ(map.size(), 1u);
}

TEST(Ordered_Map, Try_Emplace_Keeps_An_Existing_Value_And_Its_Place) {
  Map map = Filled();
  auto [it, added] = map.try_emplace("Zulu", 99);
  EXPECT_FALSE(added);
  EXPECT_EQ(it->second, 2);
  EXPECT_EQ(Keys(map), kKeys);
}

TEST(Ordered_Map, Erase_Keeps_The_Order_Of_The_Rest_And_A_Key_Added_Again_Goes_Last) {
  Map map = Filled();
  EXPECT_EQ(map.erase("Zulu"), 1u);
  EXPECT_EQ(map.erase("Zulu"), 0u);
  EXPECT_EQ(Keys(map), (std::vector<std::string>{"Mission_09", "Mission_01", "Alpha", "Mission_05", "m"}));
  EXPECT_FALSE(map.contains("Zulu"));
  EXPECT_EQ(map.find("Zulu"), map.end());
  map["Zulu"] = 1;
  EXPECT_EQ(Keys(map).back(), "Zulu");
  EXPECT_EQ(map.size(), kKeys.size());
}

TEST(Ordered_Map, Erase_By_Iterator_Returns_The_Next_Entry) {
  Map map = Filled();
  auto next = map.erase(map.find("Mission_01"));
  ASSERT_NE(next, map.end());
  EXPECT_EQ(next->first, "Zulu");
  EXPECT_FALSE(map.contains("Mission_01"));
}

TEST(Ordered_Map, References_Stay_Valid_While_Others_Come_And_Go) {
  Map map = Filled();
  int& alpha = map["Alpha"];
  // A hundred additions give the container ample cause to grow. One that moved its entries while
  // growing would leave alpha dangling.
  for (int i = 0; i < 100; ++i) map["extra" + std::to_string(i)] = i;
  map.erase("Zulu");
  alpha = 42;
  EXPECT_EQ(map.find("Alpha")->second, 42);
}

// A copy must find its own entries: an index copied along with the entries
// would still point into the original.
TEST(Ordered_Map, A_Copy_Is_Independent_Of_Its_Original) {
  Map original = Filled();
  Map copy = original;
  copy.find("Alpha")->second = 100;
  copy.erase("Zulu");
  EXPECT_EQ(original.find("Alpha")->second, 3);
  EXPECT_TRUE(original.contains("Zulu"));
  EXPECT_EQ(Keys(original), kKeys);

  Map assigned;
  assigned["x"] = 1;
  assigned = original;
  // Changes an entry found through the assigned map's own lookup. If that lookup still led into
  // the original, the original's 3 would become 5.
  assigned["Alpha"] = 5;
  EXPECT_EQ(original["Alpha"], 3);
  EXPECT_EQ(Keys(assigned), kKeys);
}

TEST(Ordered_Map, A_Moved_Map_Still_Finds_Its_Entries) {
  Map source = Filled();
  Map moved = std::move(source);
  moved.find("Alpha")->second = 11;
  EXPECT_EQ(moved["Alpha"], 11);
  EXPECT_EQ(moved.erase("m"), 1u);
  Map assigned;
  assigned = std::move(moved);
  EXPECT_EQ(assigned.find("Zulu")->second, 2);
  // One fewer than kKeys, because "m" was erased before the second move and must not come back
  // with it.
  EXPECT_EQ(assigned.size(), kKeys.size() - 1);
}

TEST(Ordered_Map, Equal_Needs_The_Same_Entries_In_The_Same_Order) {
  Map a{{"x", 1}, {"y", 2}};
  Map b{{"y", 2}, {"x", 1}};
  EXPECT_FALSE(a == b);
  EXPECT_TRUE(a == Map({{"x", 1}, {"y", 2}}));
}

TEST(Ordered_Map, Clear_Empties_Entries_And_Index) {
  Map map = Filled();
  map.clear();
  EXPECT_TRUE(map.empty());
  EXPECT_FALSE(map.contains("Alpha"));
  // A key that was present before the clear is the telling one: a leftover index entry would be
  // found instead of a new entry being appended.
  map["Alpha"] = 1;
  EXPECT_EQ(Keys(map), std::vector<std::string>{"Alpha"});
}

}  // namespace
}  // namespace sortie
