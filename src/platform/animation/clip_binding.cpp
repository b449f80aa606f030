/*
 * Ties each curve of a clip to the object it drives, then writes the sampled values to those
 * objects. Bind resolves the paths once and Apply walks targets and curves side by side, matching
 * them by index. Apply must therefore be given the same clip that was last bound.
 */
#include "platform/animation/clip_binding.h"

#include <algorithm>

#include "platform/animation/alpha_target.h"
#include "platform/log/log.h"
#include "platform/math/rotation.h"
#include "platform/object/game_object.h"

namespace sortie {

namespace {
std::string Clip_Label(const Animation_Clip& clip, const Game_Object& root) {
  return "Animation clip '" + clip.name + "' on '" + root.name + "'";
}
}  // namespace

void Clip_Binding::Bind(const Animation_Clip& clip, Game_Object& root) {
  // Starts with an empty slot for every curve, dropping the previous clip's targets. A curve that
  // fails below keeps its empty slot, so the later ones stay at their own index.
  targets.assign(clip.curves.size(), Ref<Game_Object>());
  for (size_t i = 0; i < clip.curves.size(); ++i) {
    const Animation_Curve& curve = clip.curves[i];
    Game_Object* target = &root;
    if (!curve.path.empty()) {
      Transform* found = root.transform.Find(curve.path);
      if (!found) {
        Log::Error(Clip_Label(clip, root) + ": no child '" + curve.path + "' to animate.");
        continue;
      }
      target = &found->gameObject();
    }
    if (curve.property == Animated_Property::Alpha && !target->Get_Component<Alpha_Target>()) {
      Log::Error(Clip_Label(clip, root) + ": '" + target->name + "' has no image or text whose alpha it can set.");
      continue;
    }
    targets[i] = Ref<Game_Object>(target);
  }
}

void Clip_Binding::Apply(const Animation_Clip& clip, float time) const {
  const size_t n = std::min(targets.size(), clip.curves.size());
  for (size_t i = 0; i < n; ++i) {
    Game_Object* target = targets[i].Get();
    // Passes over the curves Bind could not resolve.
    if (!target) continue;
    const Animation_Curve& curve = clip.curves[i];
    const Vec3 v = curve.Evaluate(time);
    switch (curve.property) {
      case Animated_Property::Local_Position: target->transform.Set_Local_Position(v); break;
      // The angles are blended before they become a rotation, so linear keys of 0 and 360 degrees
      // pass through 180 halfway and make a full turn.
      case Animated_Property::Local_Rotation: target->transform.Set_Local_Rotation(Euler(v)); break;
      case Animated_Property::Local_Scale: target->transform.Set_Local_Scale(v); break;
      case Animated_Property::Active: {
        const bool active = v.x >= 0.5f;
        // Switches the object only when the state changes, not on every frame the curve holds its
        // value.
        if (target->Active_Self() != active) target->Set_Active(active);
        break;
      }
      case Animated_Property::Alpha:
        // Looked up again at each call, because the binding keeps the object and not its alpha
        // element.
        if (auto* alpha = target->Get_Component<Alpha_Target>()) alpha->Set_Alpha(std::clamp(v.x, 0.0f, 1.0f));
        break;
    }
  }
}

}  // namespace sortie
