/*
 * Steps a particle system frame by frame and checks its counts, positions, velocities, sizes and
 * colours against values worked out by hand. The fixture loads a new scene with one emitter for
 * each test; a test then changes the settings, emits by hand or through the emission rate and
 * bursts, steps the world and reads the particles back. A step is a sixtieth of a second, so 30
 * steps are half a second and 60 a particle's whole life. The settings test at the end builds its
 * own world, because its bad values must be in place while the scene loads.
 */
#include "platform/particles/particle_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/physics/physics.h"
#include "platform/time/time.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

// One emitter at the origin firing straight along +z at 10 m/s, particles
// living 1 s, no emission of its own: the test emits.
class Particles : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Load([this](Scene& s) {
      system = &s.Create_Object("Emitter").Add_Component<Particle_System>();
      system->main.simulationSpace = Particle_Space::World;
      system->main.startLifetime = 1;
      system->main.startSpeed = 10;
      system->main.startSize = 1;
      system->shape.angle = 0;
      system->shape.radius = 0;
      system->emission.rateOverTime = 0;
    });
  }
  // Returns a copy, so a test can keep the positions from before a step and compare them with
  // those after it.
  std::vector<Vec3> Positions() const {
    auto span = system->Positions();
    return {span.begin(), span.end()};
  }

  Test_World world;
  Particle_System* system = nullptr;
};

TEST_F(Particles, FlyAtTheirSpeedAndDieAtTheirLifetime) {
  system->Emit(3);
  ASSERT_EQ(system->Count(), 3u);
  world.Step(30);
  for (const Vec3& p : Positions()) EXPECT_NEAR(p.z, 5.0f, 1e-3f);
  // 59 steps make an age of 59/60 s, just short of the lifetime; the next step reaches 1 s and
  // removes all three.
  world.Step(29);
  EXPECT_EQ(system->Count(), 3u);
  world.Step(1);
  EXPECT_EQ(system->Count(), 0u);
}

TEST_F(Particles, AStartColourChangeColoursOnlyParticlesBornAfterIt) {
  const Vec4 white{1, 1, 1, 1}, dark{0, 0, 0, 0.1f};
  system->Emit(3);
  world.Step(1);
  system->main.startColor = dark;
  system->Emit(2);
  world.Step(10);
  int whites = 0, darks = 0;
  // Exact equality works because the default lifetime blend leaves the colours as they were born.
  // After 11 steps none has died, so both groups are still complete.
  for (const Vec4& c : system->Colors()) {
    if (c == white) ++whites;
    if (c == dark) ++darks;
  }
  EXPECT_EQ(whites, 3);
  EXPECT_EQ(darks, 2);
}

TEST_F(Particles, TimeScaleZeroFreezesThemWhereTheyAre) {
  system->emission.rateOverTime = 30;
  system->Emit(1);
  world.Step(30);
  const size_t count = system->Count();
  const std::vector<Vec3> before = Positions();
  // The count must hold too: a rate of 30 a second would otherwise add new particles during these
  // frames.
  Time::Set_Time_Scale(0);
  world.Step(240);  // four seconds: without the freeze all would have died
  EXPECT_EQ(system->Count(), count);
  EXPECT_EQ(Positions(), before);
  Time::Set_Time_Scale(1);
  world.Step(1);
  EXPECT_NE(Positions(), before);
}

TEST_F(Particles, TheEmissionSwitchStopsNewParticlesAndLetsTheOldFlyOn) {
  system->emission.rateOverTime = 60;
  world.Step(30);
  EXPECT_EQ(system->Count(), 30u);
  system->emission.enabled = false;
  world.Step(30);
  EXPECT_EQ(system->Count(), 30u);  // none born, none yet dead
  // The switch only holds back births; the system still counts as emitting. Once it is back on, 30
  // steps give 30 particles again, so nothing owed from the time off is made up.
  EXPECT_TRUE(system->Is_Emitting());
  world.Step(30);
  EXPECT_EQ(system->Count(), 0u);
  system->emission.enabled = true;
  world.Step(30);
  EXPECT_EQ(system->Count(), 30u);
}

TEST_F(Particles, StopEndsEmissionAndPlayStartsAFreshCycle) {
  system->emission.bursts = {{0.0f, 4}};
  world.Step(1);
  EXPECT_EQ(system->Count(), 4u);
  system->Stop();
  EXPECT_FALSE(system->Is_Emitting());
  EXPECT_TRUE(system->Is_Alive());
  world.Step(60);
  EXPECT_FALSE(system->Is_Alive());
  // Play sets the cycle back to its start, so the burst at time 0 fires again. Had the clock run
  // on, that moment would be long past.
  system->Play();
  world.Step(1);
  EXPECT_EQ(system->Count(), 4u);
  system->Clear();
  EXPECT_EQ(system->Count(), 0u);
}

TEST_F(Particles, NeverMoreThanMaxParticles) {
  system->main.maxParticles = 25;
  system->emission.rateOverTime = 1000;
  // Ten frames at 1000 a second ask for about 166 particles, and the cap holds them at 25. Emit by
  // hand obeys the same cap.
  world.Step(10);
  EXPECT_EQ(system->Count(), 25u);
  system->Emit(10);
  EXPECT_EQ(system->Count(), 25u);
}

TEST_F(Particles, WorldParticlesStayBehindAndLocalOnesRideAlong) {
  struct Case {
    Particle_Space space;
    float expectedX;
  };
  for (const Case c : {Case{Particle_Space::World, 0.0f}, Case{Particle_Space::Local, 50.0f}}) {
    system->Clear();
    system->transform().Set_Position(Vec3(0));
    system->main.simulationSpace = c.space;
    system->Emit(1);
    world.Step(1);
    // The emitter jumps 50 m while the particle is in flight. Positions come back in world space
    // in both cases, so a local particle shows the jump in x and a world one does not.
    system->transform().Set_Position(Vec3(50, 0, 0));
    world.Step(1);
    ASSERT_EQ(system->Count(), 1u);
    EXPECT_NEAR(system->Positions()[0].x, c.expectedX, 1e-4f);
    EXPECT_NEAR(system->Positions()[0].z, 2 * 10.0f / 60, 1e-4f);
    EXPECT_NEAR(system->Velocities()[0].z, 10.0f, 1e-4f);
  }
}

TEST_F(Particles, AStreamFromAMovingEmitterIsEvenlySpaced) {
  // 600 particles a second from an emitter crossing 60 m/s: 0.1 m apart, not
  // in clumps at every frame.
  system->main.startSpeed = 0;
  system->emission.rateOverTime = 600;
  world.Step(1);
  // The particles of the first step were born with the emitter at rest and no speed, so they lie
  // on one spot and would break the even spacing.
  system->Clear();
  for (int i = 1; i < 10; ++i) {
    system->transform().Set_Position(Vec3(float(i), 0, 0));
    world.Step(1);
  }
  std::vector<float> xs;
  for (const Vec3& p : system->Positions()) xs.push_back(p.x);
  std::sort(xs.begin(), xs.end());
  ASSERT_GT(xs.size(), 50u);
  for (size_t i = 1; i < xs.size(); ++i) EXPECT_NEAR(xs[i] - xs[i - 1], 0.1f, 1e-3f) << "between " << i - 1 << " and " << i;
}

TEST_F(Particles, GravityModifierAndDragShapeTheFlight) {
  system->main.gravityModifier = 1;
  system->Emit(1);
  world.Step(30);
  EXPECT_NEAR(system->Velocities()[0].y, Physics::Gravity().y * 0.5f, 1e-3f);
  system->Clear();
  system->main.gravityModifier = 0;
  system->overLifetime.drag = 1.0f;
  system->Emit(1);
  world.Step(30);
  // Half a second at drag 1 leaves e^-0.5, about 0.607 of the speed. The bounds also admit a drag
  // applied step by step: (1 - 1/60)^30 is about 0.604.
  EXPECT_LT(system->Velocities()[0].z, 10.0f * 0.62f);
  EXPECT_GT(system->Velocities()[0].z, 10.0f * 0.60f);
}

TEST_F(Particles, SizeAndColourFollowTheLifetimeBlend) {
  system->overLifetime.sizeStart = 1;
  system->overLifetime.sizeEnd = 3;
  system->overLifetime.colorEnd = {1, 1, 1, 0};
  system->Emit(1);
  // Half the lifetime is half the blend: size from 1 to 3 gives 2, alpha from 1 to 0 gives 0.5.
  world.Step(30);
  EXPECT_NEAR(system->Sizes()[0], 2.0f, 1e-3f);
  EXPECT_NEAR(system->Colors()[0].w, 0.5f, 1e-3f);
}

TEST_F(Particles, ANonLoopingSystemEndsAndCanRemoveItsObject) {
  // The raw system pointer dangles once the object is destroyed, so after the last step only this
  // reference may be read.
  Ref<Game_Object> effect(system->gameObject());
  system->main.looping = false;
  system->main.duration = 0.5f;
  system->main.stopAction = Particle_Stop_Action::Destroy;
  system->emission.rateOverTime = 20;
  system->Play();
  // 31 steps are just past the 0.5 s duration, so births are over while particles still fly. The
  // stop action waits for them: the last is born by 0.5 s and gone by 1.5 s, and 91 steps reach
  // 1.52 s.
  world.Step(31);
  EXPECT_FALSE(system->Is_Emitting());
  EXPECT_TRUE(system->Is_Alive());
  world.Step(60);
  EXPECT_FALSE(effect);
}

TEST_F(Particles, OnlyEnabledSystemsOnActiveObjectsAreListedAndSimulated) {
  ASSERT_EQ(Particle_System::All().size(), 1u);
  system->Emit(1);
  system->gameObject().Set_Active(false);
  EXPECT_TRUE(Particle_System::All().empty());
  world.Step(30);
  system->gameObject().Set_Active(true);
  EXPECT_EQ(Particle_System::All().size(), 1u);
  EXPECT_NEAR(system->Positions()[0].z, 0.0f, 1e-6f);
}

TEST_F(Particles, ConeAndSphereShapesAimWhereAuthored) {
  system->shape.angle = 20;
  system->shape.radius = 2;
  system->Emit(200);
  for (size_t i = 0; i < system->Count(); ++i) {
    const Vec3 v = system->Velocities()[i];
    // The clamp keeps rounding from pushing the cosine past 1, where acos gives NaN.
    EXPECT_LE(std::acos(std::clamp(v.z / glm::length(v), -1.0f, 1.0f)) * kRad_To_Deg, 20.001f);
    EXPECT_LE(glm::length(Vec2(system->Positions()[i])), 2.0001f);
  }
  system->Clear();
  system->shape.kind = Particle_Shape_Kind::Sphere;
  system->shape.emitFromShell = true;
  system->Emit(200);
  int behind = 0;
  for (size_t i = 0; i < system->Count(); ++i) {
    EXPECT_NEAR(glm::length(system->Positions()[i]), 2.0f, 1e-3f);
    // Outward: along the spot it starts from.
    EXPECT_GT(glm::dot(glm::normalize(system->Positions()[i]), glm::normalize(system->Velocities()[i])), 0.999f);
    behind += system->Velocities()[i].z < 0;
  }
  // About half of 200 directions spread over a sphere point backwards; 50 leaves ample room for
  // chance, while a cone along +z would give none.
  EXPECT_GT(behind, 50);
}

TEST(Particle_Settings, BadValuesAreNamedAndReplaced) {
  Test_World world;
  world.Expect_Errors();
  Particle_System* system = nullptr;
  world.Load([&](Scene& s) {
    system = &s.Create_Object("Smoke").Add_Component<Particle_System>();
    system->main.maxParticles = 0;
    system->main.duration = -1;
    system->emission.rateOverTime = -5;
  });
  // Read straight after Load, without a step: the settings are checked while the scene loads.
  EXPECT_TRUE(world.Log_Contains("Particle_System on 'Smoke': main.maxParticles must be at least 1"));
  EXPECT_TRUE(world.Log_Contains("main.duration must be above 0"));
  EXPECT_TRUE(world.Log_Contains("emission.rateOverTime must not be negative"));
  world.Step(60);
  EXPECT_LE(system->Count(), 1u);
}

}  // namespace
}  // namespace sortie::test
