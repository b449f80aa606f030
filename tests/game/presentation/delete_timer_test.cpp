// Timed removal: the lifetime counts game time from the object's creation,
// stands still while paused, and the audio variant varies its sound's pitch.
#include "game/presentation/delete_timer_audio.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/object/game_object.h"
#include "platform/time/time.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

TEST(Delete_Timer, Removes_The_Object_And_Its_Children_After_Its_Lifetime_Of_Game_Time) {
  Test_World world;
  world.Load([](Scene&) {});
  world.Step(1);
  Ref<Game_Object> child;
  // The lifetime is set inside the builder, while the object is being made. Both references turn
  // empty once their objects are destroyed, which is how the removal is seen below.
  Ref<Game_Object> effect(world.scene().Instantiate([&](Game_Object& root) {
    root.Add_Component<Delete_Timer_Base_CS>().lifeTime = 2;
    child = root.scene().Create_Object("Part", &root.transform);
  }));
  world.Step(60);
  Time::Set_Time_Scale(0);
  world.Step(600);
  EXPECT_TRUE(effect) << "a paused game keeps its effects";
  Time::Set_Time_Scale(1);
  // 60 frames before the pause and 59 after it make 119 of the 120 that two seconds take; the 600
  // paused frames add nothing.
  world.Step(59);
  EXPECT_TRUE(effect) << "one frame short of two seconds";
  world.Step(1);
  EXPECT_FALSE(effect);
  EXPECT_FALSE(child);
}

TEST(Delete_Timer, The_Audio_Variant_Draws_A_Pitch_From_Its_Whole_Range) {
  Test_World world;
  world.Load([](Scene&) {});
  // Both start outside the allowed range, so the first pitch replaces them.
  float lowest = 10, highest = 0;
  // With an even spread, each outer band of 0.02 is a twentieth of the range, so the chance that
  // 400 draws all miss one is about one in a billion.
  for (int i = 0; i < 400; ++i) {
    Game_Object& shot = world.scene().Instantiate([](Game_Object& root) {
      auto& source = root.Add_Component<Audio_Source>();
      root.Add_Component<Delete_Timer_Audio_CS>().audioSource = source;
    });
    // No step has run yet, so the pitch must be chosen when the object is created.
    const float pitch = shot.Get_Component<Audio_Source>()->pitch;
    ASSERT_GE(pitch, 0.8f);
    ASSERT_LE(pitch, 1.2f);
    lowest = std::min(lowest, pitch);
    highest = std::max(highest, pitch);
  }
  EXPECT_LT(lowest, 0.82f);
  EXPECT_GT(highest, 1.18f);
  world.Step(61);
  EXPECT_TRUE(world.scene().Find_Objects_Of_Type<Delete_Timer_Audio_CS>().empty()) << "gone after the default 1 s";
}

TEST(Delete_Timer, The_Audio_Variant_Without_A_Source_Says_So_And_Still_Removes) {
  Test_World world;
  world.Expect_Errors();
  world.Load([](Scene&) {});
  Ref<Game_Object> shot(world.scene().Instantiate(
      [](Game_Object& root) { root.Add_Component<Delete_Timer_Audio_CS>(); }));
  // The error is expected before any step, and removal after the default second must work without
  // a source.
  ASSERT_EQ(world.Error_Lines().size(), 1u);
  EXPECT_NE(world.Error_Lines()[0].find("Delete_Timer_Audio_CS: 'audioSource' is not set"), std::string::npos);
  world.Step(60);
  EXPECT_FALSE(shot);
}

}  // namespace
}  // namespace sortie::test
