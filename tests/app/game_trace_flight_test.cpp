// The flight's and the camera's fields in a trace line.
#include <gtest/gtest.h>

#include "app/runner/game_trace_fields.h"
#include "app/runner/trace_fields.h"
#include "game/core/general_settings.h"
#include "game/player/flying_control.h"
#include "support/flight_scene.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

// Load builds the flight scene, then registers the trace fields; Line writes them for the current
// state of the world. The registry is static, so it is cleared before registering and again after
// each test, which keeps one test's fields out of the next.
class Game_Trace_Flight : public testing::Test {
 protected:
  void Load(Flight_Scene_Options o) {
    world.Load([this, o](Scene& s) { Build_Flight_Scene(s, o, fs); });
    runner::Trace_Fields::Clear();
    runner::Register_Game_Trace_Fields();
  }
  nlohmann::ordered_json Line() {
    nlohmann::ordered_json line;
    runner::Trace_Fields::Write(line);
    return line;
  }
  void TearDown() override { runner::Trace_Fields::Clear(); }

  Test_World world;
  Flight_Scene fs;
};

TEST_F(Game_Trace_Flight, Player_And_Camera_Fields_Follow_The_Flight) {
  // Set before the scene loads. The lock and its rotation speed checked below belong to the aim
  // assist.
  General_Settings_CS::Current_Option_Data.Novice_Mode = true;
  Flight_Scene_Options o;
  o.aircraftPosition = Vec3(0, 100, 0);
  // At the aircraft's height and 200 units along z from it.
  o.extra = [](Scene& s) { Add_Target(s, "Drone", Vec3(0, 100, 200), 0); };
  Load(o);
  world.Press("boost");
  world.Press("view");
  world.Press("zoom");
  world.Step(30);
  auto line = Line();
  // A reference into line, used only until line is assigned again; the second half looks the
  // player up afresh.
  const auto& player = line["player"];
  EXPECT_EQ(player["name"], "Aircraft");
  // Exact comparison works: a float stored in the JSON as a double comes back unchanged.
  EXPECT_EQ(player["position"][2].get<float>(), fs.aircraft->Position().z);
  EXPECT_EQ(player["eulerAngles"].size(), 3u);
  EXPECT_EQ(player["currentSpeed"].get<float>(), fs.flight->Current_Speed());
  EXPECT_LT(player["boostFuelRate"].get<float>(), 1);
  EXPECT_EQ(player["isBoosting"], true);
  EXPECT_EQ(player["isNoviceMode"], true);
  EXPECT_EQ(player["lockedTarget"], "Drone");
  EXPECT_GT(player["lockRotationSpeed"].get<float>(), 0);
  EXPECT_EQ(line["camera"]["viewMode"], "cockpit");
  EXPECT_LT(line["camera"]["fieldOfView"].get<float>(), 60);
  EXPECT_EQ(line["camera"]["isLiving"], true);

  world.Set_Stick(1, 0);
  world.Step();
  line = Line();
  // Matched against the flight control, then checked to be above 0, so two zeros cannot pass.
  EXPECT_EQ(line["player"]["inputAxis"][0].get<float>(), fs.flight->Input_Axis().x);
  EXPECT_GT(line["player"]["inputAxis"][0].get<float>(), 0);
  EXPECT_EQ(line["player"]["lockedTarget"], "Drone");
  EXPECT_EQ(line["player"]["lockRotationSpeed"].get<float>(), 0) << "the stick takes over from the aim assist";
}

TEST_F(Game_Trace_Flight, No_Player_Field_Without_An_Aircraft) {
  Flight_Scene_Options o;
  o.withAircraft = false;
  Load(o);
  world.Step();
  // Being const, line is asked with contains; a const lookup of a missing key must not be made.
  const auto line = Line();
  EXPECT_FALSE(line.contains("player"));
  EXPECT_EQ(line["camera"]["isLiving"], false);
}

}  // namespace
}  // namespace sortie::test
