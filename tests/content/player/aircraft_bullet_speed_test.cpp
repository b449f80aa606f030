// Every aircraft the game offers leads its aim with the speed its own bullets
// fly at; only the trainer keeps the components' own defaults.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/player/player_aircraft.h"
#include "content/scene_list.h"
#include "game/player/bullet_control_base.h"
#include "game/player/fire_control.h"
#include "game/player/flying_control.h"
#include "game/player/player_spawner.h"
#include "platform/scene/scene_manager.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

using Builder = void (*)(Game_Object&);

// A Template is compared by the plain function it holds. target returns null when it holds
// something else, such as a lambda, or nothing at all, and such an aircraft counts as not a
// trainer.
bool Is_Trainer(const Template& prefab) {
  const Builder* b = prefab.target<Builder>();
  return b && (*b == content::Build_Player_Aircraft || *b == content::Build_Player_Aircraft_Homing);
}

struct Offered {
  std::string where;
  Template prefab;
};

// The aircraft lists of every scene's spawner, as a sortie would find them,
// whatever the content holds; the training aircraft as well.
std::vector<Offered> Aircraft_The_Game_Offers() {
  std::vector<Offered> found = {{"trainer", content::Build_Player_Aircraft},
                                {"homing trainer", content::Build_Player_Aircraft_Homing}};
  // The scenes must be registered before the build list is walked.
  content::Register_Scenes();
  for (const std::string& scene : Scene_Manager::Build_List()) {
    Scene_Manager::Load_Scene_Now(scene);
    for (const Player_Spawner_CS* spawner : Scene_Manager::Active().Find_Objects_Of_Type<Player_Spawner_CS>(true)) {
      if (!spawner->playerDataBase) continue;
      // Name and template are copied into the result, so the entries do not depend on the scene
      // they came from once the next one loads. An aircraft offered by several scenes is listed
      // once for each.
      for (const Player_Data& data : spawner->playerDataBase->playerData)
        found.push_back({scene + ": " + data.Name, data.Prefab});
    }
  }
  return found;
}

TEST(Aircraft_Content, Every_Aircraft_Leads_Its_Aim_By_Its_Own_Bullets_Speed) {
  Test_World world;
  const std::vector<Offered> aircraft = Aircraft_The_Game_Offers();
  // Two entries are put in by hand, so more than two means that at least one scene added its own.
  ASSERT_GT(aircraft.size(), 2u) << "no scene offers an aircraft";
  for (const Offered& a : aircraft) {
    ASSERT_TRUE(a.prefab) << a.where << " has no template";
    Ref<Game_Object> made;
    // Each aircraft gets a newly loaded scene, and the Ref carries it out of the builder.
    world.Load([&](Scene& scene) { made = scene.Instantiate(a.prefab); }, "Hangar");
    ASSERT_TRUE(made) << a.where;
    Game_Object& root = *made;
    const auto* flight = root.Get_Component_In_Children<Player_Flying_Control_CS>(true);
    const auto* guns = root.Get_Component_In_Children<Player_Fire_Control_CS>(true);
    ASSERT_TRUE(flight && guns) << a.where;
    ASSERT_TRUE(guns->bulletPrefab) << a.where;
    // The bullet's speed is read from a real instance, since the template is only a function that
    // builds one.
    Game_Object& bulletObject = world.scene().Instantiate(guns->bulletPrefab);
    const auto* bullet = bulletObject.Get_Component<Player_Bullet_Control_Base_CS>();
    ASSERT_TRUE(bullet) << a.where << ": its bullet template makes no bullet";
    // The trainers are held to the fixed default of 600 and not to their bullet's speed. Any other
    // aircraft must match its bullet exactly, or its aim would lead by the wrong distance.
    if (Is_Trainer(a.prefab)) {
      EXPECT_EQ(flight->bulletSpeed, 600) << a.where << " keeps the component's default";
    } else {
      EXPECT_EQ(flight->bulletSpeed, bullet->initialSpeed) << a.where;
    }
  }
}

}  // namespace
}  // namespace sortie::test
