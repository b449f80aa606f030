/*
 * Builds key-framed curves and works out their value at a given time. Key keeps the keys sorted,
 * which the binary search and the slopes in Evaluate rely on. Between two keys the value is
 * stepped for Active, and otherwise blended linearly or smoothly.
 */
#include "platform/animation/animation_clip.h"

#include <algorithm>

namespace sortie {

Animation_Curve& Animation_Curve::Key(float time, Vec3 value) {
  // A key at a time already present goes after the existing one, so two interior keys at one time
  // make a jump to the later value.
  const auto at = std::upper_bound(keys.begin(), keys.end(), time,
                                   [](float t, const Animation_Key& k) { return t < k.time; });
  keys.insert(at, Animation_Key{time, value});
  return *this;
}

namespace {

// Slope at key i for the smooth form: through interior keys the slope of the
// neighbours' chord; flat at the ends, so a two-key curve eases in and out.
Vec3 Smooth_Slope(const std::vector<Animation_Key>& keys, size_t i) {
  if (i == 0 || i + 1 >= keys.size()) return Vec3(0);
  const float span = keys[i + 1].time - keys[i - 1].time;
  return span > 0 ? (keys[i + 1].value - keys[i - 1].value) / span : Vec3(0);
}

}  // namespace

Vec3 Animation_Curve::Evaluate(float time) const {
  if (keys.empty()) return Vec3(0);
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const Animation_Key& k) { return t < k.time; });
  // The checks above leave time strictly inside the range, so i and i + 1 both exist: keys at 0, 1
  // and 3 with time 2 give i = 1.
  const size_t i = size_t(next - keys.begin()) - 1;
  const Animation_Key& a = keys[i];
  const Animation_Key& b = keys[i + 1];
  if (property == Animated_Property::Active) return a.value;
  const float h = b.time - a.time;
  const float s = h > 0 ? (time - a.time) / h : 1.0f;
  if (interpolation == Key_Interpolation::Linear) return a.value + (b.value - a.value) * s;
  // Cubic Hermite between the two keys.
  const float s2 = s * s, s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  // Slopes are per second while s runs from 0 to 1, hence the factor h. Two keys with values 0 and
  // 1 give about 0.156 at s = 0.25.
  return h00 * a.value + h10 * h * Smooth_Slope(keys, i) + h01 * b.value + h11 * h * Smooth_Slope(keys, i + 1);
}

Animation_Curve& Animation_Clip::Add_Curve(std::string path, Animated_Property property,
                                           Key_Interpolation interpolation) {
  curves.push_back(Animation_Curve{std::move(path), property, interpolation, {}});
  // The reference holds only until the next Add_Curve, which may move the vector's storage.
  return curves.back();
}

}  // namespace sortie
