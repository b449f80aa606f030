/*
 * Moves an object with a Trail_Renderer frame by frame and checks the points it records and the
 * ribbon built from them. Move_To places the object and then steps the world, and the trail takes
 * up the new position during that step. Points are stored oldest first, and their age is measured
 * in scaled time. The last tests pass the trail to Build_Ribbon with a camera position and inspect
 * the vertices.
 */
#include "platform/render/trail_renderer.h"

#include <gtest/gtest.h>

#include "platform/render/render_frame.h"
#include "platform/time/time.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

// A tracer whose object the test moves between frames.
class Trail : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Load([this](Scene& s) {
      Game_Object& o = s.Create_Object("Tracer");
      trail = &o.Add_Component<Trail_Renderer>();
      trail->time = 0.5f;
      trail->minVertexDistance = 1;
      trail->startWidth = 0.4f;
      trail->endWidth = 0.0f;
      trail->startColour = Vec4(1, 1, 1, 1);
      trail->endColour = Vec4(1, 1, 1, 0);
    });
  }
  // With more than one frame the object jumps at once and then stands still, so the extra frames
  // only let time pass.
  void Move_To(Vec3 p, int frames = 1) {
    trail->transform().Set_Position(p);
    world.Step(frames);
  }
  Test_World world;
  Trail_Renderer* trail = nullptr;
};

TEST_F(Trail, APointIsAddedOnlyOnceTheObjectHasMovedFarEnough) {
  ASSERT_EQ(trail->Points().size(), 1u);  // where it came alive
  Move_To(Vec3(0, 0, 0.6f));
  EXPECT_EQ(trail->Points().size(), 1u);
  // The distance counts from the last recorded point, not from the last frame: this step covers
  // only 0.6, but 1.2 from the point at the origin exceeds the minimum of 1.
  Move_To(Vec3(0, 0, 1.2f));
  ASSERT_EQ(trail->Points().size(), 2u);
  EXPECT_EQ(trail->Points().back().position, Vec3(0, 0, 1.2f));
}

TEST_F(Trail, PointsOlderThanTheTrailsTimeAreDropped) {
  // Each move of 2 is beyond the minimum distance, so every frame adds a point. Sixty frames last
  // a second, twice the trail's time.
  for (int i = 1; i <= 60; ++i) Move_To(Vec3(0, 0, 2.0f * float(i)));
  // Half a second at 60 frames a second: the newest 30 or 31 points remain.
  ASSERT_GE(trail->Points().size(), 30u);
  EXPECT_LE(trail->Points().size(), 31u);
  EXPECT_GE(Time::Scaled_Time() - trail->Points().front().time, 0.0);
  EXPECT_LE(Time::Scaled_Time() - trail->Points().front().time, 0.5 + 1e-9);
}

// Short trails keep their points inside the component, long ones move them
// elsewhere; either way the oldest leave first and the rest keep their order.
TEST_F(Trail, PointsStayInOrderAsTheOldestLeaveFirst) {
  // At 60 frames a second these times keep about 6, 15 and 60 points. The 90 frames below last 1.5
  // seconds, so even the longest trail starts dropping points.
  for (const float seconds : {0.1f, 0.25f, 1.0f}) {
    trail->time = seconds;
    // The object still stands at z = 180 from the round before. A point left over from there would
    // break the even spacing checked below.
    trail->Clear();
    for (int i = 1; i <= 90; ++i) {
      Move_To(Vec3(0, 0, 2.0f * float(i)));
      const auto points = trail->Points();
      ASSERT_FALSE(points.empty());
      EXPECT_EQ(points.back().position, Vec3(0, 0, 2.0f * float(i))) << seconds << " s, frame " << i;
      for (size_t k = 1; k < points.size(); ++k) {
        EXPECT_EQ(points[k].position.z - points[k - 1].position.z, 2.0f) << seconds << " s, frame " << i;
        EXPECT_GT(points[k].time, points[k - 1].time);
      }
      EXPECT_LE(Time::Scaled_Time() - points.front().time, double(seconds) + 1e-9);
    }
    EXPECT_NEAR(double(trail->Points().size()), seconds * 60.0, 1.0) << seconds << " s";
  }
}

TEST_F(Trail, APausedGameKeepsItsTrails) {
  for (int i = 1; i <= 10; ++i) Move_To(Vec3(0, 0, 2.0f * float(i)));
  const size_t before = trail->Points().size();
  // Scaled time stands still at scale 0, so 120 frames add nothing to the age of the points.
  Time::Set_Time_Scale(0);
  world.Step(120);
  EXPECT_EQ(trail->Points().size(), before);
}

TEST_F(Trail, ATrailSwitchedBackOnStartsWhereItsObjectIs) {
  for (int i = 1; i <= 5; ++i) Move_To(Vec3(0, 0, 2.0f * float(i)));
  trail->Set_Enabled(false);
  trail->transform().Set_Position(Vec3(500, 0, 0));
  // Enabling starts the trail afresh. If the old points stayed, the ribbon would stretch from them
  // to x = 500.
  trail->Set_Enabled(true);
  ASSERT_EQ(trail->Points().size(), 1u);
  EXPECT_EQ(trail->Points().front().position, Vec3(500, 0, 0));
}

TEST_F(Trail, WhenEmissionStopsTheTrailShrinksAway) {
  for (int i = 1; i <= 10; ++i) Move_To(Vec3(0, 0, 2.0f * float(i)));
  trail->emitting = false;
  // The jump of 20 adds no point while emission is off, and 40 frames last about 0.67 seconds,
  // longer than the 0.5 a point lives.
  Move_To(Vec3(0, 0, 40), 40);
  EXPECT_TRUE(trail->Points().empty());
  Ribbon_Batch batch;
  // The object's position is passed in as well, but without points it must not produce a ribbon.
  Build_Ribbon(*trail, trail->transform().Position(), Vec3(50, 0, 0), Time::Scaled_Time(), batch);
  EXPECT_TRUE(batch.vertices.empty());
}

TEST_F(Trail, TheRibbonFacesTheCameraAndNarrowsTowardItsTail) {
  for (int i = 1; i <= 40; ++i) Move_To(Vec3(0, 0, 2.0f * float(i)));
  Ribbon_Batch batch;
  // The camera off to the side on +x: the ribbon must spread along y.
  Build_Ribbon(*trail, trail->transform().Position(), Vec3(50, 0, 10), Time::Scaled_Time(), batch);
  ASSERT_GE(batch.vertices.size(), 4u);
  // Vertices come in pairs, one on each side, and two neighbouring pairs span a quad of six
  // indices: 31 pairs give 30 quads and 180 indices.
  ASSERT_EQ(batch.indices.size(), (batch.vertices.size() / 2 - 1) * 6);
  for (size_t i = 0; i + 1 < batch.vertices.size(); i += 2) {
    const Vec3 across = batch.vertices[i + 1].position - batch.vertices[i].position;
    EXPECT_NEAR(across.x, 0, 1e-4f);
    EXPECT_NEAR(across.z, 0, 1e-4f);
  }
  const auto width = [&](size_t pair) {
    return glm::length(batch.vertices[pair * 2 + 1].position - batch.vertices[pair * 2].position);
  };
  // The pairs follow the points from oldest to newest, so pair 0 is the tail and the last pair is
  // the head.
  const size_t head = batch.vertices.size() / 2 - 1;
  EXPECT_NEAR(width(head), 0.4f, 1e-4f);
  // The end width is 0 and the oldest point is close to the end of its life, so the tail must be
  // under a quarter of 0.4, that is 0.1.
  EXPECT_LT(width(0), width(head) * 0.25f);
  EXPECT_LT(batch.vertices.front().colour.w, batch.vertices.back().colour.w);
  for (uint32_t index : batch.indices) EXPECT_LT(index, batch.vertices.size());
}

}  // namespace
}  // namespace sortie::test
