// A mission as authored opens covered and silent, fades in and plays its
// music through "BGM"; the one-shot effects go by their removal timer alone.
#include "content/presentation/presentation.h"

#include <gtest/gtest.h>

#include "content/effects/effects.h"
#include "content/scenes/mission_list.h"
#include "game/presentation/delete_timer_base.h"
#include "game/presentation/fade_control.h"
#include "game/presentation/sound_manager.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/particles/particle_system.h"
#include "platform/time/time.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

TEST(Mission_Presentation, A_Mission_Fades_In_With_Its_Music_And_Switches_To_The_End_Piece) {
  Test_World world;
  world.Load(content::Campaign_Mission_Builder("Mission_01"), "Mission_01");
  ASSERT_TRUE(UI_Fade_Control_CS::Instance);
  ASSERT_TRUE(Sound_Manager_CS::Instance);
  // Read before the first step, so the loaded scene itself must already be covered and muted, not
  // wait for its first frame.
  EXPECT_EQ(UI_Fade_Control_CS::Instance->Alpha(), 1.0f);
  EXPECT_EQ(Audio_Listener::Volume(), 0.0f);
  world.Step(1);
  const Sound_Manager_CS& manager = *Sound_Manager_CS::Instance;
  ASSERT_TRUE(manager.mainBGMAudioSource->Is_Playing());
  EXPECT_EQ(manager.mainBGMAudioSource->clip->Name(), "Mission_Music");
  EXPECT_EQ(manager.mainBGMAudioSource->outputGroup, Audio_Mixer::Main()->Find_Group("BGM"));
  EXPECT_EQ(manager.subBGMAudioSource->outputGroup, Audio_Mixer::Main()->Find_Group("BGM"));
  // Sixty more frames are about a second. EXPECT_EQ allows no rounding, so the fade has to land
  // exactly on 0 and 1.
  world.Step(60);
  EXPECT_EQ(UI_Fade_Control_CS::Instance->Alpha(), 0.0f);
  EXPECT_EQ(Audio_Listener::Volume(), 1.0f);

  // No frame runs before the clip is checked, so the call itself must set it. The volume gets 240
  // frames, four seconds, to arrive at subBGMVolume.
  Sound_Manager_CS::Instance->Switch_BGM(true);
  EXPECT_EQ(manager.subBGMAudioSource->clip->Name(), "Mission_Completed_Music");
  world.Step(240);
  EXPECT_FLOAT_EQ(manager.subBGMAudioSource->volume, manager.subBGMVolume);
  EXPECT_TRUE(world.Error_Lines().empty());
}

TEST(Mission_Presentation, One_Shot_Effects_Leave_By_Their_Timer_And_Stay_While_Paused) {
  struct Case {
    const char* name;
    Template build;
    float lifeTime;
  };
  const Case cases[] = {{"explosion", Build_Explosion_Effect, 5},
                        {"water splash", Build_Water_Splash_Effect, 3},
                        {"impact sparks", Build_Impact_Sparks_Effect, 1}};
  for (const Case& c : cases) {
    Test_World world;
    world.Load([](Scene&) {});
    // The Ref turns false once its object is destroyed; the checks below see the removal that way.
    Ref<Game_Object> effect(world.scene().Instantiate(c.build, Vec3(0, 5, 0)));
    ASSERT_EQ(effect->Get_Components<Delete_Timer_Base_CS>().size(), 1u) << c.name;
    EXPECT_FLOAT_EQ(effect->Get_Component<Delete_Timer_Base_CS>()->lifeTime, c.lifeTime) << c.name;
    for (const Particle_System* ps : effect->Get_Components_In_Children<Particle_System>())
      EXPECT_EQ(ps->main.stopAction, Particle_Stop_Action::None) << c.name << ": one way of removal";
    // Ten seconds is twice the longest lifetime here, so a timer counting real time would have run
    // out in each case.
    Time::Set_Time_Scale(0);
    world.Advance_Seconds(10);
    EXPECT_TRUE(effect) << c.name;
    Time::Set_Time_Scale(1);
    // Pins the removal to one frame: for the explosion, 5 * 60 - 1 = 299 steps leave it standing
    // and the 300th takes it away. The paused seconds must have counted for nothing.
    world.Step(int(c.lifeTime * 60) - 1);
    EXPECT_TRUE(effect) << c.name;
    world.Step(1);
    EXPECT_FALSE(effect) << c.name;
  }
}

}  // namespace
}  // namespace sortie::test
