/*
 * Covers building a clip from float or 16-bit samples, reading it back as float, and the null
 * result with a logged reason when the input cannot make a clip. A Test_World surrounds the calls,
 * and the refusal test reads its log.
 */
#include "platform/audio/audio_clip.h"

#include <gtest/gtest.h>

#include "support/test_world.h"

namespace sortie::test {
namespace {

TEST(Audio_Clip, LengthComesFromFramesAndRate) {
  Test_World world;
  // Samples are counted over all channels: 44100 in mono are 44100 frames, or 2 s at 22050 Hz,
  // while 44100 in stereo are 22050 frames, or 0.5 s at 44100 Hz.
  auto mono = Audio_Clip::From_Float("mono", 22050, 1, std::vector<float>(44100, 0.0f));
  auto stereo = Audio_Clip::From_Int16("stereo", 44100, 2, std::vector<int16_t>(44100, 0));
  ASSERT_TRUE(mono && stereo);
  EXPECT_EQ(mono->Frames(), 44100u);
  EXPECT_DOUBLE_EQ(mono->Length(), 2.0);
  EXPECT_EQ(stereo->Frames(), 22050u);
  EXPECT_DOUBLE_EQ(stereo->Length(), 0.5);
  EXPECT_NE(mono->Id(), stereo->Id());
}

TEST(Audio_Clip, ReadsEitherFormatAsFloat) {
  Test_World world;
  // Samples are interleaved, left then right, and divided by 32768. The largest, 32767, therefore
  // falls just short of 1 and is compared with a tolerance.
  auto pcm = Audio_Clip::From_Int16("pcm", 8000, 2, {-32768, 16384, 0, 32767});
  ASSERT_TRUE(pcm);
  EXPECT_FLOAT_EQ(pcm->Sample(0, 0), -1.0f);
  EXPECT_FLOAT_EQ(pcm->Sample(0, 1), 0.5f);
  EXPECT_FLOAT_EQ(pcm->Sample(1, 0), 0.0f);
  EXPECT_NEAR(pcm->Sample(1, 1), 1.0f, 1e-4);
  EXPECT_TRUE(pcm->Float_Samples().empty());
}

TEST(Audio_Clip, RefusesWhatCannotBePlayed) {
  struct Case {
    const char* what;
    int rate;
    int channels;
    size_t samples;
    const char* logged;
  };
  const Case cases[] = {
      {"no samples", 44100, 1, 0, "0 samples"},
      {"three channels", 44100, 3, 300, "3 channels"},
      {"rate zero", 0, 1, 100, "sample rate of 0"},
      {"half a stereo frame", 44100, 2, 101, "not a whole number of frames"},
  };
  for (const Case& c : cases) {
    // A fresh world for each case keeps one case's log lines from satisfying the next.
    Test_World world;
    world.Expect_Errors();
    auto clip = Audio_Clip::From_Float("bad", c.rate, c.channels, std::vector<float>(c.samples, 0.0f));
    EXPECT_FALSE(clip) << c.what;
    EXPECT_TRUE(world.Log_Contains("Audio clip 'bad'")) << c.what;
    EXPECT_TRUE(world.Log_Contains(c.logged)) << c.what;
  }
}

}  // namespace
}  // namespace sortie::test
