/*
 * Runs one set of checks over each piece in the game's music list: format, length, loudness and a
 * clean loop. A piece states its length before it is made, so the test notes the frame count
 * first, then prepares the clip and compares.
 */
#include "content/music/music.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "content/sounds/clip_measures.h"
#include "content/sounds/wav_file.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

class Music_Test : public ::testing::TestWithParam<content::Named_Music> {};

TEST_P(Music_Test, IsASeamlessStereoLoopOfTheRightLength) {
  Test_World world;
  const Audio_Clip_Ref clip = GetParam().make();
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->Name(), GetParam().name);
  EXPECT_EQ(clip->Channels(), 2);
  EXPECT_EQ(clip->Sample_Rate(), 44100);
  EXPECT_GE(clip->Length(), 20.0);
  EXPECT_LE(clip->Length(), 40.0);
  const size_t announced = clip->Frames();
  clip->Prepare();
  EXPECT_EQ(clip->Frames(), announced);
  // Stereo samples are interleaved, two to a frame.
  ASSERT_EQ(clip->Int16_Samples().size(), announced * 2) << "made to the length it was timed by";

  for (int channel = 0; channel < 2; ++channel) {
    const Clip_Measures m = Measure(*clip, channel);
    EXPECT_LE(m.peak, 0.9f) << "headroom under full scale, channel " << channel;
    EXPECT_GT(m.peak, 0.5f) << "channel " << channel;
    // The jump across the loop point is judged against the piece's own typical step: with an
    // rmsStep of 0.01, up to 0.04 passes.
    EXPECT_LE(m.seamStep, 4.0f * m.rmsStep) << "no click where it loops, channel " << channel;
    EXPECT_LE(m.seamStep, m.largestStep) << "channel " << channel;
  }
  if (const char* folder = std::getenv("SORTIE_AUDIO_DUMP")) {
    EXPECT_TRUE(Write_Wav_File(*clip, std::string(folder) + "/" + GetParam().name + ".wav"));
  }
}

// GoogleTest accepts only letters, digits and underscores here, and no duplicates.
std::string Name_Of(const ::testing::TestParamInfo<content::Named_Music>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(All, Music_Test, ::testing::ValuesIn(content::All_Music().begin(), content::All_Music().end()),
                         Name_Of);

}  // namespace
}  // namespace sortie::test
