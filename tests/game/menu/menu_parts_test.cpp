// The menu camera, the language switch and the link button.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/core/game_controller.h"
#include "game/menu/camera_control.h"
#include "game/menu/open_url.h"
#include "game/menu/switch_language.h"
#include "platform/log/log.h"
#include "platform/object/game_object.h"
#include "platform/system/application.h"
#include "platform/system/device.h"
#include "platform/time/time.h"
#include "platform/ui/font.h"
#include "platform/ui/text.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

// The model stands at (100, 0, 50) and the camera at (100, 5, 30), which is the model's position
// plus offsetPos. The camera therefore starts on its circle and has no way to make up first.
class Menu_Camera_Test : public testing::Test {
 protected:
  void Load(bool withTarget) {
    world.Load([&](Scene& s) {
      Game_Object& model = s.Create_Object("Model");
      model.transform.Set_Position(Vec3(100, 0, 50));
      target = model.transform;
      Game_Object& cam = s.Create_Object("Camera");
      cam.transform.Set_Position(Vec3(100, 5, 30));
      camera = cam.Add_Component<Menu_Camera_Control_CS>();
      camera->useRotation = true;
      camera->offsetPos = Vec3(0, 5, -20);
      // Without this the camera keeps its offset and rotation settings but has nothing to circle.
      if (withTarget) camera->chaseTarget = model.transform;
    });
  }
  // The target as the camera sees it, in the camera's own axes. If this point stays the same while
  // the camera moves, both the distance and the viewing direction have been kept.
  Vec3 Target_In_Camera() const { return camera->transform().Inverse_Transform_Point(target->Position()); }
  Test_World world;
  Ref<Menu_Camera_Control_CS> camera;
  Ref<Transform> target;
};

TEST_F(Menu_Camera_Test, Circles_Its_Target_Once_In_36_Seconds_And_Keeps_It_In_View) {
  Load(true);
  world.Step();
  const Vec3 seen = Target_In_Camera();
  const Vec3 start = camera->transform().Position();
  // The camera sits 5 above the target and 20 behind it. Tilted down to face it, it would read
  // about 20.6 here, so the tolerance of 0.1 also tells that it looks level.
  EXPECT_NEAR(seen.z, 20, 0.1f) << "straight ahead, the offset away";
  for (int quarter = 1; quarter <= 4; ++quarter) {
    // 540 frames of 1/60 s are 9 s, a quarter of the 36 s circle, or 90 degrees at 10 degrees a
    // second.
    world.Step(540);  // 9 s
    EXPECT_NEAR(glm::distance(Target_In_Camera(), seen), 0, 0.05f) << "quarter " << quarter;
  }
  EXPECT_NEAR(glm::distance(camera->transform().Position(), start), 0, 0.01f) << "back where it started";
  world.Step(540);
  // The offset of -20 along z has turned by 90 degrees to -20 along x, so x is 100 - 20 = 80.
  EXPECT_NEAR(camera->transform().Position().x, 80, 0.05f) << "a quarter turn: off to the left of the target";
}

TEST_F(Menu_Camera_Test, Stands_Still_While_Paused_And_Turns_On_The_Spot_Without_A_Target) {
  Load(false);
  world.Step();
  Time::Set_Time_Scale(0);
  // Read with the time scale already at 0, so the 60 frames that follow must not add to it.
  const float angle = camera->Turn_Angle();
  world.Step(60);
  EXPECT_EQ(camera->Turn_Angle(), angle);
  Time::Set_Time_Scale(1);
  world.Step(60);
  // 60 frames are one second, which is 10 degrees at the speed of the circle.
  EXPECT_NEAR(camera->Turn_Angle(), angle + 10, 0.01f);
  // Compared exactly: without a target the camera's position must not be written at all.
  EXPECT_EQ(camera->transform().Position(), Vec3(100, 5, 30));
}

// A row gives the device's language, the Japanese wording and the authored font size, then the
// text, size and warning expected of the component.
struct Language_Case {
  const char* name;
  System_Language device;
  std::string jpnText;
  int size;
  std::string shown;
  int shownSize;
  bool warning;
};

class Language_Switch_Test : public testing::TestWithParam<Language_Case> {};

TEST_P(Language_Switch_Test, Puts_In_The_Japanese_Wording_On_A_Japanese_Device) {
  const Language_Case& c = GetParam();
  Test_World world;
  Device::Override_Language(c.device);
  Ref<Text> text;
  world.Load([&](Scene& s) {
    Game_Object& o = s.Create_Object("Help_Text");
    text = o.Add_Component<Text>();
    text->text = "Fly safe";
    text->fontSize = c.size;
    o.Add_Component<UI_Switch_Language_CS>().jpnText = c.jpnText;
  });
  world.Step();
  EXPECT_EQ(text->text, c.shown);
  EXPECT_EQ(text->fontSize, c.shownSize);
  // Compared for equality, so the rows without a warning also check that none is logged.
  EXPECT_EQ(world.Log_Contains("'jpnText' of 'Help_Text' is empty"), c.warning);
  // A changed text must come with the Japanese font and its tighter line spacing.
  if (c.shown != "Fly safe") {
    EXPECT_FLOAT_EQ(text->lineSpacing, 0.85f);
    EXPECT_EQ(text->font, Fonts::Get(Font_Face::Japanese_Gothic));
  }
  // Takes the override away again, so this row's language does not carry over to whatever runs
  // next.
  Device::Override_Language(std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, Language_Switch_Test,
    testing::Values(Language_Case{"English", System_Language::English, "ご安全にreturn飛行を", 40, "Fly safe", 40, false},
                    Language_Case{"Japanese", System_Language::Japanese, "ご安全にreturn飛行を", 40, "ご安全に\n飛行を", 34, false},
                    Language_Case{"Japanese_Drops_The_Fraction", System_Language::Japanese, "はい", 25, "はい", 21, false},
                    Language_Case{"Japanese_Empty_Keeps_English", System_Language::Japanese, "", 40, "Fly safe", 40, true}),
    [](const auto& info) { return std::string(info.param.name); });

// One line says what stood in the way, and only a refused address blames
// the address: a device without a browser, or an opener that is missing or
// failed, says so.
TEST(Open_URL_Test, Says_What_Stood_In_The_Way_Of_Each_Link) {
  using Outcome = Url_Opening::Outcome;
  // An opener may answer with a plain bool, which converts to a Url_Opening: false becomes a
  // failure with a general reason. The file address and the empty one get an opener that would say
  // yes, so their refusal cannot come from the opener.
  const struct {
    const char* what;
    const char* url;
    std::function<Url_Opening(const std::string&)> opener;  // empty: none on this device
    bool opened;
    Log_Level level;     // of the line, when not opened
    const char* reason;  // the line's end
  } cases[] = {
      {"a web address", "https://example.com/a", [](const std::string&) { return true; }, true, Log_Level::Info, ""},
      {"a file address", "file:///etc/passwd", [](const std::string&) { return true; }, false, Log_Level::Error,
       "is not opened: it is not an http or https address."},
      {"no address", "", [](const std::string&) { return true; }, false, Log_Level::Error,
       "is not opened: it is not an http or https address."},
      {"the browser's own parser refuses it", "https://example.com/b",
       [](const std::string&) { return Url_Opening(Outcome::Not_A_Web_Address); }, false, Log_Level::Error,
       "is not opened: it is not an http or https address."},
      {"no browser", "https://example.com/c", {}, false, Log_Level::Warning,
       "is not opened: this device has no browser the game can ask."},
      {"the opener is missing", "https://example.com/d",
       [](const std::string&) { return Url_Opening::Failure("xdg-open could not be started (No such file or directory)"); },
       false, Log_Level::Warning, "is not opened: xdg-open could not be started (No such file or directory)."},
      {"the browser blocked it", "https://example.com/e",
       [](const std::string&) { return Url_Opening::Failure("the browser blocked the new tab"); }, false,
       Log_Level::Warning, "is not opened: the browser blocked the new tab."},
      {"an opener that only says no", "https://example.com/f", [](const std::string&) { return false; }, false,
       Log_Level::Warning, "is not opened: the browser did not open it."},
  };
  for (const auto& c : cases) {
    Test_World world;
    // Some rows want a line at error level, so errors in the log must not fail the test by
    // themselves.
    world.Expect_Errors();
    Application::Set_Url_Opener(c.opener);
    Ref<Open_URL_CS> link;
    world.Load([&](Scene& s) { link = s.Create_Object("Link_Button").Add_Component<Open_URL_CS>(); });
    link->url = c.url;
    // Marks the log just before the call, so lines written while loading are not counted.
    const uint64_t mark = Log::Total_Written();
    EXPECT_EQ(link->Open_URL(), c.opened) << c.what;
    std::vector<Log_Line> lines;  // the platform adds lines of its own
    for (const Log_Line& line : Log::Lines_Since(mark))
      if (line.text.rfind("Open_URL_CS", 0) == 0) lines.push_back(line);
    if (c.opened) {
      EXPECT_TRUE(lines.empty()) << c.what;
      continue;
    }
    // Guards the lines[0] below. A failure here ends the whole test, not just this row.
    ASSERT_EQ(lines.size(), 1u) << c.what;
    EXPECT_EQ(lines[0].level, c.level) << c.what;
    // The whole line is compared, so it must name the address, the field and the object as well as
    // the reason.
    EXPECT_EQ(lines[0].text, std::string("Open_URL_CS: the link '") + c.url + "' ('url' of 'Link_Button') " + c.reason)
        << c.what;
  }
}

}  // namespace
}  // namespace sortie::test
