#include "game/core/slot_dictionary.h"

#include <gtest/gtest.h>

#include <string>

namespace sortie {
namespace {

std::string Order(const Slot_Dictionary<std::string, int>& d) {
  std::string out;
  d.For_Each([&](const std::string& k, int) { out += k; });
  return out;
}

TEST(Slot_Dictionary, AddedAfterRemovalsTakesTheMostRecentlyRemovedPlace) {
  Slot_Dictionary<std::string, int> d;
  for (const char* k : {"a", "b", "c", "d"}) d.Add(k, 0);
  EXPECT_EQ(Order(d), "abcd");
  d.Remove("b");
  d.Remove("d");
  d.Add("e", 0);  // takes d's place, the one removed last
  EXPECT_EQ(Order(d), "ace");
  d.Add("f", 0);  // then b's
  EXPECT_EQ(Order(d), "afce");
  d.Add("g", 0);  // no free place: at the end
  EXPECT_EQ(Order(d), "afceg");
  EXPECT_FALSE(d.Remove("zz"));
  d.Add("a", 5);  // replacing keeps the place
  EXPECT_EQ(Order(d), "afceg");
  EXPECT_EQ(*d.Find("a"), 5);
  EXPECT_EQ(d.size(), 5u);
}

}  // namespace
}  // namespace sortie
