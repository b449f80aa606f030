/*
 * Checks clips whose samples are made on demand: length and format are known from the start, while
 * a maker is run slice by slice as frames pass, or to its end when the samples are read.
 * Counting_Maker adds to an int owned by the test, so each test can tell how much was made, and
 * when. Under the null backend a clip is only timed. Tests that need clips made while frames run
 * put in Device_Like_Backend, step the world, compare the counts and end with
 * Set_Backend(nullptr).
 */
#include <gtest/gtest.h>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/audio_test_support.h"
#include "platform/object/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

// Makes a ramp in `slices` calls, counting them.
class Counting_Maker final : public Audio_Clip_Maker {
 public:
  // Keeps a reference to the caller's counter, so that int must still exist whenever a slice is
  // made.
  Counting_Maker(int slicesNeeded, size_t samples, int& calls) : needed(slicesNeeded), count(samples), made(calls) {}
  // With slicesNeeded 3 the answers are false, false, true. The time allowed is ignored, so the
  // counts do not hang on the machine's speed.
  bool Make_Some(double) override { return ++made >= needed; }
  // Sample i holds the value i, so a look at one index shows whether the samples arrived in place.
  // The count is the maker's own and may differ from what the clip announced.
  std::vector<int16_t> Take_Samples() override {
    std::vector<int16_t> out(count);
    for (size_t i = 0; i < count; ++i) out[i] = int16_t(i);
    return out;
  }

 private:
  int needed;
  size_t count;
  int& made;
};

// A backend that reads samples, as a sound device does, and otherwise keeps time.
class Device_Like_Backend final : public Audio_Backend {
 public:
  std::string_view Name() const override { return "device-like"; }
  Voice_Id Start(const Audio_Clip_Ref& clip, const Voice_Mix& mix) override { return inner.Start(clip, mix); }
  void Set_Mix(Voice_Id v, const Voice_Mix& mix) override { inner.Set_Mix(v, mix); }
  void Stop(Voice_Id v) override { inner.Stop(v); }
  void Stop_All() override { inner.Stop_All(); }
  void Advance(double s) override { inner.Advance(s); }
  bool Is_Alive(Voice_Id v) const override { return inner.Is_Alive(v); }
  double Position(Voice_Id v) const override { return inner.Position(v); }
  void Set_Suspended(bool s) override { inner.Set_Suspended(s); }

 private:
  // A member, not a base class: a virtual that is not forwarded above keeps Audio_Backend's own
  // behaviour instead of the null backend's.
  Audio_Backend_Null inner;
};

TEST(Deferred_Clip, KnowsItsLengthWithoutMakingAnything) {
  Test_World world;
  int calls = 0;
  // 3000 frames at 1000 Hz last 3.0 s; with two channels the maker owes 6000 samples.
  auto clip = Audio_Clip::Deferred("music", 1000, 2, 3000, std::make_unique<Counting_Maker>(3, 6000, calls));
  ASSERT_TRUE(clip);
  EXPECT_DOUBLE_EQ(clip->Length(), 3.0);
  EXPECT_EQ(clip->Format(), Sample_Format::Int16);
  EXPECT_FALSE(clip->Is_Ready());
  EXPECT_EQ(calls, 0);
}

TEST(Deferred_Clip, IsMadeInSlicesOrAtOnceWhenRead) {
  Test_World world;
  int calls = 0;
  auto sliced = Audio_Clip::Deferred("sliced", 1000, 1, 100, std::make_unique<Counting_Maker>(3, 100, calls));
  // Each call is expected to make one slice, even with time to spare, so a maker that needs three
  // is done on the third.
  EXPECT_FALSE(sliced->Prepare_Some(0.001));
  EXPECT_FALSE(sliced->Prepare_Some(0.001));
  EXPECT_TRUE(sliced->Prepare_Some(0.001));
  EXPECT_TRUE(sliced->Is_Ready());
  EXPECT_EQ(sliced->Int16_Samples()[42], 42);

  int readCalls = 0;
  auto read = Audio_Clip::Deferred("read", 1000, 1, 100, std::make_unique<Counting_Maker>(5, 100, readCalls));
  EXPECT_EQ(read->Int16_Samples().size(), 100u) << "reading the samples makes them";
  EXPECT_EQ(readCalls, 5);
}

TEST(Deferred_Clip, KeepsTheLengthItAnnouncedWhenMadeWrong) {
  Test_World world;
  world.Expect_Errors();
  int calls = 0;
  // The maker hands over 60 samples where 100 were announced; the clip must keep to 100 and log
  // the difference.
  auto clip = Audio_Clip::Deferred("short", 1000, 1, 100, std::make_unique<Counting_Maker>(1, 60, calls));
  clip->Prepare();
  EXPECT_EQ(clip->Int16_Samples().size(), 100u) << "its sources were timed by the announced length";
  EXPECT_TRUE(world.Log_Contains("'short' was made with 60 samples, not 100"));
}

TEST(Deferred_Clip, HeadlessPlayNeverMakesIt) {
  Test_World world;
  int calls = 0;
  // 2000 frames at 1000 Hz last 2 s: still playing after 1.0 s, over after 2.1 s.
  auto clip = Audio_Clip::Deferred("music", 1000, 1, 2000, std::make_unique<Counting_Maker>(3, 2000, calls));
  world.Load([&](Scene& s) {
    auto& music = s.Create_Object("Music").Add_Component<Audio_Source>();
    music.clip = clip;
  });
  world.Advance_Seconds(1.0);
  EXPECT_TRUE(world.scene().Find("Music")->Get_Component<Audio_Source>()->Is_Playing());
  world.Advance_Seconds(1.1);
  EXPECT_FALSE(world.scene().Find("Music")->Get_Component<Audio_Source>()->Is_Playing()) << "timed all the same";
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(clip->Is_Ready());
}

TEST(Deferred_Clip, ADeviceMakesPlayingClipsFirstThenTheRest) {
  Test_World world;
  world.Load([](Scene&) {});
  Audio_System::Get().Set_Backend(std::make_unique<Device_Like_Backend>());
  int playingCalls = 0, waitingCalls = 0;
  // Created before the playing clip, so making clips simply in order of creation would fail the
  // counts below.
  auto waiting = Audio_Clip::Deferred("later", 1000, 1, 100, std::make_unique<Counting_Maker>(2, 100, waitingCalls));
  auto playing = Audio_Clip::Deferred("now", 1000, 1, 5000, std::make_unique<Counting_Maker>(2, 5000, playingCalls));
  auto& source = world.scene().Create_Object("Music").Add_Component<Audio_Source>();
  source.clip = playing;
  source.Play();
  world.Step(1);
  EXPECT_GE(playingCalls, 1);
  EXPECT_EQ(waitingCalls, 0) << "what is heard now comes first";
  world.Step(3);
  EXPECT_TRUE(playing->Is_Ready());
  EXPECT_TRUE(waiting->Is_Ready()) << "made ahead of its first play";
  EXPECT_TRUE(source.Is_Playing());
  Audio_System::Get().Set_Backend(nullptr);
}

// Music a scene before made and never played (still held, as the game's
// clips are) must not hold back the clips of the scene now running.
TEST(Deferred_Clip, ADeviceMakesTheNewScenesClipsBeforeThoseLeftFromScenesBefore) {
  Test_World world;
  world.Add_Scene("Next", [](Scene&) {});
  int oldCalls = 0, newCalls = 0;
  Audio_Clip_Ref leftOver;
  world.Load([&](Scene&) {
    // A thousand slices are far more than the few frames stepped here can make, so this clip is
    // still unfinished when the scene changes.
    leftOver = Audio_Clip::Deferred("old", 1000, 1, 100, std::make_unique<Counting_Maker>(1000, 100, oldCalls));
  });
  Audio_System::Get().Set_Backend(std::make_unique<Device_Like_Backend>());
  world.Step(2);
  ASSERT_GT(oldCalls, 0) << "made ahead while its scene ran";
  Scene_Manager::Load_Scene("Next");
  world.Step(1);
  // Created after the step that brings in the new scene, so that it counts as one of that scene's
  // clips.
  auto fresh = Audio_Clip::Deferred("new", 1000, 1, 100, std::make_unique<Counting_Maker>(2, 100, newCalls));
  const int oldBefore = oldCalls;
  world.Step(1);
  EXPECT_EQ(newCalls, 1);
  EXPECT_EQ(oldCalls, oldBefore) << "the left-over clip waits";
  // The fresh clip has one of its two slices left; the frames after that are free for the old one.
  world.Step(2);
  EXPECT_TRUE(fresh->Is_Ready());
  EXPECT_GT(oldCalls, oldBefore) << "and goes on once the new scene's clips are made";
  Audio_System::Get().Set_Backend(nullptr);
}

// An engine reset is a fresh start: what earlier runs left unmade is not
// made ahead, so it cannot take the new run's time (each test starts so).
TEST(Deferred_Clip, AClipFromBeforeAnEngineResetIsMadeOnlyWhenItPlays) {
  // Both are declared outside the block because the clip and its counter must outlive the first
  // world.
  int calls = 0;
  Audio_Clip_Ref before;
  {
    Test_World earlier;  // a run with a device, ended by an engine reset
    Audio_System::Get().Set_Backend(std::make_unique<Device_Like_Backend>());
    before = Audio_Clip::Deferred("before", 1000, 1, 100, std::make_unique<Counting_Maker>(2, 100, calls));
  }
  Test_World world;
  world.Load([](Scene&) {});
  Audio_System::Get().Set_Backend(std::make_unique<Device_Like_Backend>());
  // Three frames would be enough for the two slices if the clip were still made ahead, so a count
  // of 0 means it was passed over.
  world.Step(3);
  EXPECT_EQ(calls, 0);
  auto& source = world.scene().Create_Object("Music").Add_Component<Audio_Source>();
  source.clip = before;
  source.Play();
  world.Step(3);
  EXPECT_TRUE(before->Is_Ready()) << "heard, so made";
  Audio_System::Get().Set_Backend(nullptr);
}

TEST(Deferred_Clip, ForgottenClipsAreNotWaitedFor) {
  Test_World world;
  int calls = 0;
  auto kept = Audio_Clip::Deferred("kept", 1000, 1, 10, std::make_unique<Counting_Maker>(1, 10, calls));
  // The returned reference is dropped on the spot, so the list of unprepared clips must not keep
  // this one alive.
  Audio_Clip::Deferred("dropped", 1000, 1, 10, std::make_unique<Counting_Maker>(1, 10, calls));
  bool keptListed = false;
  for (const auto& clip : Audio_Clip::Unprepared()) {
    EXPECT_NE(clip->Name(), "dropped");
    // Compares identity and accepts a match anywhere in the list, so other clips in it do not
    // matter.
    keptListed |= clip == kept;
  }
  EXPECT_TRUE(keptListed);
}

}  // namespace
}  // namespace sortie::test
