// The music of a scene: the main piece from the start and the cross-fade on
// game time to the end piece, from whatever volume the main piece has.
#include "game/presentation/sound_manager.h"

#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_test_support.h"
#include "platform/object/game_object.h"
#include "platform/time/time.h"
#include "support/case_name.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

// SetUp builds what the manager needs: two looping sources that do not start themselves, so what
// plays is the manager's doing, and three clips with distinct names, by which the tests tell the
// pieces apart.
class Sound_Manager_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Load([](Scene& s) {
      Game_Object& o = s.Create_Object("Sound_Manager");
      auto& manager = o.Add_Component<Sound_Manager_CS>();
      for (auto* slot : {&manager.mainBGMAudioSource, &manager.subBGMAudioSource}) {
        auto& source = s.Create_Object("Music", &o.transform).Add_Component<Audio_Source>();
        source.loop = true;
        source.playOnAwake = false;
        *slot = source;
      }
      manager.mainBGM = Test_Clip(8.0, "main");
      manager.completedBGM = Test_Clip(8.0, "completed");
      manager.faieldBGM = Test_Clip(8.0, "failed");
    });
    // The manager runs a frame before its sources are read, so each test begins with the main
    // piece already playing.
    world.Step(1);
    manager = Sound_Manager_CS::Instance;
    main = manager->mainBGMAudioSource;
    sub = manager->subBGMAudioSource;
  }

  Test_World world;
  Ref<Sound_Manager_CS> manager;
  Ref<Audio_Source> main, sub;
};

TEST_F(Sound_Manager_Test, Plays_The_Main_Piece_From_The_Start_And_Holds_The_Sub_Source) {
  EXPECT_TRUE(main->Is_Playing());
  EXPECT_EQ(main->clip->Name(), "main");
  EXPECT_FLOAT_EQ(main->volume, 0.3f);
  EXPECT_FALSE(sub->Is_Playing());
  EXPECT_EQ(manager->Loudest_Source(), main.Get());
}

// The name field labels the generated test; piece is the clip name the sub source must hold after
// the switch.
struct Switch_Case {
  const char* name;
  bool isCompleted;
  const char* piece;
};

class Sound_Manager_Switch_Test : public Sound_Manager_Test, public ::testing::WithParamInterface<Switch_Case> {};

TEST_P(Sound_Manager_Switch_Test, Cross_Fades_Over_Four_Seconds_Of_Game_Time) {
  const Switch_Case& c = GetParam();
  manager->Switch_BGM(c.isCompleted);
  EXPECT_EQ(sub->clip->Name(), c.piece);
  EXPECT_TRUE(sub->Is_Playing());
  EXPECT_FLOAT_EQ(main->volume, 0.3f);
  EXPECT_FLOAT_EQ(sub->volume, 0.0f);

  // 60 frames at 60 per second use up the first of the fade's four seconds.
  world.Step(60);
  Time::Set_Time_Scale(0);  // paused: the cross-fade stands still
  world.Step(1);
  // The volumes are read after one frame at scale zero and must then stay exactly equal for 89
  // more, so the comparison needs no tolerance.
  const float mainPaused = main->volume, subPaused = sub->volume;
  world.Step(89);
  EXPECT_EQ(main->volume, mainPaused);
  EXPECT_EQ(sub->volume, subPaused);
  Time::Set_Time_Scale(1);

  // 60 frames before the pause and 60 after it make 120 of 240: main has fallen from 0.3 to 0.15
  // while sub has risen from 0 to 0.15.
  world.Step(60);  // two seconds of game time
  EXPECT_NEAR(main->volume, 0.15f, 1e-5);
  EXPECT_NEAR(sub->volume, 0.15f, 1e-5);
  // Frame 239 must still be audible and frame 240 exactly silent, which pins the end of the fade
  // to a single frame.
  world.Step(119);
  EXPECT_GT(main->volume, 0.0f);
  world.Step(1);  // four seconds
  EXPECT_EQ(main->volume, 0.0f);
  EXPECT_FLOAT_EQ(sub->volume, 0.3f);
  EXPECT_TRUE(main->Is_Playing()) << "the main piece plays on, silent";
  EXPECT_FALSE(manager->Is_Switching());
  EXPECT_EQ(manager->Loudest_Source(), sub.Get());
}

INSTANTIATE_TEST_SUITE_P(Sound_Manager, Sound_Manager_Switch_Test,
                         ::testing::Values(Switch_Case{"completed", true, "completed"},
                                           Switch_Case{"failed", false, "failed"}),
                         Case_Named_By<&Switch_Case::name>{});

TEST_F(Sound_Manager_Test, The_Cross_Fade_Starts_From_The_Volume_The_Main_Piece_Has) {
  main->volume = 0.1f;  // lowered by something else before the mission ended
  manager->Switch_BGM(true);
  EXPECT_FLOAT_EQ(main->volume, 0.1f) << "no jump up to mainBGMVolume";
  float previous = main->volume;
  // The fade from 0.1 takes the same 240 frames, so half-way it stands at 0.05. Checking that no
  // frame is louder than the one before catches a jump that the end values alone would not show.
  for (int frame = 1; frame <= 240; ++frame) {
    world.Step(1);
    ASSERT_LE(main->volume, previous) << "frame " << frame;
    previous = main->volume;
    if (frame == 120) {
      EXPECT_NEAR(main->volume, 0.05f, 1e-5);
    }
  }
  EXPECT_EQ(main->volume, 0.0f);
}

TEST(Sound_Manager, Names_The_Missing_Setting_And_Leaves_The_Music_Alone) {
  Test_World world;
  world.Expect_Errors();
  world.Load([](Scene& s) { s.Create_Object("Sound_Manager").Add_Component<Sound_Manager_CS>(); });
  world.Step(1);
  Sound_Manager_CS::Instance->Switch_BGM(false);
  world.Step(1);
  const auto errors = world.Error_Lines();
  // The size is asserted first because the lines below index into the list. Order counts too: the
  // sub source is reported before the main one, and the third line names the sub source again.
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_EQ(errors[0], "Sound_Manager_CS: 'subBGMAudioSource' is not set.");
  EXPECT_EQ(errors[1], "Sound_Manager_CS: 'mainBGMAudioSource' is not set.");
  EXPECT_NE(errors[2].find("'subBGMAudioSource' is not set"), std::string::npos);
}

}  // namespace
}  // namespace sortie::test
