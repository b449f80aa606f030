/*
 * Checks the static settings holder: the values it has at program start and after Reset, its
 * language rule, and the records it makes on demand. The holder's fields are static and so outlive
 * each test, which is why the fixture puts the fields and the device language back on both sides
 * of a test. A table of named predicates says what the initial values are, and a helper that
 * spoils those values proves that Reset really restores them. A snapshot taken during static
 * initialisation links program start to the same table.
 */
#include "game/core/general_settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/system/device.h"
#include "support/case_name.h"

namespace sortie {
namespace {

using S = General_Settings_CS;

class General_Settings_Test : public testing::Test {
 protected:
  // The log is cleared last, so a line written by the two calls before it cannot reach a test that
  // compares the whole list of Info lines.
  void SetUp() override {
    S::Reset();
    Device::Override_Language(std::nullopt);
    Log::Clear();
  }
  // Leaves the static fields and the device language as they were found, for tests in the same
  // program that do not use this fixture. The log is left alone here, since SetUp empties it
  // before the next test of the fixture.
  void TearDown() override {
    S::Reset();
    Device::Override_Language(std::nullopt);
  }
  // Copies the texts in log order and drops the other levels, so a warning or an error does not
  // disturb a comparison with an exact list.
  static std::vector<std::string> Info_Lines() {
    std::vector<std::string> out;
    for (const auto& line : Log::Lines())
      if (line.level == Log_Level::Info) out.push_back(line.text);
    return out;
  }
};

// Every value a first run without saved data starts from.
struct First_Run_Field {
  const char* name;
  // Reads the live static field at each call and captures nothing, so one table serves both before
  // and after the fields are changed.
  std::function<bool()> holdsInitialValue;
};

// Built on the first call and shared from then on. A new row also needs a differing value in
// Dirty_Every_Field, or the count in the Reset test comes out one short.
const std::vector<First_Run_Field>& First_Run_Fields() {
  static const std::vector<First_Run_Field> fields = {
      {"Use_Japanese", [] { return S::Use_Japanese == true; }},
      {"Rendering_Index", [] { return S::Current_Option_Data.Rendering_Index == 1; }},
      {"Sea_Quality_Index", [] { return S::Current_Option_Data.Sea_Quality_Index == 1; }},
      {"Enable_Reticle", [] { return S::Current_Option_Data.Enable_Reticle == true; }},
      {"Enable_Radar", [] { return S::Current_Option_Data.Enable_Radar == true; }},
      {"Invert_Pitch", [] { return S::Current_Option_Data.Invert_Pitch == false; }},
      {"Novice_Mode", [] { return S::Current_Option_Data.Novice_Mode == false; }},
      {"Enable_BGM", [] { return S::Current_Option_Data.Enable_BGM == true; }},
      {"Enable_Sound", [] { return S::Current_Option_Data.Enable_Sound == true; }},
      {"Enable_FPS", [] { return S::Current_Option_Data.Enable_FPS == false; }},
      {"Total_Points", [] { return S::Current_Score_Record.Total_Points == 0; }},
      {"Kills_Bomber", [] { return S::Current_Score_Record.Kills_Bomber == 0; }},
      {"Kills_Fighter", [] { return S::Current_Score_Record.Kills_Fighter == 0; }},
      {"Kills_Artillery", [] { return S::Current_Score_Record.Kills_Artillery == 0; }},
      {"Kills_Secret", [] { return S::Current_Score_Record.Kills_Secret == 0; }},
      {"Kills_Battleship", [] { return S::Current_Score_Record.Kills_Battleship == 0; }},
      {"Kills_Destroyer", [] { return S::Current_Score_Record.Kills_Destroyer == 0; }},
      {"Kills_PTBoat", [] { return S::Current_Score_Record.Kills_PTBoat == 0; }},
      {"Scene_Record_Dic", [] { return S::Scene_Record_Dic.empty(); }},
      {"Player_Record_Dic", [] { return S::Player_Record_Dic.empty(); }},
      {"Selected_Scene_Index", [] { return S::Selected_Scene_Index == 0; }},
      {"Selected_Scene_Name", [] { return S::Selected_Scene_Name.empty(); }},
      {"Selected_Player_Index", [] { return S::Selected_Player_Index == 0; }},
      {"Selected_Player_Name", [] { return S::Selected_Player_Name.empty(); }},
      {"IsFireButtonPressing", [] { return S::IsFireButtonPressing == false; }},
      {"IsBoostButtonPressing", [] { return S::IsBoostButtonPressing == false; }},
      {"IsZoomButtonPressing", [] { return S::IsZoomButtonPressing == false; }},
      {"IsViewButtonPressing", [] { return S::IsViewButtonPressing == false; }},
      {"IsJoystickTouching", [] { return S::IsJoystickTouching == false; }},
  };
  return fields;
}

// Gives each field in the table a value that its predicate rejects. A value equal to the initial
// one, such as 1 for Rendering_Index, would make the Reset test stop at its count.
void Dirty_Every_Field() {
  S::Use_Japanese = false;
  // The braces fill members by position, so a change in the order of the structure changes which
  // member gets which value. Members past the end of the list keep their defaults.
  S::Current_Option_Data = {3, 0, false, false, true, true, false, false, true};
  S::Current_Score_Record = {500, 1, 2, 3, 4, 5, 6, 7};
  // Indexing adds the missing entry, which is enough to make the dictionary predicate fail, as it
  // asks for an empty dictionary.
  S::Scene_Record_Dic["Mission_01"].Is_Locked = false;
  S::Player_Record_Dic["Fighter"].Kills = 2;
  S::Selected_Scene_Index = 4;
  S::Selected_Scene_Name = "Mission_05";
  S::Selected_Player_Index = 2;
  S::Selected_Player_Name = "Fighter";
  S::IsFireButtonPressing = S::IsBoostButtonPressing = S::IsZoomButtonPressing = true;
  S::IsViewButtonPressing = S::IsJoystickTouching = true;
}

// Everything the holder keeps, to compare the values a program starts with
// against the values Reset gives, which the tests below check field by field.
struct Settings_Snapshot {
  bool useJapanese;
  Option_Data options;
  Score_Record score;
  // Sizes are enough here, because the state compared against is an empty dictionary. The contents
  // of records are not compared.
  size_t sceneRecords, playerRecords;
  int sceneIndex;
  std::string sceneName;
  int playerIndex;
  std::string playerName;
  bool fire, boost, zoom, view, stick;
  // The defaulted comparison takes in a newly added member by itself, but Take_Snapshot has to
  // fill that member too.
  bool operator==(const Settings_Snapshot&) const = default;
};

Settings_Snapshot Take_Snapshot() {
  // Listed in the order the members are declared. The five flags at the end share one type, so
  // swapping two of them would still compile.
  return {S::Use_Japanese,
          S::Current_Option_Data,
          S::Current_Score_Record,
          S::Scene_Record_Dic.size(),
          S::Player_Record_Dic.size(),
          S::Selected_Scene_Index,
          S::Selected_Scene_Name,
          S::Selected_Player_Index,
          S::Selected_Player_Name,
          S::IsFireButtonPressing,
          S::IsBoostButtonPressing,
          S::IsZoomButtonPressing,
          S::IsViewButtonPressing,
          S::IsJoystickTouching};
}

// Taken while the test program starts, before any test has run: the fields
// as a program that has just started holds them.
const Settings_Snapshot kAt_Program_Start = Take_Snapshot();

// SetUp has just called Reset, so the snapshot taken here holds Reset's values and the constant
// holds those from before main.
TEST_F(General_Settings_Test, A_Program_Starts_With_The_Values_Reset_Gives) {
  EXPECT_TRUE(Take_Snapshot() == kAt_Program_Start);
}

// Uses EXPECT inside the loop, so one run names all the fields that are wrong instead of stopping
// at the first.
TEST_F(General_Settings_Test, First_Run_Starts_From_The_Initial_Values) {
  for (const auto& field : First_Run_Fields()) EXPECT_TRUE(field.holdsInitialValue()) << field.name;
}

TEST_F(General_Settings_Test, Reset_Brings_Every_Field_Back_To_Its_Initial_Value) {
  Dirty_Every_Field();
  size_t dirtied = 0;
  // Each false predicate adds 1, so the sum must reach the number of rows, 29 as the table stands.
  // Without this check, a field that was never changed would pass the test after Reset without
  // proving anything.
  for (const auto& field : First_Run_Fields()) dirtied += !field.holdsInitialValue();
  ASSERT_EQ(dirtied, First_Run_Fields().size()) << "every field should have been changed";
  S::Reset();
  for (const auto& field : First_Run_Fields()) EXPECT_TRUE(field.holdsInitialValue()) << field.name;
}

struct Language_Case {
  const char* what;
  bool useJapanese;
  System_Language device;
  bool japanese;
};

// The fixture already derives from testing::Test, so the parameter comes from WithParamInterface.
// TestWithParam would bring in a second testing::Test base.
class Language_Rule_Test : public General_Settings_Test, public testing::WithParamInterface<Language_Case> {};

TEST_P(Language_Rule_Test, Japanese_Only_With_The_Switch_On_And_A_Japanese_Device) {
  S::Use_Japanese = GetParam().useJapanese;
  Device::Override_Language(GetParam().device);
  EXPECT_EQ(S::Is_Japanese(), GetParam().japanese);
}

INSTANTIATE_TEST_SUITE_P(Cases, Language_Rule_Test,
                         testing::Values(Language_Case{"switch_on_japanese_device", true, System_Language::Japanese, true},
                                         Language_Case{"switch_on_english_device", true, System_Language::English, false},
                                         Language_Case{"switch_on_other_device", true, System_Language::Other, false},
                                         Language_Case{"switch_off_japanese_device", false, System_Language::Japanese, false},
                                         Language_Case{"switch_off_english_device", false, System_Language::English, false}),
                         test::Case_Named_By<&Language_Case::what>{});

// Use_Japanese is true here from the Reset in SetUp, so the device language alone decides. An
// answer remembered from the first call would fail at the second check.
TEST_F(General_Settings_Test, Language_Rule_Follows_A_Device_Language_Change_At_Once) {
  Device::Override_Language(System_Language::Japanese);
  EXPECT_TRUE(S::Is_Japanese());
  Device::Override_Language(System_Language::English);
  EXPECT_FALSE(S::Is_Japanese());
  Device::Override_Language(System_Language::Japanese);
  EXPECT_TRUE(S::Is_Japanese());
}

// A new record starts locked while its other flags are false, so Is_Locked is checked apart from
// the loop.
TEST_F(General_Settings_Test, A_Scene_Record_Made_On_Demand_Is_Locked_With_Every_Other_Flag_Off) {
  Scene_Record& record = S::Find_Or_Add_Scene_Record("Mission_01");
  EXPECT_TRUE(record.Is_Locked);
  EXPECT_TRUE(record.Scene_Title.empty());
  EXPECT_TRUE(record.Scene_Title_JPN.empty());
  for (bool flag : {record.Is_Cleared, record.No_Continue, record.No_Boost, record.No_Reticle, record.No_Radar,
                    record.Hit_Rate, record.Shot_Dist, record.Is_Completed})
    EXPECT_FALSE(flag);
  EXPECT_EQ(record.Cleared_Times + record.No_Continue_Times + record.No_Boost_Times + record.No_Reticle_Times +
                record.No_Radar_Times,
            0);
  EXPECT_EQ(record.Best_Hit_Rate, 0.0f);
  EXPECT_EQ(record.Best_Shot_Dist, 0.0f);
  // Comparing the whole list proves that exactly one Info line was written, besides checking its
  // wording.
  EXPECT_EQ(Info_Lines(), std::vector<std::string>{"Mission_01 is added into 'Scene_Record_Dic'."});
}

// The key lives in the dictionary alone: the name fields of the new record stay empty.
TEST_F(General_Settings_Test, A_Player_Record_Made_On_Demand_Has_Zero_Counts) {
  const Player_Record& record = S::Find_Or_Add_Player_Record("Fighter");
  EXPECT_TRUE(record.Player_Name.empty());
  EXPECT_TRUE(record.Player_Name_JPN.empty());
  EXPECT_EQ(record.Sorties + record.Kills + record.Losses, 0);
  EXPECT_EQ(Info_Lines(), std::vector<std::string>{"Fighter is added into 'Player_Record_Dic'."});
}

// The entries are planted straight through the dictionaries, which writes no Info line. Their
// values differ from those of a new record, for instance Is_Locked is false instead of true, so a
// record made afresh in their place would be noticed.
TEST_F(General_Settings_Test, An_Existing_Record_Is_Found_As_It_Is_Without_A_Log_Line) {
  S::Scene_Record_Dic["Mission_01"].Is_Locked = false;
  S::Scene_Record_Dic["Mission_01"].Cleared_Times = 3;
  S::Player_Record_Dic["Fighter"].Sorties = 9;
  EXPECT_FALSE(S::Find_Or_Add_Scene_Record("Mission_01").Is_Locked);
  EXPECT_EQ(S::Find_Or_Add_Scene_Record("Mission_01").Cleared_Times, 3);
  EXPECT_EQ(S::Find_Or_Add_Player_Record("Fighter").Sorties, 9);
  EXPECT_TRUE(Info_Lines().empty());
  EXPECT_EQ(S::Scene_Record_Dic.size(), 1u);
  EXPECT_EQ(S::Player_Record_Dic.size(), 1u);
}

// Four requests name three different keys. The second request for Mission_01 neither moves its
// entry nor logs, which leaves the order 03, 01, 02 and three Info lines.
TEST_F(General_Settings_Test, Records_Made_On_Demand_Keep_The_Order_They_Were_Asked_For) {
  for (const char* key : {"Mission_03", "Mission_01", "Mission_02", "Mission_01"}) S::Find_Or_Add_Scene_Record(key);
  std::vector<std::string> keys;
  for (const auto& [key, record] : S::Scene_Record_Dic) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"Mission_03", "Mission_01", "Mission_02"}));
  EXPECT_EQ(Info_Lines().size(), 3u);
}

}  // namespace
}  // namespace sortie
