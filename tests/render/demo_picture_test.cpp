// The demo scene as a player opens it: a flight over the sea to look at,
// with its stick and fire button, not an empty screen.
#include <gtest/gtest.h>

#include "app/window_app.h"
#include "content/scene_list.h"
#include "picture_checks.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_manager.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

TEST(Demo_Picture, ShowsSkySeaAndTheAircraftUnderItsControls) {
  Test_World world;
  content::Register_Scenes();
  app::Screenshot_Options options;
  options.scene = "Demo";
  options.width = 640;
  options.height = 360;
  options.seconds = 1;
  Vec3 aircraft{0}, onScreen{0};
  const Picture picture = app::Capture_Scene(options, {}, [&] {
    ASSERT_NE(Camera::Main(), nullptr) << "the demo has a camera";
    const Game_Object* flying = Scene_Manager::Active().Find("Player_Aircraft");
    ASSERT_NE(flying, nullptr) << "the demo has an aircraft";
    aircraft = flying->transform.Position();
    onScreen = Camera::Main()->World_To_Screen_Point(aircraft);
  });
  ASSERT_FALSE(picture.rgba.empty());
  const Vec4 sky = Mean_Colour(picture, {0.3f, 0.05f, 0.7f, 0.2f});
  const Vec4 sea = Mean_Colour(picture, {0.3f, 0.85f, 0.7f, 0.98f});
  EXPECT_GT(sky.z, sky.x + 0.15f) << "blue sky above";
  EXPECT_GT(Luminance(sky), Luminance(sea) + 0.15f) << "a darker sea below";
  // The aircraft ahead of the camera, drawn over the sea behind it.
  ASSERT_GT(onScreen.z, 0) << "the aircraft is in view";
  const float x = onScreen.x / 640, y = 1 - onScreen.y / 360;
  EXPECT_GT(Luminance_Deviation(picture, {x - 0.08f, y - 0.08f, x + 0.08f, y + 0.08f}), 0.08f) << "the aircraft";
  const Vec4 fireButton = Mean_Colour(picture, {0.86f, 0.78f, 0.92f, 0.86f});
  const Vec4 seaBeside = Mean_Colour(picture, {0.70f, 0.78f, 0.76f, 0.86f});
  EXPECT_GT(glm::length(Vec3(fireButton - seaBeside)), 0.04f) << "the fire button over the sea";
}

}  // namespace
}  // namespace sortie::test
