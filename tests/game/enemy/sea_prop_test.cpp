// The sea-quality option shows exactly one variant of the sea's objects,
// whatever their state as authored, and leaves everything else alone.
#include "game/enemy/sea_prop.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/object/game_object.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

TEST(Sea_Prop, The_Quality_Step_Shows_Exactly_Its_Variant) {
  Test_World world;
  std::map<std::string, Game_Object*> objects;
  Scene& scene = world.Load([&](Scene& s) {
    const struct {
      const char* name;
      bool high, active;
    } props[] = {{"High_On", true, true}, {"High_Off", true, false}, {"Simple_On", false, true},
                 {"Simple_Off", false, false}};
    for (const auto& p : props) {
      Game_Object& o = s.Create_Object(p.name);
      o.Add_Component<Sea_Prop_CS>().isHighQuality = p.high;
      o.Set_Active(p.active);
      objects[p.name] = &o;
    }
    // A marked child under an inactive parent is switched all the same.
    Game_Object& holder = s.Create_Object("Holder");
    Game_Object& child = s.Create_Object("High_Child", &holder.transform);
    child.Add_Component<Sea_Prop_CS>().isHighQuality = true;
    holder.Set_Active(false);
    objects["Holder"] = &holder;
    objects["High_Child"] = &child;
    objects["Unmarked"] = &s.Create_Object("Unmarked");
    objects["Unmarked"]->Set_Active(false);
  });
  auto Active = [&](const char* name) { return objects.at(name)->Active_Self(); };
  for (int step : {0, 1, 0, 1}) {
    SCOPED_TRACE(step);
    const bool high = step == 0;
    Sea_Prop_CS::Apply_Sea_Quality(scene, step);
    world.Step();
    EXPECT_EQ(Active("High_On"), high);
    EXPECT_EQ(Active("High_Off"), high);
    EXPECT_EQ(Active("High_Child"), high);
    EXPECT_EQ(Active("Simple_On"), !high);
    EXPECT_EQ(Active("Simple_Off"), !high);
    EXPECT_FALSE(Active("Holder"));
    EXPECT_FALSE(Active("Unmarked"));
  }
}

}  // namespace
}  // namespace sortie::test
