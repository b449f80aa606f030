#include <gtest/gtest.h>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_test_support.h"
#include "platform/object/game_object.h"
#include "platform/scene/scene.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

// A listener at the origin and a looping source that the cases move about.
class Audio_Spatial_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Load([this](Scene& s) {
      ears = &s.Create_Object("Camera").Add_Component<Audio_Listener>();
      source = &s.Create_Object("Explosion").Add_Component<Audio_Source>();
      source->clip = Test_Clip(1.0);
      source->loop = true;
      source->minDistance = 5;
      source->maxDistance = 50;
    });
  }
  Voice_Mix Heard() {
    world.Step(1);
    return Voices_Of("tone").at(0).mix;
  }
  Test_World world;
  Audio_Listener* ears = nullptr;
  Audio_Source* source = nullptr;
};

TEST_F(Audio_Spatial_Test, DistanceAndBlendSetGainAndPlace) {
  struct Case {
    Vec3 at;
    float blend;
    float gain;
    Vec3 direction;
  };
  const Case cases[] = {
      {{3, 0, 0}, 1, 1, {1, 0, 0}},         // inside minDistance: full volume, to the right
      {{0, 0, 10}, 1, 0.5f, {0, 0, 1}},     // twice minDistance ahead: half
      {{-100, 0, 0}, 1, 0.1f, {-1, 0, 0}},  // past maxDistance: no quieter than there
      {{0, 0, 10}, 0.5f, 0.75f, {0, 0, 0.5f}},
      {{0, 0, 10}, 0, 1, {0, 0, 0}},  // flat: everywhere alike
  };
  for (const Case& c : cases) {
    source->transform().Set_Position(c.at);
    source->spatialBlend = c.blend;
    const Voice_Mix mix = Heard();
    EXPECT_NEAR(mix.gain, c.gain, 1e-4) << c.at.x << "," << c.at.z << " blend " << c.blend;
    EXPECT_NEAR(glm::length(mix.direction - c.direction), 0, 1e-4) << c.at.x << "," << c.at.z;
  }
}

TEST_F(Audio_Spatial_Test, PlacesTheSoundInTheListenersFrame) {
  source->spatialBlend = 1;
  source->transform().Set_Position({10, 0, 0});
  // Turned right by 90 degrees, the listener has the sound straight ahead.
  ears->transform().Set_Rotation(glm::angleAxis(90 * kDeg_To_Rad, Vec3(0, 1, 0)));
  const Voice_Mix mix = Heard();
  EXPECT_NEAR(glm::length(mix.direction - Vec3(0, 0, 1)), 0, 1e-4);
}

TEST_F(Audio_Spatial_Test, WithoutAListenerEverythingIsCentred) {
  source->spatialBlend = 1;
  source->transform().Set_Position({100, 0, 0});
  ears->Set_Enabled(false);
  const Voice_Mix mix = Heard();
  EXPECT_FLOAT_EQ(mix.gain, 1.0f);
  EXPECT_EQ(mix.direction, Vec3(0));
}

}  // namespace
}  // namespace sortie::test
