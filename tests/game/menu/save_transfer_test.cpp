// The records to and from a file from the options window, as a player works
// it: an export is the stored text itself and never replaces an earlier file;
// a file the saved-data reader refuses changes nothing and says why; a good
// one replaces the records only after the question, and is saved at once.
#include "game/menu/save_transfer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/menu/options_window.h"
#include "game/core/data_save_manager.h"
#include "game/core/general_settings.h"
#include "game/core/record_ranges.h"
#include "game/core/saved_data.h"
#include "game/menu/option_manager.h"
#include "platform/log/log.h"
#include "platform/object/game_object.h"
#include "platform/render/render_settings.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/memory_store.h"
#include "platform/storage/storage_location.h"
#include "platform/system/application.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "support/case_name.h"
#include "support/test_world.h"

namespace sortie {
namespace {

namespace fs = std::filesystem;
using S = General_Settings_CS;

// Logs each start, so a test sees the menu opened again.
class Start_Counter : public Behaviour {
 protected:
  // The import test counts log lines equal to this exact text, so a change here must be made there
  // too.
  void Start() override { Log::Info("menu started"); }
};

// What the device holds before a test acts: 1234 points, one mission and one player. Later checks
// compare against these numbers, and the options stay at their defaults so that an imported option
// would stand out.
Saved_Data Device_Records() {
  Saved_Data d;
  d.Saved_Score_Record.Total_Points = 1234;
  d.Saved_Score_Record.Kills_Fighter = 7;
  d.Saved_Scene_Names = {"Mission_01"};
  Scene_Record first;
  first.Is_Cleared = true;
  // 57.3 has no exact binary form, so a writer that printed the float with too few or too many
  // digits would break the byte-for-byte comparison of the export.
  first.Best_Hit_Rate = 57.3f;
  d.Saved_Scene_Records = {first};
  d.Saved_Player_Names = {"Zero"};
  Player_Record zero;
  zero.Sorties = 4;
  d.Saved_Player_Records = {zero};
  // A member the game has no field for. It has to survive both the load and the save that comes
  // before an export.
  d.unknowns.root = {{"Future_Field", "[1,2]"}};
  return d;
}

// Differs from Device_Records in the options, the points and the number of missions. It names no
// players at all, which is how the import test tells replacing from merging: a merge would leave
// "Zero" behind.
Saved_Data File_Records() {
  Saved_Data d;
  d.Saved_Option_Data.Rendering_Index = 2;
  d.Saved_Option_Data.Enable_FPS = true;
  d.Saved_Score_Record.Total_Points = 99999;
  d.Saved_Scene_Names = {"Mission_01", "Mission_02"};
  Scene_Record cleared;
  cleared.Is_Cleared = true;
  cleared.Cleared_Times = 3;
  d.Saved_Scene_Records = {cleared, cleared};
  return d;
}

// A menu with a save manager and the options window; the window's files go
// to a folder of the test's own.
class Save_Transfer_Test : public testing::Test {
 public:
  // Only prepares: the folder is emptied, the store is opened and the scene is registered but not
  // loaded. Loading waits for Start(), so that the saved text can be in the store before the save
  // manager wakes.
  Save_Transfer_Test() {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    // The test's name and the process id together keep tests that run side by side from clearing
    // each other's folder.
    folder = testing::TempDir() + "sortie_transfer_" + test::Case_Name(test->name()) + "_" + std::to_string(getpid());
    fs::remove_all(folder);
    fs::create_directories(folder);
    // The opener gives the store away and keeps a plain pointer to it, through which the tests
    // read the values, count commits and make writes fail.
    Storage_Location::Set_Store_Opener([this](const std::string&) {
      auto s = std::make_unique<Memory_Store>();
      store = s.get();
      return s;
    });
    // Asking for the store here makes the opener run. Without it the pointer would still be null
    // when Start() writes the saved text through it.
    Storage_Location::Store();
    world.Add_Scene("Menu", [](Scene& s) {
      s.Create_Object("Saver").Add_Component<Data_Save_Manager_CS>();
      s.Create_Object("Counter").Add_Component<Start_Counter>();
      content::Build_Options_Window(s);
    });
  }
  ~Save_Transfer_Test() override { fs::remove_all(folder); }

  // Brings the test to the open options window: saved text into the store, transfer folder set,
  // menu loaded, one frame run, window opened. The text must be stored before the scene loads, or
  // the menu would start without these records.
  void Start(const std::string& saved = Write_Saved_Data(Device_Records())) {
    store->values["Saved_Data"] = saved;
    Application::Set_Transfer_Folder(folder);
    Scene_Manager::Load_Scene_Now("Menu");
    world.Step();
    Click("Options_Button");
  }

  // Looked up anew at each call, so it follows the scene loaded now and not one that a test has
  // replaced. The scene must hold an option manager, as the result is dereferenced at once.
  Option_Manager_CS& Window() const { return *world.scene().Find_Object_Of_Type<Option_Manager_CS>(); }
  // The assertion leaves only this helper, not the calling test, so after a missing button the
  // test runs on and may report further failures. The first one names the cause.
  void Click(const char* name) const {
    Game_Object* o = world.scene().Find(name);
    ASSERT_NE(o, nullptr) << "no active object named " << name;
    o->Get_Component<Button>()->Click();
  }
  // Find passes over inactive objects, so a panel that exists but is switched off counts as not
  // shown.
  bool Shown(const char* name) const { return world.scene().Find(name) != nullptr; }
  std::string Line() const { return Window().saveTransferText->text; }
  // A file that cannot be opened reads as empty text, so a missing export fails the comparison
  // with the stored text and throws nothing. Binary mode keeps the bytes as they are on disk.
  std::string File(const std::string& name) const {
    std::stringstream text;
    text << std::ifstream(folder + "/" + name, std::ios::binary).rdbuf();
    return text.str();
  }
  // The stream is a temporary and closes at the end of the statement, so the file is complete
  // before the next click looks for it. A file of the same name is overwritten.
  void Put(const std::string& name, const std::string& text) const {
    std::ofstream(folder + "/" + name, std::ios::binary) << text;
  }
  std::string Stored() const { return store->values.at("Saved_Data"); }

  test::Test_World world;
  // Not owned here; the opener sets it when the store is made.
  Memory_Store* store = nullptr;
  std::string folder;
};

TEST_F(Save_Transfer_Test, Export_Is_The_Stored_Text_Byte_For_Byte_And_Never_Replaces_An_Earlier_File) {
  const std::string saved = Write_Saved_Data(Device_Records());
  Start(saved);
  EXPECT_NE(Line().find(folder), std::string::npos) << "the window says where files go: " << Line();
  Click("Export_Save_Button");
  EXPECT_EQ(File("sortie-save.json"), Stored());
  // Start() parsed this text and the export saved it again before copying, so equality here shows
  // that reading and writing together lose nothing. The check above only shows that file and store
  // agree.
  EXPECT_EQ(File("sortie-save.json"), saved) << "the unknown member and the float come out as they went in";
  EXPECT_NE(Line().find(folder + "/sortie-save.json"), std::string::npos) << Line();

  // Changed in memory only. The 77 can reach the second file only if the export saves before it
  // copies.
  S::Current_Score_Record.Total_Points = 77;  // a change not saved yet
  Click("Export_Save_Button");
  EXPECT_EQ(File("sortie-save-2.json"), Stored()) << "the export saves first, so file and device agree";
  EXPECT_NE(Stored().find("\"Total_Points\":77"), std::string::npos);
  EXPECT_EQ(File("sortie-save.json"), saved) << "the first export is left alone";
  EXPECT_NE(Line().find("sortie-save-2.json"), std::string::npos) << Line();
}

// One file the import must turn down, with the words that have to appear both in the window and in
// the log.
struct Bad_File {
  const char* what;
  // A string and not a literal's pointer, because the oversized case builds its text when the
  // program runs.
  std::string text;
  const char* problem;
};

// The parameter comes in through WithParamInterface because the fixture is already a
// testing::Test; TestWithParam would bring in that base a second time.
class Refused_File_Test : public Save_Transfer_Test, public testing::WithParamInterface<Bad_File> {};

TEST_P(Refused_File_Test, Changes_Nothing_And_Says_Why) {
  const Bad_File& bad = GetParam();
  Start();
  // The snapshots are taken after Start(), so whatever loading the menu stored or committed is not
  // blamed on the import.
  const auto storedBefore = store->values;
  const int commits = store->commits;
  const Score_Record score = S::Current_Score_Record;
  const auto scenes = S::Scene_Record_Dic.size();
  Put("sortie-save.json", bad.text);
  Click("Import_Save_Button");

  EXPECT_FALSE(Shown("Options_Import_Panel")) << "no question for a file that cannot be taken";
  EXPECT_TRUE(Shown("Option_Panel"));
  EXPECT_EQ(store->values, storedBefore);
  // Writing the same text again would pass the comparison of values; the commit count catches it.
  EXPECT_EQ(store->commits, commits);
  EXPECT_EQ(S::Current_Score_Record, score);
  EXPECT_EQ(S::Scene_Record_Dic.size(), scenes);
  EXPECT_NE(Line().find("Not imported"), std::string::npos) << Line();
  EXPECT_NE(Line().find(bad.problem), std::string::npos) << Line();
  int lines = 0;
  // A line counts only if it has both the problem and the assurance that nothing is changed. The
  // comparison adds 0 or 1, so the sum is the number of such lines.
  for (const std::string& line : world.Log_Lines())
    lines += line.find(bad.problem) != std::string::npos && line.find("nothing is changed") != std::string::npos;
  EXPECT_EQ(lines, 1) << "one line in the log";
}

// The numbers sit at or past a type's edge: 2147483648 is one more than the largest signed 32-bit
// value, and 1e39 fits a double but not a float, which ends near 3.4e38. The oversized text is one
// byte over the limit and only spaces, so it is not JSON either; expecting "larger than" shows
// that the size is judged before the content.
INSTANTIATE_TEST_SUITE_P(
    Import, Refused_File_Test,
    testing::Values(
        Bad_File{"cut short", R"({"Saved_Score_Record": {"Total_Points": )", "it is not JSON text"},
        Bad_File{"bytes that are not UTF-8", "{\"Saved_Player_Names\": [\"\xff\xfe\"]}", "it is not JSON text"},
        Bad_File{"a list", "[1, 2, 3]", "it is not a JSON object"},
        Bad_File{"some other JSON file", R"({"name": "holiday photos", "size": 3})",
                 "none of the saved data's members"},
        Bad_File{"a text for a number", R"({"Saved_Score_Record": {"Total_Points": "lots"}})",
                 "'Saved_Score_Record.Total_Points' is not a whole number"},
        Bad_File{"a count beyond 32 bits", R"({"Saved_Score_Record": {"Kills_Fighter": 2147483648}})",
                 "'Saved_Score_Record.Kills_Fighter' is out of range"},
        Bad_File{"a rate beyond a float",
                 R"({"Saved_Scene_Names": ["Mission_01"], "Saved_Scene_Records": [{"Best_Hit_Rate": 1e39}]})",
                 "'Saved_Scene_Records[0].Best_Hit_Rate' is out of range"},
        Bad_File{"a member twice", R"({"Saved_Score_Record": {"Total_Points": 1, "Total_Points": 2}})",
                 "names a member twice"},
        Bad_File{"a name twice", R"({"Saved_Player_Names": ["Zero", "Zero"]})", "repeats a name"},
        Bad_File{"records without names", R"({"Saved_Scene_Names": [], "Saved_Scene_Records": [{}]})",
                 "more records than there are names"},
        Bad_File{"larger than any save", std::string(kMax_Saved_Data_Size + 1, ' '), "larger than"}),
    test::Case_Named_By<&Bad_File::what>{});

// Goes through the question twice, cancelled and then confirmed, so that the same file is shown
// first to change nothing and then to replace the records.
TEST_F(Save_Transfer_Test, A_Good_File_Replaces_The_Records_Only_After_The_Question_And_Is_Saved_At_Once) {
  Start();
  const std::string saved = Stored();
  const std::string text = Write_Saved_Data(File_Records());
  Put("sortie-save.json", text);

  Click("Import_Save_Button");
  ASSERT_TRUE(Shown("Options_Import_Panel"));
  EXPECT_FALSE(Shown("Option_Panel"));
  EXPECT_NE(Window().importMessageText->text.find("2 of 2 missions cleared, 99999 points"), std::string::npos)
      << Window().importMessageText->text;
  EXPECT_EQ(S::Current_Score_Record.Total_Points, 1234) << "nothing changes before the answer";
  Click("Import_Cancel_Button");
  EXPECT_FALSE(Shown("Options_Import_Panel"));
  EXPECT_EQ(S::Current_Score_Record.Total_Points, 1234);
  EXPECT_EQ(Stored(), saved);

  Click("Import_Save_Button");
  // Counted after the question is up, so the one commit expected below belongs to the confirmation
  // alone.
  const int commits = store->commits;
  Click("Import_Confirm_Button");
  EXPECT_EQ(S::Current_Score_Record.Total_Points, 99999);
  EXPECT_EQ(S::Scene_Record_Dic.size(), 2u);
  EXPECT_TRUE(S::Player_Record_Dic.empty()) << "replaced, not merged";
  EXPECT_EQ(store->commits, commits + 1);
  // The records pass through the game's settings on their way to the store. The text matches only
  // if no old member, such as the device's Future_Field, is carried over.
  EXPECT_EQ(Stored(), text) << "saved at once, as the file had it";
  EXPECT_TRUE(Shown("Option_Panel"));
  EXPECT_NE(Line().find("Imported from"), std::string::npos) << Line();
  // The imported options are in force and shown.
  EXPECT_EQ(Render_Settings::Render_Scale(), 0.5f);
  EXPECT_TRUE(world.scene().Find("FPS_Toggle")->Get_Component<Toggle>()->Is_On());
  // The file's Rendering_Index is 2, so the third toggle must be on; the render scale of 0.5
  // checked above comes from the same index.
  EXPECT_TRUE(world.scene().Find("Rendering_Toggle_2")->Get_Component<Toggle>()->Is_On());
  // Setting toggles from code could run their change handlers and save again; the unchanged count
  // rules that out.
  EXPECT_EQ(store->commits, commits + 1) << "showing the imported options saves nothing more";

  // The menu comes back with the records it now has.
  Click("Close_Button");
  world.Step(2);
  int starts = 0;
  // One start is from Start() and the second from the menu being loaded again after the window
  // closes on imported records.
  for (const std::string& line : world.Log_Lines()) starts += line == "menu started";
  EXPECT_EQ(starts, 2);
  EXPECT_EQ(S::Current_Score_Record.Total_Points, 99999);
}

TEST_F(Save_Transfer_Test, Values_Out_Of_The_Games_Range_Are_Brought_Into_It_As_At_Load) {
  Start();
  // 2000000000 still fits a signed 32-bit number, so the reader accepts the file where it refused
  // 2147483648. It is the game's own, lower limit that applies here.
  Put("sortie-save.json", R"({"Saved_Score_Record": {"Total_Points": 2000000000}})");
  Click("Import_Save_Button");
  EXPECT_FALSE(world.Log_Contains("brought into range")) << "nothing is brought anywhere before the answer";
  Click("Import_Confirm_Button");
  EXPECT_EQ(S::Current_Score_Record.Total_Points, kMost_Total_Points);
  EXPECT_TRUE(world.Log_Contains("brought into range"));
  // The store must hold the limited value and not the file's, so the limit has to be applied
  // before the save.
  EXPECT_NE(Stored().find("\"Total_Points\":" + std::to_string(kMost_Total_Points)), std::string::npos);
}

TEST_F(Save_Transfer_Test, A_Device_That_Cannot_Store_The_Import_Keeps_The_Records_It_Had) {
  Start();
  const std::string saved = Stored();
  Put("sortie-save.json", Write_Saved_Data(File_Records()));
  Click("Import_Save_Button");
  // Set once the question is showing, so the file has been read without trouble and the failure
  // falls on the save that follows the confirmation.
  store->failWrites = true;
  world.Expect_Errors();
  Click("Import_Confirm_Button");
  EXPECT_EQ(S::Current_Score_Record.Total_Points, 1234);
  EXPECT_EQ(S::Scene_Record_Dic.size(), 1u);
  EXPECT_EQ(S::Player_Record_Dic.size(), 1u);
  // The file sets Rendering_Index to 2 and Enable_FPS to true, while the device's options were the
  // defaults. Equality with a default Option_Data therefore shows that the options went back along
  // with the records.
  EXPECT_EQ(S::Current_Option_Data, Option_Data{});
  EXPECT_EQ(Stored(), saved);
  EXPECT_NE(Line().find("cannot be saved"), std::string::npos) << Line();
}

TEST_F(Save_Transfer_Test, The_Newest_Save_In_The_Folder_Is_Taken_And_None_Says_Where_To_Put_One) {
  Start();
  Click("Import_Save_Button");
  EXPECT_FALSE(Shown("Options_Import_Panel"));
  EXPECT_NE(Line().find("Not found: " + folder + "/sortie-save.json"), std::string::npos) << Line();
  EXPECT_NE(Line().find("Put your save there"), std::string::npos) << Line();

  Saved_Data older = File_Records();
  // One point against 99999 in the other file, so the score after the import tells which of the
  // two was taken.
  older.Saved_Score_Record.Total_Points = 1;
  Put("sortie-save.json", Write_Saved_Data(older));
  Put("sortie-save-2.json", Write_Saved_Data(File_Records()));
  fs::create_directory(folder + "/sortie-save-9.json");  // a folder is no file
  // Both files are written within moments and could carry the same time. Setting the first an hour
  // back makes the second plainly newer, while the folder named like a save is newer than either.
  fs::last_write_time(folder + "/sortie-save.json", fs::file_time_type::clock::now() - std::chrono::hours(1));
  Click("Import_Save_Button");
  ASSERT_TRUE(Shown("Options_Import_Panel"));
  EXPECT_NE(Window().importMessageText->text.find("sortie-save-2.json"), std::string::npos);
  Click("Import_Confirm_Button");
  EXPECT_EQ(S::Current_Score_Record.Total_Points, 99999);
}

// The page's picker answers frames later, or never: an answer for a window
// that was closed, or for a scene that has gone, takes nothing.
TEST_F(Save_Transfer_Test, A_Late_Answer_Counts_Only_While_The_Window_Is_Open) {
  std::vector<Application::Import_Answer> waiting;
  std::vector<std::pair<std::string, std::string>> exported;
  Start();
  // Installed after the window is open. From here on exports land in the list above and imports
  // wait for the test, with no file in the folder involved.
  Application::Set_Text_Transfer(
      [&](const std::string& name, const std::string& text) {
        exported.emplace_back(name, text);
        return Text_Export{true, name, {}};
      },
      [&](const std::string&, size_t, Application::Import_Answer answer) { waiting.push_back(std::move(answer)); });
  Text_Import file;
  file.outcome = Text_Import::Outcome::Read;
  file.source = "sortie-save.json";
  file.text = Write_Saved_Data(File_Records());

  Click("Export_Save_Button");
  ASSERT_EQ(exported.size(), 1u);
  EXPECT_EQ(exported[0].first, "sortie-save.json");
  EXPECT_EQ(exported[0].second, Stored());

  Click("Import_Save_Button");
  EXPECT_NE(Line().find("Choose the file"), std::string::npos) << Line();
  world.Step(3);
  waiting.back()(file);
  ASSERT_TRUE(Shown("Options_Import_Panel"));
  Click("Import_Cancel_Button");

  Click("Import_Save_Button");
  Click("Close_Button");
  // The window closed between the request and this answer. Opening it again below shows that the
  // answer was dropped and not kept for later.
  waiting.back()(file);
  EXPECT_FALSE(Shown("Options_Import_Panel"));
  Click("Options_Button");
  EXPECT_FALSE(Shown("Options_Import_Panel")) << "opening again asks nothing";

  Click("Import_Save_Button");
  Scene_Manager::Load_Scene_Now("Menu");
  // The callback outlives the window that asked, since that went with its scene. It has to notice
  // this and leave the new menu's records alone.
  waiting.back()(file);
  EXPECT_EQ(S::Current_Score_Record.Total_Points, 1234);
  EXPECT_TRUE(world.Log_Contains("nothing is imported"));
}

}  // namespace
}  // namespace sortie
