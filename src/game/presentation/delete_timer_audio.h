#pragma once
// A timed removal for an object that plays a sound: each one sounds at a
// pitch of its own, drawn from pitchRange (both ends included), so repeated
// hits do not ring alike.
#include "game/presentation/delete_timer_base.h"
#include "platform/math/types.h"
#include "platform/object/ref.h"

namespace sortie {

class Audio_Source;

class Delete_Timer_Audio_CS : public Delete_Timer_Base_CS {
 public:
  Ref<Audio_Source> audioSource;
  Vec2 pitchRange{0.8f, 1.2f};  // lowest, highest

 protected:
  void Awake() override;
};

}  // namespace sortie
