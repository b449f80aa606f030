/*
 * Checks how a curve turns a time into a value: held ends outside the keys, linear or smooth
 * blending between them, and plain steps for the Active property. Keys are added through chained
 * Key calls, and Evaluate returns a vector whose x carries a single-number curve.
 */
#include <gtest/gtest.h>

#include "platform/animation/animation_clip.h"

namespace sortie {
namespace {

TEST(Animation_Curve, HoldsItsEndValuesOutsideTheKeys) {
  Animation_Curve c;
  c.Key(1, 5.0f).Key(2, 9.0f);
  EXPECT_EQ(c.Evaluate(0).x, 5.0f);
  EXPECT_EQ(c.Evaluate(3).x, 9.0f);
  // A curve without keys evaluates to zero.
  EXPECT_EQ(Animation_Curve{}.Evaluate(1).x, 0.0f);
}

TEST(Animation_Curve, KeysAddedOutOfOrderAreSortedByTime) {
  Animation_Curve c;
  c.Key(2, 20.0f).Key(0, 0.0f).Key(1, 10.0f);
  EXPECT_FLOAT_EQ(c.Evaluate(0.5f).x, 5.0f);
  EXPECT_FLOAT_EQ(c.Evaluate(1.5f).x, 15.0f);
}

TEST(Animation_Curve, LinearAndSmoothBlendsBetweenTwoKeys) {
  struct Case {
    Key_Interpolation interpolation;
    float at;
    float expected;
  };
  // The smooth values follow 3t² - 2t³ over a rise of 10: 1.5625 at 0.25 and 8.4375 at 0.75,
  // against 2.5 and 7.5 for linear.
  const Case cases[] = {
      {Key_Interpolation::Linear, 0.25f, 2.5f},
      {Key_Interpolation::Linear, 0.5f, 5.0f},
      {Key_Interpolation::Smooth, 0.25f, 10 * (3 * 0.0625f - 2 * 0.015625f)},  // eases out of the first key
      {Key_Interpolation::Smooth, 0.5f, 5.0f},
      {Key_Interpolation::Smooth, 0.75f, 10 * (3 * 0.5625f - 2 * 0.421875f)},
  };
  for (const Case& c : cases) {
    Animation_Curve curve;
    curve.interpolation = c.interpolation;
    curve.Key(0, 0.0f).Key(1, 10.0f);
    EXPECT_NEAR(curve.Evaluate(c.at).x, c.expected, 1e-4f) << "at " << c.at;
  }
}

TEST(Animation_Curve, SmoothPassesThroughInteriorKeysWithoutStopping) {
  Animation_Curve curve;
  curve.interpolation = Key_Interpolation::Smooth;
  curve.Key(0, 0.0f).Key(1, 10.0f).Key(2, 20.0f);
  EXPECT_NEAR(curve.Evaluate(1).x, 10.0f, 1e-5f);
  // On a straight run the middle key keeps the pace: no flat spot there.
  const float slope = (curve.Evaluate(1.01f).x - curve.Evaluate(0.99f).x) / 0.02f;
  EXPECT_NEAR(slope, 10.0f, 0.1f);
}

// The new value applies from the key's own time on: 0.49 still reads 1, while 0.5 already reads 0.
TEST(Animation_Curve, ActiveHoldsEachKeyUntilTheNext) {
  Animation_Curve c;
  c.property = Animated_Property::Active;
  c.Key(0, 1.0f).Key(0.5f, 0.0f).Key(1, 1.0f);
  EXPECT_EQ(c.Evaluate(0.49f).x, 1.0f);
  EXPECT_EQ(c.Evaluate(0.5f).x, 0.0f);
  EXPECT_EQ(c.Evaluate(0.99f).x, 0.0f);
  EXPECT_EQ(c.Evaluate(1.0f).x, 1.0f);
}

}  // namespace
}  // namespace sortie
