/*
 * Checks the chase camera against a flying aircraft: how it trails, glides into the cockpit,
 * watches a wreck, zooms and plays near-miss sounds. Each test loads a flight scene whose handles
 * land in `fs`, then steps the world and compares the rig with the chase, look and cockpit points.
 * View changes travel through a shared flag in the general settings, which the rig clears when it
 * acts on it. Set_Targets and Player_Dead move the rig between its living and dead states, and
 * several tests rely on them taking effect before the next step.
 */
#include "game/player/camera_control.h"

#include <gtest/gtest.h>

#include "game/core/game_controller.h"
#include "game/core/general_settings.h"
#include "game/player/flying_control.h"
#include "platform/audio/audio_source.h"
#include "platform/math/numeric.h"
#include "platform/math/rotation.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "support/flight_scene.h"
#include "support/test_world.h"

namespace sortie {
namespace {

// The helpers dereference handles that Load fills in, so a test must call Load before any of them.
class Camera_Test : public testing::Test {
 protected:
  void Load(test::Flight_Scene_Options o = {}) {
    world.Load([this, o](Scene& s) { test::Build_Flight_Scene(s, o, fs); });
  }
  Player_Camera_Control_CS& rig() { return *fs.rig; }
  Vec3 Rig_Position() { return rig().transform().Position(); }
  float Fov() { return fs.camera->fieldOfView; }

  test::Test_World world;
  test::Flight_Scene fs;
};

// The game's own tuning: a rig that sets nothing chases with these.
TEST_F(Camera_Test, Defaults_Are_The_Game_Tuning) {
  Load();
  EXPECT_EQ(rig().chaseTime, 0.5f);
  EXPECT_EQ(rig().rollTime, 0.5f);
  EXPECT_EQ(rig().zoomFOV, 20);
}

TEST_F(Camera_Test, Takes_The_Instance_Slot_And_Swoops_In_From_200_Behind) {
  Load();
  EXPECT_EQ(Player_Camera_Control_CS::Instance.Get(), fs.rig);
  world.Step();
  EXPECT_TRUE(rig().Is_Living());
  // No step runs between this call and the checks, so the chase point has not moved and the 200 m
  // offset can be compared almost exactly.
  rig().Set_Targets(*fs.chasePoint, *fs.lookPoint, *fs.fpvPoint);
  const Vec3 expected = fs.chasePoint->Position() - fs.chasePoint->Forward() * 200.0f;
  EXPECT_LT(glm::distance(Rig_Position(), expected), 1e-3f);
  EXPECT_LT(Angle(rig().transform().Rotation(), fs.chasePoint->Rotation()), 0.01f) << "facing the chase point";
  world.Advance_Seconds(3);
  // At a steady speed the rig lags by speed times chaseTime: with 0.5 s, a gap of 20 m corresponds
  // to 40 m/s.
  EXPECT_NEAR(glm::distance(Rig_Position(), fs.chasePoint->Position()), 20, 1)
      << "settled, trailing the chase point by speed x chaseTime";
}

// Each row leaves out exactly one point. `name` becomes part of the generated test name, so it
// must be unique and hold no spaces or punctuation.
struct Missing_Point_Case {
  const char* name;
  bool chase, look, fpv;
  const char* named;  // the setting the error line names
};

class Missing_Point_Test : public Camera_Test, public testing::WithParamInterface<Missing_Point_Case> {};

TEST_P(Missing_Point_Test, Keeps_The_Rig_Idle_And_Names_The_Point) {
  const Missing_Point_Case& c = GetParam();
  // Announced before the load, ahead of the one error line that the case is expected to produce.
  world.Expect_Errors();
  test::Flight_Scene_Options o;
  o.withChasePoint = c.chase;
  o.withLookPoint = c.look;
  o.withFPVPoint = c.fpv;
  Load(o);
  const Vec3 start = Rig_Position();
  const Quat facing = rig().transform().Rotation();
  // Pressed before the first step, so an idle rig is also shown to ignore a view switch, not just
  // to stand still.
  world.Press("view");
  world.Step(30);
  EXPECT_FALSE(rig().Is_Living());
  EXPECT_EQ(Rig_Position(), start);
  EXPECT_EQ(rig().transform().Rotation(), facing) << "nor does it turn toward the points it was given";
  EXPECT_FALSE(rig().Is_FPV());
  // Exactly one line after 30 frames: the problem is reported once and not on every frame.
  ASSERT_EQ(world.Error_Lines().size(), 1u);
  EXPECT_NE(world.Error_Lines()[0].find(c.named), std::string::npos) << world.Error_Lines()[0];
}

INSTANTIATE_TEST_SUITE_P(Points, Missing_Point_Test,
                         testing::Values(Missing_Point_Case{"chase", false, true, true, "cameraChaseTarget"},
                                         Missing_Point_Case{"look", true, false, true, "cameraLookTarget"},
                                         Missing_Point_Case{"cockpit", true, true, false, "cameraFPVTarget"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Camera_Test, A_View_Press_Switches_Once_And_Is_Consumed) {
  Load();
  world.Step();
  world.Press("view");
  world.Step();
  EXPECT_TRUE(rig().Is_FPV());
  EXPECT_TRUE(fs.viewImage->Is_Enabled());
  // The button is still down at this point, so the cleared flag cannot come from a release. This
  // is what keeps a held button from toggling on every frame.
  EXPECT_FALSE(General_Settings_CS::IsViewButtonPressing) << "the rig clears the flag itself";
  world.Step(10);
  EXPECT_TRUE(rig().Is_FPV()) << "holding the button switches only once";
  world.Release("view");
  world.Step();
  EXPECT_FALSE(General_Settings_CS::IsViewButtonPressing);
  world.Press("view");
  world.Step();
  EXPECT_FALSE(rig().Is_FPV());
  EXPECT_FALSE(fs.viewImage->Is_Enabled());
}

TEST_F(Camera_Test, The_Cockpit_Glide_Ends_Locked_To_The_Cockpit_Point) {
  Load();
  // Half a second of chasing first, so the glide starts from a rig that is trailing the aircraft.
  world.Step(30);
  world.Press("view");
  world.Advance_Seconds(1.5);
  // The aircraft keeps flying during the glide, so a gap this small means the rig is fixed to the
  // point and no longer trailing it.
  EXPECT_LT(glm::distance(Rig_Position(), fs.fpvPoint->Position()), 1e-3f);
  EXPECT_LT(Angle(rig().transform().Rotation(), fs.fpvPoint->Rotation()), 0.1f);
}

TEST_F(Camera_Test, Every_Switch_Into_The_Cockpit_Glides_In_Anew) {
  Load();
  world.Step(30);
  // The second round matters: glide progress left over from the first would put the rig straight
  // at the cockpit point and fail the 5 m check.
  for (int round = 0; round < 2; ++round) {
    world.Press("view");
    world.Step();
    ASSERT_TRUE(rig().Is_FPV());
    EXPECT_GT(glm::distance(Rig_Position(), fs.fpvPoint->Position()), 5) << "round " << round << ": no jump";
    world.Advance_Seconds(1.5);
    EXPECT_LT(glm::distance(Rig_Position(), fs.fpvPoint->Position()), 1e-3f) << "round " << round;
    world.Release("view");
    world.Press("view");  // back to the chase view
    world.Step();
    world.Release("view");
    // Gives the rig time to fall back behind the aircraft; without that distance the next round
    // could not tell a glide from a jump.
    world.Advance_Seconds(2);
  }
}

TEST_F(Camera_Test, A_Press_While_Dead_Waits_For_The_Next_Aircraft) {
  Load();
  world.Step();
  world.Press("view");
  world.Step();
  ASSERT_TRUE(rig().Is_FPV());
  // Called with no step after it, so the two checks below show that the view and its image change
  // inside the call itself.
  rig().Player_Dead(*fs.lookPoint);
  EXPECT_FALSE(rig().Is_FPV()) << "death forces the chase view";
  EXPECT_FALSE(fs.viewImage->Is_Enabled());
  // The button is still held from the first switch, so it has to be released before a new press
  // can register.
  world.Release("view");
  world.Press("view");
  world.Step(10);
  EXPECT_FALSE(rig().Is_FPV());
  EXPECT_TRUE(General_Settings_CS::IsViewButtonPressing) << "still pending";
  // New targets bring the rig back to life, and the press left waiting in the flag is acted on in
  // the following step.
  rig().Set_Targets(*fs.chasePoint, *fs.lookPoint, *fs.fpvPoint);
  world.Step();
  EXPECT_TRUE(rig().Is_FPV());
}

TEST_F(Camera_Test, A_Dead_Aircraft_Is_Watched_From_Where_The_Rig_Stopped) {
  Load();
  world.Step(30);
  Broadcast_Destroyed_Linkage(fs.aircraft->gameObject());
  rig().Player_Dead(*fs.lookPoint);
  // Taken after Player_Dead, since this is the place the rig must keep while only its rotation
  // follows the wreck.
  const Vec3 stopped = Rig_Position();
  fs.aircraft->Set_Position(fs.aircraft->Position() + Vec3(0, -30, 40));  // the wreck falls away
  world.Advance_Seconds(4);
  EXPECT_EQ(Rig_Position(), stopped);
  // Measured from where the look point is now, after the four seconds, so the rig must have kept
  // turning with it.
  const Vec3 toWreck = fs.lookPoint->Position() - stopped;
  EXPECT_LT(Angle_Between(rig().transform().Forward(), toWreck), 0.5f);

  // From here only the position is checked, because there may be nothing left to face.
  world.scene().Destroy(fs.aircraft->gameObject());  // the wreck is removed while watched
  world.Step(5);
  EXPECT_EQ(Rig_Position(), stopped);
}

TEST_F(Camera_Test, A_Rig_With_No_Aircraft_Yet_Holds_Still) {
  test::Flight_Scene_Options o;
  o.withAircraft = false;
  Load(o);
  const Vec3 start = Rig_Position();
  world.Step(10);
  EXPECT_EQ(Rig_Position(), start);
}

TEST_F(Camera_Test, Zoom_Narrows_The_View_In_Every_State) {
  // The scene is loaded anew for each state, so the dead pass does not inherit the view angle or
  // life state of the first.
  for (bool dead : {false, true}) {
    Load();
    world.Step();
    if (dead) rig().Player_Dead(*fs.lookPoint);
    world.Press("zoom");
    world.Step(5);
    // After five frames the angle must lie strictly between 60 and 20, which shows that the zoom
    // eases in rather than jumping.
    EXPECT_GT(Fov(), 20);
    EXPECT_LT(Fov(), 60);
    world.Advance_Seconds(1);
    EXPECT_NEAR(Fov(), 20, 0.01f) << (dead ? "dead" : "alive");
    world.Release("zoom");
    world.Advance_Seconds(1);
    EXPECT_NEAR(Fov(), 60, 0.01f) << (dead ? "dead" : "alive");
  }
}

TEST_F(Camera_Test, Near_Miss_Plays_Once_At_A_Random_Volume_And_Pitch) {
  Load();
  world.Step();
  auto* source = rig().gameObject().Get_Component<Audio_Source>();
  // 800 samples at 8000 Hz last 0.1 s.
  rig().nearMissSound = Audio_Clip::From_Float("whizz", 8000, 1, std::vector<float>(800, 0.1f));
  // Volume and pitch are drawn at random, so one call would prove little about the limits; twenty
  // make a wrong range likely to show.
  for (int i = 0; i < 20; ++i) {
    rig().Play_Near_Miss_Sound();
    EXPECT_GE(source->volume, 0.5f);
    EXPECT_LE(source->volume, 1.0f);
    EXPECT_GE(source->pitch, 0.8f);
    EXPECT_LE(source->pitch, 1.2f);
  }
  // No step runs in the loop, so no sound has ended: every call must have added a sound of its own
  // without cutting off the earlier ones.
  EXPECT_EQ(source->One_Shots_Playing(), 20);
}

}  // namespace
}  // namespace sortie
