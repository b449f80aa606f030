/*
 * Checks volume in decibels from the exposed parameters down to the gain a group applies.
 * Set_Float and Get_Float reach a group's fader by name, and Gain multiplies that fader with those
 * of the groups above it. The main mixer is shared state, so its tests rely on a new Test_World
 * putting the faders back to 0 dB.
 */
#include "platform/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/decibels.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

TEST(Audio_Mixer, MainMixerExposesMusicAndEffectsUnderMaster) {
  Test_World world;
  auto& mixer = *Audio_Mixer::Main();
  auto bgm = mixer.Find_Group("BGM");
  auto se = mixer.Find_Group("SE");
  ASSERT_TRUE(bgm && se);
  EXPECT_EQ(bgm->Parent(), mixer.Master());
  EXPECT_EQ(se->Parent(), mixer.Master());
  // 99 lies outside the fader's range, so a Get_Float that wrote nothing could not pass for a real
  // reading.
  float db = 99;
  EXPECT_TRUE(mixer.Get_Float("BGM", db));
  EXPECT_FLOAT_EQ(db, 0.0f);
  EXPECT_TRUE(mixer.Get_Float("SE", db));
  EXPECT_FLOAT_EQ(db, 0.0f);
}

TEST(Audio_Mixer, ParametersSetTheirGroupInDecibels) {
  struct Case {
    float set;
    float read;
    float gain;
  };
  // Gain is 10^(dB / 20), so -20 gives 0.1 and 6.0206 gives 2. The fader is held between -80 and
  // 20, and its bottom counts as zero although the formula would give 0.0001.
  const Case cases[] = {
      {0, 0, 1},
      {-6.0206f, -6.0206f, 0.5f},
      {-20, -20, 0.1f},
      {-80, -80, 0},   // the options' "off": silence, not a whisper
      {-200, -80, 0},  // below the fader's bottom
      {6.0206f, 6.0206f, 2},
      {60, 20, 10},  // above its top
  };
  Test_World world;
  auto& mixer = *Audio_Mixer::Main();
  for (const Case& c : cases) {
    ASSERT_TRUE(mixer.Set_Float("SE", c.set));
    float db = 99;
    ASSERT_TRUE(mixer.Get_Float("SE", db));
    EXPECT_NEAR(db, c.read, 1e-4) << c.set;
    EXPECT_NEAR(mixer.Find_Group("SE")->Gain(), c.gain, 1e-4) << c.set;
    EXPECT_FLOAT_EQ(mixer.Find_Group("BGM")->Gain(), 1.0f) << "the other group is untouched";
  }
}

TEST(Audio_Mixer, GroupGainIncludesEveryGroupAbove) {
  Test_World world;
  Audio_Mixer mixer("Test");
  auto effects = mixer.Add_Group("Effects");
  auto guns = mixer.Add_Group("Guns", effects);
  mixer.Master()->Set_Volume_Decibels(-6.0206f);
  effects->Set_Volume_Decibels(-6.0206f);
  guns->Set_Volume_Decibels(-20);
  // 0.5 × 0.5 × 0.1 = 0.025 for the guns; effects leave out the last factor. A silent master then
  // makes the whole product exactly zero.
  EXPECT_NEAR(guns->Gain(), 0.5f * 0.5f * 0.1f, 1e-5);
  EXPECT_NEAR(effects->Gain(), 0.25f, 1e-5);
  mixer.Master()->Set_Volume_Decibels(-80);
  EXPECT_EQ(guns->Gain(), 0.0f);
}

TEST(Audio_Mixer, UnknownParameterOrNotANumberChangesNothing) {
  Test_World world;
  world.Expect_Errors();
  auto& mixer = *Audio_Mixer::Main();
  mixer.Set_Float("BGM", -10);
  EXPECT_FALSE(mixer.Set_Float("Music", -80));
  EXPECT_TRUE(world.Log_Contains("no exposed parameter 'Music'"));
  EXPECT_FALSE(mixer.Set_Float("BGM", std::nanf("")));
  EXPECT_TRUE(world.Log_Contains("not a number"));
  float db = 99;
  EXPECT_FALSE(mixer.Get_Float("Music", db));
  // A failed read leaves the caller's variable as it was.
  EXPECT_EQ(db, 99.0f);
  // Neither the unknown name nor the NaN has replaced the -10 set at the start.
  EXPECT_TRUE(mixer.Get_Float("BGM", db));
  EXPECT_FLOAT_EQ(db, -10.0f);
}

TEST(Audio_Mixer, EngineResetPutsTheMainMixerBackToZero) {
  {
    // The inner scope ends the first world before the second is made; it is this change of worlds
    // that resets the mixer.
    Test_World world;
    Audio_Mixer::Main()->Set_Float("BGM", -80);
  }
  Test_World world;
  float db = 99;
  Audio_Mixer::Main()->Get_Float("BGM", db);
  EXPECT_FLOAT_EQ(db, 0.0f) << "one test's options must not leak into the next";
}

TEST(Decibels, ConvertBothWays) {
  EXPECT_FLOAT_EQ(Decibels_To_Gain(0), 1.0f);
  EXPECT_NEAR(Decibels_To_Gain(-6.0206f), 0.5f, 1e-5);
  EXPECT_EQ(Decibels_To_Gain(-80), 0.0f);
  EXPECT_NEAR(Gain_To_Decibels(0.5f), -6.0206f, 1e-3);
  // The logarithm of zero is minus infinity, so silence maps to a fixed floor instead.
  EXPECT_EQ(Gain_To_Decibels(0), kSilence_Decibels);
}

}  // namespace
}  // namespace sortie::test
