// The aircraft a player chooses from: each is its own airframe with guns
// and camera points, and its aim assist leads with its own bullets' speed.
#include "content/player/aircraft_list.h"

#include <gtest/gtest.h>

#include <set>

#include "game/player/bullet_control_base.h"
#include "game/player/bullet_control_homing.h"
#include "game/player/fire_control.h"
#include "game/player/flying_control.h"
#include "platform/render/mesh_renderer.h"
#include "support/test_world.h"

namespace sortie {
namespace {

// Walks up the parents until it meets root or runs out. The root counts as under itself, so a
// point placed on the aircraft's own transform passes.
bool Is_Under(const Transform& t, const Transform& root) {
  for (const Transform* p = &t; p; p = p->Parent())
    if (p == &root) return true;
  return false;
}

TEST(Aircraft_List, Every_Aircraft_Builds_Armed_With_Its_Camera_Points_And_Its_Bullets_Speed) {
  test::Test_World world;
  Scene& scene = world.Load([](Scene&) {});
  const auto& list = content::Aircraft_List()->playerData;
  ASSERT_GE(list.size(), 4u) << "a directly opened mission flies index 3";
  // Mesh ids gathered here show at the end whether two aircraft share a wing: a repeated id is
  // stored once and leaves the set smaller than the list.
  std::set<uint64_t> wingMeshes;
  int homing = 0;
  for (const Player_Data& entry : list) {
    SCOPED_TRACE(entry.Name);
    EXPECT_FALSE(entry.Name.empty());
    EXPECT_FALSE(entry.Name_JPN.empty());
    EXPECT_NE(entry.Name, entry.Name_JPN);
    for (int stars : {entry.Speed, entry.Turn, entry.Fire, entry.Armor}) EXPECT_TRUE(stars >= 1 && stars <= 5);
    ASSERT_TRUE(entry.Prefab);
    Game_Object& aircraft = scene.Instantiate(entry.Prefab);
    const auto* flight = aircraft.Get_Component<Player_Flying_Control_CS>();
    const auto* guns = aircraft.Get_Component<Player_Fire_Control_CS>();
    ASSERT_TRUE(flight && guns);
    // The loop holds pointers to the Refs, so *point tests the Ref and **point is the Transform
    // itself.
    for (const Ref<Transform>* point : {&flight->cameraChaseTarget, &flight->cameraLookTarget, &flight->cameraFPVTarget}) {
      ASSERT_TRUE(*point);
      EXPECT_TRUE(Is_Under(**point, aircraft.transform));
    }
    ASSERT_GE(guns->firePointTranforms.size(), 2u);
    for (const Ref<Transform>& point : guns->firePointTranforms) {
      ASSERT_TRUE(point);
      EXPECT_TRUE(Is_Under(*point, aircraft.transform));
    }
    ASSERT_TRUE(guns->bulletPrefab);
    Game_Object& bullet = scene.Instantiate(guns->bulletPrefab);
    const auto* control = bullet.Get_Component<Player_Bullet_Control_Base_CS>();
    ASSERT_TRUE(control);
    EXPECT_EQ(flight->bulletSpeed, control->initialSpeed);
    // The kind of bullet is found from the component it carries, then compared with what the guns
    // were told. Setting one without the other fails here.
    const bool homingBullet = bullet.Get_Component<Player_Bullet_Control_Homing_CS>() != nullptr;
    EXPECT_EQ(guns->forHomingBullet, homingBullet) << "the guns aim homing bullets only when they fire them";
    homing += homingBullet;
    // This relies on each aircraft having a child named Wing_R with a Mesh_Renderer on it; neither
    // is checked before use.
    wingMeshes.insert(aircraft.transform.Find("Wing_R")->gameObject().Get_Component<Mesh_Renderer>()->mesh->Id());
    // Both objects go before the next entry is built, so the aircraft do not pile up in the one
    // shared scene.
    scene.Destroy(bullet);
    scene.Destroy(aircraft);
  }
  EXPECT_GE(homing, 1);
  EXPECT_EQ(wingMeshes.size(), list.size()) << "every aircraft has a wing of its own";
}

TEST(Aircraft_List, Costs_Rise_From_Free_To_A_Few_Thousand) {
  const auto& list = content::Aircraft_List()->playerData;
  // The size check also guards front and back, which must not be called on an empty list.
  ASSERT_GE(list.size(), 4u);
  EXPECT_LE(list.front().Cost, 100);
  EXPECT_GE(list.back().Cost, 2000);
  // Each cost must be strictly higher than the one before, so two aircraft at the same price fail.
  // The loop starts at 1 because the first has nothing before it.
  for (size_t i = 1; i < list.size(); ++i) EXPECT_GT(list[i].Cost, list[i - 1].Cost) << list[i].Name;
  std::set<std::string> names;
  for (const Player_Data& entry : list) names.insert(entry.Name);
  EXPECT_EQ(names.size(), list.size()) << "the name is the key of the aircraft's record";
}

}  // namespace
}  // namespace sortie
