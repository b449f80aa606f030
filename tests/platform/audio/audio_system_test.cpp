/*
 * Checks which voices the audio system starts and with what mix, by giving it a backend that
 * writes each start to a log. Sources are played through scene objects and stepped frames, and the
 * cases then read the log or ask the source. The log belongs to the fixture and the backend holds
 * only a reference to it, so the backend is taken out again before the fixture goes.
 */
#include "platform/audio/audio_system.h"

#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_test_support.h"
#include "platform/object/game_object.h"
#include "platform/scene/scene.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

// Writes down every voice start, then lets the null backend keep time.
class Recording_Backend final : public Audio_Backend {
 public:
  struct Started {
    std::string clip;
    Voice_Mix mix;
  };
  std::vector<Started>& started;
  explicit Recording_Backend(std::vector<Started>& log) : started(log) {}

  std::string_view Name() const override { return "recording"; }
  Voice_Id Start(const Audio_Clip_Ref& clip, const Voice_Mix& mix) override {
    started.push_back({clip->Name(), mix});
    return inner.Start(clip, mix);
  }
  void Set_Mix(Voice_Id v, const Voice_Mix& mix) override { inner.Set_Mix(v, mix); }
  void Stop(Voice_Id v) override { inner.Stop(v); }
  void Stop_All() override { inner.Stop_All(); }
  void Advance(double s) override { inner.Advance(s); }
  bool Is_Alive(Voice_Id v) const override { return inner.Is_Alive(v); }
  double Position(Voice_Id v) const override { return inner.Position(v); }
  void Set_Suspended(bool s) override { inner.Set_Suspended(s); }

 private:
  Audio_Backend_Null inner;
};

// Sets its sibling source's pitch in Start, as a timed effect varies its sound.
class Pitch_At_Start final : public Behaviour {
 public:
  void Start() override { gameObject().Get_Component<Audio_Source>()->pitch = 1.2f; }
};

class Audio_System_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Load([](Scene&) {});
    Audio_System::Get().Set_Backend(std::make_unique<Recording_Backend>(started));
  }
  // Runs before the fixture's members are destroyed, so the recording backend is replaced while
  // the log it refers to still exists.
  void TearDown() override { Audio_System::Get().Set_Backend(nullptr); }
  std::vector<Recording_Backend::Started> started;
  Test_World world;
};

TEST_F(Audio_System_Test, PlayOnAwakeStartsWithWhatStartSet) {
  auto effect = [](Game_Object& root) {
    auto& source = root.Add_Component<Audio_Source>();
    source.clip = Test_Clip(0.5, "bang");
    root.Add_Component<Pitch_At_Start>();
  };
  world.scene().Instantiate(effect);
  // The logged start must already carry 1.2, so the voice may begin only after Pitch_At_Start has
  // run its Start.
  world.Step(2);
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].clip, "bang");
  EXPECT_FLOAT_EQ(started[0].mix.pitch, 1.2f) << "no frame of the sound at the unvaried pitch";
}

TEST_F(Audio_System_Test, PlayCalledOftenInOneFrameStartsOneVoice) {
  auto& source = world.scene().Create_Object("Gun").Add_Component<Audio_Source>();
  source.playOnAwake = false;
  source.clip = Test_Clip(0.5, "burst");
  // Five plays, a stop and one more play all fall before the step, and the log must hold one start
  // rather than six.
  for (int i = 0; i < 5; ++i) source.Play();
  source.Stop();
  source.Play();
  world.Step(1);
  EXPECT_EQ(started.size(), 1u) << "replaced before it was heard";
  EXPECT_TRUE(source.Is_Playing());
}

TEST_F(Audio_System_Test, ChangingTheBackendCarriesOnWhatPlays) {
  auto& source = world.scene().Create_Object("Engine").Add_Component<Audio_Source>();
  source.clip = Test_Clip(1.0, "drone");
  source.loop = true;
  source.Play();
  world.Step(1);
  ASSERT_EQ(started.size(), 1u);
  // A null pointer selects the null backend. Voices_Of works only from here on: it casts the
  // current backend to Audio_Backend_Null, and the recording one would make that cast throw.
  Audio_System::Get().Set_Backend(nullptr);
  world.Step(1);
  EXPECT_EQ(Audio_System::Get().Backend_Name(), "null");
  EXPECT_EQ(Voices_Of("drone").size(), 1u);
  EXPECT_TRUE(source.Is_Playing());
}

}  // namespace
}  // namespace sortie::test
