#include <gtest/gtest.h>

#include "platform/ui/layout_group.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/ui_system.h"
#include "support/test_world.h"
#include "ui_builders.h"

namespace sortie::test {
namespace {

Vec2 Top_Left_On_Screen(const Transform& t) {
  const Rect_Box box = UI_Layout::Local_Rect(t);
  return Vec2(t.Transform_Point(Vec3(box.min.x, box.max.y, 0)));
}

// The score window's name column: a template cell cloned once per kind of
// enemy destroyed, under its own parent.
class Score_Rows : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Load([this](Scene& s) {
      Canvas& c = Make_Canvas(s, "Result");
      Game_Object& col = Make_Rect(s, "Names", c.transform(), Vec2(100, 100), Vec2(300, 400));
      group = col.Add_Component<Layout_Group>();
      group->spacing = 10;
      group->padding = {5, 5, 20, 0};
      Game_Object& cell = Make_Rect(s, "Name_Cell", col.transform, Vec2(0), Vec2(200, 40));
      cell.transform.Rect()->pivot = Vec2(0.5f);  // a pivot of its own must not shift the row
      column = &col.transform;
      templateCell = &cell;
    });
    for (int i = 0; i < 3; ++i) rows.push_back(&world.scene().Clone(*templateCell));
    templateCell->Set_Active(false);  // the template is hidden, as before it is destroyed
  }
  Test_World world;
  Ref<Layout_Group> group;
  Transform* column = nullptr;
  Game_Object* templateCell = nullptr;
  std::vector<Game_Object*> rows;
};

TEST_F(Score_Rows, ActiveChildrenStackDownwardsWithSpacingAndPadding) {
  UI_System::Update_Layout();
  // The column's top-left corner is at (100, 500) on screen.
  for (int i = 0; i < 3; ++i) {
    const Vec2 at = Top_Left_On_Screen(rows[i]->transform);
    EXPECT_NEAR(at.x, 105, 1e-3f) << "row " << i;
    EXPECT_NEAR(at.y, 500 - 20 - 50 * i, 1e-3f) << "row " << i;
  }
}

TEST_F(Score_Rows, AlignmentMovesTheStackAndItsRowsInsideTheColumn) {
  group->childAlignment = Text_Anchor::Lower_Right;
  UI_System::Update_Layout();
  // Three rows of 40 with two gaps of 10 end on the column's bottom edge.
  EXPECT_NEAR(Top_Left_On_Screen(rows[2]->transform).y, 100 + 40, 1e-3f);
  EXPECT_NEAR(Top_Left_On_Screen(rows[0]->transform).x, 100 + 300 - 5 - 200, 1e-3f);
}

TEST_F(Score_Rows, StretchingAcrossGivesEveryRowTheColumnsInnerWidth) {
  group->stretchAcross = true;
  UI_System::Update_Layout();
  EXPECT_NEAR(UI_Layout::Local_Rect(rows[1]->transform).Size().x, 290, 1e-3f);
}

TEST_F(Score_Rows, ARowSwitchedOffLeavesNoGap) {
  rows[0]->Set_Active(false);
  UI_System::Update_Layout();
  EXPECT_NEAR(Top_Left_On_Screen(rows[1]->transform).y, 480, 1e-3f);
}

}  // namespace
}  // namespace sortie::test
