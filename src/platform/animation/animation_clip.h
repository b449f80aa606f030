#pragma once
// A clip: a duration and key-framed curves, each driving one property of one
// object under the animated object (named by a path of child names, "" for the
// animated object itself). Clips are shared, read-only assets.
#include <memory>
#include <string>
#include <vector>

#include "platform/math/types.h"

namespace sortie {

enum class Animated_Property {
  Local_Position,
  Local_Rotation,  // keys are Euler angles in degrees, blended per angle, so a key may turn past 180
  Local_Scale,
  Active,          // value.x >= 0.5 is active; holds each key's value until the next key
  Alpha,           // value.x, on the target's Alpha_Target, clamped to 0..1
};

enum class Key_Interpolation {
  Linear,
  Smooth,  // eases out of and into the first and last keys, smooth through the others
};

struct Animation_Key {
  float time = 0;
  Vec3 value{0};
};

struct Animation_Curve {
  std::string path;
  Animated_Property property = Animated_Property::Local_Position;
  Key_Interpolation interpolation = Key_Interpolation::Linear;
  std::vector<Animation_Key> keys;  // kept in time order

  Animation_Curve& Key(float time, Vec3 value);
  Animation_Curve& Key(float time, float value) { return Key(time, Vec3(value, 0, 0)); }
  // Before the first key the first value holds, after the last the last one.
  Vec3 Evaluate(float time) const;
};

class Animation_Clip {
 public:
  std::string name;
  float duration = 1;  // seconds of scaled time
  std::vector<Animation_Curve> curves;

  Animation_Curve& Add_Curve(std::string path, Animated_Property property,
                             Key_Interpolation interpolation = Key_Interpolation::Linear);
};

using Clip_Ref = std::shared_ptr<const Animation_Clip>;

}  // namespace sortie
