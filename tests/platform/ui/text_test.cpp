/*
 * Checks a text label's layout, its best-fit size, its pointer behaviour and its alpha, on one 200
 * x 100 label at the screen's bottom-left corner. Tests change the label's fields directly and
 * read the result without another step, so the label must notice changes when it is asked.
 */
#include <gtest/gtest.h>

#include "platform/object/game_object.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "support/test_world.h"
#include "ui_builders.h"

namespace sortie::test {
namespace {

class Label : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Load([this](Scene& s) {
      Game_Object& o = Make_Rect(s, "Title", Make_Canvas(s, "Menu").transform(), Vec2(0), Vec2(200, 100));
      Text& t = o.Add_Component<Text>();
      t.text = "First Sortie";
      t.fontSize = 20;
      label = t;
    });
    world.Step();  // the interface takes input once it has started
  }
  Test_World world;
  Ref<Text> label;
};

// The layout is kept between frames; every change that moves glyphs must
// make a new one.
TEST_F(Label, ANewLayoutFollowsEveryChangeThatMovesGlyphs) {
  const struct {
    const char* what;
    void (*change)(Text&);
  } changes[] = {
      {"text", [](Text& t) { t.text = "a b c d e f g h i j k l m n o p q r s t u v w\nx"; }},
      {"size", [](Text& t) { t.fontSize = 30; }},
      {"line spacing", [](Text& t) { t.lineSpacing = 2; }},
      {"alignment", [](Text& t) { t.alignment = Text_Anchor::Lower_Right; }},
      {"font", [](Text& t) { t.font = Fonts::Get(Font_Face::Japanese_Gothic); }},
      {"rectangle", [](Text& t) { t.transform().Rect()->sizeDelta = Vec2(150, 50); }},
      {"wrapping", [](Text& t) { t.horizontalOverflow = Horizontal_Overflow::Overflow; }},
  };
  // The changes pile up on one label: the long text comes first and gives the later ones several
  // lines to move.
  for (const auto& c : changes) {
    // A copy, because the label's own layout is replaced after the change.
    const Text_Layout old = label->Layout();
    c.change(*label);
    const Text_Layout now = label->Layout();
    // The last term runs only when both glyph counts are equal, so checking `now` for glyphs also
    // covers `old`.
    const bool moved = now.glyphs.size() != old.glyphs.size() || now.lines.size() != old.lines.size() ||
                       now.size != old.size || (!now.glyphs.empty() && now.glyphs[0].pen != old.glyphs[0].pen);
    EXPECT_TRUE(moved) << c.what;
  }
}

TEST_F(Label, BestFitShrinksALongTextIntoItsRectangle) {
  label->text = "Clear \"Operation Dawn\" to unlock the next mission.";
  label->resizeTextForBestFit = true;
  label->resizeTextMinSize = 6;
  label->resizeTextMaxSize = 60;
  const int size = label->Drawn_Font_Size();
  // A result of 6 could mean the lower limit was hit, and 60 that nothing shrank; strictly between
  // them, the size was really fitted.
  EXPECT_GT(size, 6);
  EXPECT_LT(size, 60);
  EXPECT_TRUE(label->Layout().fits);
  EXPECT_EQ(label->fontSize, 20) << "the authored size is kept";
}

TEST_F(Label, ALabelCatchesNoPointerUnlessAskedTo) {
  // The point lies inside the label, so the miss comes from its `raycastTarget` being off by
  // default.
  EXPECT_EQ(UI_System::Raycast(Vec2(50, 50)), nullptr);
  label->raycastTarget = true;
  EXPECT_EQ(UI_System::Raycast(Vec2(50, 50)), label.Get());
}

TEST_F(Label, AnAnimatedAlphaFadesTheTextOnly) {
  label->color = Vec4(1, 0.5f, 0, 1);
  Alpha_Target* target = label->gameObject().Get_Component<Alpha_Target>();
  // Stops the test here when no component answers to `Alpha_Target`, before the pointer is used.
  ASSERT_NE(target, nullptr);
  target->Set_Alpha(0.25f);
  EXPECT_EQ(label->color, Vec4(1, 0.5f, 0, 0.25f));
}

}  // namespace
}  // namespace sortie::test
