/*
 * Builds small scenes in a Test_World and compares canvas scales and rectangle positions with
 * numbers worked out by hand. The screen size is shared state set through Screen::Set_Size, and a
 * test that moves a rectangle or resizes a loaded scene calls UI_System::Update_Layout before it
 * reads positions. Corner_Button results go through Screen_Box, so they are expected in pixels:
 * canvas units times the scale. The marker tests settle which of world position and anchored
 * position decides when both have been given.
 */
#include <gtest/gtest.h>

#include "platform/system/screen.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/ui_system.h"
#include "support/test_world.h"
#include "ui_builders.h"

namespace sortie::test {
namespace {

// Maps two opposite corners and sorts them again, so min stays below max even if the transform
// flips an axis. With only two corners mapped, the result is the true box for moves, scales and
// flips, not for rotations.
Rect_Box Screen_Box(const Transform& t) {
  const Rect_Box local = UI_Layout::Local_Rect(t);
  const Affine_2D map = Affine_2D::From_Matrix(t.Local_To_World());
  const Vec2 a = map.Apply(local.min), b = map.Apply(local.max);
  return {glm::min(a, b), glm::max(a, b)};
}

void Expect_Near(Vec2 actual, Vec2 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

struct Scale_Case {
  const char* name;
  Canvas_Scale_Mode mode;
  float match;
  int width, height;
  float scale;
};

// The match value weighs the width ratio against the height ratio: 0 takes the width, 1 the
// height. For the portrait phone the ratios are 720 / 1280 = 0.5625 and 1280 / 720 = 1.778; their
// product is 1, so an even blend gives a scale of exactly 1.
TEST(Canvas_Scale, FitsTheReferenceResolutionToTheScreen) {
  const Scale_Case cases[] = {
      {"same as reference", Canvas_Scale_Mode::Scale_With_Screen_Size, 0.5f, 1280, 720, 1.0f},
      {"twice the reference", Canvas_Scale_Mode::Scale_With_Screen_Size, 0.5f, 2560, 1440, 2.0f},
      {"half the reference", Canvas_Scale_Mode::Scale_With_Screen_Size, 0.5f, 640, 360, 0.5f},
      // Wider only: the blend is logarithmic, sqrt(1.5) rather than 1.25.
      {"wide, blended", Canvas_Scale_Mode::Scale_With_Screen_Size, 0.5f, 1920, 720, 1.2247449f},
      {"wide, match width", Canvas_Scale_Mode::Scale_With_Screen_Size, 0.0f, 1920, 720, 1.5f},
      {"wide, match height", Canvas_Scale_Mode::Scale_With_Screen_Size, 1.0f, 1920, 720, 1.0f},
      {"portrait phone, blended", Canvas_Scale_Mode::Scale_With_Screen_Size, 0.5f, 720, 1280, 1.0f},
      {"constant pixel size", Canvas_Scale_Mode::Constant_Pixel_Size, 0.5f, 2560, 1440, 1.5f},
  };
  for (const Scale_Case& c : cases) {
    Test_World world;
    Screen::Set_Size(c.width, c.height);
    Canvas* canvas = nullptr;
    world.Load([&](Scene& s) {
      canvas = &Make_Canvas(s, "Canvas");
      canvas->scaleMode = c.mode;
      canvas->matchWidthOrHeight = c.match;
      // Set in every case, but only the constant pixel size case expects 1.5. The others show that
      // the factor has no effect when scaling with the screen.
      canvas->scaleFactor = 1.5f;
    });
    EXPECT_NEAR(canvas->Scale(), c.scale, 1e-4f) << c.name;
    const Vec2 size = canvas->Size();
    // Size and scale must multiply back to the screen: at 1920 x 720 blended, the canvas is about
    // 1567.7 units wide, and 1567.7 * 1.2247 = 1920.
    EXPECT_NEAR(size.x * c.scale, float(c.width), 1e-2f) << c.name;
    EXPECT_NEAR(size.y * c.scale, float(c.height), 1e-2f) << c.name;
  }
}

// A button in the bottom-right corner with a stretched inset child, as the
// fire button of the HUD is built.
class Corner_Button : public ::testing::Test {
 protected:
  void Build() {
    world.Load([&](Scene& s) {
      Canvas& canvas = Make_Canvas(s, "HUD");
      Game_Object& b = s.Create_Object("Fire", &canvas.transform());
      Rect_Transform& r = b.transform.Make_Rect();
      // Anchors and pivot share one point, the parent's bottom-right corner, so sizeDelta is the
      // whole size and anchoredPosition moves that corner. At 1280 x 720 the button spans x 1060
      // to 1260 and y 20 to 120.
      r.anchorMin = r.anchorMax = r.pivot = Vec2(1, 0);
      r.sizeDelta = Vec2(200, 100);
      r.anchoredPosition = Vec2(-20, 20);
      Game_Object& inner = s.Create_Object("Inner", &b.transform);
      Rect_Transform& i = inner.transform.Make_Rect();
      i.Fill_Parent();
      i.sizeDelta = Vec2(-20, -20);  // 10 units in on every side
      button = &b.transform;
      label = &inner.transform;
    });
  }
  Test_World world;
  // Both stay null until Build has run, so each test calls Build first.
  Transform* button = nullptr;
  Transform* label = nullptr;
};

TEST_F(Corner_Button, KeepsItsPlaceAndSizeInCanvasUnitsOnEveryScreen) {
  Build();
  const struct {
    int width, height;
    float scale;
  } screens[] = {{1280, 720, 1.0f}, {2560, 1440, 2.0f}, {640, 360, 0.5f}, {1920, 720, 1.2247449f}};
  for (const auto& screen : screens) {
    // One loaded scene goes through all the sizes, up, down and up again, so a layout that built
    // on the previous result instead of the authored values would drift.
    Screen::Set_Size(screen.width, screen.height);
    UI_System::Update_Layout();
    const float s = screen.scale, w = float(screen.width);
    const std::string at = std::to_string(screen.width) + "x" + std::to_string(screen.height);
    const Rect_Box fire = Screen_Box(*button);
    // At 1920 x 720 the margin of 20 units is 24.5 pixels, which puts the right edge at 1895.5 and
    // the top at 147.
    Expect_Near(fire.max, Vec2(w - 20 * s, 120 * s), "fire top-right at " + at);
    Expect_Near(fire.min, Vec2(w - 220 * s, 20 * s), "fire bottom-left at " + at);
    const Rect_Box inner = Screen_Box(*label);
    Expect_Near(inner.min, fire.min + Vec2(10 * s), "inset label at " + at);
    Expect_Near(inner.max, fire.max - Vec2(10 * s), "inset label at " + at);
  }
}

TEST_F(Corner_Button, LocalRectFollowsStretchedAnchorsThroughTheParents) {
  Build();
  // With stretched anchors sizeDelta is added to the parent's size: 200 - 20 by 100 - 20 gives 180
  // x 80.
  const Rect_Box inner = UI_Layout::Local_Rect(*label);
  Expect_Near(inner.Size(), Vec2(180, 80), "stretched size");
  Expect_Near(inner.Center(), Vec2(0, 0), "centred on its pivot");
}

class Placed_Marker : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Load([&](Scene& s) {
      Canvas& canvas = Make_Canvas(s, "HUD");
      marker = &Make_Image(s, "Marker", canvas.transform(), Vec2(0), Vec2(32, 32)).transform();
      // Make_Image anchors at the bottom-left corner; this moves the anchor to the canvas centre,
      // (640, 360) on the 1280 x 720 screen, from which the tests below count.
      marker->Rect()->Anchor_At(Vec2(0.5f), Vec2(32, 32));
    });
  }
  Test_World world;
  Transform* marker = nullptr;
};

TEST_F(Placed_Marker, AWorldPositionInPixelsBecomesItsAnchoredPosition) {
  marker->Set_Position(Vec3(100, 50, 0));  // a projected screen point
  UI_System::Update_Layout();
  Expect_Near(Vec2(marker->Position()), Vec2(100, 50), "stays where it was put");
  Expect_Near(marker->Rect()->anchoredPosition, Vec2(100 - 640, 50 - 360), "anchored position follows");

  // The screen grows: the marker keeps its place in canvas units.
  Screen::Set_Size(2560, 1440);
  // The anchored position (-540, -310) is kept and the scale becomes 2: 1280 - 1080 = 200 and 720
  // - 620 = 100.
  UI_System::Update_Layout();
  Expect_Near(Vec2(marker->Position()), Vec2(200, 100), "scaled with the canvas");
}

TEST_F(Placed_Marker, AnAnchoredPositionSetLaterWinsOverTheOldWorldPosition) {
  marker->Set_Position(Vec3(100, 50, 0));
  UI_System::Update_Layout();
  // The first layout has already turned the world position into an anchored one. It must not be
  // applied again, or this write would be lost; the result is 640 + 10 and 360 - 20.
  marker->Rect()->anchoredPosition = Vec2(10, -20);
  UI_System::Update_Layout();
  Expect_Near(Vec2(marker->Position()), Vec2(650, 340), "moved by its anchored position");
}

TEST(Rect_Layout, AnInstantiatedWidgetKeepsTheAnchoredPositionItsTemplateGaveIt) {
  Test_World world;
  Transform* canvas = nullptr;
  world.Load([&](Scene& s) { canvas = &Make_Canvas(s, "HUD").transform(); });
  // Instantiate puts the new root at a world position (the default, the
  // screen's corner); the template's anchored position must still decide.
  Game_Object& made = world.scene().Instantiate(
      [](Game_Object& root) {
        root.transform.Make_Rect().Anchor_At(Vec2(0.5f), Vec2(50, 50), Vec2(10, 20));
        root.Add_Component<Image>();
      },
      Vec3(0), Identity_Rotation(), canvas);
  UI_System::Update_Layout();
  Expect_Near(made.transform.Rect()->anchoredPosition, Vec2(10, 20), "authored anchored position");
  // The canvas centre plus the offset: 640 + 10 and 360 + 20. Had the world position of zero
  // decided, the anchored position would have become (-640, -360).
  Expect_Near(Vec2(made.transform.Position()), Vec2(650, 380), "placed from it");
}

}  // namespace
}  // namespace sortie::test
