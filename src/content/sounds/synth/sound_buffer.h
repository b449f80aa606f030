#pragma once
// A float buffer that sounds are mixed into before they become clips.
// Loops write with wrap-around: a note ringing past the end carries on at the
// start, so a loop made of notes has no seam to hear.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace sortie::content::synth {

class Sound_Buffer {
 public:
  // A loop buffer wraps what is added past its end round to its start; any
  // other buffer drops it.
  Sound_Buffer(int sampleRate, int channels, double seconds, bool loop = false);

  int Rate() const { return rate; }
  bool Is_Loop() const { return loop; }
  int Channels() const { return channels; }
  size_t Frames() const { return frames; }
  float Seconds() const { return float(frames) / float(rate); }

  float& At(size_t frame, int channel) { return samples[frame * size_t(channels) + size_t(channel)]; }
  float At(size_t frame, int channel) const { return samples[frame * size_t(channels) + size_t(channel)]; }
  // Adds at a frame that may lie past either end.
  void Add(long long frame, int channel, float value);
  // Mixes a mono sound in from `startSeconds`, with equal-power panning on a
  // stereo buffer (-1 left, 0 centre at full level on both sides, +1 right).
  void Mix_In(double startSeconds, const std::vector<float>& sound, float gain, float pan = 0);
  // Mixes into one channel only (a stereo part rendered side by side).
  void Mix_In_Channel(double startSeconds, int channel, const std::vector<float>& sound, float gain);
  long long Frame_At(double seconds) const { return (long long)(seconds * rate + 0.5); }

  float Peak() const;
  void Scale(float factor);
  // Scales so the loudest sample reaches `peak` (nothing for a silent buffer).
  void Normalize(float peak);
  // Linear fades at the ends, for one-shots that must not start or stop with a click.
  void Fade_In(float seconds);
  void Fade_Out(float seconds);

  // As 16-bit PCM, clamped to -1..1.
  Audio_Clip_Ref To_Clip(std::string name) const;

  std::vector<float>& Samples() { return samples; }

 private:
  int rate;
  int channels;
  bool loop;
  size_t frames;
  std::vector<float> samples;  // interleaved
};

}  // namespace sortie::content::synth
