/*
 * Builds small folder trees under the temporary directory and checks which data folder
 * Program_Data::Find_For names for a program inside them. The answer is the full path of a
 * share/sortie folder, with links resolved, or an empty string when there is none. The last test
 * asks for the running program and expects the test binary itself.
 */
#include "platform/system/program_data.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/case_name.h"

namespace sortie {
namespace {
namespace fs = std::filesystem;

struct Layout_Case {
  const char* what;
  std::vector<const char*> folders;  // made under the fixture's root
  const char* program;               // the program's path under the root
  const char* expected;              // the data folder under the root; "" for none
  const char* file = nullptr;        // a plain file made under the root
};

class Program_Data_Layout_Test : public testing::TestWithParam<Layout_Case> {
 protected:
  void SetUp() override {
    // The case name and the process id keep cases and parallel runs out of each other's trees.
    root = fs::temp_directory_path() /
           ("sortie_program_data_" + std::to_string(::getpid()) + "_" + test::Case_Name(GetParam().what));
    // A tree left by an interrupted run could hold a share folder that changes the answer, so the
    // root starts empty.
    fs::remove_all(root);
    fs::create_directories(root);
  }
  void TearDown() override { fs::remove_all(root); }
  fs::path root;
};

TEST_P(Program_Data_Layout_Test, Finds_The_Data_Beside_The_Program) {
  const Layout_Case& c = GetParam();
  // Folders come before the plain file, because opening a stream does not create missing parents.
  for (const char* folder : c.folders) fs::create_directories(root / folder);
  if (c.file) std::ofstream(root / c.file) << "not a folder\n";
  const fs::path program = root / c.program;
  fs::create_directories(program.parent_path());
  std::ofstream(program) << "#!/bin/sh\n";
  // The temporary directory may itself be reached through a link, so the root is made canonical
  // before comparing. An empty expectation stays empty instead of turning into the root's own
  // path.
  const std::string expected = *c.expected ? (fs::canonical(root) / c.expected).lexically_normal().string() : "";
  EXPECT_EQ(Program_Data::Find_For(program), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, Program_Data_Layout_Test,
    testing::Values(
        Layout_Case{"installed under usr", {"usr/share/sortie"}, "usr/bin/sortie", "usr/share/sortie"},
        Layout_Case{"installed under opt", {"opt/sortie/share/sortie"}, "opt/sortie/bin/sortie", "opt/sortie/share/sortie"},
        Layout_Case{"build tree", {"build/share/sortie"}, "build/sortie", "build/share/sortie"},
        // An installed layout wins over a share folder that happens to sit in bin/.
        Layout_Case{"installed beats bin share", {"usr/share/sortie", "usr/bin/share/sortie"}, "usr/bin/sortie",
                    "usr/share/sortie"},
        Layout_Case{"nothing there", {"usr/share/other"}, "usr/bin/sortie", ""},
        // A file where the folder should be is not a data folder.
        Layout_Case{"data is a file", {"usr/share"}, "usr/bin/sortie", "", "usr/share/sortie"}),
    test::Case_Named_By<&Layout_Case::what>());

TEST(Program_Data_Test, A_Link_To_The_Program_Looks_Beside_The_Real_File) {
  const fs::path root = fs::temp_directory_path() / ("sortie_program_link_" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "opt/sortie/bin");
  fs::create_directories(root / "opt/sortie/share/sortie");
  fs::create_directories(root / "usr/games");
  std::ofstream(root / "opt/sortie/bin/sortie") << "#!/bin/sh\n";
  // Nothing lies in usr/share here, so a search that started from the link's own folder would come
  // back empty.
  fs::create_symlink(root / "opt/sortie/bin/sortie", root / "usr/games/sortie");
  EXPECT_EQ(Program_Data::Find_For(root / "usr/games/sortie"),
            (fs::canonical(root) / "opt/sortie/share/sortie").string());
  fs::remove_all(root);
}

TEST(Program_Data_Test, No_Program_No_Folder) {
  EXPECT_EQ(Program_Data::Find_For(""), "");
  EXPECT_EQ(Program_Data::Find_For("/nonexistent-sortie-root/bin/sortie"), "");
}

TEST(Program_Data_Test, The_Running_Program_Is_This_Test_Program) {
  const fs::path self = Program_Data::Running_Program();
  // Ties the test to the name of the built binary: renaming that target means changing this line
  // too.
  EXPECT_EQ(self.filename(), "sortie_tests");
  EXPECT_TRUE(fs::is_regular_file(self));
}

}  // namespace
}  // namespace sortie
