/*
 * Checks the static Application settings and the hooks through which it reaches the platform: the
 * address opener, the fullscreen switch and the screen keeper. That state and the Log are shared
 * by the whole process, so the fixture resets Application around a test and clears the Log before
 * it. Tests install small lambdas as hooks, drive Application, then look at what reached the
 * lambda, what came back and how many error lines the Log holds.
 */
#include "platform/system/application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log/log.h"
#include "support/case_name.h"

namespace sortie {
namespace {

class Application_Test : public testing::Test {
 protected:
  void SetUp() override {
    Application::Reset();
    Log::Clear();
  }
  // Hooks set by a test may capture its local variables, which are gone by now, so they must be
  // dropped before anything else can call them.
  void TearDown() override { Application::Reset(); }

  // Opens through a recording opener and returns what reached it.
  std::vector<std::string> Open_Recorded(const std::string& url, bool* result = nullptr) {
    std::vector<std::string> opened;
    // The recorder reports success, so a false result means the address was turned away before it
    // got here.
    Application::Set_Url_Opener([&opened](const std::string& u) {
      opened.push_back(u);
      return true;
    });
    const bool r = bool(Application::Open_URL(url));
    if (result) *result = r;
    // The recorder refers to the local vector, so an empty opener replaces it before that vector
    // goes out of scope.
    Application::Set_Url_Opener({});
    return opened;
  }
  static size_t Error_Count() {
    size_t n = 0;
    for (const auto& line : Log::Lines()) n += line.level == Log_Level::Error;
    return n;
  }
};

TEST_F(Application_Test, Starts_With_Platform_Rate_One_VSync_No_Background_No_Quit) {
  EXPECT_EQ(Application::Target_Frame_Rate(), -1);
  EXPECT_EQ(Application::VSync_Count(), 1);
  EXPECT_FALSE(Application::Run_In_Background());
  EXPECT_FALSE(Application::Quit_Requested());
}

TEST_F(Application_Test, Reset_Restores_Every_Setting_And_Clears_Quit) {
  // These values differ from the starting ones (60 against -1, 0 against 1, true against false),
  // so a setting that Reset missed would show.
  Application::Set_Target_Frame_Rate(60);
  Application::Set_VSync_Count(0);
  Application::Set_Run_In_Background(true);
  Application::Quit();
  Application::Reset();
  EXPECT_EQ(Application::Target_Frame_Rate(), -1);
  EXPECT_EQ(Application::VSync_Count(), 1);
  EXPECT_FALSE(Application::Run_In_Background());
  EXPECT_FALSE(Application::Quit_Requested());
}

TEST_F(Application_Test, Out_Of_Range_Settings_Read_As_Platform_Rate_And_No_VSync) {
  Application::Set_Target_Frame_Rate(0);
  EXPECT_EQ(Application::Target_Frame_Rate(), -1);
  Application::Set_Target_Frame_Rate(-30);
  EXPECT_EQ(Application::Target_Frame_Rate(), -1);
  // A negative count reads back as 0, not as the starting value 1, whereas a bad frame rate does
  // fall back to its starting value.
  Application::Set_VSync_Count(-2);
  EXPECT_EQ(Application::VSync_Count(), 0);
}

struct Url_Case {
  const char* url;
  bool accepted;
};

// Application_Test already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class Open_URL_Test : public Application_Test, public testing::WithParamInterface<Url_Case> {};

TEST_P(Open_URL_Test, Only_Plain_Web_Addresses_Reach_The_Opener) {
  const Url_Case& c = GetParam();
  bool result = false;
  const auto opened = Open_Recorded(c.url, &result);
  EXPECT_EQ(result, c.accepted) << c.url;
  if (c.accepted) {
    // Stops here on a wrong count, since opened[0] on an empty vector would be undefined.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], c.url);
    EXPECT_EQ(Error_Count(), 0u);
  } else {
    EXPECT_TRUE(opened.empty()) << c.url;
    EXPECT_EQ(Error_Count(), 1u) << c.url;
  }
}

// The scheme matches in any letter case and the address arrives unchanged, percent escapes
// included. The refused rows cover a missing host, a single slash, another scheme or none, and a
// space, newline, tab or 0x7f character.
INSTANTIATE_TEST_SUITE_P(Addresses, Open_URL_Test,
                         testing::Values(Url_Case{"https://example.com/", true},
                                         Url_Case{"http://example.com/a?b=c#d", true},
                                         Url_Case{"HTTPS://Example.com", true},
                                         Url_Case{"HtTp://example.com", true},
                                         Url_Case{"https://example.com/%E3%81%82", true},
                                         Url_Case{"", false},
                                         Url_Case{"https://", false},
                                         Url_Case{"http:/example.com", false},
                                         Url_Case{"ftp://example.com", false},
                                         Url_Case{"file:///etc/passwd", false},
                                         Url_Case{"javascript:alert(1)", false},
                                         Url_Case{" https://example.com", false},
                                         Url_Case{"https://example.com/a b", false},
                                         Url_Case{"https://example.com/\n--flag", false},
                                         Url_Case{"https://example.com/\t", false},
                                         Url_Case{"https://example.com/\x7f", false},
                                         Url_Case{"example.com", false}),
                         // Some addresses differ only in characters a name cannot hold.
                         [](const auto& info) { return std::to_string(info.index) + "_" + test::Case_Name(info.param.url); });

TEST_F(Application_Test, Opener_Result_Is_Passed_Back) {
  Application::Set_Url_Opener([](const std::string&) { return false; });
  EXPECT_FALSE(Application::Open_URL("https://example.com"));
}

TEST_F(Application_Test, Without_An_Opener_Nothing_Opens_And_It_Is_No_Error) {
  // SetUp left no opener in place. The address itself is acceptable, so unlike a refused one it
  // adds no error line.
  EXPECT_FALSE(Application::Open_URL("https://example.com"));
  EXPECT_EQ(Error_Count(), 0u);
}

TEST_F(Application_Test, A_Refused_Address_Cannot_Break_A_Log_Line) {
  Application::Open_URL("javascript:x\nerror: forged");
  ASSERT_FALSE(Log::Lines().empty());
  EXPECT_EQ(Log::Lines().back().text.find('\n'), std::string::npos);
  // The newline must appear as the four characters \x0a, so the refused text stays on one line and
  // its second half cannot pass for an entry of its own.
  EXPECT_NE(Log::Lines().back().text.find("\\x0a"), std::string::npos);
}

TEST_F(Application_Test, Reset_Drops_The_Opener) {
  int calls = 0;
  // The lambda returns true whenever it runs, so an opener that survived Reset would show in the
  // result as well as in the count.
  Application::Set_Url_Opener([&calls](const std::string&) { return ++calls > 0; });
  Application::Reset();
  EXPECT_FALSE(Application::Open_URL("https://example.com"));
  EXPECT_EQ(calls, 0);
}

// No switch (the desktop, the headless runner): no button, and a press that
// reaches the call anyway does nothing. With one, the browser's say counts.
TEST_F(Application_Test, Fullscreen_Is_Offered_Only_Where_A_Switch_Is_And_The_Browser_Allows_It) {
  EXPECT_FALSE(Application::Can_Toggle_Fullscreen());
  Application::Toggle_Fullscreen();

  int toggles = 0;
  bool allowed = true;
  // Both lambdas capture by reference, so changing allowed below takes effect without setting the
  // switch again.
  Application::Set_Fullscreen_Switch({[&allowed] { return allowed; }, [&toggles] { ++toggles; }});
  EXPECT_TRUE(Application::Can_Toggle_Fullscreen());
  Application::Toggle_Fullscreen();
  EXPECT_EQ(toggles, 1);

  allowed = false;
  EXPECT_FALSE(Application::Can_Toggle_Fullscreen());
  // The toggle asks for permission itself, so a press after the browser's answer has changed
  // leaves the count at 1.
  Application::Toggle_Fullscreen();
  EXPECT_EQ(toggles, 1);

  Application::Reset();
  EXPECT_FALSE(Application::Can_Toggle_Fullscreen());
}

// The frame loop states its wish every frame; the device hears each change
// once, and a keeper set late hears a wish already standing.
TEST_F(Application_Test, The_Screen_Keeper_Hears_Each_Change_Once) {
  Application::Keep_Screen_On(true);
  EXPECT_TRUE(Application::Screen_Kept_On());
  std::vector<bool> heard;
  Application::Set_Screen_Keeper([&heard](bool on) { heard.push_back(on); });
  // The keeper has already heard true for the standing wish. The two leading trues then add
  // nothing, and the rest give false, true, false, with the repeated false skipped: four entries
  // from six calls.
  for (bool on : {true, true, false, false, true, false}) Application::Keep_Screen_On(on);
  EXPECT_EQ(heard, (std::vector<bool>{true, false, true, false}));
  EXPECT_FALSE(Application::Screen_Kept_On());

  Application::Reset();
  EXPECT_FALSE(Application::Screen_Kept_On());
  // Reset turned the wish off, so this is a real change, and a keeper still in place would have
  // made a fifth entry.
  Application::Keep_Screen_On(true);
  EXPECT_EQ(heard.size(), 4u) << "a keeper outlived Reset";
}

}  // namespace
}  // namespace sortie
