/*
 * Checks how a camera turns world points into screen pixels and which camera counts as the main
 * one. The projection table places one camera per case with a 60 degree field of view and compares
 * the projected point with pixels worked out by hand for a 1280 by 720 screen. Two further tests
 * change the screen size and project a point at zero depth. The last group loads two cameras, one
 * of them tagged, then switches them off or replaces the scene to see what Camera::Main() returns.
 */
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/rotation.h"
#include "platform/system/screen.h"
#include "support/case_name.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

// Tangent of half the 60 degree field of view set in the projection test: at depth d the picture
// reaches d * kTan30 above and below its centre, about 5.77 at depth 10. Change the two together.
constexpr float kTan30 = 0.57735027f;
constexpr float kAspect = 1280.0f / 720.0f;

struct Projection_Case {
  const char* what;
  Vec3 cameraPosition;
  Vec3 cameraEuler;
  Vec3 cameraScale;
  Vec3 world;
  Vec3 expected;  // pixels from the bottom-left, depth along the view
};

class Camera_Projection : public ::testing::TestWithParam<Projection_Case> {
 protected:
  Test_World world;
};

TEST_P(Camera_Projection, PointsLandWhereTheViewShowsThem) {
  const Projection_Case& c = GetParam();
  Camera* camera = nullptr;
  world.Load([&](Scene& s) {
    Game_Object& o = s.Create_Object("Camera");
    o.transform.Set_Position_And_Rotation(c.cameraPosition, Euler(c.cameraEuler));
    o.transform.Set_Local_Scale(c.cameraScale);
    camera = &o.Add_Component<Camera>();
    // Set explicitly because the expected pixels are built on kTan30, which holds for 60 degrees
    // only.
    camera->fieldOfView = 60;
  });
  const Vec3 p = camera->World_To_Screen_Point(c.world);
  EXPECT_NEAR(p.x, c.expected.x, 0.05f) << c.what;
  EXPECT_NEAR(p.y, c.expected.y, 0.05f) << c.what;
  EXPECT_NEAR(p.z, c.expected.z, 1e-3f) << c.what;
}

// Half the visible height at depth 10 is 5.77, so a point that far up lands at 360 + 360 = 720.
// Multiplied by the aspect it becomes 10.26 sideways, which lands at 640 + 640 = 1280. In the
// pitched case the point is 10 below and 17.32 ahead, exactly 30 degrees down, at a depth of
// sqrt(100 + 300) = 20. In the banked case half of the half height is 180 pixels, now counted to
// the right: 640 + 180 = 820.
INSTANTIATE_TEST_SUITE_P(
    Cases, Camera_Projection,
    ::testing::Values(
        Projection_Case{"straight ahead is the centre", Vec3(0), Vec3(0), Vec3(1), Vec3(0, 0, 10), Vec3(640, 360, 10)},
        Projection_Case{"the top of the field of view is the top row", Vec3(0), Vec3(0), Vec3(1),
                        Vec3(0, 10 * kTan30, 10), Vec3(640, 720, 10)},
        Projection_Case{"the field of view is vertical: the width follows the aspect", Vec3(0), Vec3(0), Vec3(1),
                        Vec3(10 * kTan30 * kAspect, 0, 10), Vec3(1280, 360, 10)},
        Projection_Case{"origin at the bottom-left", Vec3(0), Vec3(0), Vec3(1),
                        Vec3(-5 * kTan30 * kAspect, -5 * kTan30, 10), Vec3(320, 180, 10)},
        Projection_Case{"behind the camera the depth is negative", Vec3(0), Vec3(0), Vec3(1), Vec3(0, 0, -10),
                        Vec3(640, 360, -10)},
        Projection_Case{"a camera turned right looks along +x", Vec3(100, 0, 0), Vec3(0, 90, 0), Vec3(1),
                        Vec3(110, 0, 0), Vec3(640, 360, 10)},
        Projection_Case{"turned right, -z is on the right of the picture", Vec3(100, 0, 0), Vec3(0, 90, 0), Vec3(1),
                        Vec3(110, 0, -10 * kTan30 * kAspect), Vec3(1280, 360, 10)},
        Projection_Case{"a camera pitched down sees the water below at its centre", Vec3(0, 50, 0), Vec3(30, 0, 0),
                        Vec3(1), Vec3(0, 50 - 10, 10 * 1.7320508f), Vec3(640, 360, 20)},
        // +90 about z raises the right wing: what is above the camera shows on its right.
        Projection_Case{"a banked camera tips the picture", Vec3(0), Vec3(0, 0, 90), Vec3(1), Vec3(0, 5 * kTan30, 10),
                        Vec3(640 + 0.25f * 1280 / kAspect, 360, 10)},
        Projection_Case{"the camera object's scale does not stretch the picture", Vec3(0), Vec3(0), Vec3(3, 0.5f, 2),
                        Vec3(-5 * kTan30 * kAspect, -5 * kTan30, 10), Vec3(320, 180, 10)}),
    test::Case_Named_By<&Projection_Case::what>{});

TEST(Camera_Screen, PixelsFollowTheScreenSize) {
  Test_World world;
  Camera* camera = nullptr;
  world.Load([&](Scene& s) { camera = &s.Create_Object("Camera").Add_Component<Camera>(); });
  // Resized after the camera exists, so the projection has to follow the current size, not one
  // kept from its creation.
  Screen::Set_Size(800, 600);
  const Vec3 centre = camera->World_To_Screen_Point(Vec3(0, 0, 5));
  EXPECT_NEAR(centre.x, 400, 0.01f);
  EXPECT_NEAR(centre.y, 300, 0.01f);
  // The vertical field of view is kept; a narrower screen shows less across.
  const float edge = 5 * std::tan(glm::radians(camera->fieldOfView * 0.5f)) * (800.0f / 600.0f);
  EXPECT_NEAR(camera->World_To_Screen_Point(Vec3(edge, 0, 5)).x, 800, 0.05f);
}

TEST(Camera_Screen, APointInTheCameraPlaneGivesNumbersNotInfinity) {
  Test_World world;
  Camera* camera = nullptr;
  world.Load([&](Scene& s) { camera = &s.Create_Object("Camera").Add_Component<Camera>(); });
  // The point lies off the axis at depth 0, where a plain perspective divide would divide by zero.
  // Just finite x and y are asked for, not particular values.
  const Vec3 p = camera->World_To_Screen_Point(Vec3(3, 1, 0));
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  EXPECT_FLOAT_EQ(p.z, 0);
}

class Main_Camera : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Load([this](Scene& s) {
      // The untagged camera is created first, so picking by order alone would return it and fail
      // the tag test.
      first = &s.Create_Object("First").Add_Component<Camera>();
      Game_Object& tagged = s.Create_Object("Tagged");
      tagged.tag = "MainCamera";
      main = &tagged.Add_Component<Camera>();
    });
  }
  Test_World world;
  Camera* first = nullptr;
  Camera* main = nullptr;
};

TEST_F(Main_Camera, TheCameraTaggedMainCameraWinsOverAnEarlierOne) { EXPECT_EQ(Camera::Main(), main); }

TEST_F(Main_Camera, WhenTheTaggedOneIsOffTheFirstEnabledCameraServes) {
  // Both ways of switching off are covered: here the component is disabled, further down the whole
  // object is made inactive.
  main->Set_Enabled(false);
  EXPECT_EQ(Camera::Main(), first);
  main->Set_Enabled(true);
  first->gameObject().Set_Active(false);
  EXPECT_EQ(Camera::Main(), main);
}

TEST_F(Main_Camera, ADestroyedSceneLeavesNoCamera) {
  // The new scene holds no camera. first and main point into the scene it replaces, so they are
  // not used after this load.
  world.Load([](Scene& s) { s.Create_Object("Empty"); }, "Other");
  EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
}  // namespace sortie::test
