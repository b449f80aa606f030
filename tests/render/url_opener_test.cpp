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

TEST_F(Url_Opener, AMissingOpenerIsReportedNotFatal) {
  world.Expect_Errors();
  EXPECT_FALSE(glfw::Open_Url_Desktop("https://example.com", (dir / "no-such-program").c_str()));
  EXPECT_TRUE(world.Log_Contains("could not be started"));
}

}  // namespace
}  // namespace sortie::test
