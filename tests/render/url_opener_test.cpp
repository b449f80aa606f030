// Opening a web address on the desktop: the address reaches the opener as one
// argument, untouched, and nothing in it is ever run as a command.
#include "platform/backend/glfw/url_opener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/log/log.h"
#include "platform/system/application.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

namespace fs = std::filesystem;

// A stand-in opener that writes its arguments, one a line, to a file.
class Url_Opener : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("sortie_opener_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    program = dir / "fake-open";
    record = dir / "arguments";
    std::ofstream script(program);
    script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << record.string() << "'\n";
    script.close();
    fs::permissions(program, fs::perms::owner_all);
    Application::Set_Url_Opener([this](const std::string& url) { return glfw::Open_Url_Desktop(url, program.c_str()); });
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string Recorded() {
    for (int i = 0; i < 200 && !fs::exists(record); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    glfw::Reap_Url_Openers();
    std::ifstream in(record);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  Test_World world;
  fs::path dir, program, record;
};

TEST_F(Url_Opener, TheAddressIsOneArgumentAndShellCharactersStayText) {
  // No spaces (a web address has none); ${IFS} is the shell's way round that.
  const std::string url = "https://example.com/a?b=1&c=$(touch${IFS}" + (dir / "ran").string() + ");d=`id`|e>x";
  ASSERT_TRUE(Application::Open_URL(url));
  EXPECT_EQ(Recorded(), url + "\n");
  EXPECT_FALSE(fs::exists(dir / "ran"));
}

TEST_F(Url_Opener, AddressesThatAreNotWebAddressesNeverReachTheOpener) {
  world.Expect_Errors();
  for (const char* url : {"file:///etc/passwd", "-h", "javascript:alert(1)", "https://a b", "http://"})
    EXPECT_FALSE(Application::Open_URL(url)) << url;
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(fs::exists(record));
}

// What an opener that could not open the link says, with the real program
// started (or not): the game goes on at once, so a failure told by the exit
// code arrives with the next collection of finished openers.
TEST_F(Url_Opener, SaysWhatFailedWhenTheOpenerCannotStartOrFails) {
  const struct {
    const char* what;
    const char* name;    // the opener's file name; empty: none is there
    const char* script;  // its body
    bool started;
    const char* problem;  // the line's end (Failed's text, or the warning after it ended); empty: none
  } cases[] = {
      {"missing", "", "", false, "could not be started (No such file or directory; is it installed?)"},
      {"succeeds", "xdg-open", "exit 0", true, ""},
      {"lacks a tool", "xdg-open", "exit 3", true, "xdg-open failed with exit code 3: a program it needs is not installed."},
      {"another opener's code", "my-opener", "exit 3", true, "my-opener failed with exit code 3."},
      {"is killed", "xdg-open", "kill -TERM $$", true, "xdg-open was stopped by signal 15"},
  };
  for (const auto& c : cases) {
    const fs::path opener = dir / (*c.name ? c.name : "no-such-program");
    if (*c.name) {
      std::ofstream(opener) << "#!/bin/sh\n" << c.script << "\n";
      fs::permissions(opener, fs::perms::owner_all);
    }
    const uint64_t mark = Log::Total_Written();
    const Url_Opening result = glfw::Open_Url_Desktop("https://example.com/", opener.c_str());
    EXPECT_EQ(bool(result), c.started) << c.what;
    if (!c.started) {
      EXPECT_EQ(result.outcome, Url_Opening::Outcome::Failed) << c.what;
      EXPECT_TRUE(result.problem.ends_with(c.problem)) << c.what << ": " << result.problem;
      continue;
    }
    for (int i = 0; i < 300 && glfw::Running_Url_Openers() > 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      glfw::Reap_Url_Openers();
    }
    ASSERT_EQ(glfw::Running_Url_Openers(), 0u) << c.what;
    std::vector<std::string> warnings;
    for (const Log_Line& line : Log::Lines_Since(mark))
      if (line.level == Log_Level::Warning) warnings.push_back(line.text);
    if (!*c.problem) {
      EXPECT_TRUE(warnings.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(warnings.size(), 1u) << c.what;
    EXPECT_NE(warnings[0].find("The link 'https://example.com/' was not opened: "), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(c.problem), std::string::npos) << c.what << ": " << warnings[0];
  }
}

}  // namespace
}  // namespace sortie::test
