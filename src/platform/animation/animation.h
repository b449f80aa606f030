#pragma once
// Plays one clip on its object and the objects under it, on scaled time (time
// scale 0 holds it where it is). Give it another clip before Play to play that
// one instead.
#include "platform/animation/animation_clip.h"
#include "platform/animation/clip_binding.h"
#include "platform/object/component.h"

namespace sortie {

class Animation : public Behaviour {
 public:
  Clip_Ref clip;
  bool playAutomatically = false;  // play each time the behaviour is enabled
  bool loop = false;

  // Starts the clip from its beginning and poses it at once, so no frame shows
  // the object unposed. An animation that is disabled or on an inactive
  // object does not play (returns false), and neither does one without a clip.
  bool Play();
  void Stop();
  // False once the clip has run its whole duration (a looping clip plays on).
  bool Is_Playing() const { return playing; }
  double Time() const { return time; }

 protected:
  void On_Enable() override;
  void Update() override;
  // Switched off mid-clip it stops where it is; nobody waits for it forever.
  void On_Disable() override { playing = false; }

 private:
  bool Begin();
  Clip_Binding binding;
  Clip_Ref playingClip;  // the clip Play started, even if `clip` changes meanwhile
  double time = 0;
  bool playing = false;
};

}  // namespace sortie
