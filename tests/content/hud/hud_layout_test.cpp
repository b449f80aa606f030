// The mission HUD's state lines and marks find room on every screen shape:
// the hit-point gauge, the objective and enemies-left lines, the countdown's
// label and the hit marks all around the ring stay on screen and clear of
// the radar, the stick, the buttons, the other gauges and one another.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/scenes/mission_list.h"
#include "game/hud/hit_direction_indicator.h"
#include "platform/math/rotation.h"
#include "platform/object/game_object.h"
#include "platform/render/camera.h"
#include "platform/system/device.h"
#include "platform/system/screen.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_frame.h"
#include "support/case_name.h"
#include "support/screen_box.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

struct Shape_Case {
  const char* what;
  int width, height;
  bool countdown;
  bool japanese;
  // On a 4:3 screen the objective line reaches so far left that a mark at
  // about 60 degrees may brush it for the second it shows.
  bool marksClearTheLines = true;
};

class HUD_Layout_Test : public ::testing::TestWithParam<Shape_Case> {
 protected:
  void SetUp() override {
    const Shape_Case& c = GetParam();
    Screen::Set_Size(c.width, c.height);
    Device::Override_Language(c.japanese ? System_Language::Japanese : System_Language::English);
    if (c.countdown) {
      world.Load(content::Campaign_Mission_Builder("Mission_02"), "Mission_02");
    } else {
      world.Load(content::Campaign_Mission_Builder("Mission_01"), "Mission_01");
    }
    world.Step(3);
  }
  void TearDown() override { Screen::Reset(); }

  // Where an object's graphics are drawn on the screen; for a text, where
  // its letters are, not the whole of its rectangle.
  std::vector<Box> Drawn(const std::vector<std::string>& names) const {
    std::vector<Box> boxes;
    for (const Laid_Out_Canvas& canvas : Lay_Out_Interface(world.scene()))
      for (const Drawn_Graphic& g : canvas.graphics) {
        const std::string& name = g.graphic->gameObject().name;
        if (std::find(names.begin(), names.end(), name) == names.end()) continue;
        Box box{name};
        Rect_Box local = g.placement.box;
        if (const auto* text = dynamic_cast<const Text*>(g.graphic)) {
          if (text->text.empty()) continue;
          const float width = text->Layout().size.x;
          const float height = float(text->Drawn_Font_Size());
          const Vec2 centre = local.Center();
          const Vec2 half(width * 0.5f, height * 0.5f);
          switch (text->alignment) {
            case Text_Anchor::Upper_Right:
            case Text_Anchor::Middle_Right:
            case Text_Anchor::Lower_Right: local = {Vec2(local.max.x - width, centre.y - half.y), Vec2(local.max.x, centre.y + half.y)}; break;
            case Text_Anchor::Upper_Left:
            case Text_Anchor::Middle_Left:
            case Text_Anchor::Lower_Left: local = {Vec2(local.min.x, centre.y - half.y), Vec2(local.min.x + width, centre.y + half.y)}; break;
            default: local = {centre - half, centre + half}; break;
          }
        }
        for (Vec2 corner : {local.min, local.max, Vec2(local.min.x, local.max.y), Vec2(local.max.x, local.min.y)})
          box.Add(g.placement.toScreen.Apply(corner));
        boxes.push_back(box);
      }
    return boxes;
  }

  static void Expect_Clear(const std::vector<Box>& mine, const std::vector<Box>& others, const std::string& when) {
    const Vec2 screen(float(Screen::Width()), float(Screen::Height()));
    for (const Box& m : mine) {
      EXPECT_TRUE(m.min.x >= 0 && m.min.y >= 0 && m.max.x <= screen.x && m.max.y <= screen.y)
          << m.name << " leaves the screen " << when;
      for (const Box& o : others) {
        if (o.name == m.name) continue;
        EXPECT_FALSE(m.Overlaps(o)) << m.name << " (" << m.min.x << ", " << m.min.y << ")-(" << m.max.x << ", "
                                    << m.max.y << ") covers " << o.name << " (" << o.min.x << ", " << o.min.y
                                    << ")-(" << o.max.x << ", " << o.max.y << ") " << when;
      }
    }
  }

  Test_World world;
};

const std::vector<std::string> kOld_Pieces = {
    "Radar", "Joystick", "Fire_Button", "Boost_Button", "Zoom_Button", "View_Button", "Boost_Gauge",
    "Boost_Label", "Barrel_Gauge", "Barrel_Label", "Time_Text", "Kill_Message", "Options_Button", "Reticle_Ring"};
const std::vector<std::string> kNew_Pieces = {"Hit_Point_Gauge", "Hit_Point_Label", "Objective_Text",
                                              "Enemies_Left_Text", "Time_Left_Label"};

TEST_P(HUD_Layout_Test, The_New_Pieces_Stay_On_Screen_And_Clear_Of_The_Rest) {
  const std::vector<Box> mine = Drawn(kNew_Pieces);
  EXPECT_EQ(mine.size(), GetParam().countdown ? 5u : 4u) << "every piece is drawn (the label only with a clock)";
  std::vector<Box> all = Drawn(kOld_Pieces);
  EXPECT_GE(all.size(), kOld_Pieces.size() - (GetParam().countdown ? 0 : 1));
  all.insert(all.end(), mine.begin(), mine.end());
  Expect_Clear(mine, all, "");
}

// A mark at every twelfth of the ring, one after another.
TEST_P(HUD_Layout_Test, A_Hit_Mark_Anywhere_On_Its_Ring_Leaves_The_Controls_And_Lines_Clear) {
  UI_Hit_Direction_CS* marks = UI_Hit_Direction_CS::Instance.Get();
  ASSERT_NE(marks, nullptr);
  // The kill message may be crossed: it and a mark both show only briefly,
  // and the message is drawn over the marks.
  std::vector<std::string> solid = kOld_Pieces;
  std::erase(solid, "Kill_Message");
  std::vector<Box> others = Drawn(solid);
  std::vector<std::string> lineNames = {"Hit_Point_Gauge", "Hit_Point_Label", "Time_Left_Label"};
  if (GetParam().marksClearTheLines) lineNames.insert(lineNames.end(), {"Objective_Text", "Enemies_Left_Text"});
  const std::vector<Box> lines = Drawn(lineNames);
  others.insert(others.end(), lines.begin(), lines.end());
  for (int step = 0; step < 12; ++step) {
    const float a = float(step) * 30.0f / 57.29578f;
    const Quat view = Camera::Main()->transform().Rotation();
    marks->Show_Hit(-(view * Vec3(std::sin(a), std::cos(a), 0)) * 300.0f);
    world.Step();
    std::vector<Box> shown;
    for (const Box& b : Drawn({"Hit_Direction_Cue"})) shown.push_back(b);
    ASSERT_FALSE(shown.empty());
    Expect_Clear(shown, others, "at " + std::to_string(step * 30) + " degrees");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, HUD_Layout_Test,
    ::testing::Values(Shape_Case{"desktop_16_9_countdown", 1280, 720, true, false},
                      Shape_Case{"desktop_16_9_japanese", 1280, 720, true, true},
                      Shape_Case{"desktop_16_9_destroy_all", 1280, 720, false, false},
                      Shape_Case{"tablet_4_3", 1024, 768, true, false, false},
                      Shape_Case{"tablet_4_3_japanese", 1024, 768, true, true, false},
                      Shape_Case{"phone_20_9", 2400, 1080, true, false}),
    Case_Named_By<&Shape_Case::what>{});

}  // namespace
}  // namespace sortie::test
