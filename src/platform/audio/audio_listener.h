#pragma once
// The ears of the scene. The listener volume is global: the fader lowers it
// as a scene closes, and the audio system puts it back to 1 as each scene
// loads, before the new scene wakes (whose fader, if it has one, starts it
// from 0 again). The component sits on the camera; sounds with a spatial
// blend are placed and attenuated relative to the most recently enabled one.
// Without a listener component every sound is heard centred and unattenuated.
#include "platform/object/component.h"

namespace sortie {

class Audio_Listener : public Behaviour {
 public:
  Audio_Listener() = default;
  Audio_Listener(const Audio_Listener& other) : Behaviour(other) {}
  ~Audio_Listener() override;

  // Held in 0..1; a value that is not a number logs an error and is ignored.
  static void Set_Volume(float volume);
  static float Volume();
  static Audio_Listener* Active();

  // Volume back to 1, no listener (engine reset).
  static void Reset();

 protected:
  void On_Enable() override;
  void On_Disable() override;
};

}  // namespace sortie
