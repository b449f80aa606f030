#include "platform/render/sky_rows.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/rotation.h"
#include "platform/render/camera.h"
#include "platform/render/sea_surface.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

constexpr int kHeight = 720;
constexpr float kSea_Radius = 9000;

struct Sky_Case {
  const char* name;
  float height;  // of the camera above the sea
  Vec3 euler;    // pitch (down is positive), yaw, roll in degrees
  bool sea = true;
};

class Sky_Rows : public ::testing::TestWithParam<Sky_Case> {
 protected:
  Render_Frame Frame(const Sky_Case& c) {
    world.Load([&](Scene& s) {
      Game_Object& eye = s.Create_Object("Camera");
      eye.tag = "MainCamera";
      eye.transform.Set_Position(Vec3(0, c.height, 0));
      eye.transform.Set_Rotation(Euler(c.euler.x, c.euler.y, c.euler.z));
      eye.Add_Component<Camera>().farClipPlane = 2000;
      if (c.sea) s.Create_Object("Sea").Add_Component<Sea_Surface>().waveHeight = 1.2f;
    });
    Render_Frame frame;
    Collect_Render_Frame(frame);
    return frame;
  }
  Test_World world;
};

// Every pixel below the row looks at sea closer than the far plane, whatever
// its column: there the sky could not show.
TEST_P(Sky_Rows, Only_Rows_The_Sea_Covers_Are_Left_Out) {
  const Render_Frame frame = Frame(GetParam());
  const int row = Lowest_Sky_Row(frame, kHeight, kSea_Radius);
  ASSERT_GE(row, 0);
  ASSERT_LE(row, kHeight);
  Mat4 turn = frame.view;
  turn[3] = Vec4(0, 0, 0, 1);
  const Mat4 toWorld = glm::inverse(frame.projection * turn);
  const float below = frame.cameraPosition.y - (frame.seas.empty() ? 0.0f : frame.seas[0].level - 1.2f);
  for (int y = 0; y < row; y += 3)
    for (int x = 0; x <= 64; ++x) {
      const Vec4 far = toWorld * Vec4(-1.0f + float(x) / 32.0f, (float(y) + 0.5f) / kHeight * 2.0f - 1.0f, 1, 1);
      const Vec3 dir = glm::normalize(Vec3(far) / far.w);
      ASSERT_LT(dir.y * frame.farPlane, -below) << "row " << y << " column " << x << " could see sky";
    }
}

INSTANTIATE_TEST_SUITE_P(Cameras, Sky_Rows,
                         ::testing::Values(Sky_Case{"Level", 150, Vec3(0)}, Sky_Case{"Rolled", 150, Vec3(5, 30, 40)},
                                           Sky_Case{"Diving", 300, Vec3(60, 0, 10)},
                                           Sky_Case{"Climbing", 150, Vec3(-50, 0, 0)},
                                           Sky_Case{"High", 3000, Vec3(10, 0, 0)},
                                           Sky_Case{"No_Sea", 150, Vec3(30, 0, 0), false},
                                           Sky_Case{"Among_The_Waves", 0.2f, Vec3(20, 0, 0)}),
                         [](const auto& info) { return std::string(info.param.name); });

// What it saves: level flight leaves out the lower part of the screen, a dive
// all but a sliver at the top; a climb, a missing sea or a camera in the waves leave out nothing.
TEST(Sky_Rows_Saving, Follows_The_View) {
  struct Expect {
    Sky_Case c;
    int atLeast, atMost;
  };
  const Expect cases[] = {
      {{"Level", 150, Vec3(0)}, kHeight / 4, kHeight / 2},
      {{"Diving", 300, Vec3(60, 0, 10)}, kHeight * 15 / 16, kHeight},
      {{"Climbing", 150, Vec3(-50, 0, 0)}, 0, 0},
      {{"No_Sea", 150, Vec3(30, 0, 0), false}, 0, 0},
      {{"Among_The_Waves", 0.2f, Vec3(20, 0, 0)}, 0, 0},
  };
  for (const Expect& e : cases) {
    Test_World world;
    world.Load([&](Scene& s) {
      Game_Object& eye = s.Create_Object("Camera");
      eye.tag = "MainCamera";
      eye.transform.Set_Position(Vec3(0, e.c.height, 0));
      eye.transform.Set_Rotation(Euler(e.c.euler.x, e.c.euler.y, e.c.euler.z));
      eye.Add_Component<Camera>().farClipPlane = 2000;
      if (e.c.sea) s.Create_Object("Sea").Add_Component<Sea_Surface>();
    });
    Render_Frame frame;
    Collect_Render_Frame(frame);
    const int row = Lowest_Sky_Row(frame, kHeight, kSea_Radius);
    EXPECT_GE(row, e.atLeast) << e.c.name;
    EXPECT_LE(row, e.atMost) << e.c.name;
  }
}

}  // namespace
}  // namespace sortie::test
