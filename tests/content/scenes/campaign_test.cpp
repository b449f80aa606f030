// The campaign as a player meets it: each mission entered from the menu,
// flown to its end (won, or lost twice and given up), its result read, and
// back in the menu with what it unlocked. Then the same loss once more
// through the headless runner, driven only by clicks by name.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/runner/headless_runner.h"
#include "app/runner/scripted_controls.h"
#include "content/scene_list.h"
#include "game/core/general_settings.h"
#include "game/core/saved_data.h"
#include "game/enemy/damage_control_base.h"
#include "game/menu/scene_selector.h"
#include "game/mission/continue_manager.h"
#include "game/mission/mission_finished.h"
#include "game/mission/score_manager.h"
#include "game/player/damage_control.h"
#include "game/player/player_spawner.h"
#include "platform/object/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/storage_location.h"
#include "platform/ui/button.h"
#include "platform/ui/shown_interface.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

using GS = General_Settings_CS;

constexpr int kStart_Points = 1000;
const char* const kMissions[] = {"Mission_01", "Mission_02", "Mission_03"};

class Campaign_Test : public ::testing::TestWithParam<int> {
 protected:
  int Index() const { return GetParam(); }
  std::string Mission() const { return kMissions[Index()]; }
  std::string Next() const { return Index() + 1 < 3 ? kMissions[Index() + 1] : ""; }

  // A player who has cleared the missions before this one, with points in
  // hand, starts the game and picks it in the menu.
  void Enter_Mission() {
    content::Register_Scenes();
    Saved_Data saved;
    saved.Saved_Score_Record.Total_Points = kStart_Points;
    for (int i = 0; i <= Index(); ++i) {
      Scene_Record record;
      record.Is_Locked = false;
      record.Is_Cleared = i < Index();
      saved.Saved_Scene_Names.push_back(kMissions[i]);
      saved.Saved_Scene_Records.push_back(record);
    }
    Storage_Location::Store().Set(kSaved_Data_Key, Write_Saved_Data(saved));
    ASSERT_TRUE(Storage_Location::Store().Commit());

    Scene_Manager::Load_Scene_Now("Loading");
    world.Step();
    ASSERT_EQ(Scene_Manager::Active_Scene_Name(), "Menu");
    GS::Selected_Scene_Index = Index();  // where the player paged to
    world.Step(30);
    ASSERT_EQ(GS::Selected_Scene_Name, Mission());
    Click("Select_Button");  // the mission
    world.Step(10);
    Click("Select_Button");  // the first aircraft, the Swallow (it costs nothing)
    world.Step(10);
    Click("Play_Button");
    Step_Until_Scene(Mission());
    ASSERT_NE(Score_Manager_CS::Instance.Get(), nullptr);
  }

  // A full click on the first shown, interactable button of that name, as
  // the runner's script does it.
  void Click(const std::string& name) {
    bool shown = false;
    for (Button* button : Read_Shown_Interface().buttons) shown |= button->gameObject().name == name;
    ASSERT_TRUE(shown) << name << " cannot be clicked in " << Scene_Manager::Active_Scene_Name();
    runner::Click(name);
  }

  // Scene changes wait for the fade-out; the new scene has not started yet.
  void Step_Until_Scene(const std::string& name) {
    for (int frame = 0; frame < 180 && Scene_Manager::Active_Scene_Name() != name; ++frame) world.Step();
    ASSERT_EQ(Scene_Manager::Active_Scene_Name(), name);
  }

  template <typename Done>
  void Step_Until(Done done, double seconds, const char* what) {
    for (int frame = 0; frame < int(seconds * 60) && !done(); ++frame) world.Step();
    ASSERT_TRUE(done()) << what << " within " << seconds << " s";
  }

  void Destroy_Every_Enemy() {
    Score_Manager_CS& score = *Score_Manager_CS::Instance;
    for (int round = 0; round < 120 && !score.Is_Ended(); ++round) {
      for (NPC_Damage_Control_Base_CS* unit : world.scene().Find_Objects_Of_Type<NPC_Damage_Control_Base_CS>())
        unit->Set_Damage(120, 1e9f);
      world.Step();
      // The sky is empty but the bases still owe fighters: wait for them.
      if (!score.useTimeLimit && !score.Is_Ended() && score.Enemy_Count() <= 0) world.Advance_Seconds(1, 1.0 / 20);
    }
  }

  Ref<Transform> Aircraft() const { return Player_Spawner_CS::Player_Transform; }

  // Loses the aircraft, then waits for the continue window to ask.
  void Lose_Aircraft(bool diving) {
    const Ref<Transform> aircraft = Aircraft();
    ASSERT_TRUE(aircraft);
    if (diving) {
      // A second of full forward stick, then hands off: held longer, it
      // would loop back up.
      world.Set_Stick(0, 1);
      world.Step(60);
      world.Release_Stick();
      Step_Until([&] { return aircraft->gameObject().Compare_Tag("Finish"); }, 20, "the dive meets the sea");
    } else {
      aircraft->gameObject().Get_Component<Player_Damage_Control_CS>()->Set_Damage(1e6f);
    }
    Step_Until([] { return Continue_Manager_CS::Instance->Current_State() == Continue_Manager_CS::State::Continue; },
               2, "the continue window opens");
  }

  // The result to its last screen; Next is pressed once it is offered.
  void Play_Result_To_The_End() {
    const Mission_Finished_CS& result = *Mission_Finished_CS::Instance;
    ASSERT_TRUE(result.Has_Started());
    Step_Until(
        [&] {
          if (Button* next = Shown_Button("Next_Button")) next->Click();
          return result.Current_Phase() == Mission_Finished_CS::Phase::Done;
        },
        20, "the result counts up");
  }

  static Button* Shown_Button(const std::string& name) {
    for (Button* button : Read_Shown_Interface().buttons)
      if (button->gameObject().name == name) return button;
    return nullptr;
  }

  std::string Shown_Text(const std::string& name) const {
    Game_Object* o = world.scene().Find(name);
    if (!o || !o->Active_In_Hierarchy()) return "";
    Text* text = o->Get_Component<Text>();
    return text ? text->text : "";
  }

  static Saved_Data Saved() {
    const Saved_Data_Reading reading = Read_Saved_Data(Storage_Location::Store().Get(kSaved_Data_Key).value);
    EXPECT_TRUE(reading.ok) << reading.problem;
    return reading.data;
  }
  static const Scene_Record* Saved_Record(const Saved_Data& saved, const std::string& name) {
    for (size_t i = 0; i < saved.Saved_Scene_Names.size(); ++i)
      if (saved.Saved_Scene_Names[i] == name) return &saved.Saved_Scene_Records[i];
    return nullptr;
  }
  static bool Locked(const std::string& name) {
    const auto r = GS::Scene_Record_Dic.find(name);
    return r == GS::Scene_Record_Dic.end() || r->second.Is_Locked;
  }

  // Back in the menu from the result, with the unlock effect played out.
  void Back_To_The_Menu() {
    Click("Menu_Button");
    Step_Until_Scene("Menu");
    world.Advance_Seconds(3);
  }

  Test_World world;
};

TEST_P(Campaign_Test, Won_Pays_Saves_And_Unlocks_The_Next_Mission) {
  ASSERT_NO_FATAL_FAILURE(Enter_Mission());
  Score_Manager_CS& score = *Score_Manager_CS::Instance;
  // The countdown mission is won by lasting; a short clock keeps the test quick.
  if (Mission() == "Mission_02") score.limitTime = 4;
  world.Step(2);
  EXPECT_EQ(score.Enemy_Count() == 0, score.useTimeLimit) << "only the countdown mission counts nobody";
  Destroy_Every_Enemy();
  if (score.useTimeLimit) {
    EXPECT_FALSE(score.Is_Ended()) << "kills never end a countdown";
    Step_Until([&] { return score.Is_Ended(); }, 5, "the time is up");
  }
  ASSERT_TRUE(score.Is_Completed());
  ASSERT_NO_FATAL_FAILURE(Play_Result_To_The_End());
  EXPECT_EQ(Shown_Text("Finished_Message_Text"), "Mission Completed");

  const Mission_Result result = Mission_Finished_CS::Instance->Result();  // the screen goes with its scene
  EXPECT_TRUE(result.isCompleted);
  EXPECT_TRUE(result.isCleared) << "everything destroyed is past any target";
  EXPECT_GT(result.killPoints, 0);
  EXPECT_EQ(GS::Current_Score_Record.Total_Points, kStart_Points + result.sortiePoints) << "the Swallow costs nothing";
  EXPECT_EQ(Shown_Text("Score_Total_Text"), std::to_string(kStart_Points + result.sortiePoints) + "pt");
  Saved_Data saved = Saved();
  EXPECT_EQ(saved.Saved_Score_Record.Total_Points, kStart_Points + result.sortiePoints) << "kept on the device";
  ASSERT_NE(Saved_Record(saved, Mission()), nullptr);
  EXPECT_TRUE(Saved_Record(saved, Mission())->Is_Cleared);

  ASSERT_NO_FATAL_FAILURE(Back_To_The_Menu());
  EXPECT_EQ(GS::Current_Score_Record.Total_Points, kStart_Points + result.sortiePoints);
  const Menu_Scene_Selector_CS& selector = *world.scene().Find_Object_Of_Type<Menu_Scene_Selector_CS>();
  EXPECT_TRUE(selector.Is_Open());
  EXPECT_FALSE(selector.Is_Waiting());
  if (Next().empty()) {
    EXPECT_EQ(GS::Selected_Scene_Name, Mission()) << "the last mission unlocks nothing";
  } else {
    EXPECT_FALSE(Locked(Next()));
    EXPECT_EQ(GS::Selected_Scene_Name, Next()) << "the menu shows the mission just unlocked";
    EXPECT_FALSE(selector.lockedImage->Is_Enabled());
    EXPECT_NE(Shown_Button("Select_Button"), nullptr);
    saved = Saved();
    ASSERT_NE(Saved_Record(saved, Next()), nullptr);
    EXPECT_FALSE(Saved_Record(saved, Next())->Is_Locked) << "the unlock is kept on the device";
    // And it can be flown straight away.
    Click("Select_Button");
    world.Step(10);
    Click("Select_Button");
    world.Step(10);
    Click("Play_Button");
    Step_Until_Scene(Next());
  }
  EXPECT_TRUE(world.Error_Lines().empty());
}

TEST_P(Campaign_Test, Lost_Continued_Lost_Again_And_Given_Up_Fails_And_Unlocks_Nothing) {
  ASSERT_NO_FATAL_FAILURE(Enter_Mission());
  Score_Manager_CS& score = *Score_Manager_CS::Instance;
  world.Step(2);
  const Ref<Transform> first = Aircraft();
  ASSERT_NO_FATAL_FAILURE(Lose_Aircraft(false));
  Click("Continue_Button");
  Step_Until([&] { return Aircraft() != first && Aircraft(); }, 2, "a new aircraft");
  EXPECT_FALSE(Aircraft()->gameObject().Compare_Tag("Finish"));
  EXPECT_FALSE(score.Is_Finished);
  EXPECT_EQ(score.Current_Score_Data().continueCount, 1);

  ASSERT_NO_FATAL_FAILURE(Lose_Aircraft(true));
  Click("Give_Up_Button");
  EXPECT_FALSE(score.Is_Ended()) << "the warning asks first";
  Click("Give_Up_Confirm_Button");
  Step_Until([&] { return Continue_Manager_CS::Instance->Current_State() == Continue_Manager_CS::State::Hidden; }, 1,
             "the window closes");
  EXPECT_TRUE(score.Is_Ended());
  EXPECT_FALSE(score.Is_Completed());
  ASSERT_NO_FATAL_FAILURE(Play_Result_To_The_End());
  EXPECT_EQ(Shown_Text("Finished_Message_Text"), "Mission Failed");
  EXPECT_FALSE(Mission_Finished_CS::Instance->Result().isCompleted);
  EXPECT_EQ(GS::Current_Score_Record.Total_Points, kStart_Points) << "nothing destroyed, nothing paid";

  ASSERT_NO_FATAL_FAILURE(Back_To_The_Menu());
  EXPECT_EQ(GS::Selected_Scene_Name, Mission()) << "the menu opens on the mission just flown";
  EXPECT_FALSE(GS::Scene_Record_Dic.find(Mission())->second.Is_Cleared);
  if (!Next().empty()) {
    EXPECT_TRUE(Locked(Next()));
  }
  EXPECT_NE(Shown_Button("Select_Button"), nullptr) << "the mission can be flown again";
  const Saved_Data saved = Saved();
  EXPECT_EQ(saved.Saved_Score_Record.Total_Points, kStart_Points);
  ASSERT_NE(Saved_Record(saved, Mission()), nullptr);
  EXPECT_FALSE(Saved_Record(saved, Mission())->Is_Cleared);
  EXPECT_TRUE(world.Error_Lines().empty());
}

// The same loss from outside: a script of clicks by name, read back from the
// trace. Scene changes come about a second after their click (the fade-out).
TEST(Campaign_Runner_Test, A_Scripted_Sortie_Dives_Gives_Up_And_Returns_To_The_Menu) {
  Test_World world;
  content::Register_Scenes();
  const std::string input = testing::TempDir() + "campaign_flow.jsonl";
  std::ofstream(input) << R"({"t": 0.5, "click": "Select_Button"})" "\n"   // the first mission
                       R"({"t": 0.7, "click": "Select_Button"})" "\n"   // the aircraft
                       R"({"t": 0.9, "click": "Play_Button"})" "\n"     // in the mission from about 1.9 s
                       R"({"t": 2.5, "stick": [0.0, 1.0]})" "\n"
                       R"({"t": 3.5, "stick": null})" "\n"              // into the sea near 11.5 s
                       R"({"t": 14.0, "click": "Give_Up_Button"})" "\n"
                       R"({"t": 14.3, "click": "Give_Up_Confirm_Button"})" "\n"  // the result is done near 18 s
                       R"({"t": 19.5, "click": "Menu_Button"})" "\n";
  const std::string trace = testing::TempDir() + "campaign_flow_trace.jsonl";
  runner::Runner_Options options;
  options.seconds = 21.5;
  options.inputFile = input;
  options.traceFile = trace;
  testing::internal::CaptureStdout();
  EXPECT_EQ(runner::Run_Headless(options), 0);
  testing::internal::GetCapturedStdout();

  std::vector<std::string> scenes, windows, phases;
  auto add_changed = [](std::vector<std::string>& list, const nlohmann::json& value) {
    if (value.is_string() && (list.empty() || list.back() != value.get<std::string>())) list.push_back(value);
  };
  nlohmann::json first, last;
  std::ifstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    last = nlohmann::json::parse(line);
    if (first.is_null()) first = last;
    EXPECT_FALSE(last.contains("warnings")) << "frame " << last["frame"] << ": " << last["warnings"].dump();
    EXPECT_FALSE(last.contains("errors")) << "frame " << last["frame"] << ": " << last["errors"].dump();
    add_changed(scenes, last["scene"]);
    add_changed(windows, last["continueWindow"]);
    if (last["result"].is_object()) {
      add_changed(phases, last["result"]["phase"]);
      if (last["result"]["phase"] == "done") {
        EXPECT_EQ(last["result"]["isCompleted"], false);
        EXPECT_EQ(last["result"]["isCleared"], false);
      }
    }
  }
  // The loading scene reads the save and hands over within the first frame.
  ASSERT_FALSE(first.is_null());
  EXPECT_EQ(first["log"], nlohmann::json::array({"Saved data is not found."}));
  EXPECT_EQ(scenes, (std::vector<std::string>{"Menu", "Mission_01", "Menu"}));
  EXPECT_EQ(windows, (std::vector<std::string>{"hidden", "continue", "warning", "closing", "hidden"}));
  EXPECT_EQ(phases, (std::vector<std::string>{"hidden", "message", "score", "done"})) << "no achievements after a loss";
  ASSERT_TRUE(last["records"].is_object());
  EXPECT_EQ(last["records"]["Selected_Scene_Name"], "Mission_01");
  EXPECT_EQ(last["records"]["Scene_Record"]["Is_Cleared"], false);
  EXPECT_EQ(last["records"]["Scene_Record"]["Is_Locked"], false);
  EXPECT_EQ(last["menu"]["panel"], "missions");
  EXPECT_TRUE(GS::Scene_Record_Dic.find("Mission_02")->second.Is_Locked) << "a loss unlocks nothing";
  EXPECT_TRUE(world.Error_Lines().empty());
}

// The countdown mission lasted out without a shot: over, but short of its
// target, so it is not cleared and the next mission stays locked.
class Countdown_Test : public Campaign_Test {};

TEST_P(Countdown_Test, Lasting_Out_The_Clock_Below_The_Target_Completes_But_Unlocks_Nothing) {
  ASSERT_NO_FATAL_FAILURE(Enter_Mission());
  Score_Manager_CS& score = *Score_Manager_CS::Instance;
  ASSERT_TRUE(score.useTimeLimit);
  EXPECT_EQ(score.targetScore, 700) << "the briefing's target";
  score.limitTime = 4;
  world.Step(2);
  Step_Until([&] { return score.Is_Ended(); }, 5, "the time is up");
  EXPECT_TRUE(score.Is_Completed());
  ASSERT_NO_FATAL_FAILURE(Play_Result_To_The_End());
  EXPECT_EQ(Shown_Text("Finished_Message_Text"), "Mission Completed");
  const Mission_Result result = Mission_Finished_CS::Instance->Result();
  EXPECT_FALSE(result.isCleared);
  EXPECT_FALSE(result.achievements[0].met) << "no star for the clear";
  EXPECT_FALSE(GS::Scene_Record_Dic.find(Mission())->second.Is_Cleared);

  ASSERT_NO_FATAL_FAILURE(Back_To_The_Menu());
  EXPECT_TRUE(Locked(Next()));
  EXPECT_EQ(GS::Selected_Scene_Name, Mission()) << "no unlock to show";
  const Saved_Data saved = Saved();
  ASSERT_NE(Saved_Record(saved, Mission()), nullptr);
  EXPECT_FALSE(Saved_Record(saved, Mission())->Is_Cleared);
  EXPECT_TRUE(Saved_Record(saved, Next()) == nullptr || Saved_Record(saved, Next())->Is_Locked);
  EXPECT_TRUE(world.Error_Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Missions, Countdown_Test, ::testing::Values(1),
                         [](const auto& info) { return std::string(kMissions[info.param]); });

INSTANTIATE_TEST_SUITE_P(Missions, Campaign_Test, ::testing::Values(0, 1, 2),
                         [](const auto& info) { return std::string(kMissions[info.param]); });

}  // namespace
}  // namespace sortie::test
