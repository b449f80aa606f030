// The saved data through the game: the loading scene, the save manager in a
// scene, and the faults of a device that holds something unexpected.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "game/core/data_load_manager.h"
#include "game/core/data_save_manager.h"
#include "game/core/general_settings.h"
#include "game/core/saved_data.h"
#include "platform/object/game_object.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/memory_store.h"
#include "platform/storage/storage_location.h"
#include "support/case_name.h"
#include "support/test_world.h"

namespace sortie {
namespace {

using S = General_Settings_CS;

// Each test gets its own device in memory. The tests plant text in it, run the load and save code,
// and then look at the stored values, the number of commits and the log.
class Data_Save_Load_Test : public testing::Test {
 protected:
  Data_Save_Load_Test() {
    // The opener hands ownership of the store to Storage_Location and keeps a plain pointer, so
    // that a test can reach behind the storage interface to plant values or make reads and writes
    // fail.
    Storage_Location::Set_Store_Opener([this](const std::string&) {
      auto s = std::make_unique<Memory_Store>();
      store = s.get();
      return s;
    });
    // Asking for the store now makes the opener run, so `store` is set before a test body uses it.
    // The opener has to be in place first.
    Storage_Location::Store();
  }

  // The loading scene first, a scene with a save manager after it.
  void Add_Scenes() {
    // The order of these two calls matters: the loader opens the scene that follows its own in the
    // list.
    world.Add_Scene("Loading", [](Scene& s) { s.Create_Object("Loader").Add_Component<Data_Load_Manager_CS>(); });
    world.Add_Scene("Next", [](Scene& s) { s.Create_Object("Saver").Add_Component<Data_Save_Manager_CS>(); });
  }
  // After the two steps the loader has run and the scene behind it is the active one, which
  // several tests check.
  void Start_At_Loading() {
    Add_Scenes();
    Scene_Manager::Load_Scene_Now("Loading");
    world.Step(2);
  }
  // A new run of the program on the same device.
  void Restart() {
    // Settings and scene state are cleared, but the store is left alone, so its values carry over
    // like those on a real device. The scenes need not be added again.
    S::Reset();
    Scene_Manager::Reset();
  }
  // A missing key gets a text of its own, so a failed comparison shows whether the key was absent
  // or held an empty value.
  std::string Stored(const char* key) const {
    auto found = store->values.find(key);
    return found == store->values.end() ? std::string("(absent)") : found->second;
  }

  test::Test_World world;
  // Not owned, and valid for as long as Storage_Location keeps the store it was given.
  Memory_Store* store = nullptr;
};

TEST_F(Data_Save_Load_Test, A_First_Run_Starts_With_Defaults_And_The_First_Pause_Writes_Everything) {
  Start_At_Loading();
  EXPECT_TRUE(world.Log_Contains("Saved data is not found."));
  EXPECT_EQ(Scene_Manager::Active_Scene_Name(), "Next") << "the next scene opens";
  // Mission_02 is added before Mission_01 on purpose: a container that sorts its keys would turn
  // them round, and the check on the saved names would notice.
  S::Find_Or_Add_Scene_Record("Mission_02");
  S::Find_Or_Add_Scene_Record("Mission_01").Is_Cleared = true;
  S::Find_Or_Add_Player_Record("Trainer");

  Engine::Application_Pause(false);
  EXPECT_EQ(store->commits, 0) << "coming back writes nothing";
  Engine::Application_Pause(true);
  ASSERT_EQ(store->commits, 1);
  // The stored text is read back through the game's own reader, so the check is on what a later
  // start would get, not on the exact layout of the text.
  const Saved_Data_Reading saved = Read_Saved_Data(Stored("Saved_Data"));
  ASSERT_TRUE(saved.ok);
  EXPECT_EQ(saved.data.Saved_Scene_Names, (std::vector<std::string>{"Mission_02", "Mission_01"}));
  // Names and records are parallel lists: index 1 is Mission_01 in both, the one marked as
  // cleared.
  EXPECT_TRUE(saved.data.Saved_Scene_Records[1].Is_Cleared);
  EXPECT_EQ(Data_Save_Manager_CS::Last_Saved_Text(), Stored("Saved_Data"));
  // Nothing has changed since the pause, yet the save is written again, so the count goes from 1
  // to 2.
  Engine::Application_Quit();
  EXPECT_EQ(store->commits, 2) << "quitting saves too, and every save is committed";
}

TEST_F(Data_Save_Load_Test, The_Next_Run_Finds_The_Records_In_Their_Order_And_Writes_The_Same_Text) {
  Start_At_Loading();
  S::Current_Score_Record.Total_Points = 1234;
  S::Current_Option_Data.Enable_BGM = false;
  // 512.25 has an exact float value, so it can be compared for equality after its trip through
  // text.
  S::Find_Or_Add_Scene_Record("Mission_03").Best_Shot_Dist = 512.25f;
  S::Find_Or_Add_Scene_Record("Mission_01");
  S::Find_Or_Add_Player_Record("Trainer").Kills = 3;
  ASSERT_TRUE(Data_Save_Manager_CS::Save());
  const std::string first = Stored("Saved_Data");

  Restart();
  Scene_Manager::Load_Scene_Now("Loading");
  world.Step(2);
  EXPECT_TRUE(world.Log_Contains("Saved data was found in device."));
  EXPECT_EQ(S::Current_Score_Record.Total_Points, 1234);
  EXPECT_FALSE(S::Current_Option_Data.Enable_BGM);
  ASSERT_EQ(S::Scene_Record_Dic.size(), 2u);
  // Mission_03 was added first and has to stay first, where a sorted map would begin with
  // Mission_01.
  EXPECT_EQ(S::Scene_Record_Dic.begin()->first, "Mission_03");
  EXPECT_EQ(S::Scene_Record_Dic.find("Mission_03")->second.Best_Shot_Dist, 512.25f);
  EXPECT_EQ(S::Player_Record_Dic.find("Trainer")->second.Kills, 3);
  ASSERT_TRUE(Data_Save_Manager_CS::Save());
  // Saving straight after loading must give the same text byte for byte: a field that is lost,
  // reordered or rounded on the way shows up here.
  EXPECT_EQ(Stored("Saved_Data"), first);
}

TEST_F(Data_Save_Load_Test, Novice_Mode_Asked_For_At_Start_Stays_On_Whatever_The_Save_Says) {
  Start_At_Loading();
  S::Current_Option_Data.Novice_Mode = false;
  ASSERT_TRUE(Data_Save_Manager_CS::Save());

  Restart();
  // The call comes before the loading scene, so the saved false is read after it and has its
  // chance to overwrite the forced value.
  S::Force_Novice_Mode();  // --novice
  Scene_Manager::Load_Scene_Now("Loading");
  world.Step(2);
  EXPECT_TRUE(world.Log_Contains("Saved data was found in device."));
  EXPECT_TRUE(S::Current_Option_Data.Novice_Mode);
}

TEST_F(Data_Save_Load_Test, A_Scene_Opened_First_Reads_The_Save_Before_It_Can_Write_Over_It) {
  store->values["Saved_Data"] = R"({"Saved_Score_Record":{"Total_Points":5000}})";
  Add_Scenes();
  // The load manager never runs here, so the save manager has to do the reading itself. Otherwise
  // the pause below would write default points over the 5000.
  Scene_Manager::Load_Scene_Now("Next");  // no loading scene in this run
  // No step has run yet, so the reading has to happen while the scene is being built and not in
  // its first frame.
  EXPECT_EQ(S::Current_Score_Record.Total_Points, 5000) << "read when the scene was made";
  world.Step(1);
  Engine::Application_Pause(true);
  EXPECT_EQ(Read_Saved_Data(Stored("Saved_Data")).data.Saved_Score_Record.Total_Points, 5000);
}

TEST_F(Data_Save_Load_Test, Nothing_Is_Saved_Before_The_Save_Was_Read_And_Later_Loads_Keep_Newer_Records) {
  store->values["Saved_Data"] = R"({"Saved_Score_Record":{"Total_Points":5000}})";
  world.Expect_Errors();
  // No load has taken place in this run, so memory holds only defaults. Saving is refused with one
  // error line and no commit, which leaves the 5000 points on the device.
  EXPECT_FALSE(Data_Save_Manager_CS::Save());
  EXPECT_EQ(world.Error_Lines().size(), 1u);
  EXPECT_EQ(store->commits, 0);

  // The first load brings in 5000 and the run raises it to 5100. When the loading scene comes
  // round again it must not read the device a second time, or the 100 new points would be lost.
  Data_Load_Manager_CS::Load();
  S::Current_Score_Record.Total_Points = 5100;  // earned in this run
  Start_At_Loading();                           // the loading scene again, later in the run
  EXPECT_EQ(S::Current_Score_Record.Total_Points, 5100) << "the records in memory are newer than the device's";
  EXPECT_EQ(Scene_Manager::Active_Scene_Name(), "Next");
}

TEST_F(Data_Save_Load_Test, An_Unreadable_Save_Keeps_The_Defaults_And_Is_Kept_Aside_By_The_Next_Save) {
  // This is well-formed JSON, but it names the scene M twice. Such a document is refused as a
  // whole: even its 77 points, which are fine in themselves, are not taken over.
  const std::string broken = R"({"Saved_Scene_Names":["M","M"],"Saved_Scene_Records":[{},{}],"Saved_Score_Record":{"Total_Points":77}})";
  store->values["Saved_Data"] = broken;
  world.Expect_Errors();
  Start_At_Loading();
  ASSERT_EQ(world.Error_Lines().size(), 1u);
  EXPECT_NE(world.Error_Lines()[0].find("Saved_Data_Unreadable"), std::string::npos);
  EXPECT_EQ(Scene_Manager::Active_Scene_Name(), "Next") << "the game goes on";
  EXPECT_EQ(S::Current_Score_Record.Total_Points, 0);
  EXPECT_TRUE(S::Scene_Record_Dic.empty());
  EXPECT_EQ(Stored("Saved_Data_Unreadable"), "(absent)") << "nothing is written before a save";

  Engine::Application_Pause(true);
  // One commit has to carry both keys, so the device never ends up with the new document but no
  // copy of the old text.
  EXPECT_EQ(store->commits, 1) << "the copy and the new document in one commit";
  EXPECT_EQ(Stored("Saved_Data_Unreadable"), broken);
  EXPECT_TRUE(Read_Saved_Data(Stored("Saved_Data")).ok);
  // A marker takes the place of the copy. The second pause must leave it alone, because the copy
  // belongs to the first save after the failed load and not to every save.
  store->values["Saved_Data_Unreadable"] = "looked at";
  Engine::Application_Pause(true);
  EXPECT_EQ(Stored("Saved_Data_Unreadable"), "looked at") << "kept aside once";
}

TEST_F(Data_Save_Load_Test, A_Store_That_Cannot_Be_Read_Is_Never_Written_And_The_Game_Goes_On) {
  // The fault is set before the loading scene runs, so the load meets a store that fails and not
  // one without the key.
  store->failReads = true;
  store->values["Saved_Data"] = "the player's progress";
  Start_At_Loading();
  EXPECT_FALSE(world.Log_Contains("Saved data is not found.")) << "failing to read is not finding nothing";
  EXPECT_EQ(Scene_Manager::Active_Scene_Name(), "Next");
  store->failWrites = true;
  EXPECT_FALSE(Data_Save_Manager_CS::Save());
  EXPECT_EQ(Stored("Saved_Data"), "the player's progress");
}

// A document with values out of range, and a check on the settings in memory after it has been
// loaded. The check takes no arguments because those settings are static.
struct Range_Case {
  const char* what;
  std::string document;
  std::function<bool()> holds;  // what the game has after the load
};

// The parameter comes in through WithParamInterface because the fixture already derives from
// testing::Test; TestWithParam would bring in that base a second time.
class Data_Load_Range_Test : public Data_Save_Load_Test, public testing::WithParamInterface<Range_Case> {};

TEST_P(Data_Load_Range_Test, Values_Out_Of_Range_Are_Brought_Into_It_With_A_Warning) {
  store->values["Saved_Data"] = GetParam().document;
  Data_Load_Manager_CS::Load();
  EXPECT_TRUE(GetParam().holds());
  EXPECT_TRUE(world.Log_Contains("brought into range")) << "one warning line says so";
  Data_Save_Manager_CS::Save();
  // The corrected value, not the one from the document, must reach the device. Cases that set no
  // points compare 0 with 0 here.
  EXPECT_EQ(Read_Saved_Data(Stored("Saved_Data")).data.Saved_Score_Record.Total_Points,
            S::Current_Score_Record.Total_Points);
}

// Each case goes past one end of a range or both. Points of -5000 become 0, and 2,000,000,000,
// which still fits a 32-bit integer, comes down to 9,999,999.
INSTANTIATE_TEST_SUITE_P(
    Cases, Data_Load_Range_Test,
    testing::Values(
        Range_Case{"negative_points", R"({"Saved_Score_Record":{"Total_Points":-5000}})",
                   [] { return S::Current_Score_Record.Total_Points == 0; }},
        Range_Case{"points_above_the_most", R"({"Saved_Score_Record":{"Total_Points":2000000000}})",
                   [] { return S::Current_Score_Record.Total_Points == 9'999'999; }},
        Range_Case{"step_indices", R"({"Saved_Option_Data":{"Rendering_Index":99,"Sea_Quality_Index":-1}})",
                   [] {
                     // 99 is lowered to the last step, 3, and -1 is raised to the first, 0.
                     return S::Current_Option_Data.Rendering_Index == 3 && S::Current_Option_Data.Sea_Quality_Index == 0;
                   }},
        Range_Case{"difficulty_levels",
                   R"({"Saved_Option_Data":{"Difficulty_Index":7},"Saved_Scene_Names":["M"],)"
                   R"("Saved_Scene_Records":[{"Is_Cleared":true,"Cleared_Difficulty":-3}]})",
                   [] {
                     // The same rule holds for the option and for a level inside a scene record: 7
                     // becomes 2 and -3 becomes 0.
                     return S::Current_Option_Data.Difficulty_Index == 2 &&
                            S::Scene_Record_Dic.find("M")->second.Cleared_Difficulty == 0;
                   }},
        Range_Case{"a_hit_rate_beyond_all",
                   R"({"Saved_Scene_Names":["M"],"Saved_Scene_Records":[{"Best_Hit_Rate":3.4e38,"Best_Shot_Dist":-2}]})",
                   [] {
                     // 3.4e38 lies just below the largest float, so it is read as a finite number
                     // and then cut to 100. A distance of -2 becomes 0.
                     const Scene_Record& r = S::Scene_Record_Dic.find("M")->second;
                     return r.Best_Hit_Rate == 100.0f && r.Best_Shot_Dist == 0.0f;
                   }},
        Range_Case{"negative_counts",
                   R"({"Saved_Score_Record":{"Kills_Fighter":-1},"Saved_Scene_Names":["M"],)"
                   R"("Saved_Scene_Records":[{"Cleared_Times":-7}],"Saved_Player_Names":["P"],"Saved_Player_Records":[{"Kills":-2}]})",
                   [] {
                     // Counts in the score, scene and player records are each held at zero or
                     // above: -1, -7 and -2 all become 0.
                     return S::Current_Score_Record.Kills_Fighter == 0 &&
                            S::Scene_Record_Dic.find("M")->second.Cleared_Times == 0 &&
                            S::Player_Record_Dic.find("P")->second.Kills == 0;
                   }}),
    test::Case_Named_By<&Range_Case::what>{});

// 3, 0, 9,999,999 and 100 are the very ends of their ranges. The ends belong to the range, so no
// value is changed and no warning is logged.
TEST_F(Data_Save_Load_Test, Values_In_Range_Load_As_They_Are_And_Say_Nothing) {
  Saved_Data d;
  d.Saved_Option_Data.Rendering_Index = 3;
  d.Saved_Option_Data.Sea_Quality_Index = 0;
  d.Saved_Score_Record.Total_Points = 9'999'999;
  // One name needs exactly one record beside it, since the two lists are matched by position.
  d.Saved_Scene_Names = {"M"};
  Scene_Record r;
  r.Best_Hit_Rate = 100;
  r.Best_Shot_Dist = 1234.5f;
  d.Saved_Scene_Records = {r};
  store->values["Saved_Data"] = Write_Saved_Data(d);
  Data_Load_Manager_CS::Load();
  EXPECT_FALSE(world.Log_Contains("brought into range"));
  ASSERT_TRUE(Data_Save_Manager_CS::Save());
  EXPECT_EQ(Stored("Saved_Data"), Write_Saved_Data(d));
}

// Members this build does not know are planted at three levels: the options, a scene record and
// the root. Loading sets them aside and saving puts them back, so a run of this build does not
// strip them.
TEST_F(Data_Save_Load_Test, What_A_Newer_Build_Saved_Survives_A_Run_Of_This_One) {
  const std::string newer = R"({"Saved_Option_Data":{"Haptics":true},"Saved_Scene_Names":["M"],)"
                            R"("Saved_Scene_Records":[{"Best_Time":61.5}],"Saved_Season":2})";
  store->values["Saved_Data"] = newer;
  Start_At_Loading();
  // Changing a known field of M must not cost it the unknown Best_Time, which is kept under the
  // scene's name.
  S::Find_Or_Add_Scene_Record("M").Is_Cleared = true;  // played in this run
  S::Find_Or_Add_Scene_Record("N");
  ASSERT_TRUE(Data_Save_Manager_CS::Save());
  const Saved_Data_Reading saved = Read_Saved_Data(Stored("Saved_Data"));
  ASSERT_TRUE(saved.ok);
  EXPECT_TRUE(saved.data.Saved_Scene_Records[0].Is_Cleared);
  // Unknown values are held as their JSON text, so true and 61.5 compare as strings.
  EXPECT_EQ(saved.data.unknowns.options, (Unknown_Members{{"Haptics", "true"}}));
  EXPECT_EQ(saved.data.unknowns.scenes.at("M"), (Unknown_Members{{"Best_Time", "61.5"}}));
  EXPECT_EQ(saved.data.unknowns.scenes.count("N"), 0u);
  EXPECT_EQ(saved.data.unknowns.root, (Unknown_Members{{"Saved_Season", "2"}}));
}

TEST_F(Data_Save_Load_Test, The_Kept_Copy_Is_Stored_As_Bytes_Before_The_New_Document_Replaces_It) {
  // A store that writes key by key, nearly full with the unreadable text: no
  // room for a copy of it, whatever is written first.
  const std::string unreadable = "{\"Saved_Score_Record\":" + std::string(4000, 'x');
  store->values["Saved_Data"] = unreadable;
  // The unreadable text is 4022 bytes long and the quota 4122. That leaves 100 bytes, far too few
  // for a second copy.
  store->quota = unreadable.size() + 100;
  world.Expect_Errors();
  Start_At_Loading();
  // The copy has to be stored before the document is replaced. As it does not fit, the save fails
  // and the old text stays where it was.
  EXPECT_FALSE(Data_Save_Manager_CS::Save());
  EXPECT_EQ(Stored("Saved_Data"), unreadable) << "the player's text is not replaced while no copy of it is stored";

  store->quota.reset();  // room made
  // The failed attempt has not used up the duty to keep a copy: this save still stores it, and the
  // new document after it.
  ASSERT_TRUE(Data_Save_Manager_CS::Save());
  EXPECT_EQ(Stored("Saved_Data_Unreadable"), unreadable);
  EXPECT_EQ(store->byteKeys, (std::set<std::string>{"Saved_Data_Unreadable"})) << "kept as bytes, the document as text";
  EXPECT_TRUE(Read_Saved_Data(Stored("Saved_Data")).ok);
}

TEST_F(Data_Save_Load_Test, A_Document_Too_Large_To_Read_Back_Is_Not_Written) {
  Start_At_Loading();
  ASSERT_TRUE(Data_Save_Manager_CS::Save());
  const std::string last = Stored("Saved_Data");
  // The count is static, so the test measures the rise from here and does not expect a fixed
  // number.
  const int64_t failedBefore = Data_Save_Manager_CS::Failed_Saves();
  // The title alone is as long as the whole document may be, so the names and punctuation around
  // it push the text over the limit.
  S::Find_Or_Add_Scene_Record("M").Scene_Title = std::string(kMax_Saved_Data_Size, 'x');
  world.Expect_Errors();
  EXPECT_FALSE(Data_Save_Manager_CS::Save());
  ASSERT_EQ(world.Error_Lines().size(), 1u);
  EXPECT_NE(world.Error_Lines()[0].find("the last save stays"), std::string::npos);
  EXPECT_EQ(Stored("Saved_Data"), last);
  EXPECT_EQ(Data_Save_Manager_CS::Failed_Saves(), failedBefore + 1) << "a failed save is counted for the screen";

  // 2000 characters are left for everything but the title, which keeps the document under the
  // limit.
  S::Find_Or_Add_Scene_Record("M").Scene_Title = std::string(kMax_Saved_Data_Size - 2000, 'x');
  ASSERT_TRUE(Data_Save_Manager_CS::Save()) << "just under the limit is saved";
  EXPECT_TRUE(Read_Saved_Data(Stored("Saved_Data")).ok) << "and the next start reads it";
}

TEST_F(Data_Save_Load_Test, The_Loading_Scene_Last_In_The_List_Says_So) {
  world.Expect_Errors();
  // This list holds a single scene, so the loader finds nothing to open after it. It must report
  // that in one error line that names its own scene.
  world.Load([](Scene& s) { s.Create_Object("Loader").Add_Component<Data_Load_Manager_CS>(); }, "Only");
  world.Step(2);
  ASSERT_EQ(world.Error_Lines().size(), 1u);
  EXPECT_NE(world.Error_Lines()[0].find("no scene after 'Only'"), std::string::npos);
}

}  // namespace
}  // namespace sortie
