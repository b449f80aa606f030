// Screenshots of "Flight_Test" on the software renderer, checked by what
// they show: sky above, sea below, the HUD over them, the two seas told
// apart, the render scale blurring the scene but never the HUD.
#include <gtest/gtest.h>

#include <functional>

#include "app/window_app.h"
#include "content/effects/effects.h"
#include "content/scene_list.h"
#include "platform/math/rotation.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/post_processing.h"
#include "platform/render/sea_surface.h"
#include "platform/scene/scene_manager.h"
#include "picture_checks.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

constexpr int kWidth = 960, kHeight = 540;

Game_Object& Active_Object(const char* name) {
  Game_Object* o = Scene_Manager::Active().Find(name);
  if (!o) ADD_FAILURE() << "Flight_Test has no active '" << name << "'";
  return *o;
}

void Hide_Hud() { Active_Object("HUD").Set_Active(false); }

void Show_Sea(Sea_Quality quality) {
  for (Sea_Surface* sea : Scene_Manager::Active().Find_Objects_Of_Type<Sea_Surface>(true))
    sea->gameObject().Set_Active(sea->quality == quality);
}

// Where a world point lands in the picture, as a small region around it.
Region Around(Vec3 world, float half = 0.02f) {
  const Vec3 p = Camera::Main()->World_To_Screen_Point(world);
  const float x = p.x / float(kWidth), y = 1.0f - p.y / float(kHeight);
  EXPECT_GT(p.z, 0) << "the point is behind the camera";
  EXPECT_TRUE(x > half && x < 1 - half && y > half && y < 1 - half) << "the point is off the picture";
  return {x - half, y - half, x + half, y + half};
}

// A point seen from the camera: `yaw` degrees right of its view, `pitch` up.
Vec3 Seen_At(float yaw, float pitch, float distance) {
  const Transform& t = Camera::Main()->transform();
  const Vec3 flat = glm::normalize(Vec3(t.Forward().x, 0, t.Forward().z));
  const Vec3 direction = Angle_Axis(yaw, Vec3(0, 1, 0)) * flat;
  return t.Position() + direction * distance + Vec3(0, std::tan(glm::radians(pitch)) * distance, 0);
}

// The sea point where the view `yaw` degrees to the side meets the water.
Vec3 Water_At(float yaw, float distance) {
  Vec3 p = Seen_At(yaw, 0, distance);
  p.y = 0;
  return p;
}

class Flight_Test_Picture : public ::testing::Test {
 protected:
  void SetUp() override { content::Register_Scenes(); }

  Picture Capture(const std::function<void()>& afterLoad = {}, float renderScale = 1, double seconds = 1,
                const std::function<void()>& afterDraw = {}) {
    app::Screenshot_Options options;
    options.scene = "Flight_Test";
    options.width = kWidth;
    options.height = kHeight;
    options.seconds = seconds;
    options.renderScale = renderScale;
    Picture picture = app::Capture_Scene(options, afterLoad, afterDraw);
    EXPECT_EQ(picture.width, kWidth);
    EXPECT_EQ(picture.height, kHeight);
    return picture;
  }

  Test_World world;
};

TEST_F(Flight_Test_Picture, TheSkyIsBlueAboveAndTheSeaDarkBlueBelow) {
  Region sky{}, sea{}, farSea{};
  const Picture picture = Capture(Hide_Hud, 1, 1, [&] {
    sky = Around(Seen_At(-20, 18, 3000));
    sea = Around(Water_At(-35, 420));
    farSea = Around(Water_At(25, 2500));
  });
  ASSERT_FALSE(picture.rgba.empty());
  const Vec4 skyColour = Mean_Colour(picture, sky), seaColour = Mean_Colour(picture, sea);
  EXPECT_GT(skyColour.z, skyColour.x + 0.15f) << "the sky is blue";
  EXPECT_GT(skyColour.z, 0.6f) << "and bright";
  EXPECT_GT(seaColour.z, seaColour.x + 0.1f) << "the sea is blue";
  EXPECT_LT(Luminance(seaColour), Luminance(skyColour) - 0.2f) << "and darker than the sky";
  // Distance fog: far water fades toward the haze of the horizon.
  EXPECT_GT(Luminance(Mean_Colour(picture, farSea)), Luminance(seaColour) + 0.1f);
}

TEST_F(Flight_Test_Picture, AWorldPointIsDrawnWhereTheCameraProjectsIt) {
  // A glowing cube riding with the camera, off the centre of the view.
  const auto addBeacon = [] {
    Game_Object& camera = Camera::Main()->gameObject();
    Game_Object& beacon = Scene_Manager::Active().Create_Object("Beacon", &camera.transform);
    beacon.transform.Set_Local_Position(Vec3(-22, 9, 120));
    Mesh_Builder b("Beacon");
    b.Box(Vec3(0), Vec3(3), Vec4(0, 0, 0, 1));
    Mesh_Renderer& r = beacon.Add_Component<Mesh_Renderer>();
    r.mesh = b.Build();
    r.material.emission = Vec3(1, 0, 1);
  };
  for (float scale : {1.0f, 0.5f}) {
    Region beacon{};
    const Picture picture = Capture([&] { Hide_Hud(); addBeacon(); }, scale, 0.5, [&] {
      beacon = Around(Active_Object("Beacon").transform.Position(), 0.004f);
    });
    const Vec4 c = Mean_Colour(picture, beacon);
    EXPECT_GT(c.x, 0.8f) << "render scale " << scale;
    EXPECT_LT(c.y, 0.25f) << "render scale " << scale;
    EXPECT_GT(c.z, 0.8f) << "render scale " << scale;
  }
}

TEST_F(Flight_Test_Picture, TheHudIsDrawnOverTheScene) {
  const Picture withHud = Capture();
  const Picture withoutHud = Capture(Hide_Hud);
  // The canvas is laid out for 1280 x 720; this picture is three quarters of that.
  const float s = float(kWidth) / 1280.0f;
  const Region fireButton{1 - (60 + 150) * s / kWidth, 1 - (60 + 150) * s / kHeight, 1 - 60 * s / kWidth,
                          1 - 60 * s / kHeight};
  const Region stick{50 * s / kWidth, 1 - (40 + 220) * s / kHeight, (50 + 220) * s / kWidth, 1 - 40 * s / kHeight};
  const Region title{36 * s / kWidth, 28 * s / kHeight, (36 + 300) * s / kWidth, (28 + 40) * s / kHeight};
  const Region openSky{0.40f, 0.12f, 0.60f, 0.25f};
  EXPECT_GT(Mean_Difference(withHud, withoutHud, fireButton), 0.05f);
  EXPECT_GT(Mean_Difference(withHud, withoutHud, stick), 0.05f);
  EXPECT_GT(Mean_Difference(withHud, withoutHud, title), 0.03f);
  EXPECT_LT(Mean_Difference(withHud, withoutHud, openSky), 0.005f) << "the HUD leaves the rest of the picture alone";
  // The title is light text on the sky: sharp-edged.
  EXPECT_GT(Sharpness(withHud, title), 2 * Sharpness(withoutHud, title));
}

TEST_F(Flight_Test_Picture, TheHighQualitySeaMovesAndShinesWhereTheSimpleOneIsFlat) {
  Region nearSea{}, glitter{};
  const auto regions = [&] {
    nearSea = Around(Water_At(-35, 420), 0.05f);
    glitter = Around(Water_At(28, 600), 0.05f);
  };
  const Picture high = Capture([] { Hide_Hud(); Show_Sea(Sea_Quality::High); }, 1, 1, regions);
  const Picture simple = Capture([] { Hide_Hud(); Show_Sea(Sea_Quality::Simple); }, 1, 1, regions);
  EXPECT_GT(Mean_Difference(high, simple, nearSea), 0.02f);
  // The simple sea shades smoothly from pixel to pixel; waves and glitter do not.
  EXPECT_GT(Sharpness(high, nearSea), 4 * Sharpness(simple, nearSea)) << "waves break up the water";
  EXPECT_GT(Sharpness(high, glitter), 4 * Sharpness(simple, glitter)) << "the sun glitters on the waves";
  EXPECT_GT(Luminance_Deviation(high, glitter), Luminance_Deviation(simple, glitter));
  const Vec4 simpleSea = Mean_Colour(simple, nearSea);
  EXPECT_GT(simpleSea.z, simpleSea.x + 0.1f) << "the simple sea is still blue water";
}

TEST_F(Flight_Test_Picture, AtAQuarterRenderScaleTheSceneBlursButTheHudStaysSharp) {
  const Picture full = Capture({}, 1.0f);
  const Picture quarter = Capture({}, 0.25f);
  const float s = float(kWidth) / 1280.0f;
  const Region title{36 * s / kWidth, 28 * s / kHeight, (36 + 300) * s / kWidth, (28 + 40) * s / kHeight};
  // The letters of FIRE, in the middle of the button 135 units in from the corner.
  const Region fireLabel{1 - (135 + 40) * s / kWidth, 1 - (135 + 12) * s / kHeight, 1 - (135 - 40) * s / kWidth,
                         1 - (135 - 12) * s / kHeight};
  const Region scene{0.30f, 0.45f, 0.70f, 0.95f};  // the aircraft, the island and the sea
  EXPECT_GT(Sharpness(quarter, title), 0.8f * Sharpness(full, title));
  EXPECT_GT(Sharpness(quarter, fireLabel), 0.8f * Sharpness(full, fireLabel));
  EXPECT_LT(Sharpness(quarter, scene), 0.6f * Sharpness(full, scene));
}

TEST_F(Flight_Test_Picture, TheVignetteDarkensTheCornersOnly) {
  const auto vignette = [] {
    Hide_Hud();
    Post_Processing_Volume* volume = Post_Processing_Volume::Current();
    ASSERT_NE(volume, nullptr);
    volume->vignette.intensity = 1;
  };
  const Picture plain = Capture(Hide_Hud);
  const Picture dark = Capture(vignette);
  const Region corners[] = {{0, 0, 0.08f, 0.1f}, {0.92f, 0, 1, 0.1f}, {0, 0.9f, 0.08f, 1}, {0.92f, 0.9f, 1, 1}};
  for (const Region& r : corners)
    EXPECT_LT(Luminance(Mean_Colour(dark, r)), 0.6f * Luminance(Mean_Colour(plain, r)));
  const Region centre{0.45f, 0.45f, 0.55f, 0.55f};
  EXPECT_NEAR(Luminance(Mean_Colour(dark, centre)), Luminance(Mean_Colour(plain, centre)), 0.03f);
}

TEST_F(Flight_Test_Picture, AnExplosionShowsAsFireWhereItIs) {
  // Ahead of where the aircraft starts; the camera flies toward it.
  const Vec3 at(-500, 150, 110);
  Region fire{};
  const auto explode = [&] {
    Hide_Hud();
    Scene_Manager::Active().Instantiate(Build_Explosion_Effect, at);
  };
  const auto where = [&] { fire = Around(at, 0.03f); };
  const Picture without = Capture(Hide_Hud, 1, 0.3, where);
  const Picture with = Capture(explode, 1, 0.3, where);
  const Vec4 before = Mean_Colour(without, fire), after = Mean_Colour(with, fire);
  EXPECT_GT(Mean_Difference(with, without, fire), 0.08f);
  EXPECT_GT(after.x - after.z, before.x - before.z + 0.1f) << "fire is warmer than the sky behind it";
}

}  // namespace
}  // namespace sortie::test
