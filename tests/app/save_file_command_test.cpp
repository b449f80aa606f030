// `sortie --export-save` and `--import-save` on the desktop's own store: the
// file is the stored text, a round trip gives another directory the same
// text, and whatever is refused leaves both the file and the store as they were.
#include "app/runner/save_file_command.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/core/saved_data.h"
#include "platform/backend/sqlite/sqlite_store.h"
#include "platform/storage/storage_location.h"
#include "support/case_name.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

namespace fs = std::filesystem;

// What one run of the command left behind: its exit code and all it wrote to standard output and
// standard error.
struct Command_Run {
  int code;
  std::string out, err;
};

class Save_File_Command_Test : public testing::Test {
 protected:
  // The folder name joins the test's name and the process id, so tests running at once in separate
  // processes don't share a store. Anything left there by an earlier process with the same id is
  // deleted first, so each test starts empty.
  Save_File_Command_Test() {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    folder = testing::TempDir() + "sortie_save_file_" + Case_Name(test->name()) + "_" + std::to_string(getpid());
    fs::remove_all(folder);
    fs::create_directories(folder);
    Storage_Location::Set_Store_Opener(&Open_Sqlite_Store);
  }
  ~Save_File_Command_Test() override {
    Storage_Location::Reset();
    fs::remove_all(folder);
  }

  // Each command as its own run of the program: nothing read before.
  Command_Run Run(const std::vector<std::string>& args) {
    // The opener is set again after the reset, so the command finds the SQLite store whatever the
    // reset did to that setting. The data directory has to come from the arguments.
    Reset_Everything();
    Storage_Location::Set_Store_Opener(&Open_Sqlite_Store);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = runner::Run_Save_File_Command(args);
    // Both captures must be fetched on each run, since GoogleTest allows only one active capture
    // per stream and the next Run starts new ones.
    std::string out = testing::internal::GetCapturedStdout();
    Command_Run run{code, std::move(out), testing::internal::GetCapturedStderr()};
    // Closing here makes a later Stored_In open the store afresh, so it sees what reached the disk
    // and not what an open store still holds.
    Storage_Location::Close_Store();
    return run;
  }
  // Puts text under the save key as it is, without parsing, which lets tests plant damaged
  // documents. A failed ASSERT leaves only this helper, so the calling test would carry on.
  void Store_In(const std::string& dir, const std::string& text) {
    Storage_Location::Set_Data_Directory(dir);
    Storage_Location::Store().Set(kSaved_Data_Key, text);
    ASSERT_TRUE(Storage_Location::Store().Commit());
    Storage_Location::Close_Store();
  }
  // Any status but Found comes back as "(absent)", so a failed read looks the same as a missing
  // key.
  std::string Stored_In(const std::string& dir, const char* key = kSaved_Data_Key) {
    Storage_Location::Set_Data_Directory(dir);
    const Read_Result r = Storage_Location::Store().Get(key);
    Storage_Location::Close_Store();
    return r.status == Read_Status::Found ? r.value : "(absent)";
  }
  // A file that can't be opened reads as an empty string. Binary mode keeps the bytes unchanged
  // for exact comparison.
  std::string Read(const std::string& path) const {
    std::stringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
  }

  std::string folder;
};

// One cleared scene record out of two, with 4321 points, is what the import's "1 of 2 missions
// cleared, 4321 points" message is checked against. The entry in unknowns puts a field in the text
// that the round trip must carry too.
std::string A_Document() {
  Saved_Data d;
  d.Saved_Score_Record.Total_Points = 4321;
  d.Saved_Scene_Names = {"Mission_01", "Mission_02"};
  Scene_Record r;
  r.Is_Cleared = true;
  r.Best_Shot_Dist = 812.25f;
  d.Saved_Scene_Records = {r, Scene_Record{}};
  d.Saved_Player_Names = {"Zero"};
  d.Saved_Player_Records = {Player_Record{}};
  d.unknowns.score = {{"Kills_Zeppelin", "2"}};
  return Write_Saved_Data(d);
}

TEST_F(Save_File_Command_Test, A_Round_Trip_Gives_Another_Directory_The_Same_Text) {
  const std::string text = A_Document();
  Store_In(folder + "/a", text);
  const std::string file = folder + "/sortie-save.json";

  const Command_Run out = Run({"--export-save", file, "--data-dir", folder + "/a"});
  EXPECT_EQ(out.code, 0) << out.err;
  EXPECT_EQ(Read(file), text) << "the file is the stored text, byte for byte";
  EXPECT_NE(out.out.find("exported"), std::string::npos) << out.out;

  // The data directory comes before the import option here and after the export option above, so
  // both orders are covered.
  const Command_Run in = Run({"--data-dir", folder + "/b", "--import-save", file});
  EXPECT_EQ(in.code, 0) << in.err;
  EXPECT_EQ(Stored_In(folder + "/b"), text);
  EXPECT_NE(in.out.find("1 of 2 missions cleared, 4321 points"), std::string::npos) << in.out;

  // Over records already there, and over an export already there.
  Store_In(folder + "/c", Write_Saved_Data(Saved_Data{}));
  EXPECT_EQ(Run({"--import-save", file, "--data-dir", folder + "/c"}).code, 0);
  EXPECT_EQ(Stored_In(folder + "/c"), text);
  // The temporary stream closes at the end of this statement, so the old text is on disk before
  // the export has to replace it.
  std::ofstream(file) << "an older export";
  EXPECT_EQ(Run({"--export-save", file, "--data-dir", folder + "/c"}).code, 0);
  EXPECT_EQ(Read(file), text);
}

// The import succeeds over a damaged save: the new document takes the usual key and the old text
// moves, unchanged, to kUnreadable_Saved_Data_Key.
TEST_F(Save_File_Command_Test, An_Unreadable_Document_In_The_Directory_Is_Kept_Aside_By_The_Import) {
  Store_In(folder + "/d", "{damaged");
  const std::string file = folder + "/in.json";
  std::ofstream(file) << A_Document();
  EXPECT_EQ(Run({"--import-save", file, "--data-dir", folder + "/d"}).code, 0);
  EXPECT_EQ(Stored_In(folder + "/d"), A_Document());
  EXPECT_EQ(Stored_In(folder + "/d", kUnreadable_Saved_Data_Key), "{damaged");
}

TEST_F(Save_File_Command_Test, What_Is_Refused_Leaves_The_File_And_The_Store_As_They_Were) {
  const std::string good = folder + "/good.json", bad = folder + "/bad.json", kept = folder + "/kept.json";
  std::ofstream(good) << A_Document();
  std::ofstream(bad) << R"({"Saved_Score_Record": {"Total_Points": 1e12}})";
  std::ofstream(kept) << "an earlier export";
  Store_In(folder + "/full", A_Document());
  Store_In(folder + "/damaged", "[not a save");
  const std::string before = Stored_In(folder + "/full");
  // Code 1 goes with a file or save that can't be used, code 2 with arguments that are wrong in
  // themselves, including a data directory that is a file. Each message is only a part of the
  // expected error text.
  const struct {
    std::string what;
    std::vector<std::string> args;
    int code;
    std::string message;
  } cases[] = {
      {"a file the reader refuses", {"--import-save", bad, "--data-dir", folder + "/full"}, 1,
       "'Saved_Score_Record.Total_Points' is not a whole number"},
      {"no file", {"--import-save", folder + "/none.json", "--data-dir", folder + "/full"}, 1, "cannot read"},
      {"a folder for a file", {"--import-save", folder, "--data-dir", folder + "/full"}, 1, "not a file"},
      {"nothing saved yet", {"--export-save", kept, "--data-dir", folder + "/empty"}, 1, "no saved data"},
      {"an unreadable save", {"--export-save", kept, "--data-dir", folder + "/damaged"}, 1, "cannot be read"},
      {"nowhere to write", {"--export-save", folder + "/none/x.json", "--data-dir", folder + "/full"}, 1,
       "cannot write"},
      {"no file named", {"--export-save", "--data-dir", folder + "/full"}, 2, "--export-save needs a file"},
      {"both at once", {"--export-save", kept, "--import-save", good}, 2, "once"},
      {"an option of the runner", {"--import-save", good, "--frames", "3"}, 2, "unknown option '--frames'"},
      {"a data directory that is a file", {"--import-save", good, "--data-dir", good}, 2, "is not a directory"},
  };
  // The cases share one set of files and stores, and these are compared after every run, so a
  // failure names the first case that changed something.
  for (const auto& c : cases) {
    const Command_Run run = Run(c.args);
    EXPECT_EQ(run.code, c.code) << c.what << ": " << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.what << ": " << run.err;
    EXPECT_TRUE(run.out.empty()) << c.what;
    EXPECT_EQ(Read(kept), "an earlier export") << c.what;
    EXPECT_EQ(Stored_In(folder + "/full"), before) << c.what;
  }
  // A refused export must not create a save in a directory that had none, nor the missing parent
  // folder of its target.
  EXPECT_EQ(Stored_In(folder + "/empty"), "(absent)");
  EXPECT_FALSE(fs::exists(folder + "/none"));
}

// The option is found at any position, not just first, and an empty argument list doesn't start
// the command.
TEST_F(Save_File_Command_Test, Only_The_Save_File_Options_Start_This_Command) {
  EXPECT_TRUE(runner::Is_Save_File_Command({"--data-dir", "x", "--import-save", "f"}));
  EXPECT_TRUE(runner::Is_Save_File_Command({"--export-save", "f"}));
  EXPECT_FALSE(runner::Is_Save_File_Command({"--headless", "--scene", "Menu"}));
  EXPECT_FALSE(runner::Is_Save_File_Command({}));
}

}  // namespace
}  // namespace sortie::test
