#include "content/sounds/sound_effects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "content/sounds/clip_measures.h"
#include "content/sounds/wav_file.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

// Every effect, one by one. With SORTIE_AUDIO_DUMP naming a folder they are
// also written there as WAV files, to be listened to.
class Sound_Effect_Test : public ::testing::TestWithParam<content::Named_Sound> {};

TEST_P(Sound_Effect_Test, IsAFullClearMonoClip) {
  Test_World world;
  const content::Named_Sound& sound = GetParam();
  Audio_Clip_Ref clip = sound.make();
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->Name(), sound.name);
  EXPECT_EQ(clip->Channels(), 1);
  EXPECT_EQ(clip->Sample_Rate(), 44100);
  EXPECT_GE(clip->Length(), 0.05);
  EXPECT_LE(clip->Length(), 5.0);
  EXPECT_EQ(sound.make(), clip) << "made once and shared";

  const Clip_Measures m = Measure(*clip, 0);
  EXPECT_FALSE(m.hasNotANumber);
  EXPECT_LT(m.peak, 0.99f) << "no clipping";
  EXPECT_GT(m.peak, 0.4f) << "not left too quiet to mix with the others";
  if (!sound.loops) {
    EXPECT_LT(m.tailLevel, 0.01f) << "dies away instead of stopping with a click";
  }
  if (const char* folder = std::getenv("SORTIE_AUDIO_DUMP")) {
    EXPECT_TRUE(Write_Wav_File(*clip, std::string(folder) + "/" + sound.name + ".wav"));
  }
}

std::string Name_Of(const ::testing::TestParamInfo<content::Named_Sound>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(All, Sound_Effect_Test,
                         ::testing::ValuesIn(content::All_Sound_Effects().begin(), content::All_Sound_Effects().end()),
                         Name_Of);

TEST(Sound_Effects, LoopsHaveNoSeam) {
  Test_World world;
  int loops = 0;
  for (const content::Named_Sound& sound : content::All_Sound_Effects()) {
    if (!sound.loops) continue;
    ++loops;
    const Clip_Measures m = Measure(*sound.make(), 0);
    // Across the seam the wave moves no more than it does from one sample to
    // the next anywhere inside: a click would jump well past that.
    EXPECT_LE(m.seamStep, 4.0f * m.rmsStep) << sound.name;
    EXPECT_LE(m.seamStep, m.largestStep) << sound.name;
  }
  EXPECT_GE(loops, 1) << "the engine loops";
}

TEST(Engine_Loop_Sound, HoldsItsLevelAllRoundTheLoop) {
  Test_World world;
  // A drone that swells or dips at one place in the loop would be heard
  // pulsing once a loop; each quarter should carry about the same energy.
  const Audio_Clip_Ref clip = content::Engine_Loop_Sound();
  const size_t quarter = clip->Frames() / 4;
  float lowest = 1e9f, highest = 0;
  for (int q = 0; q < 4; ++q) {
    double energy = 0;
    for (size_t f = q * quarter; f < (q + 1) * quarter; ++f) energy += double(clip->Sample(f, 0)) * clip->Sample(f, 0);
    const float rms = float(std::sqrt(energy / double(quarter)));
    lowest = std::min(lowest, rms);
    highest = std::max(highest, rms);
  }
  EXPECT_LT(highest / lowest, 1.25f);
}

}  // namespace
}  // namespace sortie::test
