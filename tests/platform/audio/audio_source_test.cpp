/*
 * Follows sounds from the calls on a source to the voices held by the null backend, which plays
 * nothing but shows the gain and pitch it was given. Play runs a single main voice and
 * Play_One_Shot adds overlapping ones, while Is_Playing covers both. Settings changed on a source,
 * a mixer group or the listener reach the voices on the next step. Playback advances on real time,
 * so the tests move the clock with Advance_Seconds and check just before and after a clip should
 * end.
 */
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_test_support.h"
#include "platform/object/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/time/time.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

// One object with one source, not playing on awake, and a 1 s clip.
class Audio_Source_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Load([this](Scene& s) {
      speaker = &s.Create_Object("Speaker");
      source = &speaker->Add_Component<Audio_Source>();
      // Without this the source would start by itself, and the voice counts below would include a
      // sound the test did not ask for.
      source->playOnAwake = false;
      source->clip = Test_Clip(1.0);
    });
  }
  Test_World world;
  Game_Object* speaker = nullptr;
  Audio_Source* source = nullptr;
};

TEST_F(Audio_Source_Test, ClipStopsPlayingAfterItsLengthAtItsPitch) {
  struct Case {
    float pitch;
    double heard;  // seconds of real time the 1 s clip lasts
  };
  // The heard time is the clip's length over its pitch: at 1.5 the one second lasts 0.667 s. It is
  // checked 0.05 s before and 0.05 s after that point, so frame steps need not meet it exactly.
  for (const Case c : {Case{1, 1.0}, Case{2, 0.5}, Case{0.5, 2.0}, Case{1.5, 1.0 / 1.5}}) {
    source->pitch = c.pitch;
    source->Play();
    EXPECT_TRUE(source->Is_Playing()) << "playing from the call on, pitch " << c.pitch;
    world.Advance_Seconds(c.heard - 0.05);
    EXPECT_TRUE(source->Is_Playing()) << "pitch " << c.pitch;
    world.Advance_Seconds(0.1);
    EXPECT_FALSE(source->Is_Playing()) << "pitch " << c.pitch;
    EXPECT_TRUE(Null_Backend().Voices().empty());
  }
}

TEST_F(Audio_Source_Test, LoopingClipPlaysOnAndWraps) {
  source->loop = true;
  source->Play();
  world.Advance_Seconds(3.5);
  EXPECT_TRUE(source->Is_Playing());
  // 3.5 s through a one-second loop is 0.5 s into the fourth pass.
  EXPECT_NEAR(source->Playback_Time(), 0.5, 0.02);
  source->loop = false;  // let it run out at the end of this pass
  // With looping off, the remaining 0.5 s of the pass runs out within these 0.6 s.
  world.Advance_Seconds(0.6);
  EXPECT_FALSE(source->Is_Playing());
}

TEST_F(Audio_Source_Test, StopEndsEveryVoiceAtOnce) {
  source->Play();
  source->Play_One_Shot(Test_Clip(2.0, "shot"));
  world.Step(2);
  ASSERT_EQ(Null_Backend().Voices().size(), 2u);
  source->Stop();
  EXPECT_FALSE(source->Is_Playing());
  // The voices are gone on return from Stop, without a step in between.
  EXPECT_TRUE(Null_Backend().Voices().empty());
  world.Step(1);
  EXPECT_FALSE(source->Is_Playing());
}

TEST_F(Audio_Source_Test, PlayAgainRestartsTheClip) {
  source->Play();
  world.Advance_Seconds(0.6);
  source->Play();
  // 1.2 s have passed since the first Play, longer than the clip, but just 0.6 s since the second.
  world.Advance_Seconds(0.6);
  EXPECT_TRUE(source->Is_Playing()) << "the second Play started from the beginning";
  EXPECT_EQ(Voices_Of("tone").size(), 1u) << "Play replaces; it does not overlap";
}

TEST_F(Audio_Source_Test, OneShotsOverlapAndEndOnTheirOwn) {
  auto shot = Test_Clip(0.5, "shot");
  for (int i = 0; i < 3; ++i) {
    source->Play_One_Shot(shot, 0.5f);
    world.Advance_Seconds(0.1);
  }
  EXPECT_EQ(source->One_Shots_Playing(), 3);
  EXPECT_EQ(Voices_Of("shot").size(), 3u);
  EXPECT_TRUE(source->Is_Playing());
  // The shots began at 0, 0.1 and 0.2 s and last 0.5 s. At 0.65 s those ending at 0.5 and 0.6 are
  // over, and the third goes on until 0.7.
  world.Advance_Seconds(0.35);
  EXPECT_EQ(source->One_Shots_Playing(), 1) << "the first two have run out";
  world.Advance_Seconds(0.1);
  EXPECT_EQ(source->One_Shots_Playing(), 0);
  EXPECT_FALSE(source->Is_Playing());
}

TEST_F(Audio_Source_Test, HeardGainIsVolumeTimesGroupsTimesListener) {
  auto& mixer = *Audio_Mixer::Main();
  source->outputGroup = mixer.Find_Group("SE");
  source->volume = 0.5f;
  source->loop = true;
  source->Play();
  source->Play_One_Shot(Test_Clip(5, "shot"), 0.5f);
  mixer.Set_Float("SE", -6.0206f);
  Audio_Listener::Set_Volume(0.5f);
  world.Step(1);
  // The tone gets source × group × listener = 0.125. The shot is multiplied by its own 0.5 as
  // well, giving 0.0625.
  EXPECT_NEAR(Voices_Of("tone").at(0).mix.gain, 0.5f * 0.5f * 0.5f, 1e-5);
  EXPECT_NEAR(Voices_Of("shot").at(0).mix.gain, 0.5f * 0.5f * 0.5f * 0.5f, 1e-5);

  mixer.Set_Float("SE", -80);
  world.Step(1);
  EXPECT_EQ(Voices_Of("tone").at(0).mix.gain, 0.0f) << "switching effects off silences what already plays";
  EXPECT_TRUE(source->Is_Playing()) << "silenced, not stopped";

  mixer.Set_Float("SE", 0);
  mixer.Set_Float("BGM", -80);
  world.Step(1);
  // With its group back at 0 dB, the tone has source × listener = 0.25 left.
  EXPECT_NEAR(Voices_Of("tone").at(0).mix.gain, 0.25f, 1e-5) << "the music fader leaves effects alone";
}

TEST_F(Audio_Source_Test, VolumeAndPitchChangesReachPlayingVoices) {
  source->loop = true;
  source->Play();
  world.Step(1);
  source->volume = 0.3f;
  source->pitch = 1.5f;
  world.Step(1);
  ASSERT_EQ(Voices_Of("tone").size(), 1u);
  EXPECT_FLOAT_EQ(Voices_Of("tone")[0].mix.gain, 0.3f);
  EXPECT_FLOAT_EQ(Voices_Of("tone")[0].mix.pitch, 1.5f);
  // Values out of range are held at the limits when they reach the voice: a volume of 7 becomes 1,
  // and a negative pitch becomes the smallest allowed one.
  source->volume = 7;
  source->pitch = -1;
  world.Step(1);
  EXPECT_FLOAT_EQ(Voices_Of("tone")[0].mix.gain, 1.0f);
  EXPECT_FLOAT_EQ(Voices_Of("tone")[0].mix.pitch, Audio_Source::kMin_Pitch);
}

TEST_F(Audio_Source_Test, SoundsRunOnRealTimeWhileTheGameIsPaused) {
  source->Play();
  // Scale zero stops game time, yet the one-second clip still ends after 1.1 s of real time.
  Time::Set_Time_Scale(0);
  world.Advance_Seconds(1.1);
  EXPECT_FALSE(source->Is_Playing());
}

TEST_F(Audio_Source_Test, PauseHoldsThePlaceUntilUnpause) {
  source->Play();
  world.Advance_Seconds(0.4);
  source->Pause();
  // The pause lasts longer than the clip, so a position that kept moving would show. After
  // Unpause, 0.4 + 0.5 s is still inside the clip and another 0.2 s is past its end.
  world.Advance_Seconds(2);
  EXPECT_FALSE(source->Is_Playing());
  EXPECT_TRUE(source->Is_Paused());
  EXPECT_NEAR(source->Playback_Time(), 0.4, 0.02);
  source->Unpause();
  world.Advance_Seconds(0.5);
  EXPECT_TRUE(source->Is_Playing());
  world.Advance_Seconds(0.2);
  EXPECT_FALSE(source->Is_Playing());
}

TEST_F(Audio_Source_Test, DisablingStopsAndEnablingPlaysOnAwakeAgain) {
  source->playOnAwake = true;
  source->loop = true;
  source->Play();
  world.Advance_Seconds(0.5);
  source->Set_Enabled(false);
  EXPECT_FALSE(source->Is_Playing());
  EXPECT_TRUE(Null_Backend().Voices().empty());
  // Calls made while disabled are dropped, not saved up. What plays after enabling comes from
  // playOnAwake, and it starts at zero instead of resuming at 0.5 s.
  source->Play();
  source->Play_One_Shot(Test_Clip(1, "shot"));
  EXPECT_FALSE(source->Is_Playing()) << "a disabled source plays nothing";
  source->Set_Enabled(true);
  world.Step(1);
  EXPECT_TRUE(source->Is_Playing());
  EXPECT_NEAR(source->Playback_Time(), 0.0, 1e-9);
}

TEST_F(Audio_Source_Test, DeactivatingOrDestroyingTheObjectSilencesIt) {
  source->loop = true;
  source->Play();
  world.Step(1);
  speaker->Set_Active(false);
  EXPECT_TRUE(Null_Backend().Voices().empty());
  speaker->Set_Active(true);
  // playOnAwake is off, so activating the object does not bring the sound back and Play has to be
  // called again.
  source->Play();
  world.Step(1);
  EXPECT_EQ(Null_Backend().Voices().size(), 1u);
  world.scene().Destroy(*speaker);
  // Destroy is given a frame to take effect before the voices are counted.
  world.Step(1);
  EXPECT_TRUE(Null_Backend().Voices().empty());
}

TEST_F(Audio_Source_Test, PlayingWithoutAClipIsReported) {
  world.Expect_Errors();
  source->clip = nullptr;
  source->Play();
  source->Play_One_Shot(nullptr);
  EXPECT_FALSE(source->Is_Playing());
  EXPECT_TRUE(world.Log_Contains("'Speaker' was asked to play but has no clip"));
  EXPECT_TRUE(world.Log_Contains("'Speaker' was asked to play a one-shot without a clip"));
}

TEST_F(Audio_Source_Test, SuspendedAudioHoldsStill) {
  source->Play();
  world.Step(1);
  Audio_System::Get().Set_Suspended(true);
  world.Advance_Seconds(3);
  EXPECT_TRUE(source->Is_Playing()) << "the app in the background does not use up the clip";
  Audio_System::Get().Set_Suspended(false);
  // The clip had played for one frame before the suspension, so 1.05 s more is enough to finish
  // it. The three seconds in between do not count.
  world.Advance_Seconds(1.05);
  EXPECT_FALSE(source->Is_Playing());
}

TEST_F(Audio_Source_Test, CloneCopiesSettingsButNotWhatPlays) {
  source->volume = 0.4f;
  source->loop = true;
  source->Play();
  world.Step(1);
  Game_Object& copy = world.scene().Clone(*speaker);
  auto* copied = copy.Get_Component<Audio_Source>();
  ASSERT_TRUE(copied);
  EXPECT_FLOAT_EQ(copied->volume, 0.4f);
  EXPECT_FALSE(copied->Is_Playing());
  world.Step(1);
  // The one voice left is the original's; the copy has its own volume and loop setting but starts
  // silent.
  EXPECT_EQ(Null_Backend().Voices().size(), 1u);
}

TEST(Audio_Listener, VolumeIsHeldInZeroToOne) {
  Test_World world;
  for (auto [set, read] : {std::pair{0.3f, 0.3f}, {-1.0f, 0.0f}, {2.0f, 1.0f}, {0.0f, 0.0f}}) {
    Audio_Listener::Set_Volume(set);
    EXPECT_FLOAT_EQ(Audio_Listener::Volume(), read) << set;
  }
  world.Expect_Errors();
  Audio_Listener::Set_Volume(0.7f);
  // NaN fits no range and cannot be clamped, so it is reported and the last good volume stays.
  Audio_Listener::Set_Volume(std::nanf(""));
  EXPECT_FLOAT_EQ(Audio_Listener::Volume(), 0.7f);
  EXPECT_TRUE(world.Log_Contains("listener volume"));
}

TEST(Audio_Listener, EverySceneLoadAndAnEngineResetPutTheVolumeBackToFull) {
  {
    Test_World world;
    world.Add_Scene("Next", [](Scene&) {});
    world.Load([](Scene& s) {
      auto& music = s.Create_Object("Music").Add_Component<Audio_Source>();
      music.clip = Test_Clip(1.0);
      music.loop = true;
    });
    world.Step(1);
    ASSERT_EQ(Null_Backend().Voices().size(), 1u) << "played on awake";
    Audio_Listener::Set_Volume(0.02f);
    Scene_Manager::Load_Scene("Next");
    // The new scene is in place after this step: the looping music, which would never end by
    // itself, is gone, and the volume is back from 0.02 to 1.
    world.Step(1);
    EXPECT_TRUE(Null_Backend().Voices().empty()) << "the old scene's sounds end with it";
    EXPECT_FLOAT_EQ(Audio_Listener::Volume(), 1.0f) << "a scene without a fader must not stay near silent";
  }
  // The second world starts after the first has ended, which checks the reset between engines
  // apart from the one at a scene load.
  Test_World world;
  EXPECT_FLOAT_EQ(Audio_Listener::Volume(), 1.0f);
}

}  // namespace
}  // namespace sortie::test
