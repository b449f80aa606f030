/*
 * Checks which graphic a screen point hits when canvases, siblings, switched-off things and a
 * turned image overlap. SetUp builds one scene and steps it once; `Hit_At` then turns the
 * raycast's answer into an object name the tests can compare. Tests that switch or reorder objects
 * raycast again without a step, so the answer has to follow the change immediately.
 */
#include <gtest/gtest.h>

#include "platform/ui/ui_system.h"
#include "support/test_world.h"
#include "ui_builders.h"

namespace sortie::test {
namespace {

class Hit_Testing : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Load([](Scene& s) {
      // Created first but sorted above: sort order, not creation, decides.
      Canvas& front = Make_Canvas(s, "Front", 5);
      Canvas& back = Make_Canvas(s, "Back", 0);
      Canvas& off = Make_Canvas(s, "Off", 10);
      off.Set_Enabled(false);

      // Panel covers 100 to 500 on both axes. Its children are placed relative to it: the left one
      // spans x 150 to 350, the right one 250 to 450, so they overlap at (300, 200).
      Transform& panel = Make_Image(s, "Panel", back.transform(), Vec2(100, 100), Vec2(400, 400)).transform();
      Make_Image(s, "Left_Sibling", panel, Vec2(50, 50), Vec2(200, 200));
      Make_Image(s, "Right_Sibling", panel, Vec2(150, 50), Vec2(200, 200));
      Make_Image(s, "Top", front.transform(), Vec2(400, 400), Vec2(100, 100));

      // Three pairs share a corner, the smaller image lying on top and switched off in its own
      // way: object, image or canvas. A hit on the larger one shows that the smaller was skipped.
      Make_Image(s, "Under", back.transform(), Vec2(600, 100), Vec2(150, 150));
      Make_Image(s, "Hidden", back.transform(), Vec2(600, 100), Vec2(100, 100)).gameObject().Set_Active(false);
      Make_Image(s, "Under2", back.transform(), Vec2(800, 100), Vec2(150, 150));
      Make_Image(s, "Disabled_Image", back.transform(), Vec2(800, 100), Vec2(100, 100)).Set_Enabled(false);
      Make_Image(s, "Under3", back.transform(), Vec2(1000, 100), Vec2(150, 150));
      Make_Image(s, "On_Disabled_Canvas", off.transform(), Vec2(1000, 100), Vec2(100, 100));

      Image& turned = Make_Image(s, "Rotated", back.transform(), Vec2(0), Vec2(100, 100));
      // Turned about its centre at (1000, 500), the square reaches 50 * 1.414 = 70.7 along the
      // axes. So (1060, 500) hits although the unturned edge is at 1050, and (1045, 545) misses
      // although the unturned square contains it.
      turned.transform().Rect()->pivot = Vec2(0.5f);
      turned.transform().Rect()->anchoredPosition = Vec2(1000, 500);
      turned.transform().Set_Local_Euler_Angles(Vec3(0, 0, 45));

      // Drawn over everything on its canvas, yet never in the way.
      Make_Image(s, "Overlay", back.transform(), Vec2(0), Vec2(1280, 720)).raycastTarget = false;
    });
    world.Step();  // the interface takes input once it has started
  }
  static std::string Hit_At(Vec2 p) {
    const Graphic* g = UI_System::Raycast(p);
    return g ? g->gameObject().name : "nothing";
  }
  Test_World world;
};

TEST_F(Hit_Testing, TheTopMostPointerTargetCatchesThePointer) {
  const struct {
    Vec2 point;
    const char* expected;
    const char* why;
  } cases[] = {
      {{300, 200}, "Right_Sibling", "the later sibling is drawn over the earlier one"},
      {{200, 200}, "Left_Sibling", "only the earlier sibling is there"},
      {{120, 120}, "Panel", "the parent where no child covers it"},
      {{450, 450}, "Top", "the canvas of higher sort order is on top"},
      {{50, 50}, "nothing", "an image that is not a pointer target never catches"},
      {{650, 150}, "Under", "an inactive object is skipped"},
      {{850, 150}, "Under2", "a disabled image is skipped"},
      {{1050, 150}, "Under3", "a disabled canvas is skipped"},
      {{1060, 500}, "Rotated", "a turned image is hit where it is drawn"},
      {{1045, 545}, "nothing", "not where its unturned rectangle would be"},
  };
  for (const auto& c : cases) EXPECT_EQ(Hit_At(c.point), c.expected) << c.why;
}

TEST_F(Hit_Testing, SwitchingThingsOnAndOffChangesWhatIsHitAtOnce) {
  world.scene().Find("Top")->Set_Active(false);
  // (450, 450) lies within Panel too, which shows once Top is gone.
  EXPECT_EQ(Hit_At({450, 450}), "Panel");
  world.scene().Find("Back")->Get_Component<Canvas>()->Set_Enabled(false);
  EXPECT_EQ(Hit_At({450, 450}), "nothing");
}

TEST_F(Hit_Testing, MovingASiblingLastPutsItOnTop) {
  world.scene().Find("Left_Sibling")->transform.Set_As_Last_Sibling();
  EXPECT_EQ(Hit_At({300, 200}), "Left_Sibling");
}

}  // namespace
}  // namespace sortie::test
