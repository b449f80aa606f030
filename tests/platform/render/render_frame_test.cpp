/*
 * Builds small scenes, gathers them with Collect_Render_Frame and checks which meshes, seas,
 * vignette and sun reach the Render_Frame, and in what order. The fixture loads a world with one
 * camera; a test adds objects, changes them and then collects, and a later collect sees later
 * changes. The remaining tests call Sphere_In_View with hand-picked spheres and check the render
 * scale, a setting shared through static calls that Engine::Reset puts back.
 */
#include "platform/render/render_frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <glm/ext/matrix_clip_space.hpp>

#include "platform/math/rotation.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/render_settings.h"
#include "platform/scene/engine.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

// Built once and shared, so every cube carries the same handle and the grouping test can compare
// meshes by handle.
Mesh_Handle Cube() {
  static const Mesh_Handle cube = [] {
    Mesh_Builder b("Cube");
    b.Box(Vec3(0), Vec3(2), Vec4(1));
    return b.Build();
  }();
  return cube;
}

Mesh_Handle Other_Cube() {
  static const Mesh_Handle cube = [] {
    Mesh_Builder b("Other_Cube");
    b.Box(Vec3(0), Vec3(1), Vec4(1, 0, 0, 1));
    return b.Build();
  }();
  return cube;
}

// A camera at the origin looking along +z, and a helper to put cubes about.
class Frame_Gathering : public ::testing::Test {
 protected:
  // The scene belongs to the world; the two raw pointers only let tests reach into it. The far
  // plane at 500 is what puts a cube at z = 600 out of view.
  void SetUp() override {
    world.Load([this](Scene& s) {
      scene = &s;
      Game_Object& cameraObject = s.Create_Object("Camera");
      cameraObject.tag = "MainCamera";
      camera = &cameraObject.Add_Component<Camera>();
      camera->farClipPlane = 500;
    });
  }
  // Returns the renderer so that a test can switch it off, recolour it or take its mesh away after
  // placing it.
  Mesh_Renderer& Add_Cube(const char* name, Vec3 at, Mesh_Handle mesh = Cube()) {
    Game_Object& o = scene->Create_Object(name);
    o.transform.Set_Position(at);
    Mesh_Renderer& r = o.Add_Component<Mesh_Renderer>();
    r.mesh = mesh;
    return r;
  }
  Render_Frame Collect() {
    Render_Frame frame;
    Collect_Render_Frame(frame);
    return frame;
  }
  Test_World world;
  Scene* scene = nullptr;
  Camera* camera = nullptr;
};

TEST_F(Frame_Gathering, OnlyMeshesOnActiveEnabledObjectsInViewAreDrawn) {
  Add_Cube("Ahead", Vec3(0, 0, 20));
  Add_Cube("Inactive", Vec3(0, 0, 25)).gameObject().Set_Active(false);
  Add_Cube("Disabled", Vec3(0, 0, 30)).Set_Enabled(false);
  Add_Cube("Behind", Vec3(0, 0, -20));
  Add_Cube("Past_The_Far_Plane", Vec3(0, 0, 600));
  Add_Cube("Far_Off_To_The_Side", Vec3(400, 0, 20));
  Add_Cube("Without_Mesh", Vec3(0, 0, 40)).mesh = nullptr;
  const Render_Frame frame = Collect();
  ASSERT_EQ(frame.opaque.size(), 1u);
  // Column 3 of the world matrix is the translation, which tells which cube was kept.
  EXPECT_EQ(frame.opaque[0].world[3], Vec4(0, 0, 20, 1));
  // Only the cubes that fail the view test count as culled: behind, past the far plane and off to
  // the side. The inactive, disabled and meshless ones are dropped without being counted.
  EXPECT_EQ(frame.culledMeshes, 3);
}

TEST_F(Frame_Gathering, AMeshPartlyInViewIsKept) {
  // Its centre is just outside the left edge; its corner reaches in.
  const float edge = 20 * std::tan(glm::radians(30.0f)) * (1280.0f / 720.0f);
  // Half the view's width at z = 20 is 20 * 0.577 * 1.778, about 20.5, so the centre lies near x =
  // -21.0. A test of the centre point alone would drop this cube.
  Add_Cube("Edge", Vec3(-edge - 0.5f, 0, 20));
  EXPECT_EQ(Collect().opaque.size(), 1u);
}

// The two meshes alternate both in creation order and in depth, so neither order would group them
// by accident. The glass depths 30, 50, 40 likewise match the expected order neither forwards nor
// backwards.
TEST_F(Frame_Gathering, OpaqueDrawsComeGroupedByMeshAndTransparentOnesFarToNear) {
  Add_Cube("A1", Vec3(0, 0, 10));
  Add_Cube("B1", Vec3(1, 0, 12), Other_Cube());
  Add_Cube("A2", Vec3(-1, 0, 14));
  Add_Cube("B2", Vec3(2, 0, 16), Other_Cube());
  for (float z : {30.0f, 50.0f, 40.0f}) {
    Mesh_Renderer& glass = Add_Cube("Glass", Vec3(0, 3, z));
    glass.material.transparent = true;
    glass.material.colour = Vec4(1, 1, 1, 0.5f);
  }
  const Render_Frame frame = Collect();
  ASSERT_EQ(frame.opaque.size(), 4u);
  EXPECT_EQ(frame.opaque[0].mesh, frame.opaque[1].mesh);
  EXPECT_EQ(frame.opaque[2].mesh, frame.opaque[3].mesh);
  // Which mesh comes first is left open; only the grouping is required.
  EXPECT_NE(frame.opaque[1].mesh, frame.opaque[2].mesh);
  ASSERT_EQ(frame.transparent.size(), 3u);
  EXPECT_FLOAT_EQ(frame.transparent[0].world[3].z, 50);
  EXPECT_FLOAT_EQ(frame.transparent[1].world[3].z, 40);
  EXPECT_FLOAT_EQ(frame.transparent[2].world[3].z, 30);
  EXPECT_FLOAT_EQ(frame.transparent[0].colour.w, 0.5f);
}

TEST_F(Frame_Gathering, AnOpaqueMaterialIsDrawnOpaqueWhateverItsAlpha) {
  // The material is not marked transparent, so its alpha of 0.2 must neither move it to the
  // transparent list nor survive into the draw.
  Add_Cube("Solid", Vec3(0, 0, 10)).material.colour = Vec4(1, 0, 0, 0.2f);
  const Render_Frame frame = Collect();
  ASSERT_EQ(frame.opaque.size(), 1u);
  EXPECT_FLOAT_EQ(frame.opaque[0].colour.w, 1);
}

TEST_F(Frame_Gathering, TheSeaSitsAtItsObjectsHeightAndOnlyTheActiveVariantIsDrawn) {
  Game_Object& simple = scene->Create_Object("Sea_Simple");
  simple.transform.Set_Position(Vec3(0, -50, 0));
  simple.Add_Component<Sea_Surface>().quality = Sea_Quality::Simple;
  Game_Object& high = scene->Create_Object("Sea_High");
  high.transform.Set_Position(Vec3(0, -50, 0));
  high.Add_Component<Sea_Surface>().quality = Sea_Quality::High;
  high.Set_Active(false);

  Render_Frame frame = Collect();
  ASSERT_EQ(frame.seas.size(), 1u);
  EXPECT_EQ(frame.seas[0].quality, Sea_Quality::Simple);
  EXPECT_FLOAT_EQ(frame.seas[0].level, -50);

  // Swapping the active object and moving it between two collects shows that the quality and the
  // level are both read afresh.
  simple.Set_Active(false);
  high.Set_Active(true);
  high.transform.Set_Position(Vec3(0, -20, 0));
  frame = Collect();
  ASSERT_EQ(frame.seas.size(), 1u);
  EXPECT_EQ(frame.seas[0].quality, Sea_Quality::High);
  EXPECT_FLOAT_EQ(frame.seas[0].level, -20);
}

// The other volume is created first, so taking the first one found would give 0.9. The volume on
// the camera's parent has to win, and once it is disabled the other takes over.
TEST_F(Frame_Gathering, TheVignetteComesFromTheVolumeOnTheCameraRig) {
  Game_Object& elsewhere = scene->Create_Object("Other_Volume");
  elsewhere.Add_Component<Post_Processing_Volume>().vignette.intensity = 0.9f;
  Game_Object& rig = scene->Create_Object("Rig");
  rig.Add_Component<Post_Processing_Volume>().vignette.intensity = 0.3f;
  camera->transform().Set_Parent(&rig.transform);
  EXPECT_FLOAT_EQ(Collect().vignette.intensity, 0.3f);
  rig.Get_Component<Post_Processing_Volume>()->Set_Enabled(false);
  EXPECT_FLOAT_EQ(Collect().vignette.intensity, 0.9f);
}

TEST_F(Frame_Gathering, WithoutACameraNothingOfTheSceneIsDrawn) {
  Add_Cube("Ahead", Vec3(0, 0, 20));
  // Only the component is disabled; its object stays active and tagged.
  camera->Set_Enabled(false);
  const Render_Frame frame = Collect();
  EXPECT_FALSE(frame.hasCamera);
  EXPECT_TRUE(frame.opaque.empty());
}

TEST_F(Frame_Gathering, TheSunShinesAlongItsObjectsForwardAxis) {
  Game_Object& sun = scene->Create_Object("Sun");
  // A pitch of 90 degrees turns the forward axis from +z to -y, hence the expected direction of -1
  // in y.
  sun.transform.Set_Rotation(Euler(90, 0, 0));  // nose down: straight down
  sun.Add_Component<Directional_Light>().intensity = 2;
  const Render_Frame frame = Collect();
  EXPECT_NEAR(frame.sunDirection.y, -1, 1e-5f);
  // Intensity is already multiplied into the gathered colour: 2 doubles each channel.
  EXPECT_NEAR(frame.sunColour.x, 2 * sun.Get_Component<Directional_Light>()->colour.x, 1e-5f);
}

TEST(Sphere_In_View, TheSixSidesOfTheViewCut) {
  // Left-handed, so +z is ahead, with near and far planes at 1 and 100. No view matrix is applied,
  // which puts the eye at the origin.
  const Mat4 viewProjection = glm::perspectiveLH_NO(glm::radians(60.0f), 1.0f, 1.0f, 100.0f);
  const struct {
    Vec3 centre;
    float radius;
    bool inView;
    const char* what;
  } cases[] = {
      {Vec3(0, 0, 50), 1, true, "ahead"},
      {Vec3(0, 0, -5), 1, false, "behind"},
      {Vec3(0, 0, 0.2f), 1, true, "reaching past the near plane"},
      {Vec3(0, 0, 102), 1, false, "beyond the far plane"},
      {Vec3(0, 0, 100.5f), 1, true, "straddling the far plane"},
      {Vec3(40, 0, 50), 1, false, "right of the view"},
      {Vec3(0, -40, 50), 1, false, "below the view"},
      {Vec3(30, 0, 50), 3, true, "overlapping the right edge"},
  };
  // At z = 50 the view reaches 50 * tan(30°), about 28.9, to each side. The sphere at x = 30 lies
  // about 1 outside the slanted edge, within its radius of 3, while the one at x = 40 is over 9
  // away with a radius of 1.
  for (const auto& c : cases) EXPECT_EQ(Sphere_In_View(viewProjection, c.centre, c.radius), c.inView) << c.what;
}

// The kept scale lies between 0.25 and 1: 0 and -3 rise to 0.25, and 2 falls to 1. NaN belongs to
// no range and gives full scale.
TEST(Render_Scale, StaysWithinWhatCanBeDrawnAndResetsWithTheEngine) {
  Test_World world;
  const struct {
    float asked, kept;
  } cases[] = {{1.0f, 1.0f}, {0.75f, 0.75f}, {0.5f, 0.5f}, {0.25f, 0.25f}, {0.0f, 0.25f}, {-3.0f, 0.25f},
               {2.0f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 1.0f}};
  for (const auto& c : cases) {
    Render_Settings::Set_Render_Scale(c.asked);
    EXPECT_FLOAT_EQ(Render_Settings::Render_Scale(), c.kept) << "asked " << c.asked;
  }
  Render_Settings::Set_Render_Scale(0.5f);
  Engine::Reset();
  EXPECT_FLOAT_EQ(Render_Settings::Render_Scale(), 1.0f);
}

TEST(Render_Scale, AForcedScaleOutranksTheSetOneUntilReleased) {
  Test_World world;
  Render_Settings::Set_Render_Scale(0.75f);
  Render_Settings::Force_Render_Scale(0.1f);
  EXPECT_FLOAT_EQ(Render_Settings::Render_Scale(), 0.25f) << "forced within the same range";
  // A scale set while another is forced is remembered, not lost: the release below yields this
  // 1.0, not the earlier 0.75.
  Render_Settings::Set_Render_Scale(1.0f);
  EXPECT_FLOAT_EQ(Render_Settings::Render_Scale(), 0.25f) << "the forced scale wins";
  Render_Settings::Release_Forced_Render_Scale();
  EXPECT_FLOAT_EQ(Render_Settings::Render_Scale(), 1.0f) << "the last one set";
  Render_Settings::Force_Render_Scale(0.5f);
  // The reset must drop the force as well as the set scale, or a forced scale would carry over
  // into the next test.
  Engine::Reset();
  EXPECT_FALSE(Render_Settings::Render_Scale_Is_Forced());
  EXPECT_FLOAT_EQ(Render_Settings::Render_Scale(), 1.0f);
}

}  // namespace
}  // namespace sortie::test
