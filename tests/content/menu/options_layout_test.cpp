// The difficulty steps find their room on the options panel: on every screen
// shape and in both languages, their label and their three steps stay on
// the panel and clear of every other control and text drawn on it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scenes/mission_list.h"
#include "platform/object/game_object.h"
#include "platform/system/device.h"
#include "platform/system/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_frame.h"
#include "support/case_name.h"
#include "support/screen_box.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

// The search begins at the object itself, so an object counts as its own ancestor: the test relies
// on this to let the panel's and the row's own graphics through. Null means the root was passed
// without a match.
const Game_Object* Ancestor_Named(const Game_Object& o, const std::string& name) {
  for (const Transform* t = &o.transform; t; t = t->Parent())
    if (t->gameObject().name == name) return &t->gameObject();
  return nullptr;
}

// Where a graphic is drawn on the screen; for a text, where its letters are.
Box Drawn_Box(const Drawn_Graphic& g) {
  Box box{g.graphic->gameObject().name};
  Rect_Box local = g.placement.box;
  if (const auto* text = dynamic_cast<const Text*>(g.graphic)) {
    // The height is one line of the drawn font, centred in the rectangle.
    const Vec2 half(text->Layout().size.x * 0.5f, float(text->Drawn_Font_Size()) * 0.5f);
    const Vec2 centre = local.Center();
    // For a rectangle from x 100 to 300 and letters 60 wide, left alignment gives 100 to 160,
    // right 240 to 300, and anything else is centred at 170 to 230.
    switch (text->alignment) {
      case Text_Anchor::Middle_Left: local = {Vec2(local.min.x, centre.y - half.y), Vec2(local.min.x + 2 * half.x, centre.y + half.y)}; break;
      case Text_Anchor::Middle_Right: local = {Vec2(local.max.x - 2 * half.x, centre.y - half.y), Vec2(local.max.x, centre.y + half.y)}; break;
      default: local = {centre - half, centre + half}; break;
    }
  }
  // All the corners are mapped, so the box still encloses the graphic if its transform turns or
  // flips it.
  for (Vec2 corner : g.placement.toScreen.Corners(local)) box.Add(corner);
  return box;
}

struct Shape_Case {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* what;
  int width, height;
  bool japanese;
};

class Options_Layout_Test : public testing::TestWithParam<Shape_Case> {
 protected:
  // The screen size is static and would otherwise carry over into the next test.
  void TearDown() override { Screen::Reset(); }
  test::Test_World world;
};

TEST_P(Options_Layout_Test, The_Difficulty_Steps_Stay_On_The_Panel_And_Clear_Of_The_Rest) {
  const Shape_Case& c = GetParam();
  // Shape and language are set before loading, so the scene is built and laid out under them.
  Screen::Set_Size(c.width, c.height);
  Device::Override_Language(c.japanese ? System_Language::Japanese : System_Language::English);
  world.Load(content::Campaign_Mission_Builder("Mission_01"), "Mission_01");
  world.Step(2);
  world.scene().Find("Options_Button")->Get_Component<Button>()->Click();
  world.Step(1);

  std::vector<Box> mine, others;
  // Filled in when the panel's own graphic turns up, so the comparisons wait until the loop is
  // over.
  Box panel{"Option_Panel"};
  for (const Laid_Out_Canvas& canvas : Lay_Out_Interface(world.scene()))
    for (const Drawn_Graphic& g : canvas.graphics) {
      const Game_Object& o = g.graphic->gameObject();
      if (!Ancestor_Named(o, "Option_Panel")) continue;
      if (o.name == "Option_Panel") {
        panel = Drawn_Box(g);
        continue;
      }
      if (const auto* text = dynamic_cast<const Text*>(g.graphic); text && text->text.empty()) continue;
      // Non-null for the row and everything below it, which sorts each graphic into one of the two
      // lists.
      const Game_Object* step = Ancestor_Named(o, "Difficulty_Row");
      // A step's own label and highlight lie on its face.
      if (step && o.name != "Difficulty_Row" && !o.name.starts_with("Difficulty_Toggle_")) continue;
      (step ? mine : others).push_back(Drawn_Box(g));
    }
  // Stops here on a wrong count, since the loops below would pass on empty lists.
  ASSERT_EQ(mine.size(), 4u) << "the label and three steps are drawn";
  ASSERT_GT(others.size(), 20u);
  for (const Box& m : mine) {
    EXPECT_TRUE(m.Inside(panel)) << m.name << " leaves the panel";
    for (const Box& o : others)
      EXPECT_FALSE(m.Overlaps(o)) << m.name << " (" << m.min.x << ", " << m.min.y << ")-(" << m.max.x << ", "
                                  << m.max.y << ") covers " << o.name << " (" << o.min.x << ", " << o.min.y << ")-("
                                  << o.max.x << ", " << o.max.y << ")";
  }
}

// Width to height runs from 1.33 (1024 by 768) to 2.22 (2400 by 1080).
INSTANTIATE_TEST_SUITE_P(Shapes, Options_Layout_Test,
                         testing::Values(Shape_Case{"wide_english", 1280, 720, false},
                                         Shape_Case{"wide_japanese", 1280, 720, true},
                                         Shape_Case{"four_by_three_english", 1024, 768, false},
                                         Shape_Case{"phone_japanese", 2400, 1080, true}),
                         Case_Named_By<&Shape_Case::what>{});

}  // namespace
}  // namespace sortie::test
