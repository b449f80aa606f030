#pragma once
// What the audio engine asks of a sound device. The engine decides what is
// heard (which clips, how loud, at what pitch); a backend only renders voices.
// The null backend keeps the same voice state with no device, so everything
// that asks whether a sound still plays behaves the same headless.
#include <cstdint>
#include <string_view>

#include "platform/audio/audio_clip.h"
#include "platform/math/types.h"

namespace sortie {

using Voice_Id = uint32_t;  // 0 is never a voice

// How one voice is heard right now. `gain` already holds the source volume,
// its mixer groups and the listener volume. `direction` is where the sound
// comes from in the listener's frame (x right, y up, z forward), its length
// the share of the sound that is placed there (0: centred, unplaced).
struct Voice_Mix {
  float gain = 1;
  float pitch = 1;
  bool loop = false;
  bool paused = false;
  Vec3 direction{0};

  bool operator==(const Voice_Mix&) const = default;
};

class Audio_Backend {
 public:
  virtual ~Audio_Backend() = default;
  virtual std::string_view Name() const = 0;
  // Whether it ever reads samples: a backend that only keeps time does not,
  // and deferred clips are then never made.
  virtual bool Reads_Samples() const { return true; }

  // Starts the clip from its beginning. A voice lives until it reaches the
  // end of a clip that is not looping, or until Stop.
  virtual Voice_Id Start(const Audio_Clip_Ref& clip, const Voice_Mix& mix) = 0;
  virtual void Set_Mix(Voice_Id voice, const Voice_Mix& mix) = 0;
  virtual void Stop(Voice_Id voice) = 0;
  virtual void Stop_All() = 0;

  // Called once a frame with the real time that passed since the last call.
  virtual void Advance(double seconds) = 0;
  // False once the voice has ended or was stopped (unknown ids too). A paused
  // voice still lives.
  virtual bool Is_Alive(Voice_Id voice) const = 0;
  // Seconds into the clip (clip time: pitch 2 moves it two seconds a second).
  virtual double Position(Voice_Id voice) const = 0;

  // The application went to the background (or came back): hold every voice
  // where it is without changing what the engine asked for.
  virtual void Set_Suspended(bool suspended) = 0;
};

}  // namespace sortie
