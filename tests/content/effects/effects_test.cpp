/*
 * Instantiates the effect templates in an otherwise empty scene and judges them by the particles
 * alive under each root. The four one-shot effects must show some after a single step and be gone
 * six seconds later. Smoke must hold more than 20 after five seconds, while the afterburner stays
 * at zero until its emission is switched on.
 */
#include "content/effects/effects.h"

#include <gtest/gtest.h>

#include "platform/particles/particle_system.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

size_t Live_Particles(const Game_Object& root) {
  size_t n = 0;
  for (const Particle_System* ps : root.Get_Components_In_Children<Particle_System>()) n += ps->Count();
  return n;
}

TEST(Effect_Templates, OneShotEffectsShowThenRemoveThemselves) {
  struct Case {
    const char* name;
    Template build;
  };
  const Case cases[] = {{"explosion", Build_Explosion_Effect},
                        {"water splash", Build_Water_Splash_Effect},
                        {"muzzle flash", Build_Muzzle_Flash_Effect},
                        {"impact sparks", Build_Impact_Sparks_Effect}};
  for (const Case& c : cases) {
    // A new world for each case keeps one effect's leftovers out of the next.
    Test_World world;
    world.Load([](Scene&) {});
    // The Ref turns false once its object is destroyed; a plain reference would dangle by the last
    // check.
    Ref<Game_Object> effect(world.scene().Instantiate(c.build, Vec3(0, 5, 0)));
    world.Step(1);
    ASSERT_TRUE(effect) << c.name;
    EXPECT_GT(Live_Particles(*effect), 0u) << c.name;
    world.Advance_Seconds(6);
    EXPECT_FALSE(effect) << c.name << " is still there after 6 s";
  }
}

TEST(Effect_Templates, SmokeKeepsStreamingAndTheAfterburnerWaitsForItsSwitch) {
  Test_World world;
  world.Load([](Scene&) {});
  Game_Object& aircraft = world.scene().Create_Object("Aircraft");
  Game_Object& smoke = world.scene().Instantiate(Build_Smoke_Effect, Vec3(0), Identity_Rotation(), &aircraft.transform);
  Game_Object& burner =
      world.scene().Instantiate(Build_Afterburner_Effect, Vec3(0), Identity_Rotation(), &aircraft.transform);
  world.Advance_Seconds(5);
  EXPECT_GT(Live_Particles(smoke), 20u);
  EXPECT_EQ(Live_Particles(burner), 0u);

  Particle_System* flame = burner.Get_Component_In_Children<Particle_System>();
  ASSERT_NE(flame, nullptr);
  flame->emission.enabled = true;
  world.Step(10);
  // Without this the loop below would pass on an empty list.
  ASSERT_GT(flame->Count(), 0u);
  for (const Vec3& v : flame->Velocities()) EXPECT_LT(v.z, 0.0f);  // out of the back
}

}  // namespace
}  // namespace sortie::test
