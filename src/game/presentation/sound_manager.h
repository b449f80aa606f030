#pragma once
// The music of a scene: the main piece from the scene's start and, at the end
// of a mission, a cross-fade on game time to the completion or the failure
// piece on a second source. The options' music switch acts on the mixer's
// "BGM" group the sources are routed through; the fader acts on the listener.
#include "game/core/instance_slot.h"
#include "platform/audio/audio_clip.h"
#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/routine/routine.h"

namespace sortie {

class Audio_Source;

class Sound_Manager_CS : public Behaviour {
 public:
  Ref<Audio_Source> mainBGMAudioSource;
  Ref<Audio_Source> subBGMAudioSource;
  Audio_Clip_Ref mainBGM;
  Audio_Clip_Ref completedBGM;
  Audio_Clip_Ref faieldBGM;
  float mainBGMVolume = 0.3f;  // the main piece's volume from the start
  float subBGMVolume = 0.3f;   // the end piece's volume once the cross-fade is done
  float crossFadeTime = 4;     // seconds of game time

  // The sound manager of the current scene; empty once its scene is gone.
  static inline Instance_Slot<Sound_Manager_CS> Instance;

  // Brings in the piece for a win (true) or a loss (false) over the main
  // one, starting from whatever volume the main piece has now so nothing
  // jumps; a second call takes over from the first.
  void Switch_BGM(bool isCompleted);

  bool Is_Switching() const { return switching.Is_Running(); }
  // The source heard most now (the end piece once it is louder), or null.
  const Audio_Source* Loudest_Source() const;

 protected:
  void Awake() override;
  void Start() override;

 private:
  Routine Cross_Fade(float mainFrom, float subFrom);

  Routine_Handle switching;
};

}  // namespace sortie
