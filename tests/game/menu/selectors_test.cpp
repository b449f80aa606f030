// The menu's mission and aircraft selectors and the start dialog, on a small
// panel of plain objects: the unlock rule, paging, what a locked mission or
// a short balance allows, and the faults of views that do not match a list.
#include <gtest/gtest.h>

#include "game/core/general_settings.h"
#include "game/menu/mission_start.h"
#include "game/menu/player_selector.h"
#include "game/menu/scene_selector.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

using GS = General_Settings_CS;

// Builds a chain of three missions: Alpha has no trigger, Bravo names A as its trigger and Charlie
// names B. A clear can therefore open at most the next link unless several records are already
// cleared. The last number is the one the star row shows: 3 for Bravo lights three of five stars.
std::vector<Scene_Data> Three_Missions() {
  return {{"A", "Alpha", "アルファ", "", "a", "あ", 1},
          {"B", "Bravo", "ブラボー", "A", "b", "い", 3},
          {"C", "Charlie", "チャーリー", "B", "c", "う", 5}};
}

Ref<Game_Object> Make(Scene& s, const std::string& name, Transform* parent = nullptr) {
  return s.Create_Object(name, parent);
}

// Stars as children, each with its image.
Ref<Game_Object> Make_Stars(Scene& s, Transform& parent, int count) {
  // The row and its stars are separate objects because the selectors switch the stars' images, not
  // the stars themselves; the tests read a rating by walking the row's children and asking which
  // images are enabled.
  Game_Object& row = s.Create_Object("Stars", &parent);
  for (int k = 0; k < count; ++k) s.Create_Object("Star", &row.transform).Add_Component<Image>();
  return row;
}

// Fixture that wires a complete mission selector by hand. The mission list and the number of views
// are given separately, so a test can make them agree or disagree. The records and the selection
// live in the static General_Settings_CS, not in the scene, so a test may prepare them before
// Load.
class Scene_Selector_Test : public testing::Test {
 protected:
  // Everything the selector refers to is assigned inside the scene builder, before the first frame
  // runs.
  void Load(std::vector<Scene_Data> missions, int views) {
    world.Load([&](Scene& s) {
      Game_Object& root = s.Create_Object("Scene_Selector_Canvas");
      root.Add_Component<Canvas>();
      auto& sel = root.Add_Component<Menu_Scene_Selector_CS>();
      selector = sel;
      // The list is moved into the selector, so from here on the tests read it back through
      // selector->sceneDataBase.
      sel.sceneDataBase = std::move(missions);
      sel.sceneViewsParentObject = Make(s, "Views");
      for (int i = 0; i < views; ++i) sel.sceneViewObjects.push_back(Make(s, "View", &sel.sceneViewsParentObject->transform));
      sel.selectButtonObject = Make(s, "Select_Button", &root.transform);
      sel.scoreButtonObject = Make(s, "Score_Button", &root.transform);
      sel.arrowButtonObjects = {Make(s, "Left", &root.transform), Make(s, "Right", &root.transform)};
      sel.scrollMessageObject = Make(s, "Scroll", &root.transform);
      s.Create_Object("Banner", &sel.scrollMessageObject->transform).Add_Component<Text>();
      sel.titleText = s.Create_Object("Title", &root.transform).Add_Component<Text>();
      sel.messageText = s.Create_Object("Message", &root.transform).Add_Component<Text>();
      sel.lockedImage = s.Create_Object("Lock", &root.transform).Add_Component<Image>();
      sel.backgroundImage = root.Add_Component<Image>();
      sel.starsParent = Make_Stars(s, root.transform, 5);
    });
    // The first frame is where the selector checks its wiring and applies the unlock rule. Tests
    // look at records, texts and views only after this step.
    world.Step();
  }
  // Returns the lock flags in the order of the mission list, not of the dictionary, so they can be
  // compared with a plain literal. It needs a record for every listed mission, which the selector
  // has made by the end of Load even when none was saved.
  std::vector<bool> Locks() const {
    std::vector<bool> out;
    for (const Scene_Data& d : selector->sceneDataBase) out.push_back(GS::Scene_Record_Dic.find(d.Scene_Name)->second.Is_Locked);
    return out;
  }
  // Asks each view for its own active flag, so the answer does not depend on whether the parents
  // are active.
  std::vector<bool> Views_Shown() const {
    std::vector<bool> out;
    for (const Ref<Game_Object>& v : selector->sceneViewObjects) out.push_back(v->Active_Self());
    return out;
  }
  Test_World world;
  Ref<Menu_Scene_Selector_CS> selector;
};

// One row of the unlock table: the records found when the menu opens, then the lock flags, the
// selected mission and whether the unlock effect plays.
struct Unlock_Case {
  const char* name;
  std::vector<std::pair<std::string, Scene_Record>> saved;  // records before the menu opens
  std::vector<bool> locked;
  // Index into the mission list; when several missions open together it is the last of them.
  int selected;
  bool effect;
};

// Sets only the two flags the unlock rule needs. The title stays empty, which lets the test see
// that the selector fills it in.
Scene_Record Record(bool locked, bool cleared) {
  Scene_Record r;
  r.Is_Locked = locked;
  r.Is_Cleared = cleared;
  return r;
}

// The base fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class Unlock_Rule_Test : public Scene_Selector_Test, public testing::WithParamInterface<Unlock_Case> {};

TEST_P(Unlock_Rule_Test, Unlocks_By_The_Trigger_Missions_Record) {
  const Unlock_Case& c = GetParam();
  // The records must be in place before Load, since the selector reads them during the frame that
  // Load steps.
  for (const auto& [key, record] : c.saved) GS::Scene_Record_Dic[key] = record;
  Load(Three_Missions(), 3);
  EXPECT_EQ(Locks(), c.locked);
  EXPECT_EQ(GS::Selected_Scene_Index, c.selected);
  // The name has to follow the index, because the start dialog looks the mission up by
  // Selected_Scene_Name and does not use the index.
  EXPECT_EQ(GS::Selected_Scene_Name, selector->sceneDataBase[c.selected].Scene_Name);
  EXPECT_EQ(GS::Scene_Record_Dic.find("B")->second.Scene_Title, "Bravo") << "titles are refreshed from the list";
  // The selector reports that it is waiting exactly when something was newly opened; the remaining
  // checks follow that effect through time.
  EXPECT_EQ(selector->Is_Waiting(), c.effect);
  if (c.effect) {
    EXPECT_FALSE(selector->selectButtonObject->Active_Self()) << "no button while the effect plays";
    // At 0.55 s the banner is up. The further 1.6 s below bring the clock to 2.15 s, by which time
    // the effect must have ended and given the select button back.
    world.Advance_Seconds(0.55);
    EXPECT_TRUE(selector->scrollMessageObject->Active_Self());
    EXPECT_EQ(selector->scrollMessageObject->Get_Component_In_Children<Text>()->text, "Unlocked");
    world.Advance_Seconds(1.6);
    EXPECT_FALSE(selector->Is_Waiting());
    EXPECT_FALSE(selector->lockedImage->Is_Enabled());
    // The lock image is switched off at the end, yet its alpha must be back at 1: the same image
    // is used for the next locked mission and would otherwise appear faded.
    EXPECT_FLOAT_EQ(selector->lockedImage->color.w, 1);
    EXPECT_TRUE(selector->selectButtonObject->Active_Self());
  }
}

// In the case with A and B both cleared, B is still saved as locked: A opens B, and B's own clear
// opens C in the same pass, so all three are open and C, index 2, is selected. A merely played
// mission opens nothing, because the rule looks at Is_Cleared.
INSTANTIATE_TEST_SUITE_P(
    Records, Unlock_Rule_Test,
    testing::Values(
        Unlock_Case{"First_Run", {}, {false, true, true}, 0, false},
        Unlock_Case{"A_Cleared", {{"A", Record(false, true)}}, {false, false, true}, 1, true},
        Unlock_Case{"A_Played_Not_Cleared", {{"A", Record(false, false)}}, {false, true, true}, 0, false},
        Unlock_Case{"A_And_B_Cleared_In_One_Go",
                    {{"A", Record(false, true)}, {"B", Record(true, true)}, {"C", Record(true, false)}},
                    {false, false, false}, 2, true},
        // C's trigger B has no record yet when C is visited: it opens at once.
        Unlock_Case{"Trigger_Without_Record", {{"C", Record(true, false)}, {"A", Record(false, false)}},
                    {false, true, true}, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Scene_Selector_Test, A_Locked_Mission_Says_What_Unlocks_It_And_Hides_Select_At_Once) {
  Load(Three_Missions(), 3);
  EXPECT_EQ(selector->messageText->text, "");
  // The argument is true for left and false for right, so this goes from Alpha to Bravo. The
  // message below names the trigger by its title, Alpha, and not by its key, A.
  selector->Arrow_Button_Pressed(false);
  EXPECT_EQ(selector->messageText->text, "Clear \"Alpha\" to unlock.");
  // In the same frame as the arrow: the button is gone and the press refused.
  EXPECT_FALSE(selector->selectButtonObject->Active_Self());
  EXPECT_FALSE(selector->scoreButtonObject->Active_Self());
  EXPECT_TRUE(selector->lockedImage->Is_Enabled());
  // No frame is stepped after the arrow, so the refusal cannot rely on a later update hiding the
  // button. A refused press also leaves the panel open.
  EXPECT_FALSE(selector->Select_Button_Pressed());
  EXPECT_FALSE(selector->Score_Button_Pressed());
  EXPECT_TRUE(selector->Is_Open());
  // Bravo's value of 3 lights the first three images and leaves the last two off.
  std::vector<bool> stars;
  for (Transform* star : selector->starsParent->transform.Children())
    stars.push_back(star->gameObject().Get_Component<Image>()->Is_Enabled());
  EXPECT_EQ(stars, (std::vector<bool>{true, true, true, false, false}));
}

TEST_F(Scene_Selector_Test, Arrows_Wrap_By_The_Mission_List_And_Show_Only_The_Selected_View) {
  Load(Three_Missions(), 3);
  // From index 0 a step left lands on 2 and a step right from 2 lands on 0. Name and views must
  // move with the index in the same call.
  selector->Arrow_Button_Pressed(true);
  EXPECT_EQ(GS::Selected_Scene_Index, 2) << "left of the first is the last";
  EXPECT_EQ(GS::Selected_Scene_Name, "C");
  EXPECT_EQ(Views_Shown(), (std::vector<bool>{false, false, true}));
  selector->Arrow_Button_Pressed(false);
  EXPECT_EQ(GS::Selected_Scene_Index, 0) << "right of the last is the first";
  EXPECT_EQ(Views_Shown(), (std::vector<bool>{true, false, false}));
}

TEST_F(Scene_Selector_Test, Views_That_Do_Not_Match_The_List_Are_Reported_And_Never_Read_Past) {
  // The mismatched views make the selector log errors on purpose, so the world is told before the
  // first load.
  world.Expect_Errors();
  // One view is too few for three missions and five are too many; paging must go by the list in
  // both cases.
  for (int views : {1, 5}) {
    SCOPED_TRACE(views);
    Load(Three_Missions(), views);
    EXPECT_TRUE(world.Log_Contains("'Scene Views' are not set correctly."));
    // Six steps go round the three missions twice, so each index is reached, including those
    // without a view.
    for (int step = 0; step < 6; ++step) {
      selector->Arrow_Button_Pressed(false);
      const std::vector<bool> shown = Views_Shown();
      // With one view nothing is shown while index 1 or 2 is selected; with five views the last
      // two stay hidden throughout.
      for (int j = 0; j < views; ++j) EXPECT_EQ(shown[j], j == GS::Selected_Scene_Index);
    }
    EXPECT_LT(GS::Selected_Scene_Index, 3);
  }
}

TEST_F(Scene_Selector_Test, An_Empty_List_Is_An_Error_And_A_Closed_Panel) {
  world.Expect_Errors();
  Load({}, 0);
  EXPECT_TRUE(world.Log_Contains("Menu_Scene_Selector_CS: 'sceneDataBase' is empty"));
  EXPECT_FALSE(selector->Is_Open());
  // With no mission there is nothing to index or wrap around, so arrow, open and select must each
  // return without effect, and the panel must not open on request.
  selector->Arrow_Button_Pressed(false);
  selector->Open_Scene_Selector();
  EXPECT_FALSE(selector->Select_Button_Pressed());
  EXPECT_FALSE(selector->Is_Open());
}

TEST_F(Scene_Selector_Test, A_Trigger_That_Names_No_Mission_Is_Reported_By_Name) {
  world.Expect_Errors();
  std::vector<Scene_Data> missions = Three_Missions();
  // Only Charlie's trigger is broken, so a single error is expected. It has to name both the
  // missing trigger and the mission that asks for it, or an author could not find the entry.
  missions[2].Trigger_Scene_Name = "Mission_Typo";
  Load(missions, 3);
  const auto errors = world.Error_Lines();
  // The count is asserted before the line is read, since errors[0] needs at least one entry.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("'Mission_Typo'"), std::string::npos);
  EXPECT_NE(errors[0].find("'C'"), std::string::npos);
}

TEST(Mission_Start_Test, Play_Refuses_A_Locked_Mission_And_Opens_An_Open_One_By_Name) {
  Test_World world;
  // Set by the scene's builder, so it turns true only if the mission scene is really built.
  bool opened = false;
  // The locked mission is registered as a scene too, so staying in Test_Scene is due to the lock
  // and not to a name that cannot be found.
  world.Add_Scene("Locked_One", [](Scene&) {});
  world.Add_Scene("Open_One", [&opened](Scene&) { opened = true; });
  Ref<Menu_Mission_Start_CS> dialog;
  world.Load([&](Scene& s) {
    Game_Object& root = s.Create_Object("Mission_Start_Canvas");
    root.Add_Component<Canvas>();
    dialog = root.Add_Component<Menu_Mission_Start_CS>();
    dialog->sceneNameText = s.Create_Object("Scene", &root.transform).Add_Component<Text>();
    dialog->playerNameText = s.Create_Object("Player", &root.transform).Add_Component<Text>();
    dialog->playButtonObject = s.Create_Object("Play_Button", &root.transform);
  });
  world.Step();
  EXPECT_FALSE(dialog->Is_Open());
  // This creates the record with its default flags, and the default is locked; the other mission
  // has to be unlocked explicitly.
  GS::Scene_Record_Dic["Locked_One"].Scene_Title = "Far Away";
  GS::Scene_Record_Dic["Open_One"].Is_Locked = false;
  GS::Scene_Record_Dic["Open_One"].Scene_Title = "Near By";
  GS::Player_Record_Dic["Swallow"].Player_Name = "Swallow";
  GS::Selected_Player_Name = "Swallow";

  GS::Selected_Scene_Name = "Locked_One";
  // Opening the dialog turns the selected keys into display names through the two record
  // dictionaries.
  dialog->Open_Mission_Start();
  EXPECT_EQ(dialog->sceneNameText->text, "Level >> \"Far Away\"");
  EXPECT_EQ(dialog->playerNameText->text, "Aircraft >> \"Swallow\"");
  dialog->Play_Button_Pushed();
  // A scene change takes effect in a later frame, so the step is needed before the active scene
  // says anything about the press.
  world.Step();
  EXPECT_EQ(Scene_Manager::Active_Scene_Name(), "Test_Scene");
  EXPECT_TRUE(world.Log_Contains("'Locked_One' is locked"));

  // The dialog is not reopened after the selection changes; the press itself looks up the selected
  // mission and its lock.
  GS::Selected_Scene_Name = "Open_One";
  dialog->Play_Button_Pushed();
  world.Step();
  EXPECT_EQ(Scene_Manager::Active_Scene_Name(), "Open_One");
  EXPECT_TRUE(opened);
}

// Fixture for the aircraft selector. Costs, number of views and balance vary on their own, while
// each aircraft gets the speed 2 that the star check relies on.
class Player_Selector_Test : public testing::Test {
 protected:
  void Load(std::vector<int> costs, int views, int balance) {
    // The balance is put in place before the panel opens, because opening writes the point texts
    // and decides whether the aircraft is affordable.
    GS::Current_Score_Record.Total_Points = balance;
    auto base = std::make_shared<Player_Data_Base>();
    for (size_t i = 0; i < costs.size(); ++i) {
      Player_Data d;
      d.Name = "Plane_" + std::to_string(i);
      d.Name_JPN = "機" + std::to_string(i);
      d.Cost = costs[i];
      d.Speed = 2;
      base->playerData.push_back(d);
    }
    world.Load([&](Scene& s) {
      Game_Object& root = s.Create_Object("Player_Selector_Canvas");
      root.Add_Component<Canvas>();
      auto& sel = root.Add_Component<Menu_Player_Selector_CS>();
      selector = sel;
      sel.playerDataBase = base;
      sel.playerViewsParentObject = Make(s, "Views");
      for (int i = 0; i < views; ++i)
        sel.playerViewsObjects.push_back(Make(s, "View", &sel.playerViewsParentObject->transform));
      sel.selectButtonObject = Make(s, "Select_Button", &root.transform);
      sel.nameText = s.Create_Object("Name", &root.transform).Add_Component<Text>();
      sel.currentPointsText = s.Create_Object("Current", &root.transform).Add_Component<Text>();
      sel.costPointsText = s.Create_Object("Cost", &root.transform).Add_Component<Text>();
      sel.totalPointsText = s.Create_Object("Total", &root.transform).Add_Component<Text>();
      sel.messageText = s.Create_Object("Message", &root.transform).Add_Component<Text>();
      sel.speedStarsParent = Make_Stars(s, root.transform, 3);
    });
    world.Step();
    // Unlike the mission selector, this panel is opened by an explicit call. With an empty list
    // the call is made as well and must leave the panel closed.
    selector->Open_Player_Selector();
  }
  Test_World world;
  Ref<Menu_Player_Selector_CS> selector;
};

TEST_F(Player_Selector_Test, The_Balance_Decides_Whether_An_Aircraft_Can_Be_Chosen) {
  struct Case {
    int balance, cost;
    const char *current, *costText, *total;
    bool selectable;
  };
  // The total is balance minus cost: 500 - 800 gives -300 and refuses, 800 - 800 gives 0 and is
  // still enough. A free aircraft shows its cost as 0pt, without a minus sign.
  for (const Case& c : {Case{500, 800, "500pt", "-800pt", "-300pt", false}, Case{800, 800, "800pt", "-800pt", "0pt", true},
                        Case{0, 0, "0pt", "0pt", "0pt", true},
                        Case{300, 0, "300pt", "0pt", "300pt", true}}) {
    SCOPED_TRACE(c.total);
    Load({c.cost}, 1, c.balance);
    EXPECT_EQ(selector->currentPointsText->text, c.current);
    EXPECT_EQ(selector->costPointsText->text, c.costText);
    EXPECT_EQ(selector->totalPointsText->text, c.total);
    // Colour, button, message and the result of the press must all tell the same story, so one
    // flag drives the four checks.
    EXPECT_EQ(selector->totalPointsText->color, c.selectable ? selector->enoughColor : selector->shortColor);
    EXPECT_EQ(selector->selectButtonObject->Active_Self(), c.selectable);
    EXPECT_EQ(selector->messageText->Is_Enabled(), !c.selectable);
    EXPECT_EQ(selector->Select_Button_Pressed(), c.selectable);
  }
  // Speed 2 lights two of the three stars.
  std::vector<bool> stars;
  for (Transform* star : selector->speedStarsParent->transform.Children())
    stars.push_back(star->gameObject().Get_Component<Image>()->Is_Enabled());
  EXPECT_EQ(stars, (std::vector<bool>{true, true, false}));
}

TEST_F(Player_Selector_Test, Pages_By_The_Aircraft_List_Whatever_The_Views_And_Records_Every_Aircraft) {
  world.Expect_Errors();
  for (int views : {3, 2, 6}) {  // the matching case first: the log accumulates
    SCOPED_TRACE(views);
    // The index 7 comes back as 1, its remainder for three aircraft; holding it to the end of the
    // list would give 2.
    GS::Selected_Player_Index = 7;  // left by a longer list
    Load({0, 100, 200}, views, 1000);
    // Records are made for the whole list at loading, not only for the aircraft that is selected.
    EXPECT_EQ(GS::Player_Record_Dic.size(), 3u);
    EXPECT_EQ(GS::Player_Record_Dic.find("Plane_2")->second.Player_Name_JPN, "機2");
    EXPECT_EQ(world.Log_Contains("'Player Views' are not set correctly."), views != 3);
    EXPECT_EQ(GS::Selected_Player_Index, 1);
    std::vector<int> seen;
    // Four steps left from 1 give 0, 2, 1 and 0, which passes the wrap and reaches each aircraft.
    // With two views, index 2 is selected although no view stands for it.
    for (int step = 0; step < 4; ++step) {
      selector->Arrow_Button_Pressed(true);
      seen.push_back(GS::Selected_Player_Index);
      for (int j = 0; j < views; ++j)
        EXPECT_EQ(selector->playerViewsObjects[j]->Active_Self(), j == GS::Selected_Player_Index);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 2, 1, 0})) << "every aircraft can be reached";
    EXPECT_EQ(GS::Selected_Player_Name, "Plane_0");
  }
}

TEST_F(Player_Selector_Test, An_Empty_List_Is_An_Error_And_A_Closed_Panel) {
  world.Expect_Errors();
  Load({}, 0, 100);
  EXPECT_TRUE(world.Log_Contains("'playerDataBase' lists no aircraft"));
  EXPECT_FALSE(selector->Is_Open());
  selector->Arrow_Button_Pressed(false);
  EXPECT_FALSE(selector->Select_Button_Pressed());
}

}  // namespace
}  // namespace sortie::test
