#pragma once
// A clip's curves tied to the objects they drive under one animated object.
// Bound once when a clip starts, so a frame's sampling does no name look-ups.
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/object/ref.h"

namespace sortie {

class Game_Object;

class Clip_Binding {
 public:
  // Logs one error per curve whose target or alpha element is missing; those
  // curves are skipped from then on.
  void Bind(const Animation_Clip& clip, Game_Object& root);
  void Apply(const Animation_Clip& clip, float time) const;
  void Clear() { targets.clear(); }

 private:
  std::vector<Ref<Game_Object>> targets;  // one per curve of the bound clip
};

}  // namespace sortie
