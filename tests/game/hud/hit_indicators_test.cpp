// The hit-point gauge and the marks that show where hits came from, fed by
// the player's damage control as a sortie would feed them.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "game/enemy/fire_collision.h"
#include "game/hud/hit_direction_indicator.h"
#include "game/hud/hit_point_indicator.h"
#include "game/mission/sortie_fixture.h"
#include "platform/math/rotation.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "support/case_name.h"

namespace sortie::test {
namespace {

const Vec4 kNormal{1, 1, 1, 1};
const Vec4 kLow{1, 0, 0, 1};
constexpr float kDegrees = 57.29578f;

// The sortie of the referee's tests (an aircraft of 100 hit points, standing
// still at 100 m) with a HUD canvas holding the gauge and the marks, and a
// camera looking along +z that a test may turn.
class Hit_HUD_Test : public Sortie_Test {
 protected:
  void Load_HUD() {
    world.Load([this](Scene& scene) {
      Build(scene, {});
      Game_Object& cameraObject = scene.Create_Object("Main_Camera");
      cameraObject.tag = "MainCamera";
      cameraObject.transform.Set_Position(Vec3(0, 102, -8));
      camera = cameraObject.Add_Component<Camera>();

      Transform& canvas = hud->transform();
      Game_Object& gaugeObject = scene.Create_Object("Hit_Point_Gauge", &canvas);
      auto& made = gaugeObject.Add_Component<UI_Hit_Point_Indicator_CS>();
      made.hitPointSlider = scene.Create_Object("Slider", &gaugeObject.transform).Add_Component<Slider>();
      made.labelText = scene.Create_Object("Label", &gaugeObject.transform).Add_Component<Text>();
      made.flashImage = scene.Create_Object("Flash", &gaugeObject.transform).Add_Component<Image>();
      made.labelNormalColor = kNormal;
      made.labelLowColor = kLow;
      made.flashTime = 0.5f;
      gauge = made;

      Game_Object& holder = scene.Create_Object("Hit_Direction", &canvas);
      holder.transform.Make_Rect().Fill_Parent();
      auto& marks = holder.Add_Component<UI_Hit_Direction_CS>();
      for (int i = 0; i < 2; ++i) {
        Game_Object& mark = scene.Create_Object("Cue", &holder.transform);
        mark.transform.Make_Rect().Anchor_At(Vec2(0.5f), Vec2(40, 30));
        mark.transform.Rect()->pivot = Vec2(0.5f);
        marks.cueImages.emplace_back(mark.Add_Component<Image>());
      }
      marks.fadeTime = 1;
      cues = marks;
    });
    world.Step(2);  // the aircraft is made, then starts
    ASSERT_NE(Damage(), nullptr);
  }
  float Shown_Share() const { return gauge->hitPointSlider->Value(); }
  float Flash_Alpha() const { return gauge->flashImage->Is_Enabled() ? gauge->flashImage->color.w : 0.0f; }

  Ref<Camera> camera;
  Ref<UI_Hit_Point_Indicator_CS> gauge;
  Ref<UI_Hit_Direction_CS> cues;
};

TEST_F(Hit_HUD_Test, The_Gauge_Follows_The_Hit_Points_And_Refills_For_The_Next_Aircraft) {
  Load_HUD();
  EXPECT_FLOAT_EQ(Shown_Share(), 1.0f) << "a new aircraft is whole";
  EXPECT_EQ(gauge->labelText->color, kNormal);
  Damage()->Set_Damage(30);
  EXPECT_FLOAT_EQ(Shown_Share(), 0.7f);
  Damage()->Set_Damage(46);
  EXPECT_FLOAT_EQ(Shown_Share(), 0.24f);
  EXPECT_EQ(gauge->labelText->color, kLow) << "the fires are lit";
  Damage()->Set_Damage(500);
  EXPECT_FLOAT_EQ(Shown_Share(), 0.0f) << "not below empty";

  world.Advance_Seconds(1.5);
  Click("Continue_Button");
  world.Advance_Seconds(1);
  ASSERT_NE(Damage(), nullptr);
  EXPECT_FLOAT_EQ(Shown_Share(), 1.0f);
  EXPECT_EQ(gauge->labelText->color, kNormal);
}

TEST_F(Hit_HUD_Test, A_Crash_Empties_The_Gauge_Whatever_Was_Left) {
  Load_HUD();
  Aircraft()->Set_Position(Vec3(0, -1, 0));
  world.Step();
  EXPECT_EQ(Damage(), nullptr);
  EXPECT_FLOAT_EQ(Shown_Share(), 0.0f);
}

TEST_F(Hit_HUD_Test, Every_Hit_Flashes_The_Gauge_Which_Fades_In_Its_Time_And_Holds_While_Paused) {
  Load_HUD();
  EXPECT_EQ(Flash_Alpha(), 0.0f) << "clear before any hit";
  Damage()->Set_Damage(5);
  const float bright = Flash_Alpha();
  EXPECT_GT(bright, 0.8f);
  world.Step(15);  // a quarter of a second of the half-second flash
  EXPECT_NEAR(Flash_Alpha(), bright * 0.5f, 0.03f);
  Damage()->Set_Damage(5);
  EXPECT_FLOAT_EQ(Flash_Alpha(), bright) << "the next hit starts it over";
  Time::Set_Time_Scale(0);
  world.Step(60);
  EXPECT_FLOAT_EQ(Flash_Alpha(), bright) << "held while paused";
  Time::Set_Time_Scale(1);
  world.Step(31);
  EXPECT_EQ(Flash_Alpha(), 0.0f);
  EXPECT_FALSE(gauge->flashImage->Is_Enabled());
}

// Where a shell came from, given the way it flew, for a view along +z.
struct Direction_Case {
  const char* what;
  Vec3 shellVelocity;
  float angle;  // clockwise from the top of the screen
};

class Hit_Direction_Test : public Hit_HUD_Test, public ::testing::WithParamInterface<Direction_Case> {};

TEST_P(Hit_Direction_Test, The_Mark_Points_To_Where_The_Shell_Came_From) {
  const Direction_Case& c = GetParam();
  Load_HUD();
  Damage()->Set_Damage_From(2, c.shellVelocity);
  world.Step();
  const auto shown = cues->Shown_Cues();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NEAR(std::remainder(shown[0].angle - c.angle, 360.0f), 0.0f, 0.5f);
  EXPECT_FLOAT_EQ(Shown_Share(), 0.98f) << "the hit is taken too";

  // On screen: out from the middle that way (on an ellipse, so a diagonal
  // sits a little off its line), the tip pointing straight outward.
  const Image& image = *cues->cueImages[0];
  const Vec2 out(std::sin(c.angle / kDegrees), std::cos(c.angle / kDegrees));
  const Vec2 at = image.transform().Rect()->anchoredPosition;
  EXPECT_GT(glm::dot(glm::normalize(at), out), 0.95f) << at.x << ", " << at.y;
  const Vec3 tip = image.transform().Up();
  EXPECT_GT(glm::dot(glm::normalize(Vec2(tip)), out), 0.999f) << tip.x << ", " << tip.y;
  EXPECT_TRUE(image.Is_Enabled());
}

INSTANTIATE_TEST_SUITE_P(
    Hud, Hit_Direction_Test,
    ::testing::Values(Direction_Case{"from_the_left", Vec3(300, 0, 0), 270},
                      Direction_Case{"from_the_right", Vec3(-300, 0, 0), 90},
                      Direction_Case{"from_above", Vec3(0, -300, 0), 0},
                      Direction_Case{"from_below", Vec3(0, 300, 0), 180},
                      Direction_Case{"from_ahead_and_below_right", Vec3(-100, 100, -300), 135},
                      Direction_Case{"from_behind_on_the_left", Vec3(150, 0, 300), 270},
                      Direction_Case{"from_dead_ahead", Vec3(0, 0, -300), 0},
                      Direction_Case{"from_dead_astern", Vec3(0, 0, 300), 180},
                      Direction_Case{"just_off_the_tail", Vec3(10, 0, 300), 180}),
    Case_Named_By<&Direction_Case::what>{});

TEST_F(Hit_HUD_Test, A_Mark_Keeps_Its_Gun_In_The_World_As_The_View_Turns_And_Fades) {
  Load_HUD();
  Damage()->Set_Damage_From(1, Vec3(300, 0, 0));  // a gun on the left
  world.Step();
  ASSERT_EQ(cues->Shown_Cues().size(), 1u);
  EXPECT_NEAR(cues->Shown_Cues()[0].angle, 270, 0.5f);
  camera->transform().Set_Rotation(Euler(0, -90, 0));  // the view turns left, onto the gun
  world.Step();
  EXPECT_NEAR(cues->Shown_Cues()[0].angle, 0, 0.5f) << "now dead ahead";
  world.Step(28);
  EXPECT_NEAR(cues->Shown_Cues()[0].strength, 0.5f, 0.02f) << "half faded after half its time";
  world.Step(31);
  EXPECT_TRUE(cues->Shown_Cues().empty());
  EXPECT_FALSE(cues->cueImages[0]->Is_Enabled());
}

// The way an enemy shell's hit reaches the aircraft carries its velocity.
TEST_F(Hit_HUD_Test, A_Shell_Striking_Any_Part_Of_The_Aircraft_Marks_Where_It_Came_From) {
  Load_HUD();
  Game_Object& wing = Damage()->subParts[0]->gameObject();
  EXPECT_TRUE(Damage_Player(wing, 4, Vec3(0, 0, 250)));  // from behind
  world.Step();
  ASSERT_EQ(cues->Shown_Cues().size(), 1u);
  EXPECT_NEAR(cues->Shown_Cues()[0].angle, 180, 0.5f);
  EXPECT_FLOAT_EQ(Shown_Share(), 0.96f);
  EXPECT_GT(Flash_Alpha(), 0.0f);
  EXPECT_TRUE(Damage_Player(wing, 4));  // told without a velocity: damage and flash, no mark
  EXPECT_FLOAT_EQ(Shown_Share(), 0.92f);
  EXPECT_EQ(cues->Shown_Cues().size(), 1u);
}

TEST_F(Hit_HUD_Test, Hits_From_One_Gun_Share_A_Mark_And_Another_Gun_Gets_Its_Own) {
  Load_HUD();
  Damage()->Set_Damage_From(1, Vec3(300, 0, 0));
  world.Step(30);
  Damage()->Set_Damage_From(1, Vec3(300, 20, 10));  // the same gun, a little later
  world.Step();
  ASSERT_EQ(cues->Shown_Cues().size(), 1u);
  EXPECT_GT(cues->Shown_Cues()[0].strength, 0.95f) << "renewed";
  Damage()->Set_Damage_From(1, Vec3(-300, 0, 0));  // a gun on the right
  Damage()->Set_Damage_From(1, Vec3(0, 300, 0));   // and one below: the oldest mark goes to it
  world.Step();
  const auto shown = cues->Shown_Cues();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_NEAR(shown[0].angle, 180, 0.5f);
  EXPECT_NEAR(shown[1].angle, 90, 0.5f);
  Damage()->Set_Damage_From(1, Vec3(0));
  world.Step();
  EXPECT_EQ(cues->Shown_Cues().size(), 2u) << "a shell without a speed shows nothing";
}

}  // namespace
}  // namespace sortie::test
