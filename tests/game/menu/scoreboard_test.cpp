// The scoreboard as the menu opens it: the selected mission's record row by
// row, tinted by what was earned, read when it opens and never written.
#include "game/menu/scoreboard.h"

#include <gtest/gtest.h>

#include <array>

#include "content/menu/scoreboard_panel.h"
#include "game/core/general_settings.h"
#include "platform/object/game_object.h"
#include "platform/system/device.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/case_name.h"
#include "support/test_world.h"

namespace sortie {
namespace {

using S = General_Settings_CS;

// The order is shared with the earned and values arrays of Board_Case: index 5 is the hit rate in
// all three. A row moved here must be moved in the cases too.
constexpr const char* kRows[] = {"Cleared_Row", "No_Continue_Row", "No_Boost_Row", "No_Reticle_Row",
                                 "No_Radar_Row", "Hit_Rate_Row",    "Shot_Dist_Row"};

// One mission record and what the board should make of it: the background, and for the seven rows
// whether they are lit and what they read.
struct Board_Case {
  const char* what;
  // When false no record is added at all and the record member is ignored.
  bool hasRecord;
  Scene_Record record;
  // Used as an index into the test's tints array, so the order here and there must stay the same.
  enum Tint { No_Cleared, Cleared, Completed } background;
  std::array<bool, 7> earned;
  std::array<const char*, 7> values;
};

// Cleared but not completed, with two achievements beside the clear. The best shot distance has a
// value though its flag is off, so that row must show 1234.5m and still be unlit.
Scene_Record Partly_Done() {
  Scene_Record r;
  r.Is_Cleared = true;
  r.No_Boost = true;
  r.Hit_Rate = true;
  r.Cleared_Times = 3;
  r.No_Continue_Times = 0;
  r.No_Boost_Times = 2;
  r.Best_Hit_Rate = 66.66f;
  r.Best_Shot_Dist = 1234.5f;
  return r;
}

// Best values on a tie of the shown decimal: the result window showed these
// as "12.3%" and "0.5m" when they were set, and the board must agree.
Scene_Record Ties() {
  Scene_Record r;
  r.Cleared_Times = 1;
  // 12.25 is exact in binary, a true tie: rounding half to even would give 12.2, and the board
  // must show 12.3. For 0.45f, rounding the exact float would give 0.4 where 0.5 is expected.
  r.Best_Hit_Rate = 12.25f;
  r.Best_Shot_Dist = 0.45f;  // the float lies just below 0.45
  return r;
}

Scene_Record All_Done() {
  Scene_Record r;
  r.Is_Cleared = r.No_Continue = r.No_Boost = r.No_Reticle = r.No_Radar = r.Hit_Rate = r.Shot_Dist = true;
  r.Is_Completed = true;
  r.Cleared_Times = 12;
  r.No_Continue_Times = 9;
  r.No_Boost_Times = 1;
  r.No_Reticle_Times = 4;
  r.No_Radar_Times = 100;
  r.Best_Hit_Rate = 100;
  // Earned, yet it rounds to 0.0m. The row must be lit by the flag and not by the number shown.
  r.Best_Shot_Dist = 0.04f;
  return r;
}

class Scoreboard_Test : public testing::TestWithParam<Board_Case> {
 protected:
  // Builds the panel and runs one frame, but leaves it closed; the test opens it.
  void Load() {
    world.Load([this](Scene& scene) { board = content::Build_Scoreboard_Panel(scene); });
    world.Step();
  }
  // The rows use the same part names, so a search of the whole scene could return another row's
  // text. Only direct children are compared, and a missing part throws with its name instead of
  // giving a null.
  Game_Object& Row(const char* row, const char* part) const {
    for (Transform* child : world.scene().Find(row)->transform.Children())
      if (child->gameObject().name == part) return child->gameObject();
    throw std::runtime_error(std::string(row) + " has no " + part);
  }
  const Text& Name(const char* row) const { return *Row(row, "Name_Text").Get_Component<Text>(); }
  const Text& Value(const char* row) const { return *Row(row, "Value_Text").Get_Component<Text>(); }
  // The icon sits below the name text, not directly under the row, hence the search through the
  // children of Name_Text.
  const Image& Icon(const char* row) const {
    return *Row(row, "Name_Text").Get_Component_In_Children<Image>();
  }
  // Closing disables the canvas and leaves the object active, so Find still returns it while the
  // board is hidden.
  bool Shown() const { return world.scene().Find("Scoreboard_Canvas")->Get_Component<Canvas>()->Is_Enabled(); }

  test::Test_World world;
  Ref<Menu_Scoreboard_CS> board;
};

TEST_P(Scoreboard_Test, Shows_The_Selected_Missions_Record_Row_By_Row) {
  const Board_Case& c = GetParam();
  // 77 occurs in none of the expected values, so a board that read the wrong mission would fail in
  // the first row.
  S::Find_Or_Add_Scene_Record("Mission_01").Cleared_Times = 77;  // another mission's record is not shown
  if (c.hasRecord) S::Find_Or_Add_Scene_Record("Mission_02") = c.record;
  S::Selected_Scene_Name = "Mission_02";
  Load();
  EXPECT_FALSE(Shown()) << "hidden until opened";
  board->Open_Scoreboard();
  EXPECT_TRUE(Shown());

  // In the order of Board_Case::Tint.
  const Vec4 tints[] = {board->noClearedColor, board->clearedColor, board->completedColor};
  EXPECT_EQ(board->backgroundImage->color, tints[c.background]);
  for (size_t i = 0; i < 7; ++i) {
    const Vec4 colour = c.earned[i] ? board->achievementsSuccessColor : board->achievementsYetColor;
    EXPECT_EQ(Name(kRows[i]).color, colour) << kRows[i];
    EXPECT_EQ(Icon(kRows[i]).color, colour) << kRows[i] << " icon";
    EXPECT_EQ(Value(kRows[i]).color, colour) << kRows[i] << " value";
    EXPECT_EQ(Value(kRows[i]).text, c.values[i]) << kRows[i];
  }
  // A board that fetched the record with Find_Or_Add_Scene_Record would pass the checks above and
  // still leave an empty record behind.
  EXPECT_EQ(S::Scene_Record_Dic.contains("Mission_02"), c.hasRecord) << "looking adds no record";
}

// The first two cases expect the same picture: no record and a default one look alike, and only
// the final check on the dictionary tells them apart. In the tie case the mission counts one clear
// while Is_Cleared is off, so the background and the row stay unlit.
INSTANTIATE_TEST_SUITE_P(
    Scoreboard, Scoreboard_Test,
    testing::Values(
        Board_Case{"never played", false, {}, Board_Case::No_Cleared, {}, {"0", "0", "0", "0", "0", "0.0%", "0.0m"}},
        Board_Case{"a fresh record", true, {}, Board_Case::No_Cleared, {}, {"0", "0", "0", "0", "0", "0.0%", "0.0m"}},
        Board_Case{"cleared with some achievements",
                   true,
                   Partly_Done(),
                   Board_Case::Cleared,
                   {true, false, true, false, false, true, false},
                   {"3", "0", "2", "0", "0", "66.7%", "1234.5m"}},
        Board_Case{"ties of the last decimal",
                   true,
                   Ties(),
                   Board_Case::No_Cleared,
                   {},
                   {"1", "0", "0", "0", "0", "12.3%", "0.5m"}},
        Board_Case{"completed",
                   true,
                   All_Done(),
                   Board_Case::Completed,
                   {true, true, true, true, true, true, true},
                   {"12", "9", "1", "4", "100", "100.0%", "0.0m"}}),
    test::Case_Named_By<&Board_Case::what>{});

// The Cleared row names the hardest level the mission was cleared at, in
// the game's language; a mission not cleared shows no level, whatever its
// record holds, and a record from before the levels was cleared on Normal.
struct Mark_Case {
  const char* what;
  bool cleared;
  // As the cases have it, 0 is Easy, 1 is Normal and 2 is Hard.
  int level;
  bool japanese;
  const char* shown;
};

class Scoreboard_Mark_Test : public testing::TestWithParam<Mark_Case> {};

TEST_P(Scoreboard_Mark_Test, The_Cleared_Row_Names_The_Level_Of_The_Best_Clear) {
  const Mark_Case& c = GetParam();
  test::Test_World world;
  // Set before the panel is built, so the language holds both while it is built and when it opens.
  Device::Override_Language(c.japanese ? System_Language::Japanese : System_Language::English);
  Scene_Record& r = S::Find_Or_Add_Scene_Record("Mission_02");
  r.Is_Cleared = c.cleared;
  r.Cleared_Difficulty = c.level;
  S::Selected_Scene_Name = "Mission_02";
  Ref<Menu_Scoreboard_CS> board;
  world.Load([&](Scene& scene) { board = content::Build_Scoreboard_Panel(scene); });
  world.Step();
  board->Open_Scoreboard();
  // Stays null if the row has no such child, and the assertion then stops the test before the text
  // is read.
  const Game_Object* mark = nullptr;
  for (Transform* child : world.scene().Find("Cleared_Row")->transform.Children())
    if (child->gameObject().name == "Cleared_Difficulty_Text") mark = &child->gameObject();
  ASSERT_NE(mark, nullptr) << "the mark sits in the Cleared row";
  const Text& text = *mark->Get_Component<Text>();
  EXPECT_EQ(text.text, c.shown);
  EXPECT_EQ(text.color, board->Get_Achievements_Color(c.cleared)) << "lit as the row is";
}

// The last case keeps level 2 with the clear switched off: the mark must be empty, so the flag
// decides and not the stored level.
INSTANTIATE_TEST_SUITE_P(
    Levels, Scoreboard_Mark_Test,
    testing::Values(Mark_Case{"cleared on easy", true, 0, false, "Cleared on Easy"},
                    Mark_Case{"cleared before the levels", true, 1, false, "Cleared on Normal"},
                    Mark_Case{"cleared on hard", true, 2, false, "Cleared on Hard"},
                    Mark_Case{"cleared on hard in japanese", true, 2, true, "クリア難易度：ハード"},
                    Mark_Case{"not cleared", false, 2, false, ""}),
    test::Case_Named_By<&Mark_Case::what>{});

// Opens the board twice with a change to the record in between, to pin down the moment at which
// the record is read.
TEST(Scoreboard_Panel, Is_Read_When_It_Opens_And_Close_Hides_It_And_Hands_Back) {
  test::Test_World world;
  Ref<Menu_Scoreboard_CS> board;
  world.Load([&](Scene& scene) { board = content::Build_Scoreboard_Panel(scene); });
  world.Step();
  int closed = 0;
  board->onClosed = [&] { ++closed; };
  S::Selected_Scene_Name = "Mission_01";
  S::Find_Or_Add_Scene_Record("Mission_01").Scene_Title = "First Strike";
  board->Open_Scoreboard();
  // The same text object is watched through both openings; the scene is not loaded again, so the
  // reference stays good.
  const Text& cleared = *board->clearedValueText;
  EXPECT_EQ(cleared.text, "0");
  EXPECT_EQ(board->titleText->text, "First Strike");
  S::Find_Or_Add_Scene_Record("Mission_01").Cleared_Times = 5;
  // Ten frames give an update that runs per frame ample chance to show the 5, which must not
  // appear yet.
  world.Step(10);
  EXPECT_EQ(cleared.text, "0") << "not updated while open";

  world.scene().Find("Close_Button")->Get_Component<Button>()->Click();
  EXPECT_FALSE(board->Is_Open());
  // Exactly one call: none while the board was open, and no second one from the same click.
  EXPECT_EQ(closed, 1) << "the scene goes back to the mission selector";
  board->Open_Scoreboard();
  EXPECT_EQ(cleared.text, "5") << "the next opening reads it again";
}

}  // namespace
}  // namespace sortie
