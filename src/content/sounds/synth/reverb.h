#pragma once
// A small stereo room and a ping-pong echo.
//
// The room is parallel damped combs into all-passes, slightly longer on the
// right so the tail is wide; it runs at half the rate, as its tail is dark
// anyway. For loops both first run through the last few seconds of the
// buffer, so the tail that rings over the end is already sounding at the
// start. Both can work a slice at a time (music is made between frames).
#include <cstddef>
#include <vector>

#include "content/sounds/synth/sound_buffer.h"

namespace sortie::content::synth {

struct Reverb_Settings {
  float roomSize = 0.8f;  // 0..1: longer tail
  float damping = 0.4f;   // 0..1: darker tail
  float wet = 0.25f;
  float dry = 1.0f;
};

class Room_Reverb {
 public:
  Room_Reverb(Sound_Buffer& buffer, const Reverb_Settings& settings);
  // Works through up to `frames` more frames; true once the buffer holds the room.
  bool Run(size_t frames);

 private:
  struct Comb {
    std::vector<float> line;
    size_t at = 0;
    float store = 0;
  };
  struct All_Pass {
    std::vector<float> line;
    size_t at = 0;
  };
  float Input(size_t slowFrame) const;
  float Side(int side, float in);

  Sound_Buffer& buffer;
  Reverb_Settings settings;
  float feedback, damp;
  std::vector<Comb> combs[2];
  std::vector<All_Pass> passes[2];
  std::vector<float> slow;  // the room's output at half rate, left and right
  size_t slowFrames, prime, step = 0, mixed = 0;
};

class Ping_Pong_Echo {
 public:
  // `feedback` of each repeat is kept; the echoes are added at `wet`.
  Ping_Pong_Echo(Sound_Buffer& buffer, float delaySeconds, float feedback, float wet);
  bool Run(size_t frames);

 private:
  Sound_Buffer& buffer;
  float feedback, wet;
  std::vector<float> left, right, out;
  size_t delay, at = 0, prime, step = 0, mixed = 0;
};

// The whole buffer at once.
void Add_Reverb(Sound_Buffer& buffer, const Reverb_Settings& settings);
void Add_Echo(Sound_Buffer& buffer, float delaySeconds, float feedback, float wet);

}  // namespace sortie::content::synth
