// `sortie --check-missions DIR` as a designer or a script runs it: the
// campaign's folder passes, a folder with a broken file fails with that
// file's line while the good one is still listed, and a bad command line is
// told apart from a failed check by its exit code.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/runner/check_missions_command.h"

namespace sortie::runner {
namespace {

namespace fs = std::filesystem;

// One finished call of the command: the exit code and each output stream on its own, so a test can
// tell that passes are listed on stdout and faults on stderr.
struct Check_Run {
  int code;
  std::string out, err;
};

// Calls the command in this process. Each capture must be ended by its Get call before the next
// one starts, as gtest allows one capture of a stream at a time; so calls to this helper cannot
// overlap.
Check_Run Check(const std::vector<std::string>& args) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  Check_Run run;
  run.code = Run_Check_Missions_Command(args);
  run.out = testing::internal::GetCapturedStdout();
  run.err = testing::internal::GetCapturedStderr();
  return run;
}

// Counts line ends, so a last line without its '\n' is not counted.
int Lines(const std::string& text) { return int(std::count(text.begin(), text.end(), '\n')); }

TEST(Check_Missions_Command, The_Campaign_Passes_With_One_Line_A_File) {
  const std::string folder = SORTIE_SOURCE_DIR "/data/missions";
  int files = 0;
  // Adds 1 for each .json file, so a mission added to the folder raises the expected line count by
  // itself.
  for (const auto& entry : fs::directory_iterator(folder)) files += entry.path().extension() == ".json";
  const Check_Run run = Check({"--check-missions", folder});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(Lines(run.out), files);
  EXPECT_NE(run.out.find("ok: " + folder + "/01_breakwater.json: Mission_01, \"Operation Breakwater\"\n"),
            std::string::npos)
      << run.out;
}

TEST(Check_Missions_Command, A_Broken_File_Fails_The_Check_And_The_Good_One_Is_Still_Listed) {
  const fs::path folder = fs::path(testing::TempDir()) / "check_missions";
  // The temporary folder outlives a run, and a file left by an earlier one would add lines to the
  // output compared below.
  fs::remove_all(folder);
  fs::create_directories(folder);
  fs::copy_file(SORTIE_SOURCE_DIR "/data/missions/01_breakwater.json", folder / "01_good.json");
  // Has a name but no title, which the error names by its JSON path, /title.
  std::ofstream(folder / "02_bad.json") << R"({"name": "Mission_02"})";
  const Check_Run run = Check({"--check-missions", folder.string()});
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.out, "ok: " + (folder / "01_good.json").string() + ": Mission_01, \"Operation Breakwater\"\n");
  EXPECT_EQ(run.err, (folder / "02_bad.json").string() + ": /title: missing\n");

  // Only the files go: the folder itself stays, so this case differs from the missing folder
  // checked after it.
  fs::remove(folder / "02_bad.json");
  fs::remove(folder / "01_good.json");
  const Check_Run empty = Check({"--check-missions", folder.string()});
  EXPECT_EQ(empty.code, 1) << "a folder with nothing to check is no passed check";
  EXPECT_NE(empty.err.find("no mission files"), std::string::npos);

  const Check_Run missing = Check({"--check-missions", (folder / "not_there").string()});
  EXPECT_EQ(missing.code, 1);
  EXPECT_EQ(Lines(missing.err), 1);
}

TEST(Check_Missions_Command, A_Bad_Command_Line_Exits_2_With_The_Usage) {
  // In order: no folder, an empty name, an option where the folder belongs, one folder too many,
  // and the option not coming first.
  const std::vector<std::vector<std::string>> bad = {
      {"--check-missions"},
      {"--check-missions", ""},
      {"--check-missions", "--seed"},
      {"--check-missions", "a", "b"},
      {"--seed", "3", "--check-missions", "a"},
  };
  for (const auto& args : bad) {
    const Check_Run run = Check(args);
    EXPECT_EQ(run.code, 2) << testing::PrintToString(args);
    EXPECT_NE(run.err.find("usage: sortie --check-missions DIR"), std::string::npos);
    EXPECT_EQ(run.out, "");
  }
}

}  // namespace
}  // namespace sortie::runner
