// Files the player carries: whole or not there, never over an earlier one
// unless asked, read with a cap; and the folder the desktop uses for them.
#include "platform/system/text_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/storage/storage_location.h"
#include "platform/system/application.h"
#include "support/case_name.h"

namespace sortie {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the life of the object.
class Scoped_Env {
 public:
  Scoped_Env(const char* name, const char* value) : name(name) {
    // The old value is copied before the variable is changed, because setenv and unsetenv may
    // invalidate the pointer that getenv returned.
    if (const char* old = std::getenv(name)) before = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  // A variable that was unset is removed again and not left as an empty string; the optional tells
  // the two apart.
  ~Scoped_Env() {
    if (before) setenv(name, before->c_str(), 1);
    else unsetenv(name);
  }

 private:
  // Holds the pointer, not a copy, so the name must outlive the object; the tests pass literals.
  const char* name;
  std::optional<std::string> before;
};

class Text_File_Test : public testing::Test {
 protected:
  Text_File_Test() {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    // The test name and process id give each test a folder of its own, even when several runs
    // share the temporary directory.
    folder = testing::TempDir() + "sortie_text_file_" + test::Case_Name(test->name()) + "_" + std::to_string(getpid());
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  // The transfer folder, its handlers and the data directory are process-wide; without these
  // resets a later test could be sent to a folder that has just been removed.
  ~Text_File_Test() override {
    fs::remove_all(folder);
    Application::Reset();
    Storage_Location::Reset();
  }
  // A file that cannot be opened reads as an empty string, the same as an empty file, so the
  // checks compare against known content.
  std::string Read(const std::string& path) const {
    std::stringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // A directory iterator gives names in no set order, so they are sorted before being compared
    // with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string folder;
};

TEST_F(Text_File_Test, A_File_Is_Replaced_Only_When_Asked_And_Nothing_Half_Written_Stays) {
  const std::string path = folder + "/save.json";
  EXPECT_TRUE(Write_Text_File(path, "one", false).ok);
  const Text_File_Write again = Write_Text_File(path, "two", false);
  EXPECT_FALSE(again.ok);
  EXPECT_EQ(again.problem, "exists");
  EXPECT_EQ(Read(path), "one");
  EXPECT_TRUE(Write_Text_File(path, "three", true).ok);
  EXPECT_EQ(Read(path), "three");
  EXPECT_EQ(Names(), std::vector<std::string>{"save.json"}) << "no temporary file is left beside it";

  // Permission to replace does not create the missing parent folder: the write fails with a reason
  // and leaves the existing folder as it was.
  const Text_File_Write nowhere = Write_Text_File(folder + "/missing/save.json", "x", true);
  EXPECT_FALSE(nowhere.ok);
  EXPECT_FALSE(nowhere.problem.empty());
  EXPECT_EQ(Names(), std::vector<std::string>{"save.json"});
}

TEST_F(Text_File_Test, A_New_File_Takes_The_First_Free_Numbered_Name) {
  // The plain name counts as the first, so numbering starts at 2 and takes the lowest gap: with
  // the plain name and -3 present, -2 is used. A trailing slash in a name asks the loop below for
  // a folder instead of a file.
  const struct {
    std::vector<std::string> there;
    std::string taken;
  } cases[] = {
      {{}, "sortie-save.json"},
      {{"sortie-save.json"}, "sortie-save-2.json"},
      {{"sortie-save.json", "sortie-save-2.json"}, "sortie-save-3.json"},
      {{"sortie-save.json", "sortie-save-3.json"}, "sortie-save-2.json"},
      {{"sortie-save.json/"}, "sortie-save-2.json"},  // a folder holds the name too
  };
  for (const auto& c : cases) {
    // Each case starts from an empty folder, or files from the case before would push the number
    // up.
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const std::string& name : c.there) {
      if (name.back() == '/') fs::create_directory(folder + "/" + name);
      else std::ofstream(folder + "/" + name) << "earlier";
    }
    const Text_File_Write write = Write_New_Text_File(folder, "sortie-save.json", "new");
    ASSERT_TRUE(write.ok) << write.problem;
    EXPECT_EQ(write.path, folder + "/" + c.taken);
    EXPECT_EQ(Read(write.path), "new");
    for (const std::string& name : c.there)
      if (name.back() != '/') {
        EXPECT_EQ(Read(folder + "/" + name), "earlier") << name;
      }
  }
}

TEST_F(Text_File_Test, Reading_Takes_Whole_Files_Up_To_The_Cap_And_Nothing_Else) {
  const std::string path = folder + "/save.json";
  std::ofstream(path) << "12345";
  // The cap is inclusive: five bytes pass at 5 and fail at 4. For a Read row found is the whole
  // text, for a Failed row a piece of the problem message. The device row must be refused by its
  // kind, since reading it would never reach an end, and an absent file is Missing, not Failed.
  const struct {
    std::string what, path;
    size_t cap;
    Text_File_Read::Status status;
    std::string found;
  } cases[] = {
      {"a file at the cap", path, 5, Text_File_Read::Status::Read, "12345"},
      {"a file over the cap", path, 4, Text_File_Read::Status::Failed, "larger than 4 bytes"},
      {"a folder", folder, 100, Text_File_Read::Status::Failed, "not a file"},
      {"an endless device", "/dev/zero", 100, Text_File_Read::Status::Failed, "not a file"},
      {"nothing", folder + "/none.json", 100, Text_File_Read::Status::Missing, ""},
  };
  for (const auto& c : cases) {
    const Text_File_Read read = Read_Text_File(c.path, c.cap);
    EXPECT_EQ(read.status, c.status) << c.what;
    if (c.status == Text_File_Read::Status::Read) EXPECT_EQ(read.text, c.found) << c.what;
    else EXPECT_TRUE(read.text.empty()) << c.what;
    if (c.status == Text_File_Read::Status::Failed) {
      EXPECT_NE(read.problem.find(c.found), std::string::npos) << c.what;
    }
  }
}

TEST_F(Text_File_Test, The_Newest_File_Of_The_Name_Is_Found_And_Others_Are_Not) {
  EXPECT_EQ(Newest_File_Named_Like(folder, "sortie-save.json"), "");
  EXPECT_EQ(Newest_File_Named_Like(folder + "/missing", "sortie-save.json"), "");
  const auto now = fs::file_time_type::clock::now();
  // The numbers are minutes relative to now. The three names that must not match are the newest,
  // so picking by time alone would choose one of them; of the two that match, -20 beats -30.
  const std::pair<const char*, int> files[] = {{"sortie-save.json", -30},    {"sortie-save (1).json", -20},
                                               {"other-save.json", 0},       {"sortie-save.txt", 0},
                                               {"sortie-save-2.json.part-1", 0}};
  for (const auto& [name, minutes] : files) {
    std::ofstream(folder + "/" + name) << "x";
    // Times are set by hand because files written moments apart could otherwise share a time or be
    // ordered by chance.
    fs::last_write_time(folder + "/" + name, now + std::chrono::minutes(minutes));
  }
  // This folder has a fitting name and the latest time, so it would win if folders were not passed
  // over.
  fs::create_directory(folder + "/sortie-save-9.json");
  EXPECT_EQ(Newest_File_Named_Like(folder, "sortie-save.json"), folder + "/sortie-save (1).json");
  std::ofstream(folder + "/sortie-save-2.json") << "x";
  // Same time as the " (1)" file, so the name decides: the two differ first at '-' against a
  // space, and '-' sorts later.
  fs::last_write_time(folder + "/sortie-save-2.json", now + std::chrono::minutes(-20));
  EXPECT_EQ(Newest_File_Named_Like(folder, "sortie-save.json"), folder + "/sortie-save-2.json")
      << "of two as new, the later name, whatever order the folder lists them in";
}

TEST_F(Text_File_Test, The_Home_Folder_Is_Shown_As_A_Tilde) {
  // The tilde stands for whole path parts: /home/patricia begins with the text /home/pat but is
  // left alone. A slash at the end of the home folder makes no difference, and a home of "/" or an
  // empty one shortens nothing.
  const struct {
    const char* home;
    const char* path;
    const char* shown;
  } cases[] = {
      {"/home/pat", "/home/pat/Downloads/sortie-save.json", "~/Downloads/sortie-save.json"},
      {"/home/pat/", "/home/pat/Downloads", "~/Downloads"},
      {"/home/pat", "/home/pat", "~"},
      {"/home/pat", "/home/patricia/Downloads", "/home/patricia/Downloads"},
      {"/", "/tmp/x", "/tmp/x"},
      {"", "/tmp/x", "/tmp/x"},
  };
  for (const auto& c : cases) {
    Scoped_Env home("HOME", c.home);
    EXPECT_EQ(Shown_Path(c.path), c.shown) << c.home << " " << c.path;
  }
}

TEST_F(Text_File_Test, The_Desktop_Keeps_Files_In_The_Downloads_Folder_It_Can_Find) {
  Storage_Location::Set_Data_Directory(folder + "/data");
  const std::string home = folder + "/home";
  fs::create_directories(home);
  Scoped_Env homeEnv("HOME", home.c_str());
  {
    // Unset, so that a value from the machine running the test cannot decide the result.
    Scoped_Env downloads("XDG_DOWNLOAD_DIR", nullptr);
    EXPECT_EQ(Application::Transfer_Folder(), folder + "/data") << "no downloads folder: the data directory";
    // Creating the folder between two calls changes the answer, so the lookup has to be made
    // afresh and not remembered.
    fs::create_directories(home + "/Downloads");
    EXPECT_EQ(Application::Transfer_Folder(), home + "/Downloads");
  }
  {
    // This folder is not created, yet it is returned: the variable is taken at its word and goes
    // ahead of the existing Downloads folder. A folder set by Set_Transfer_Folder goes ahead of
    // both.
    Scoped_Env downloads("XDG_DOWNLOAD_DIR", (folder + "/Telechargements").c_str());
    EXPECT_EQ(Application::Transfer_Folder(), folder + "/Telechargements");
    Application::Set_Transfer_Folder(folder + "/chosen");
    EXPECT_EQ(Application::Transfer_Folder(), folder + "/chosen");
  }
  // The chosen folder is still set at this point, so the empty answer shows that the transfer
  // handlers override it.
  Application::Set_Text_Transfer([](const std::string&, const std::string&) { return Text_Export{}; },
                                 [](const std::string&, size_t, Application::Import_Answer) {});
  EXPECT_EQ(Application::Transfer_Folder(), "") << "where the player picks the file there is no folder";
}

TEST_F(Text_File_Test, The_Desktop_Export_Makes_Its_Folder_And_The_Import_Reads_It_Back) {
  Scoped_Env home("HOME", folder.c_str());
  Application::Set_Transfer_Folder(folder + "/not/made/yet");
  const Text_Export exported = Application::Export_Text("sortie-save.json", "{\"a\":1}");
  ASSERT_TRUE(exported.ok) << exported.problem;
  // HOME is the fixture's folder, so the place reported to the player is the shortened path, not
  // the full one.
  EXPECT_EQ(exported.where, "~/not/made/yet/sortie-save.json");
  std::optional<Text_Import> answer;
  Application::Import_Text("sortie-save.json", 100, [&](const Text_Import& file) { answer = file; });
  // The answer has to arrive before Import_Text returns, as nothing here waits for it.
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->outcome, Text_Import::Outcome::Read);
  EXPECT_EQ(answer->text, "{\"a\":1}");
  // Cleared so that the first answer cannot stand in for a missing second one. The text is seven
  // bytes, so a cap of 3 must fail, and the callback must still be called to say so.
  answer.reset();
  Application::Import_Text("sortie-save.json", 3, [&](const Text_Import& file) { answer = file; });
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->outcome, Text_Import::Outcome::Failed);
  EXPECT_TRUE(answer->text.empty());
}

}  // namespace
}  // namespace sortie
