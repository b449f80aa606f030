/*
 * Flies the player's aircraft in a simulated scene and checks the whole chain from stick to
 * motion: shaping of the input, roll, pitch and yaw, levelling of the wings, boost fuel and speed,
 * and the sound and picture effects tied to them. The fixture builds the scene and fills a record
 * of its parts, which the tests read after stepping the world with a stick position and buttons
 * held. Global options such as novice mode are written before the scene loads. Many expected
 * numbers follow from the default tuning, which has a test of its own, so a change to a default
 * shifts results in several places.
 */
#include "game/player/flying_control.h"

#include <gtest/gtest.h>

#include <functional>

#include "game/core/game_controller.h"
#include "game/core/general_settings.h"
#include "game/enemy/npc_id.h"
#include "game/hud/boost_indicator.h"
#include "game/hud/locked_marker_control.h"
#include "game/hud/radar_control.h"
#include "game/mission/score_manager.h"
#include "game/player/camera_control.h"
#include "platform/audio/audio_source.h"
#include "platform/log/log.h"
#include "platform/math/numeric.h"
#include "platform/math/rotation.h"
#include "platform/particles/particle_system.h"
#include "platform/render/camera.h"
#include "platform/render/post_processing.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "support/flight_scene.h"
#include "support/test_world.h"

namespace sortie {
namespace {

using test::Flight_Scene;
using test::Flight_Scene_Options;

// Load may be called more than once in a test; each call builds a new scene and refills fs. Fetch
// the aircraft again through flight() or fs afterwards instead of keeping a reference from the
// earlier scene.
class Flight_Test : public testing::Test {
 protected:
  void Load(Flight_Scene_Options options = {}) {
    world.Load([this, options](Scene& s) { test::Build_Flight_Scene(s, options, fs); });
  }
  Player_Flying_Control_CS& flight() { return *fs.flight; }
  // The option data is static, so a test can set it before any scene exists.
  static Option_Data& Options() { return General_Settings_CS::Current_Option_Data; }

  test::Test_World world;
  Flight_Scene fs;
};

// An aircraft at the given attitude; with `hold` the stick neither rolls nor
// pitches it, so only the yaw and the wings-level rules move it.
Flight_Scene_Options Attitude(Vec3 euler, bool hold = false) {
  Flight_Scene_Options o;
  o.aircraftEuler = euler;
  // Only the turning speeds are zeroed. The stick is still read, so it still counts as held and
  // its pitch axis still weakens the yaw.
  if (hold) o.configure = [](Player_Flying_Control_CS& f) { f.rollSpeed = f.pitchSpeed = 0; };
  return o;
}

// The expected axis is the stick less the 0.1 dead zone, then scaled: 0.5 gives 0.4 and full right
// gives 0.9. Lowering the nose takes half of that, 0.45. Zoom halves roll to 0.45 and cuts a full
// pull from 0.9 to a quarter, 0.225.
struct Input_Case {
  const char* name;
  float stickH, stickV;
  bool invertPitch, zoom;
  Vec2 expected;  // inputAxis once eased in
};

class Set_Input_Test : public Flight_Test, public testing::WithParamInterface<Input_Case> {};

TEST_P(Set_Input_Test, Eases_Into_The_Dead_Zoned_Scaled_Stick) {
  const Input_Case& c = GetParam();
  Options().Invert_Pitch = c.invertPitch;
  Load();
  if (c.zoom) world.Press("zoom");
  world.Set_Stick(c.stickH, c.stickV);
  // One second outlasts the easing: at 4 and 2 per second, 0.9 is reached after 0.225 s on the
  // roll axis and 0.45 s on the pitch axis.
  world.Advance_Seconds(1);
  EXPECT_NEAR(flight().Input_Axis().x, c.expected.x, 1e-5f);
  EXPECT_NEAR(flight().Input_Axis().y, c.expected.y, 1e-5f);
}

// The inverted cases show that the half rate belongs to lowering the nose, not to a stick
// direction: with inversion it is the pull that gives 0.45 and the push that gives the full -0.9.
INSTANTIATE_TEST_SUITE_P(
    Stick, Set_Input_Test,
    testing::Values(Input_Case{"inside_dead_zone", 0.09f, -0.09f, false, false, {0, 0}},
                    Input_Case{"full_right_gives_0_9", 1, 0, false, false, {0.9f, 0}},
                    Input_Case{"full_left", -1, 0, false, false, {-0.9f, 0}},
                    Input_Case{"push_up_lowers_nose_at_half_rate", 0, 1, false, false, {0, 0.45f}},
                    Input_Case{"pull_down_raises_nose_at_full_rate", 0, -1, false, false, {0, -0.9f}},
                    Input_Case{"inverted_pull_down_lowers_nose_at_half_rate", 0, -1, true, false, {0, 0.45f}},
                    Input_Case{"inverted_push_up_raises_nose", 0, 1, true, false, {0, -0.9f}},
                    Input_Case{"zoom_halves_roll", 1, 0, false, true, {0.45f, 0}},
                    Input_Case{"zoom_quarters_pitch", 0, -1, false, true, {0, -0.225f}},
                    Input_Case{"half_right_beyond_dead_zone", 0.5f, 0, false, false, {0.4f, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Flight_Test, Stick_Eases_In_At_Four_And_Two_Per_Second_And_Lets_Go_At_Once) {
  Load();
  world.Set_Stick(1, -1);
  // One frame of 0.05 s moves roll by 4 * 0.05 = 0.2 and pitch by 2 * 0.05 = 0.1, both still far
  // from their 0.9 limits.
  world.Step(1, 0.05);
  EXPECT_NEAR(flight().Input_Axis().x, 0.2f, 1e-5f);
  EXPECT_NEAR(flight().Input_Axis().y, -0.1f, 1e-5f);
  world.Step(1, 0.05);
  world.Release_Stick();
  // The axes stand at 0.4 and -0.2 by now. Easing back at the same rates would leave 0.2 and -0.1
  // after this frame, so an exact zero proves the input is dropped at once.
  world.Step(1, 0.05);
  EXPECT_EQ(flight().Input_Axis(), Vec2(0, 0));
}

// The rate is the bank over 45 degrees, limited to 1 either way. Past vertical the bank is
// measured from inverted flight, so 150 counts as 180 - 150 = 30. A pull scales the rate down
// before the limit applies: at 90 degrees a full pull of 0.9 leaves 2 * 0.1 = 0.2, where limiting
// first would give 0.1.
struct Yaw_Case {
  const char* name;
  float bank;     // z Euler angle held
  float stickV;   // pitch stick, for the pull that takes the yaw away
  float expected;  // currentYawRate once settled
};

class Yaw_Rate_Test : public Flight_Test, public testing::WithParamInterface<Yaw_Case> {};

TEST_P(Yaw_Rate_Test, Follows_The_Bank_Mirrored_Beyond_Vertical) {
  const Yaw_Case& c = GetParam();
  Options().Novice_Mode = true;  // yaw about the world vertical keeps the bank as it is
  // With roll and pitch speeds at zero the full-pull cases change only the yaw rate; otherwise the
  // pull would swing the nose and the bank under test would not hold.
  Load(Attitude({0, 0, c.bank}, true));
  world.Set_Stick(0, c.stickV);  // a finger on the stick: no wings-level
  world.Advance_Seconds(1);
  EXPECT_NEAR(flight().Current_Yaw_Rate(), c.expected, 2e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Bank, Yaw_Rate_Test,
    testing::Values(Yaw_Case{"level", 0, 0, 0}, Yaw_Case{"left_30", 30, 0, 30.0f / 45},
                    Yaw_Case{"right_30", -30, 0, -30.0f / 45}, Yaw_Case{"clamped_at_60", 60, 0, 1},
                    Yaw_Case{"150_reads_as_30", 150, 0, 30.0f / 45}, Yaw_Case{"minus_160_reads_as_minus_20", -160, 0, -20.0f / 45},
                    Yaw_Case{"full_pull_leaves_a_tenth", 45, -1, 0.1f},
                    Yaw_Case{"full_pull_at_vertical", 90, -1, 0.2f}),
    [](const auto& info) { return std::string(info.param.name); });

struct Direction_Case {
  const char* name;
  Vec3 euler;  // the attitude it starts from
  bool hold;   // the stick neither rolls nor pitches
  bool novice;
  Vec2 stick;
  // Used directly as an index into the Euler vector, so it must stay within 0 to 2.
  int axis;    // the Euler angle that must move: 0 pitch, 1 heading, 2 bank
  float sign;  // the way it must move
};

class Direction_Test : public Flight_Test, public testing::WithParamInterface<Direction_Case> {};

// Positive pitch lowers the nose, positive heading turns right, positive bank
// raises the right wing.
TEST_P(Direction_Test, The_Stick_And_The_Bank_Move_The_Aircraft_The_Right_Way) {
  const Direction_Case& c = GetParam();
  Options().Novice_Mode = c.novice;
  Load(Attitude(c.euler, c.hold));
  // Also called for a stick at {0, 0}, because a centred but held stick keeps the wings-level rule
  // from undoing the bank that the turning cases depend on.
  world.Set_Stick(c.stick.x, c.stick.y);
  // Short enough that even rolling at the full 180 degrees a second covers at most 45 degrees, so
  // the direction of the change stays unambiguous.
  world.Advance_Seconds(0.25);
  const float moved = Delta_Angle(c.euler[c.axis], fs.aircraft->Euler_Angles()[c.axis]);
  // Multiplying by the sign makes a move the wrong way negative, so the check asks for more than
  // one degree in the right direction.
  EXPECT_GT(moved * c.sign, 1) << "moved " << moved;
}

INSTANTIATE_TEST_SUITE_P(
    Stick, Direction_Test,
    testing::Values(Direction_Case{"right_stick_rolls_right", {}, false, false, {1, 0}, 2, -1},
                    Direction_Case{"left_stick_rolls_left", {}, false, false, {-1, 0}, 2, 1},
                    Direction_Case{"stick_up_lowers_the_nose", {}, false, false, {0, 1}, 0, 1},
                    Direction_Case{"stick_down_raises_the_nose", {}, false, false, {0, -1}, 0, -1},
                    Direction_Case{"right_bank_turns_right", {0, 0, -30}, true, false, {0, 0}, 1, 1},
                    Direction_Case{"left_bank_turns_left", {0, 0, 30}, true, false, {0, 0}, 1, -1},
                    Direction_Case{"novice_right_bank_turns_right", {0, 0, -30}, true, true, {0, 0}, 1, 1},
                    Direction_Case{"inverted_left_bank_turns_left", {0, 0, 150}, true, true, {0, 0}, 1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// A rotation about an axis leaves that axis where it was, which is how the two modes are told
// apart. Normal mode must keep the aircraft's up vector; novice mode turns about the world
// vertical and must keep the pitch and bank angles.
TEST_F(Flight_Test, Normal_Mode_Yaws_Half_As_Far_About_Its_Own_Up_Axis) {
  // Holds plain values, not references, because the second call of turn loads a new scene before
  // the first result is last used.
  struct Turn {
    float angle;
    Vec3 upBefore, upAfter, eulerBefore, eulerAfter;
  };
  auto turn = [&](bool novice) {
    Options().Novice_Mode = novice;
    Load(Attitude({0, 0, 45}, true));
    world.Set_Stick(0, 0);
    world.Advance_Seconds(0.25);  // the yaw rate settles; novice mode is on from the first frame's end
    Turn t;
    const Quat before = fs.aircraft->Rotation();
    t.upBefore = fs.aircraft->Up();
    t.eulerBefore = fs.aircraft->Euler_Angles();
    world.Advance_Seconds(0.25);
    t.angle = Angle(before, fs.aircraft->Rotation());
    t.upAfter = fs.aircraft->Up();
    t.eulerAfter = fs.aircraft->Euler_Angles();
    return t;
  };
  const Turn normal = turn(false);
  EXPECT_NEAR(glm::distance(normal.upBefore, normal.upAfter), 0, 1e-4f) << "about the aircraft's own up axis";
  const Turn novice = turn(true);
  EXPECT_NEAR(Delta_Angle(novice.eulerBefore.x, novice.eulerAfter.x), 0, 1e-3f) << "about the world vertical";
  EXPECT_NEAR(Delta_Angle(novice.eulerBefore.z, novice.eulerAfter.z), 0, 1e-3f);
  // A bank of 45 degrees gives a yaw rate of 1, so a quarter second at 20 degrees a second makes 5
  // degrees; normal mode covers 2.5 in the same time.
  EXPECT_NEAR(novice.angle, 20 * 0.25f, 0.01f) << "full yaw rate at 45 degrees of bank";
  EXPECT_NEAR(novice.angle / normal.angle, 2, 0.01f);
}

TEST_F(Flight_Test, Wings_Level_Only_When_Nothing_Holds_The_Stick) {
  Flight_Scene_Options o = Attitude({0, 0, 40});
  o.configure = [](Player_Flying_Control_CS& f) { f.yawSpeed = 0; };  // a turn would move the bank angle too
  Load(o);
  world.Set_Stick(0.05f, 0);  // a finger resting inside the dead zone
  world.Advance_Seconds(1);
  EXPECT_NEAR(Signed_Angle(fs.aircraft->Euler_Angles().z), 40, 0.5f);
  world.Release_Stick();
  world.Advance_Seconds(1);
  // The tolerance leaves room for one frame more or less, which is 30 / 60 = 0.5 degrees.
  EXPECT_NEAR(Signed_Angle(fs.aircraft->Euler_Angles().z), 10, 0.6f) << "30 degrees a second";
  // The last 10 degrees need only a third of a second. The spare time shows that the roll stops at
  // level and does not swing past it.
  world.Advance_Seconds(0.5);
  EXPECT_NEAR(Signed_Angle(fs.aircraft->Euler_Angles().z), 0, 1e-3f);
}

// The game's own tuning: an aircraft template that sets nothing flies with these.
TEST_F(Flight_Test, Defaults_Are_The_Game_Tuning) {
  Load();
  const Player_Flying_Control_CS& f = flight();
  // Other tests lean on these values: a full tank lasts 1 / 0.4 = 2.5 s and refills in 1 / 0.2 = 5
  // s, and going from 40 to 60 at 50 per second squared takes 0.4 s.
  const std::pair<float, float> settings[] = {
      {f.joystickThreshold, 0.1f}, {f.standardSpeed, 40},       {f.boostSpeed, 60},
      {f.boostCostRate, 0.4f},     {f.boostRecoverRate, 0.2f},  {f.accelerationRate, 50},
      {f.pitchSpeed, 60},          {f.rollSpeed, 180},          {f.yawSpeed, 20},
      {f.returnRollSpeed, 30},     {f.standardAudioPitch, 1},   {f.boostAudioPitch, 1.5f},
      {f.bulletSpeed, 600}};
  for (const auto& [value, expected] : settings) EXPECT_EQ(value, expected);
}

TEST_F(Flight_Test, Flies_Along_The_Nose_At_Cruise_Speed) {
  // A heading of 90 degrees points the nose along +x, so one second at 40 shows up in x alone.
  Load(Attitude({0, 90, 0}));
  world.Step(60);
  EXPECT_NEAR(fs.aircraft->Position().x, 40, 0.01f);
  EXPECT_NEAR(fs.aircraft->Position().z, 0, 0.01f);
  EXPECT_FLOAT_EQ(flight().Current_Speed(), 40);
}

// At 1/50 s a frame the fuel moves by exact steps of 0.008 (drain) and 0.004 (refill).
constexpr double kDt = 0.02;

TEST_F(Flight_Test, Boost_Drains_In_Two_And_A_Half_Seconds_And_Refills_In_Five_Once_Released) {
  Load();
  world.Press("boost");
  world.Step(20, kDt);
  EXPECT_FLOAT_EQ(flight().Current_Speed(), 60) << "50 per second squared from 40";
  // That makes 123 boosted frames, which use 123 * 0.008 = 0.984 and leave 0.016. The tank runs
  // dry in frame 125, within the next four.
  world.Step(103, kDt);  // 2.46 s
  EXPECT_GT(flight().Boost_Fuel_Rate(), 0.01f);
  world.Step(4, kDt);  // 2.54 s
  EXPECT_EQ(flight().Boost_Fuel_Rate(), 0);
  EXPECT_EQ(fs.boostSlider->Value(), 0) << "the gauge follows the fuel";
  // The fuel lasts 125 frames of 0.02 s, which is 2.5 s. The button was held for 127, so the
  // frames after the tank ran dry must not be counted.
  EXPECT_NEAR(fs.score->Current_Score_Data().boostTime, 2.5f, 0.03f) << "only frames that boost count";

  world.Step(20, kDt);
  EXPECT_FLOAT_EQ(flight().Current_Speed(), 40) << "an empty gauge gives cruise speed";
  // Two seconds at the refill rate would have put back 0.4, so an exact zero shows that holding
  // the button blocks the refill.
  world.Step(100, kDt);
  EXPECT_EQ(flight().Boost_Fuel_Rate(), 0) << "no refill while the button is held";

  world.Release("boost");
  // 245 * 0.004 gives 0.98, just short of full. The ten frames that follow would reach 1.02, so
  // the final check also shows that the fuel stops at 1.
  world.Step(245, kDt);  // 4.9 s
  EXPECT_LT(flight().Boost_Fuel_Rate(), 1);
  EXPECT_GT(flight().Boost_Fuel_Rate(), 0.97f);
  world.Step(10, kDt);
  EXPECT_EQ(flight().Boost_Fuel_Rate(), 1);
}

// The frames a player would count, at any steady frame rate: a full tank
// lasts 2.5 s, refills in 5 s, and boost speed comes after 20 m/s at 50 m/s².
struct Boost_Frames_Case {
  const char* name;
  double dt;
  int speedFrames, drainFrames, refillFrames;
};

class Boost_Frames_Test : public Flight_Test, public testing::WithParamInterface<Boost_Frames_Case> {};

// Each milestone is checked one frame early and again on its frame, so arriving a frame too soon
// or too late both fail. The comparisons at 60, 0 and 1 are exact, so no rounding remainder may be
// left over from many small steps.
TEST_P(Boost_Frames_Test, Boost_Lands_On_The_Frame_Exact_Arithmetic_Gives) {
  const Boost_Frames_Case c = GetParam();
  Load();
  world.Press("boost");
  world.Step(c.speedFrames - 1, c.dt);
  EXPECT_LT(flight().Current_Speed(), 60);
  world.Step(1, c.dt);
  EXPECT_EQ(flight().Current_Speed(), 60);
  // The frames already spent reaching boost speed drained fuel as well, so they are taken off; the
  // extra 1 stops just before the tank is empty.
  world.Step(c.drainFrames - c.speedFrames - 1, c.dt);
  EXPECT_GT(flight().Boost_Fuel_Rate(), 0);
  world.Step(1, c.dt);
  EXPECT_EQ(flight().Boost_Fuel_Rate(), 0);
  world.Release("boost");
  world.Step(c.refillFrames - 1, c.dt);
  EXPECT_LT(flight().Boost_Fuel_Rate(), 1);
  world.Step(1, c.dt);
  EXPECT_EQ(flight().Boost_Fuel_Rate(), 1);
}

// The frame counts are 0.4 s, 2.5 s and 5 s divided by the frame time and rounded up. At 1/60 s
// that makes 24, 150 and 300.
INSTANTIATE_TEST_SUITE_P(Flight, Boost_Frames_Test,
                         testing::Values(Boost_Frames_Case{"at_60_fps", 1.0 / 60, 24, 150, 300},
                                         Boost_Frames_Case{"at_64_fps", 1.0 / 64, 26, 160, 320},  // 25.6 frames: 26
                                         Boost_Frames_Case{"at_50_fps", 1.0 / 50, 20, 125, 250},
                                         Boost_Frames_Case{"at_30_fps", 1.0 / 30, 12, 75, 150}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Flight_Test, Boost_Lights_The_Afterburner_Revs_The_Engine_And_Darkens_The_Edges) {
  Load();
  world.Press("boost");
  world.Step(1, kDt);
  EXPECT_TRUE(fs.afterburner->emission.enabled);
  world.Step(49, kDt);  // 1 s
  EXPECT_NEAR(fs.volume->vignette.intensity, 0.4f, 1e-4f);
  EXPECT_NEAR(fs.engine->pitch, 1.2f, 1e-4f) << "0.2 per second toward 1.5";
  world.Release("boost");
  // The flame must go out in the first frame after release, while the vignette and engine pitch
  // get 50 frames to fade back, as long as they had to build up.
  world.Step(1, kDt);
  EXPECT_FALSE(fs.afterburner->emission.enabled);
  world.Step(49, kDt);
  EXPECT_NEAR(fs.volume->vignette.intensity, 0.0f, 1e-4f);
  EXPECT_NEAR(fs.engine->pitch, 1.0f, 1e-4f);
}

TEST_F(Flight_Test, A_Dive_Revs_The_Engine_Toward_Boost_Pitch) {
  Load(Attitude({30, 0, 0}, true));
  world.Set_Stick(0, 0);
  // The pitch has 0.25 to climb at 0.2 per second, which takes 1.25 s, so four seconds leave it
  // settled.
  world.Advance_Seconds(4);
  EXPECT_NEAR(fs.engine->pitch, 1.25f, 1e-3f) << "halfway to boost pitch at 30 degrees nose down";
}

TEST_F(Flight_Test, Pausing_Freezes_Flight_Camera_And_Gauges_And_Mutes_The_Engine) {
  Load();
  world.Press("boost");
  world.Press("zoom");
  world.Set_Stick(0.6f, -0.5f);
  world.Step(10);
  // Boost, zoom and the stick all stay held through the pause, so the inputs keep asking for
  // changes that must not happen.
  Game_Controller_CS::Instance->Pause(true);
  const Vec3 position = fs.aircraft->Position();
  const Quat rotation = fs.aircraft->Rotation();
  const float fuel = flight().Boost_Fuel_Rate();
  const Vec2 input = flight().Input_Axis();
  const Vec3 rigPosition = fs.rig->transform().Position();
  const float fov = fs.camera->fieldOfView;
  world.Step(60);
  EXPECT_EQ(fs.aircraft->Position(), position);
  EXPECT_EQ(fs.aircraft->Rotation(), rotation);
  EXPECT_EQ(flight().Boost_Fuel_Rate(), fuel);
  EXPECT_EQ(flight().Input_Axis(), input);
  EXPECT_EQ(fs.rig->transform().Position(), rigPosition);
  EXPECT_EQ(fs.camera->fieldOfView, fov);
  EXPECT_FALSE(fs.engine->Is_Enabled());

  Game_Controller_CS::Instance->Pause(false);
  // Checked before the next step, so unpausing itself has to switch the engine sound back on.
  EXPECT_TRUE(fs.engine->Is_Enabled());
  world.Step();
  EXPECT_NE(fs.aircraft->Position(), position);
  EXPECT_LT(flight().Boost_Fuel_Rate(), fuel);
}

TEST_F(Flight_Test, Destroyed_Linkage_Puts_Out_The_Effects_And_Stops_The_Flight) {
  Load();
  world.Press("boost");
  // Half a second of boost lights the burner and darkens the edges first, so the checks below have
  // something to see put out.
  world.Step(30);
  Broadcast_Destroyed_Linkage(fs.aircraft->gameObject());
  EXPECT_FALSE(fs.afterburner->emission.enabled);
  EXPECT_FALSE(fs.engine->Is_Playing());
  // The vignette must drop to zero within the broadcast, unlike on a normal boost release, where
  // it fades over several frames.
  EXPECT_EQ(fs.volume->vignette.intensity, 0);
  const Vec3 position = fs.aircraft->Position();
  world.Step(10);
  EXPECT_EQ(fs.aircraft->Position(), position);
}

// A scene missing one of the parts every mission has: told once, and the
// aircraft flies on.
TEST_F(Flight_Test, A_Scene_Missing_A_Mission_Part_Says_So_Once_And_Flies_On) {
  struct Case {
    const char* named;
    std::function<void()> remove;
  };
  // Each case clears one global reference. Its first entry is a piece of the error text that must
  // name the missing part.
  const Case cases[] = {
      {"on-screen stick", [] { Game_Controller_CS::Instance->Joystick.Reset(); }},
      {"camera rig", [] { Player_Camera_Control_CS::Instance.Reset(); }},
      {"score manager", [] { Score_Manager_CS::Instance.Reset(); }},
      {"boost gauge", [] { UI_Boost_Indicator_CS::Instance.Reset(); }},
      {"lock marker", [] { Locked_Marker_Control_CS::Instance.Reset(); }},
      {"radar", [] { Radar_Control_CS::Instance.Reset(); }},
  };
  for (const Case& c : cases) {
    Options().Novice_Mode = true;
    world.Expect_Errors();
    // Loading again in each round puts back the part the round before took away; two missing parts
    // would break the count of one error.
    Load();
    // Drops lines logged up to here, so the count below covers only this round's ten frames.
    Log::Clear();
    c.remove();  // after the scene woke, before the aircraft's first frame
    world.Press("boost");
    const Vec3 start = fs.aircraft->Position();
    world.Step(10);
    // Has to end the test on a mismatch, because the next line reads element 0.
    ASSERT_EQ(world.Error_Lines().size(), 1u) << c.named;
    EXPECT_NE(world.Error_Lines()[0].find(c.named), std::string::npos) << world.Error_Lines()[0];
    // Ten frames at cruise speed alone cover 40 / 6 = 6.7 m, so 5 is passed even without any gain
    // from boost.
    EXPECT_GT(glm::distance(fs.aircraft->Position(), start), 5) << c.named;
  }
}

}  // namespace
}  // namespace sortie
