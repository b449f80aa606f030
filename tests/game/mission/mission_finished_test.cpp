// The mission result: the seven achievements at their bounds, the records a
// sortie changes (all at once, the moment it ends), the timing of the
// screen, and buttons that act once.
#include "game/mission/mission_finished.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/general_settings.h"
#include "game/core/saved_data.h"
#include "game/enemy/npc_id.h"
#include "game/mission/score_manager.h"
#include "platform/animation/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/object/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/storage_location.h"
#include "platform/system/device.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/case_name.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

// Every achievement met, each right at its bound: 4 of 5 salvos hit is
// exactly 80 %, the longest kill exactly 400 m.
Score_Data All_Met() {
  // The fields not set here keep their defaults: no continue, no boost, no use of reticle or
  // radar. Those are the bounds of the other achievements, so a case has to change only what it
  // wants to miss.
  Score_Data d;
  d.shotCount = 5;
  d.hitCount = 4;
  d.shotDist = 400;
  return d;
}

// A case is All_Met with one change applied, and the flags expected afterwards in the fixed order
// of the achievements.
struct Achievement_Case {
  const char* what;
  std::function<void(Score_Data&)> change;
  std::array<bool, 7> met;  // Is_Cleared, No_Continue, No_Boost, No_Reticle, No_Radar, Hit_Rate, Shot_Dist
};

class Achievements : public ::testing::TestWithParam<Achievement_Case> {};

TEST_P(Achievements, Each_Is_Met_Right_At_Its_Bound_And_Missed_Just_Past_It) {
  const Achievement_Case& c = GetParam();
  Score_Data data = All_Met();
  c.change(data);
  // An empty record and a balance of 0 keep earlier sorties out of the result.
  const Mission_Result r = Mission_Result::Compute(true, data, Scene_Record{}, 0);
  // The values add up to 1,100, the sum that later tests use for a sortie with everything met.
  const int points[7] = {100, 100, 100, 200, 200, 200, 200};
  const char* names[7] = {"Is_Cleared", "No_Continue", "No_Boost", "No_Reticle", "No_Radar", "Hit_Rate", "Shot_Dist"};
  int expected = 0;
  for (size_t i = 0; i < 7; ++i) {
    EXPECT_STREQ(r.achievements[i].name, names[i]);
    EXPECT_EQ(r.achievements[i].met, c.met[i]) << names[i];
    if (c.met[i]) expected += points[i];
  }
  EXPECT_EQ(r.achievementPoints, expected);
  // There are no kills in this data, so the sortie pays exactly its achievements.
  EXPECT_EQ(r.sortiePoints, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Mission_Result, Achievements,
    ::testing::Values(
        Achievement_Case{"all at their bounds", [](Score_Data&) {}, {1, 1, 1, 1, 1, 1, 1}},
        Achievement_Case{"one continue", [](Score_Data& d) { d.continueCount = 1; }, {1, 0, 1, 1, 1, 1, 1}},
        Achievement_Case{"one frame of boost", [](Score_Data& d) { d.boostTime = 1.0f / 60; }, {1, 1, 0, 1, 1, 1, 1}},
        Achievement_Case{"a boost that shows as 0.0s", [](Score_Data& d) { d.boostTime = 1e-4f; },
                         {1, 1, 0, 1, 1, 1, 1}},
        Achievement_Case{"reticle used", [](Score_Data& d) { d.reticleUsageCount = 1; }, {1, 1, 1, 0, 1, 1, 1}},
        Achievement_Case{"radar used", [](Score_Data& d) { d.radarUsageCount = 1; }, {1, 1, 1, 1, 0, 1, 1}},
        Achievement_Case{"not a single hit", [](Score_Data& d) { d.hitCount = 0; }, {1, 1, 1, 0, 0, 0, 1}},
        Achievement_Case{"hit rate 79.99",
                         [](Score_Data& d) {
                           // 7,999 of 10,000 is 79.99 %, which would pass if the rate were rounded
                           // before it is compared with 80.
                           d.shotCount = 10000;
                           d.hitCount = 7999;
                         },
                         {1, 1, 1, 1, 1, 0, 1}},
        Achievement_Case{"shot at 399.99 m", [](Score_Data& d) { d.shotDist = 399.99f; }, {1, 1, 1, 1, 1, 1, 0}},
        Achievement_Case{"nothing but the clear",
                         [](Score_Data& d) {
                           d.continueCount = 3;
                           d.boostTime = 12;
                           d.reticleUsageCount = d.radarUsageCount = 1;
                           d.shotDist = 0;
                           // One hit remains, so reticle and radar are missed through their use
                           // and not through the lack of hits; 1 of 5 still misses the hit rate.
                           d.hitCount = 1;
                         },
                         {1, 0, 0, 0, 0, 0, 0}}),
    Case_Named_By<&Achievement_Case::what>{});

// Each entry is a name with the points for one kill and the number of kills, so {"Fighter", {120,
// 2}} is worth 240. Data is taken by value, which leaves the caller's copy unchanged.
Score_Data With_Kills(Score_Data d, std::vector<std::pair<std::string, std::pair<int, int>>> kills) {
  for (const auto& [name, pk] : kills) {
    d.Points_Dic[name] = pk.first;
    d.Kills_Dic[name] = pk.second;
  }
  return d;
}

TEST(Mission_Result, A_Completed_Sortie_Sets_Flags_Counters_Bests_And_Completes_The_Record_Once) {
  Scene_Record before;
  before.Is_Locked = false;
  // The record holds six of the seven flags. Only Hit_Rate is missing, so this sortie is the one
  // that completes it.
  before.Is_Cleared = before.No_Continue = before.No_Boost = before.No_Reticle = before.No_Radar = true;
  before.Shot_Dist = true;
  before.Cleared_Times = 4;
  before.No_Continue_Times = 2;
  before.Best_Hit_Rate = 90;
  before.Best_Shot_Dist = 100;
  const Score_Data data = With_Kills(All_Met(), {{"Fighter", {120, 2}}, {"Gun", {50, 3}}});

  const Mission_Result r = Mission_Result::Compute(true, data, before, 1000);
  // wasHeld describes the record before the sortie, so Hit_Rate is not held even though it is met
  // now.
  for (const Achievement_Outcome& a : r.achievements) EXPECT_EQ(a.wasHeld, std::string(a.name) != "Hit_Rate") << a.name;
  EXPECT_FALSE(r.wasCompleted);
  EXPECT_TRUE(r.completesNow);
  // Starting from a copy of the old record makes the comparison cover the fields that must not
  // change as well as those that must.
  Scene_Record expected = before;
  expected.Hit_Rate = true;
  expected.Is_Completed = true;
  expected.Cleared_Times = 5;
  expected.No_Continue_Times = 3;
  // These counters start at 0 in the old record even though the flags were already set; the flags
  // and the counters are kept separately.
  expected.No_Boost_Times = expected.No_Reticle_Times = expected.No_Radar_Times = 1;
  expected.Best_Hit_Rate = 90;    // 80 does not beat it
  expected.Best_Shot_Dist = 400;  // 400 does
  EXPECT_EQ(r.record, expected);
  // Two fighters at 120 give 240 and three guns at 50 give 150. With 1,100 for the achievements
  // the sortie pays 1,490, and the balance goes from 1,000 to 2,490.
  EXPECT_EQ(r.killPoints, 240 + 150);
  EXPECT_EQ(r.sortiePoints, 1100 + 390);
  EXPECT_EQ(r.totalAfter, 1000 + 1490);

  // Met again: the points and the counters come again, the record stays completed.
  const Mission_Result again = Mission_Result::Compute(true, data, r.record, r.totalAfter);
  EXPECT_TRUE(again.wasCompleted);
  EXPECT_FALSE(again.completesNow);
  EXPECT_TRUE(again.record.Is_Completed);
  EXPECT_EQ(again.record.Cleared_Times, 6);
  EXPECT_EQ(again.achievementPoints, 1100);

  // A poorer sortie takes no flag or best away.
  Score_Data poor = data;
  // Two continues and a 10 m shot miss two achievements the record already has. The flag stays,
  // its counter does not move, and the best distance remains 400.
  poor.continueCount = 2;
  poor.shotDist = 10;
  const Mission_Result later = Mission_Result::Compute(true, poor, again.record, 0);
  EXPECT_TRUE(later.record.No_Continue);
  EXPECT_EQ(later.record.No_Continue_Times, again.record.No_Continue_Times);
  EXPECT_EQ(later.record.Best_Shot_Dist, 400);
}

TEST(Mission_Result, A_Failed_Sortie_Changes_No_Record_And_Still_Pays_Its_Kills) {
  Scene_Record before;
  before.Is_Cleared = true;
  before.Cleared_Times = 1;
  // The data meets every bound, so only the failed flag can explain why no achievement is met. Two
  // kills at 80 still pay 160 on top of 300.
  const Mission_Result r =
      Mission_Result::Compute(false, With_Kills(All_Met(), {{"Tank", {80, 2}}}), before, 300);
  EXPECT_EQ(r.record, before);
  EXPECT_EQ(r.achievementPoints, 0);
  for (const Achievement_Outcome& a : r.achievements) EXPECT_FALSE(a.met);
  EXPECT_EQ(r.sortiePoints, 160);
  EXPECT_EQ(r.totalAfter, 460);
}

// The kill points are for a single kill and come on top of the 1,100 for the achievements.
struct Balance_Case {
  const char* what;
  int before;
  int killPoints;
  int after;
};

// The first case lands exactly on the top: 9,998,899 + 1,100 = 9,999,999. The negative one would
// reach 100 + 1,100 - 2,000 = -800 and is held at 0. A balance already above the top is brought
// down to it.
TEST(Mission_Result, The_Balance_Stays_Within_0_And_9999999) {
  const Balance_Case cases[] = {
      {"just reaches the top", 9'998'899, 0, 9'999'999},
      {"would pass the top", 9'999'000, 5'000, 9'999'999},
      {"already at the top", 9'999'999, 1, 9'999'999},
      {"a save above the top", 12'000'000, 0, 9'999'999},
      {"negative kill points", 100, -2'000, 0},
      {"huge kill points", 0, 2'000'000'000, 9'999'999},
  };
  for (const Balance_Case& c : cases) {
    Score_Data d = All_Met();  // 1,100 achievement points
    d.Points_Dic["X"] = c.killPoints;
    d.Kills_Dic["X"] = 1;
    EXPECT_EQ(Mission_Result::Compute(true, d, Scene_Record{}, c.before).totalAfter, c.after) << c.what;
  }
  // Three kills at 2,000,000,000 make 6,000,000,000, so the product must be formed in a wider type
  // before the balance is limited. The sortie is a failed one, so no achievement points are
  // involved.
  Score_Data many;
  many.Points_Dic["X"] = 2'000'000'000;
  many.Kills_Dic["X"] = 3;  // the product passes 32 bits
  EXPECT_EQ(Mission_Result::Compute(false, many, Scene_Record{}, 5).totalAfter, 9'999'999);
}

// A scene with the score manager, the HUD and a result screen wired as the
// missions wire it, small: texts, the windows with their animations, one
// row of template cells 40 units high, and the Next, Menu and Retry buttons.
// The record keeps the hardest level the mission was cleared at: set by
// the first clear, raised by a harder one, never lowered, and left alone by
// a sortie that did not clear it.
struct Cleared_Level_Case {
  const char* what;
  bool wasCleared;
  // Has a meaning only if the mission was cleared before. A first clear on Easy turns a stored 1
  // into 0, which a plain maximum would not do.
  int wasLevel;
  Difficulty flown;
  bool completed;
  // The sortie counts as a clear only if its kills reach this score; 0 asks for nothing.
  int targetScore;  // the sortie's kills are worth 100
  int keptLevel;
};

class Cleared_Level : public ::testing::TestWithParam<Cleared_Level_Case> {};

TEST_P(Cleared_Level, Is_The_Hardest_Level_Of_A_Clear) {
  const Cleared_Level_Case& c = GetParam();
  Scene_Record before;
  before.Is_Cleared = c.wasCleared;
  before.Cleared_Difficulty = c.wasLevel;
  // Two kills at 50 are worth 100, below the target of 500 in the last case and above the 0 in the
  // others.
  Score_Data data = With_Kills(All_Met(), {{"Tank", {50, 2}}});
  data.targetScore = c.targetScore;
  const Mission_Result r = Mission_Result::Compute(c.completed, data, before, 0, c.flown);
  EXPECT_EQ(r.record.Cleared_Difficulty, c.keptLevel);
  // The level flown is reported even when the record does not take it over, because the score
  // window names it for every sortie.
  EXPECT_EQ(r.difficulty, c.flown) << "the result names the level flown, cleared or not";
}

// Levels run from 0 for Easy to 2 for Hard. The last case is completed on Hard, but 100 points
// miss the target of 500, so the stored 0 stays.
INSTANTIATE_TEST_SUITE_P(
    Levels, Cleared_Level,
    ::testing::Values(Cleared_Level_Case{"first clear on easy", false, 1, Difficulty::Easy, true, 0, 0},
                      Cleared_Level_Case{"first clear on hard", false, 1, Difficulty::Hard, true, 0, 2},
                      Cleared_Level_Case{"a harder clear raises it", true, 1, Difficulty::Hard, true, 0, 2},
                      Cleared_Level_Case{"an easier clear keeps it", true, 2, Difficulty::Easy, true, 0, 2},
                      Cleared_Level_Case{"a failed sortie leaves it", false, 1, Difficulty::Hard, false, 0, 1},
                      Cleared_Level_Case{"completed below the target leaves it", true, 0, Difficulty::Hard, true,
                                         500, 0}),
    Case_Named_By<&Cleared_Level_Case::what>{});

// Fixture that plays a whole sortie on a small scene: Load builds it, Win ends it through the
// score manager, and the helpers step frame by frame. Balance, records and saved text are static
// and outlast the scene, which lets the tests read them at any moment.
class Mission_Finished_Test : public ::testing::Test {
 protected:
  static constexpr float kRow_Height = 40;
  static constexpr float kScore_Height = 300;

  void Load() {
    General_Settings_CS::savedDataRead = true;  // as after the loading scene
    world.Add_Scene("Menu", [](Scene&) {});
    // The builder is kept under the scene's name, so opening Mission_Test again runs Build once
    // more and points the fixture's references at the new objects. The same name is the key of the
    // mission's record.
    world.Load([this](Scene& scene) { Build(scene); }, "Mission_Test");
    world.Step();
  }

  // Wires the result screen with the object names that the tests use to find buttons and cells.
  void Build(Scene& scene) {
    auto& referee = scene.Create_Object("Score_Manager").Add_Component<Score_Manager_CS>();
    score = referee;
    hud = scene.Create_Object("HUD").Add_Component<Canvas>();
    Game_Object& root = scene.Create_Object("Result_Canvas");
    root.Add_Component<Canvas>();
    root.Add_Component<Audio_Source>().playOnAwake = false;
    auto& r = root.Add_Component<Mission_Finished_CS>();
    // The HUD's canvas is handed over here so that the end of the sortie can switch it off.
    r.disabledCanvases = {*hud};
    auto closeClip = std::make_shared<Animation_Clip>();
    // 0.25 s is 15 frames at 60 per second, a length the timeline test counts on.
    closeClip->duration = 0.25f;  // 15 frames
    r.windowCloseAnimClip = closeClip;
    auto Child = [&](Transform& parent, const char* name) -> Game_Object& {
      return scene.Create_Object(name, &parent);
    };
    auto Label = [&](Transform& parent, const char* name) { return Ref<Text>(Child(parent, name).Add_Component<Text>()); };
    // The handler is a pointer to a member, so one helper serves Next, Menu and Retry.
    auto Button_In = [&](Transform& parent, const char* name, void (Mission_Finished_CS::*press)()) {
      Game_Object& o = Child(parent, name);
      // The button keeps a Ref and tests it before the call, so a press after the screen is gone
      // does nothing.
      const Ref<Mission_Finished_CS> target(r);
      o.Add_Component<Button>().onClick = [target, press] {
        if (target) (target.Get()->*press)();
      };
      return Ref<Game_Object>(o);
    };

    Game_Object& message = Child(root.transform, "Finished_Message");
    message.Add_Component<Animation>();
    Label(message.transform, "Finished_Message_Text");
    r.finishedMessageObject = message;

    Game_Object& achievements = Child(root.transform, "Achievements_Window");
    achievements.Add_Component<Animation>();
    r.achievementsObject = achievements;
    r.achievementsBgImage = achievements.Add_Component<Image>();
    // The labels are listed in the order in which the achievements are counted. Pointers to the
    // fields let one loop create each label and its star.
    Ref<Text>* names[] = {&r.clearedNameText,   &r.noContinueNameText, &r.noBoostNameText, &r.noReticleNameText,
                          &r.noRadarNameText,   &r.hitRateNameText,    &r.shotDistNameText};
    for (Ref<Text>* name : names) {
      *name = Label(achievements.transform, "Name");
      Child((*name)->transform(), "Star").Add_Component<Image>();
    }
    r.noContinueValueText = Label(achievements.transform, "No_Continue_Value");
    r.noBoostValueText = Label(achievements.transform, "No_Boost_Value");
    r.hitRateValueText = Label(achievements.transform, "Hit_Rate_Value");
    r.shotDistValueText = Label(achievements.transform, "Shot_Dist_Value");
    r.achievementsSubTotalPointsText = Label(achievements.transform, "Achievements_Subtotal");
    r.nextButtonObject = Button_In(achievements.transform, "Next_Button", &Mission_Finished_CS::Next_Button_Pressed);

    Game_Object& scoreWindow = Child(root.transform, "Score_Window");
    scoreWindow.Add_Component<Animation>();
    // The height is that of a window with the one template row in it; the screen adds or removes
    // 40 units for each row of difference.
    scoreWindow.transform.Make_Rect().sizeDelta = Vec2(600, kScore_Height);
    r.scoreObject = scoreWindow;
    r.scoreBgImage = scoreWindow.Add_Component<Image>();
    // Makes a template cell inside a column of its own. The screen copies it for each row and
    // removes the original, so its text must never be seen.
    auto Cell = [&](const char* column, const char* name) {
      Game_Object& cell = Child(Child(scoreWindow.transform, column).transform, name);
      cell.transform.Make_Rect().sizeDelta = Vec2(200, kRow_Height);
      cell.Add_Component<Text>().text = "template";
      return Ref<Game_Object>(cell);
    };
    r.nameOriginalObject = Cell("Names", "Name_Cell");
    r.pointsOriginalObject = Cell("Points", "Points_Cell");
    r.killsOriginalObject = Cell("Kills", "Kills_Cell");
    r.scoreSubscoreTotalPointsText = Label(scoreWindow.transform, "Score_Subtotal");
    r.scoreTotalPointsText = Label(scoreWindow.transform, "Score_Total");
    r.difficultyText = Label(scoreWindow.transform, "Difficulty_Text");
    r.backButtonObject = Button_In(scoreWindow.transform, "Menu_Button", &Mission_Finished_CS::Back_Button_Pressed);
    r.retryButtonObject = Button_In(scoreWindow.transform, "Retry_Button", &Mission_Finished_CS::Retry_Button_Pressed);
    result = r;
  }

  // Ends the sortie with the last of two kills: two fighters of 120 points
  // and a gun of 50, all seven achievements met (4 hits in 5 salvos, the
  // reticle and radar options off, a 420 m shot).
  void Win() {
    // The options are switched off before any shot, so that neither the reticle nor the radar
    // counts as used.
    General_Settings_CS::Current_Option_Data.Enable_Reticle = false;
    General_Settings_CS::Current_Option_Data.Enable_Radar = false;
    // The three enemies have to be registered first: the third Set_Score below brings the count to
    // zero and ends the sortie inside that call.
    for (int i = 0; i < 3; ++i) score->Set_Enemy();
    for (int salvo = 0; salvo < 5; ++salvo) score->Bullet_Shot();
    // Each hit carries a different salvo number, so four salvos count as hit and the rate is 4 of
    // 5, or 80 %.
    for (int salvo = 0; salvo < 4; ++salvo) score->Bullet_Hit(salvo);
    // The longest shot belongs to the first kill, so the result has to keep the greatest distance
    // and not the last one.
    score->Set_Score({Unit_Type::Air, "Fighter", 120}, 420);
    score->Set_Score({Unit_Type::Ground, "Gun", 50}, 200);
    score->Set_Score({Unit_Type::Air, "Fighter", 120}, 300);
  }
  // 1,100 for the achievements, 2 x 120 for the fighters and 50 for the gun: 1,390.
  static constexpr int kWin_Points = 1100 + 240 + 50;

  // Frames stepped until `done` holds, at most `limit`.
  int Frames_Until(const std::function<bool()>& done, int limit = 600) {
    for (int frames = 1; frames <= limit; ++frames) {
      world.Step();
      if (done()) return frames;
    }
    return -1;
  }
  void Click(const char* name) {
    Game_Object* o = world.scene().Find(name);
    ASSERT_NE(o, nullptr) << name << " is not shown";
    o->Get_Component<Button>()->Click();
  }
  // Find passes over inactive objects, so a button that exists but has not been switched on counts
  // as not shown.
  bool Shown(const char* name) const { return world.scene().Find(name) != nullptr; }
  // Steps to the end of the count, pressing Next when it comes.
  void Play_To_The_End() {
    ASSERT_GT(Frames_Until([&] { return Shown("Next_Button") || result->Current_Phase() == Phase::Score; }), 0);
    if (Shown("Next_Button")) Click("Next_Button");
    ASSERT_GT(Frames_Until([&] { return result->Current_Phase() == Phase::Done; }), 0);
  }
  static std::string Saved_Text() { return Storage_Location::Store().Get(kSaved_Data_Key).value; }
  static int Points() { return General_Settings_CS::Current_Score_Record.Total_Points; }
  // Returns a reference into the live dictionary, so a test that wants the earlier state has to
  // copy it. The mission must have been loaded, since the record has to exist.
  static const Scene_Record& Record() { return General_Settings_CS::Scene_Record_Dic.find("Mission_Test")->second; }

  using Phase = Mission_Finished_CS::Phase;
  Test_World world;
  Ref<Score_Manager_CS> score;
  Ref<Mission_Finished_CS> result;
  Ref<Canvas> hud;
};

TEST_F(Mission_Finished_Test, The_Last_Kill_Pays_And_Saves_Everything_At_Once_Before_The_Screen_Shows_It) {
  Load();
  General_Settings_CS::Current_Score_Record.Total_Points = 500;
  EXPECT_FALSE(result->gameObject().Get_Component<Canvas>()->Is_Enabled()) << "hidden from the first frame";
  // No frame is stepped between the last kill and the checks below, so payment, record and save
  // must all happen inside Win, while the screen is still hidden.
  Win();

  EXPECT_EQ(result->Current_Phase(), Phase::Hidden);
  EXPECT_FALSE(hud->Is_Enabled()) << "the HUD goes at once";
  EXPECT_EQ(Points(), 500 + kWin_Points);
  EXPECT_TRUE(Record().Is_Cleared);
  EXPECT_TRUE(Record().Is_Completed);
  EXPECT_EQ(Record().Cleared_Times, 1);
  EXPECT_EQ(Record().Best_Shot_Dist, 420);
  const Saved_Data_Reading saved = Read_Saved_Data(Saved_Text());
  ASSERT_TRUE(saved.ok) << saved.problem;
  EXPECT_EQ(saved.data.Saved_Score_Record.Total_Points, 500 + kWin_Points);
  // Names and records are saved as two parallel lists; the same position belongs to the same
  // mission.
  ASSERT_EQ(saved.data.Saved_Scene_Names, std::vector<std::string>{"Mission_Test"});
  EXPECT_EQ(saved.data.Saved_Scene_Records[0], Record());

  // The screen counts up to what is already kept, and never pays twice.
  Play_To_The_End();
  // Counting to the end must not add anything to the balance: 500 + 1,390 stays 1,890, and the
  // mission counts as cleared once.
  EXPECT_EQ(Points(), 500 + kWin_Points);
  EXPECT_EQ(result->Shown_Points(), kWin_Points);
  EXPECT_EQ(result->Shown_Total(), 500 + kWin_Points);
  EXPECT_EQ(result->scoreTotalPointsText->text, "1890pt");
  EXPECT_EQ(result->scoreSubscoreTotalPointsText->text, "+1390pt");
  EXPECT_EQ(Record().Cleared_Times, 1);
}

// The waits are checked as exact frame counts at 60 frames per second. Each wait begins where the
// previous one ended, so a shift in one step shows up in that step alone.
TEST_F(Mission_Finished_Test, A_Completed_Sortie_Keeps_Its_Timeline_In_Whole_Frames) {
  Load();
  Win();
  EXPECT_EQ(Frames_Until([&] { return result->Current_Phase() == Phase::Message; }), 60) << "1 s to the message";
  EXPECT_TRUE(result->gameObject().Get_Component<Canvas>()->Is_Enabled());
  EXPECT_EQ(result->finishedMessageObject->Get_Component_In_Children<Text>()->text, "Mission Completed");
  EXPECT_EQ(Frames_Until([&] { return result->Current_Phase() == Phase::Achievements; }), 120) << "2 s of message";
  EXPECT_FALSE(Shown("Next_Button"));
  EXPECT_EQ(result->achievementsSubTotalPointsText->text, "0pt");
  // The steps at 1, 1.4, ... 3.4 s after the window opens, the close at 3.8 s.
  std::vector<int> stepFrames;
  // The first step comes 60 frames after the window opens and the other six follow 24 frames, or
  // 0.4 s, apart.
  for (int step = 1; step <= 7; ++step)
    stepFrames.push_back(Frames_Until([&] { return result->Steps_Shown() == step; }));
  EXPECT_EQ(stepFrames, (std::vector<int>{60, 24, 24, 24, 24, 24, 24}));
  EXPECT_EQ(result->hitRateValueText->text, "80.0%");
  EXPECT_EQ(result->shotDistValueText->text, "420.0m");
  EXPECT_EQ(result->noBoostValueText->text, "0.0s");
  EXPECT_EQ(result->noContinueValueText->text, "x 0");
  EXPECT_EQ(result->achievementsSubTotalPointsText->text, "+1100pt");
  // 1 s, six gaps of 0.4 s and a last 0.4 s make the 3.8 s after which Next appears.
  EXPECT_EQ(Frames_Until([&] { return Shown("Next_Button"); }), 24);
  // Far longer than any of the automatic waits before it, so a phase that moved on by itself would
  // be noticed.
  world.Step(100);
  EXPECT_EQ(result->Current_Phase(), Phase::Achievements) << "the score waits for Next";

  Click("Next_Button");
  // The window's 15-frame close clip plays out first.
  EXPECT_EQ(Frames_Until([&] { return result->Current_Phase() == Phase::Score; }), 16);
  EXPECT_FALSE(result->achievementsObject->Active_Self());
  EXPECT_FALSE(Shown("Menu_Button"));
  EXPECT_EQ(result->scoreTotalPointsText->text, "0pt") << "the balance before this sortie";
  // The subtotal starts from the achievements already counted, while the total starts from the
  // balance before the sortie. The first row then adds two fighters: 1,100 + 240 = 1,340.
  EXPECT_EQ(result->scoreSubscoreTotalPointsText->text, "+1100pt");
  EXPECT_EQ(Frames_Until([&] { return result->Rows_Shown() == 1; }), 60);
  EXPECT_EQ(result->scoreSubscoreTotalPointsText->text, "+1340pt");
  EXPECT_EQ(Frames_Until([&] { return result->Rows_Shown() == 2; }), 24);
  EXPECT_EQ(Frames_Until([&] { return result->Current_Phase() == Phase::Done; }), 24);
  EXPECT_TRUE(Shown("Menu_Button"));
  EXPECT_TRUE(Shown("Retry_Button"));
}

// The fighters are the first and the third kill, with the gun between them. They must share one
// row, placed first, with x2.
TEST_F(Mission_Finished_Test, The_Score_Window_Has_One_Row_Per_Kind_Of_Enemy_In_Order_Of_First_Kill) {
  Load();
  Win();
  Play_To_The_End();
  const char* expected[][3] = {{"Fighter", "120pt", "x2"}, {"Gun", "50pt", "x1"}};
  for (int row = 0; row < 2; ++row) {
    // Copies are named after their template with the row number added, as in Name_Cell_0.
    const std::string n = "_" + std::to_string(row);
    const char* cells[] = {"Name_Cell", "Points_Cell", "Kills_Cell"};
    for (int c = 0; c < 3; ++c) {
      Game_Object* cell = world.scene().Find(cells[c] + n);
      ASSERT_NE(cell, nullptr) << cells[c] << n;
      EXPECT_EQ(cell->Get_Component<Text>()->text, expected[row][c]);
    }
  }
  EXPECT_FALSE(Shown("Name_Cell")) << "the templates are gone";
  // The authored 300 already holds one row, so two kinds of enemy make it 340.
  EXPECT_EQ(result->scoreObject->transform.Rect()->sizeDelta.y, kScore_Height + kRow_Height) << "one row more";
  EXPECT_EQ(result->scoreBgImage->color, result->completedBgColor);
}

TEST_F(Mission_Finished_Test, A_Failed_Sortie_Goes_Straight_To_The_Score_And_Keeps_The_Record) {
  Load();
  General_Settings_CS::Current_Score_Record.Total_Points = 40;
  // A copy, not a reference: comparing the live record with itself would show nothing.
  const Scene_Record before = Record();
  Score_Data data;  // no kills: no rows
  // The end is reported directly to the screen, which lets the test fail a sortie without playing
  // one.
  result->Mission_Finished(false, data);
  EXPECT_EQ(Frames_Until([&] { return result->Current_Phase() == Phase::Message; }), 30) << "half a second";
  EXPECT_EQ(result->finishedMessageObject->Get_Component_In_Children<Text>()->text, "Mission Failed");
  EXPECT_EQ(Frames_Until([&] { return result->Current_Phase() == Phase::Score; }), 120);
  EXPECT_FALSE(result->achievementsObject->Active_Self()) << "no achievements after a failure";
  EXPECT_EQ(Frames_Until([&] { return result->Current_Phase() == Phase::Done; }), 60) << "no rows: after 1 s";
  // With no rows even the template's 40 units are taken away, leaving 260.
  EXPECT_EQ(result->scoreObject->transform.Rect()->sizeDelta.y, kScore_Height - kRow_Height);
  EXPECT_EQ(Record(), before);
  EXPECT_EQ(Points(), 40);
  EXPECT_EQ(result->scoreTotalPointsText->text, "40pt");
}

// A balance past what a float holds to the point still reads to the point.
TEST_F(Mission_Finished_Test, A_Large_Balance_Is_Shown_To_The_Point) {
  Load();
  General_Settings_CS::Current_Score_Record.Total_Points = 9999999;
  result->Mission_Finished(false, Score_Data{});
  // A failed sortie without rows needs 30 + 120 + 60 = 210 frames, so 300 bring it safely to the
  // end.
  world.Step(60 * 5);
  ASSERT_EQ(result->Current_Phase(), Phase::Done);
  EXPECT_EQ(result->scoreTotalPointsText->text, "9999999pt");
}

TEST_F(Mission_Finished_Test, Double_Taps_Act_Once) {
  Load();
  Win();
  Score_Data more = score->Current_Score_Data();
  // The score manager has already reported the end during Win. The second report must not pay,
  // count or restart anything.
  result->Mission_Finished(true, more);  // a second end of the same sortie
  EXPECT_EQ(Points(), kWin_Points);
  EXPECT_EQ(Record().Cleared_Times, 1);

  ASSERT_GT(Frames_Until([&] { return Shown("Next_Button"); }), 0);
  Click("Next_Button");
  // Called directly, because the button itself no longer accepts a press; the method has to hold
  // out on its own.
  result->Next_Button_Pressed();
  EXPECT_FALSE(result->nextButtonObject->Get_Component<Button>()->Is_Interactable());
  ASSERT_GT(Frames_Until([&] { return result->Current_Phase() == Phase::Done; }), 0);
  EXPECT_EQ(Points(), kWin_Points);

  Click("Menu_Button");
  // Both calls arrive before the scene changes. The first choice stands, so the menu opens and
  // Retry does not replace it.
  result->Back_Button_Pressed();
  result->Retry_Button_Pressed();  // a second finger on the other button
  world.Step();
  EXPECT_EQ(Scene_Manager::Active_Scene_Name(), "Menu");
  EXPECT_EQ(Points(), kWin_Points);
}

TEST_F(Mission_Finished_Test, Retry_Reopens_The_Mission) {
  Load();
  Win();
  Play_To_The_End();
  Click("Retry_Button");
  world.Step();
  EXPECT_EQ(Scene_Manager::Active_Scene_Name(), "Mission_Test");
  // Asks for the instance that the rebuilt scene registered, which must begin hidden again and not
  // carry on from the finished sortie.
  ASSERT_TRUE(Mission_Finished_CS::Instance);
  EXPECT_EQ(Mission_Finished_CS::Instance->Current_Phase(), Phase::Hidden);
  EXPECT_EQ(Points(), kWin_Points);
}

// Another way out (the options window's back-to-menu) while the screen is
// still at work: in the achievements, or halfway through the rows.
TEST_F(Mission_Finished_Test, Leaving_Mid_Count_Loses_Nothing) {
  for (const bool inTheRows : {false, true}) {
    SCOPED_TRACE(inTheRows ? "in the rows" : "in the achievements");
    // Balance, records and saved text are static, so the second pass would otherwise begin with
    // the first one's payment.
    Reset_Everything();
    Load();
    General_Settings_CS::Current_Score_Record.Total_Points = 10;
    Win();
    if (inTheRows) {
      ASSERT_GT(Frames_Until([&] { return Shown("Next_Button"); }), 0);
      Click("Next_Button");
      ASSERT_GT(Frames_Until([&] { return result->Rows_Shown() == 1; }), 0);
      // The screen still shows less than was earned, which proves that leaving now really
      // interrupts the count.
      EXPECT_LT(result->Shown_Points(), kWin_Points);
    } else {
      ASSERT_GT(Frames_Until([&] { return result->Steps_Shown() == 3; }), 0);
    }
    // Changes the scene without using the screen's own buttons, so nothing the screen does on a
    // normal exit can be relied on for the payment.
    Scene_Manager::Load_Scene("Menu");
    world.Step();
    ASSERT_EQ(Scene_Manager::Active_Scene_Name(), "Menu");
    EXPECT_EQ(Points(), 10 + kWin_Points);
    EXPECT_TRUE(Record().Is_Completed);
    const Saved_Data_Reading saved = Read_Saved_Data(Saved_Text());
    ASSERT_TRUE(saved.ok) << saved.problem;
    EXPECT_EQ(saved.data.Saved_Score_Record.Total_Points, 10 + kWin_Points);
    EXPECT_TRUE(saved.data.Saved_Scene_Records.at(0).Is_Completed);
  }
}

}  // namespace
}  // namespace sortie::test

namespace sortie::test {
namespace {

// A sortie counts at the easiest level it was flown at: the score window
// names it in the game's language and the record keeps it; a level passed
// through while play stood still (the options window pauses it) was never flown.
struct Sortie_Level_Case {
  const char* what;
  // The level at the start and the one chosen after 30 frames of play.
  Difficulty start, later;
  bool changedWhilePaused;  // and put back to `start` before play went on
  bool japanese;
  const char* line;
  // The number stored for the level that counts, from 0 for Easy to 2 for Hard.
  int keptLevel;
};

class Sortie_Level : public Mission_Finished_Test, public ::testing::WithParamInterface<Sortie_Level_Case> {};

TEST_P(Sortie_Level, Is_Named_On_The_Score_Window_And_Kept_By_The_Record) {
  const Sortie_Level_Case& c = GetParam();
  Device::Override_Language(c.japanese ? System_Language::Japanese : System_Language::English);
  Option_Data& options = General_Settings_CS::Current_Option_Data;
  // Set before the load, so the first frame of the sortie is already flown at the starting level.
  options.Difficulty_Index = int(c.start);
  Load();
  world.Step(30);
  // With the time scale at 0 the world still steps its frames, but no play time passes, as when
  // the options window is open.
  if (c.changedWhilePaused) Time::Set_Time_Scale(0);
  options.Difficulty_Index = int(c.later);
  world.Step(30);
  if (c.changedWhilePaused) {
    // The starting level is put back before time runs again, so the other level never meets a
    // moment of play.
    options.Difficulty_Index = int(c.start);
    Time::Set_Time_Scale(1);
  }
  // These frames are flown at the final level before the sortie ends, so a switch to an easier
  // level has time to count.
  world.Step(30);
  Win();
  Play_To_The_End();
  EXPECT_EQ(result->difficultyText->text, c.line);
  EXPECT_EQ(Record().Cleared_Difficulty, c.keptLevel);
  EXPECT_EQ(Read_Saved_Data(Saved_Text()).data.Saved_Scene_Records.back().Cleared_Difficulty, c.keptLevel)
      << "saved with the rest of the result";
}

// The lowest level flown wins whichever way the switch goes: Easy then Hard and Hard then Easy
// both keep 0. In the paused case Easy was set only while time stood still, so Hard, 2, remains.
INSTANTIATE_TEST_SUITE_P(
    Levels, Sortie_Level,
    ::testing::Values(
        Sortie_Level_Case{"hard throughout", Difficulty::Hard, Difficulty::Hard, false, false, "Difficulty: Hard", 2},
        Sortie_Level_Case{"normal throughout in japanese", Difficulty::Normal, Difficulty::Normal, false, true,
                          "難易度：ノーマル", 1},
        Sortie_Level_Case{"easy switched to hard", Difficulty::Easy, Difficulty::Hard, false, false,
                          "Difficulty: Easy", 0},
        Sortie_Level_Case{"hard switched to easy in japanese", Difficulty::Hard, Difficulty::Easy, false, true,
                          "難易度：イージー", 0},
        Sortie_Level_Case{"easy looked at while paused", Difficulty::Hard, Difficulty::Easy, true, false,
                          "Difficulty: Hard", 2}),
    Case_Named_By<&Sortie_Level_Case::what>{});

}  // namespace
}  // namespace sortie::test
