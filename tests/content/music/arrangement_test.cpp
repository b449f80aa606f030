#include "content/music/arrangement.h"

#include <gtest/gtest.h>

#include <cmath>

#include "content/sounds/synth/drums.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {
using namespace content::music;

// Two bars at 120 beats a minute (4 s) with a pad chord held over the end of
// the loop, a bass line and a drum.
void Compose_Small(Arrangement& song) {
  song.Chords({Voice::Pad, Bus::Room, 0.3f, 0, 0.3f}, 6, "Am", 4, 60);
  song.Line({Voice::Bass, Bus::Dry, 0.4f}, 0, "A2:1 E2:1 A2:1 C3:1 D3:2 E3:2");
  song.Line({Voice::Lead, Bus::Echo, 0.2f}, 0, "E5:2 D5:2 C5:4");
  const auto kick = song.Sound([] { return content::synth::Kick(Arrangement::kRate); });
  song.Pattern(kick, Bus::Dry, "x---x---x---x---", 0, 1, 0.5f);
}

Audio_Clip_Ref Small(const char* name) {
  return Make_Music_Clip(name, 120, 2, {{0.8f, 0.5f, 0.3f, 1.0f}, 0.5f, 0.3f}, Compose_Small);
}

TEST(Music_Arrangement, MadeInSlicesIsMadeAlikeAsAtOnce) {
  Test_World world;
  auto whole = Small("whole");
  auto sliced = Small("sliced");
  whole->Prepare();
  int slices = 0;
  while (!sliced->Prepare_Some(0.0005)) ++slices;
  EXPECT_GT(slices, 10) << "the piece was really made a little at a time";
  const auto a = whole->Int16_Samples(), b = sliced->Int16_Samples();
  ASSERT_EQ(a.size(), b.size());
  size_t differing = 0;
  for (size_t i = 0; i < a.size(); ++i) differing += a[i] != b[i];
  EXPECT_EQ(differing, 0u);
}

TEST(Music_Arrangement, ANoteHeldOverTheEndRingsOnAtTheStart) {
  Test_World world;
  // Only the pad, from 3 s into a 4 s loop and held 1.5 s: its last half
  // second and its release must come round to the start.
  auto clip = Make_Music_Clip("wrap", 120, 2, {{0.5f, 0.5f, 0.0f, 1.0f}, 0.5f, 0.0f}, [](Arrangement& song) {
    song.Chords({Voice::Pad, Bus::Dry, 0.3f, 0, 0.3f}, 6, "Am", 4, 60, 3);
  });
  EXPECT_DOUBLE_EQ(clip->Length(), 4.0);
  auto loudness = [&](double from, double to) {
    double sum = 0;
    for (size_t f = size_t(from * 44100); f < size_t(to * 44100); ++f) sum += std::fabs(clip->Sample(f, 0));
    return sum;
  };
  EXPECT_GT(loudness(0.0, 0.5), 100 * (loudness(2.3, 2.9) + 1e-3)) << "heard at the start, silent before it begins";
}

}  // namespace
}  // namespace sortie::test
