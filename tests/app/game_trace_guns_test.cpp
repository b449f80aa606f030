// The guns' and the score's fields in a trace line.
#include "app/runner/game_trace_guns.h"

#include <gtest/gtest.h>

#include "app/runner/game_trace_fields.h"
#include "app/runner/trace_fields.h"
#include "game/core/general_settings.h"
#include "game/player/player_spawner.h"
#include "support/gun_scene.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

// Holds the fire button for 30 frames and checks the trace against the gun component itself. Over
// that time one shot is counted.
TEST(Game_Trace_Guns, A_Salvo_Shows_In_The_Player_And_Score_Fields) {
  Test_World world;
  world.Load([](Scene& scene) {
    Add_Mission_Objects(scene);
    auto& guns = Add_Aircraft(scene, 2, Test_Bullet());
    guns.heatUpRate = 0.5f;
    // The test sets the static player transform itself; the comparison below finds the gun
    // component again through it.
    Player_Spawner_CS::Player_Transform = guns.transform();
  });
  runner::Trace_Fields::Clear();
  runner::Register_Game_Trace_Fields();
  General_Settings_CS::IsFireButtonPressing = true;
  world.Step(30);

  nlohmann::ordered_json line;
  runner::Trace_Fields::Write(line);
  // Cleared before the first ASSERT, which would leave the test at once and keep the fields
  // registered.
  runner::Trace_Fields::Clear();
  ASSERT_TRUE(line.contains("player"));
  const auto& guns = *Player_Spawner_CS::Player_Transform->gameObject().Get_Component<Player_Fire_Control_CS>();
  // Shows that the barrel has warmed, so the equality on the next line is not merely zero against
  // zero.
  EXPECT_GT(guns.Barrel_Temp_Rate(), 0.0f);
  EXPECT_EQ(line["player"]["barrelTempRate"].get<float>(), guns.Barrel_Temp_Rate());
  EXPECT_EQ(line["player"]["barrelTempTargetRate"].get<float>(), guns.Barrel_Temp_Target_Rate());
  EXPECT_EQ(line["player"]["isOverHeating"], false);
  ASSERT_TRUE(line.contains("score"));
  EXPECT_EQ(line["score"]["shotCount"], 1);
  EXPECT_EQ(line["score"]["hitRate"], 0.0);
  EXPECT_EQ(line["score"]["Is_Finished"], false);
  EXPECT_TRUE(line["score"]["Kills_Dic"].is_object());
}

}  // namespace
}  // namespace sortie::test
