// The loss of the aircraft, the continue window and what each choice brings:
// the window, the score manager and the spawner together.
#include "game/mission/continue_manager.h"

#include <gtest/gtest.h>

#include "game/enemy/npc_id.h"
#include "game/mission/sortie_fixture.h"
#include "support/case_name.h"

namespace sortie::test {
namespace {

using State = Continue_Manager_CS::State;

// Drives the sortie from loss to decision. The tests count in frames of 1/60 s, so Step(60) is one
// second. The usual order is Load, one frame, Lose_And_Open, clicks, then Frames_Until_Hidden,
// because the choice reaches the score manager only once the window has closed.
class Continue_Window_Test : public Sortie_Test {
 protected:
  // Flying, then shot down and the window open for a choice.
  void Lose_And_Open() {
    Shoot_Down();
    world.Step(60);
    // A failed ASSERT here returns from this helper only; the calling test goes on.
    ASSERT_EQ(window->Current_State(), State::Continue);
  }
  // Frames until the window has closed (its clip has played).
  int Frames_Until_Hidden() {
    // Steps first and checks afterwards, so the count includes the frame in which the window
    // closes, and a window already hidden gives 1. The limit of 120 frames is two seconds; -1
    // means that it never closed.
    for (int frames = 1; frames <= 120; ++frames) {
      world.Step();
      if (window->Current_State() == State::Hidden) return frames;
    }
    return -1;
  }
  // Looks exactly one level below the root objects, where the spawner's aircraft hang. Objects
  // already marked for destruction are left out, so a wreck being replaced is not counted beside
  // its successor.
  int Aircraft_Count() const {
    int count = 0;
    for (Game_Object* o : world.scene().Root_Objects())
      for (const Transform* child : o->transform.Children())
        if (child->gameObject().name == "Player_Aircraft" && !child->gameObject().Is_Pending_Destroy()) ++count;
    return count;
  }
};

TEST_F(Continue_Window_Test, A_Loss_Hides_The_HUD_At_Once_And_Opens_The_Window_A_Second_Later) {
  Load();
  world.Step();
  EXPECT_FALSE(window->gameObject().Get_Component<Canvas>()->Is_Enabled()) << "hidden from the start";
  Shoot_Down();
  // Finished and ended are different states: a loss finishes the flying at once, but the sortie
  // has not ended until the player's choice is carried out.
  EXPECT_TRUE(score->Is_Finished);
  EXPECT_FALSE(score->Is_Ended());
  EXPECT_FALSE(hud->Is_Enabled());
  // 59 frames and then one more pin the opening to the 60th frame after the loss, neither earlier
  // nor later.
  world.Step(59);
  EXPECT_STREQ(window->State_Name(), "hidden");
  world.Step();
  EXPECT_STREQ(window->State_Name(), "continue");
  EXPECT_TRUE(window->gameObject().Get_Component<Canvas>()->Is_Enabled());
  EXPECT_TRUE(window->continueObject->Active_In_Hierarchy());
  EXPECT_FALSE(window->warningObject->Active_In_Hierarchy());
}

TEST_F(Continue_Window_Test, Continue_Brings_A_New_Aircraft_Half_A_Second_After_The_Window_Has_Closed) {
  Load();
  world.Step();
  // Kept only to compare addresses. The wreck is destroyed later in the test, so this pointer must
  // not be dereferenced after that.
  Transform* first = Aircraft();
  Lose_And_Open();
  Click("Continue_Button");
  EXPECT_STREQ(window->State_Name(), "closing");
  EXPECT_TRUE(score->Is_Finished) << "the score manager hears of it once the window has gone";
  EXPECT_EQ(Frames_Until_Hidden(), 15) << "the close clip's 0.25 s";
  EXPECT_FALSE(score->Is_Finished);
  EXPECT_TRUE(hud->Is_Enabled());
  EXPECT_EQ(score->Current_Score_Data().continueCount, 1);
  // The new aircraft is due 30 frames after the window has closed. The check at 29 frames still
  // finds the wreck, and the one at 30 finds its replacement.
  world.Step(29);
  EXPECT_EQ(Aircraft(), first) << "the wreck is still the player's";
  world.Step();
  ASSERT_NE(Aircraft(), first);
  EXPECT_FALSE(Aircraft()->gameObject().Compare_Tag("Finish"));
  EXPECT_EQ(Aircraft()->Parent(), &spawner->transform());
  world.Step();
  EXPECT_EQ(Aircraft_Count(), 1) << "the wreck went with the new aircraft";
}

TEST_F(Continue_Window_Test, Giving_Up_Takes_Two_Steps_And_The_Warning_Can_Be_Closed) {
  Load();
  world.Step();
  Lose_And_Open();
  Click("Give_Up_Button");
  EXPECT_STREQ(window->State_Name(), "warning");
  EXPECT_FALSE(window->continueObject->Active_In_Hierarchy());
  EXPECT_TRUE(window->warningObject->Active_In_Hierarchy());
  Click("Close_Button");
  EXPECT_STREQ(window->State_Name(), "continue");
  Click("Give_Up_Button");
  world.Step(30);
  EXPECT_FALSE(score->Is_Ended()) << "the warning alone ends nothing";
  Click("Give_Up_Confirm_Button");
  // A positive count means that the window did close; the helper returns -1 if it never does. Only
  // then is the sortie expected to have ended.
  EXPECT_GT(Frames_Until_Hidden(), 0);
  EXPECT_TRUE(score->Is_Ended());
  EXPECT_FALSE(score->Is_Completed());
  EXPECT_TRUE(world.Log_Contains("Test_Scene: Mission Failed."));
  // Twice the half second a continue would need, so an aircraft wrongly spawned after giving up
  // would show in the count. The one left is the wreck, still tagged "Finish".
  world.Step(60);
  EXPECT_EQ(Aircraft_Count(), 1) << "no aircraft after giving up";
  EXPECT_TRUE(Aircraft()->gameObject().Compare_Tag("Finish"));
}

// Going back from the warning must leave no trace of giving up: the sortie goes on, one continue
// is counted and the new aircraft has no "Finish" tag.
TEST_F(Continue_Window_Test, Closing_The_Warning_Then_Continuing_Is_A_Plain_Continue) {
  Load();
  world.Step();
  Lose_And_Open();
  Click("Give_Up_Button");
  Click("Close_Button");
  Click("Continue_Button");
  Frames_Until_Hidden();
  world.Step(30);
  EXPECT_FALSE(score->Is_Ended());
  EXPECT_FALSE(Aircraft()->gameObject().Compare_Tag("Finish"));
  EXPECT_EQ(score->Current_Score_Data().continueCount, 1);
}

// Presses that come too fast, twice in a frame or while the window closes.
struct Double_Tap_Case {
  const char* what;
  std::vector<const char*> clicks;  // after the window has opened
  bool ended;
  int continues;
};

class Double_Tap_Test : public Continue_Window_Test, public ::testing::WithParamInterface<Double_Tap_Case> {};

TEST_P(Double_Tap_Test, The_Window_Takes_One_Decision_Per_Opening) {
  const Double_Tap_Case& c = GetParam();
  Load();
  world.Step();
  Lose_And_Open();
  // No frame passes between the clicks, so they all reach the window in the same frame. The first
  // one that decides must win over the rest.
  for (const char* name : c.clicks) Click(name, true);
  Frames_Until_Hidden();
  for (const char* name : c.clicks) Click(name, true);  // late presses while it is hidden
  world.Step(60);
  EXPECT_EQ(score->Is_Ended(), c.ended);
  EXPECT_EQ(score->Current_Score_Data().continueCount, c.continues);
  EXPECT_EQ(Aircraft_Count(), 1);
  // Counts the log lines that announce failure, so a sortie ended twice would show as 2 even
  // though Is_Ended looks the same.
  int results = 0;
  for (const std::string& line : world.Log_Lines()) results += line.find("Mission Failed") != std::string::npos;
  EXPECT_EQ(results, c.ended ? 1 : 0);
}

// The order of clicks decides the outcome: after Continue a give-up is ignored, and after the
// confirmation a close no longer rescues the sortie. Opening the warning is not yet a decision, so
// the confirm cases begin with it.
INSTANTIATE_TEST_SUITE_P(
    Continue_Window, Double_Tap_Test,
    ::testing::Values(Double_Tap_Case{"continue twice", {"Continue_Button", "Continue_Button"}, false, 1},
                      Double_Tap_Case{"continue then give up", {"Continue_Button", "Give_Up_Button"}, false, 1},
                      Double_Tap_Case{"confirm twice",
                                      {"Give_Up_Button", "Give_Up_Confirm_Button", "Give_Up_Confirm_Button"},
                                      true, 0},
                      Double_Tap_Case{"confirm then close",
                                      {"Give_Up_Button", "Give_Up_Confirm_Button", "Close_Button"}, true, 0}),
    Case_Named_By<&Double_Tap_Case::what>{});

TEST_F(Continue_Window_Test, Every_Loss_Opens_The_Window_Again_And_Every_Continue_Counts) {
  Load();
  world.Step();
  for (int round = 1; round <= 3; ++round) {
    Lose_And_Open();
    Click("Continue_Button");
    Frames_Until_Hidden();
    // Waits out the respawn delay, so the next round has a flying aircraft to shoot down.
    world.Step(30);
    EXPECT_EQ(score->Current_Score_Data().continueCount, round);
  }
  EXPECT_EQ(Aircraft_Count(), 1);
}

TEST_F(Continue_Window_Test, A_Second_Loss_Report_While_The_Window_Is_Up_Changes_Nothing) {
  Load();
  world.Step();
  Shoot_Down();
  world.Step(30);
  // Reports the loss again halfway through the one-second wait. The window must still open 60
  // frames after the first report; a restarted delay would put it at frame 90.
  score->Player_Dead();
  world.Step(30);
  EXPECT_STREQ(window->State_Name(), "continue");
  Click("Continue_Button");
  Frames_Until_Hidden();
  EXPECT_EQ(score->Current_Score_Data().continueCount, 1);
}

// The last units can go down while the window is open (a wreck falling on
// them, fires burning out): they leave the count, earn nothing, and the
// sortie is completed as soon as it goes on.
TEST_F(Continue_Window_Test, Kills_While_The_Window_Is_Open_Count_And_End_The_Sortie_On_Continue) {
  Load();
  world.Step();
  // Two units are registered. The first falls while flying, leaving a count of 1, one recorded
  // kill and the text "50.0 m". The second, at 70, falls after the loss: the count drops to 0, but
  // the kill total and the text stay as they were.
  score->Set_Enemy();
  score->Set_Enemy();
  score->Set_Score({Unit_Type::Air, "Fighter", 100}, 50);
  Lose_And_Open();
  score->Set_Score({Unit_Type::Air, "Fighter", 100}, 70);
  EXPECT_EQ(score->Enemy_Count(), 0);
  EXPECT_EQ(score->Current_Score_Data().Kills_Dic.find("Fighter")->second, 1) << "no points while finished";
  EXPECT_EQ(score->messageDistText->text, "50.0 m") << "no message while finished";
  // A count of zero does not end the sortie while the window waits for a choice; completion comes
  // once the continue has gone through.
  EXPECT_FALSE(score->Is_Ended());
  Click("Continue_Button");
  Frames_Until_Hidden();
  EXPECT_TRUE(score->Is_Completed());
}

TEST_F(Continue_Window_Test, Without_A_Window_A_Loss_Ends_The_Sortie_As_Failed_And_Says_Why) {
  world.Expect_Errors();
  Sortie_Options options;
  options.withWindow = false;
  Load(options);
  world.Step();
  Shoot_Down();
  // No frame is stepped after the loss: with nobody to ask, the sortie has to end within the same
  // call.
  EXPECT_TRUE(score->Is_Ended());
  EXPECT_FALSE(score->Is_Completed());
  ASSERT_EQ(world.Error_Lines().size(), 1u);
  EXPECT_NE(world.Error_Lines()[0].find("Continue_Manager_CS"), std::string::npos);
}

}  // namespace
}  // namespace sortie::test
