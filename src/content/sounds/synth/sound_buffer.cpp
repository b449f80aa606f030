/*
 * Collects sounds in one interleaved float array, then shapes it and turns it into a clip. The
 * mixing methods add to what is there, so overlapping sounds sum and may pass 1; nothing is
 * limited until To_Clip clamps. Hence the order: mix, Normalize, fade, then To_Clip, which takes
 * the samples as they stand.
 */
#include "content/sounds/synth/sound_buffer.h"

#include <algorithm>
#include <cmath>

namespace sortie::content::synth {

// At least one frame is kept even for zero seconds, so a loop's modulo never divides by zero.
// samples is sized from frames, so frames must stay declared before it.
Sound_Buffer::Sound_Buffer(int sampleRate, int channelCount, double seconds, bool isLoop)
    : rate(sampleRate),
      channels(channelCount),
      loop(isLoop),
      frames(std::max<size_t>(1, size_t(std::llround(seconds * sampleRate)))),
      samples(frames * size_t(channelCount), 0.0f) {}

void Sound_Buffer::Add(long long frame, int channel, float value) {
  const long long n = (long long)frames;
  if (frame < 0 || frame >= n) {
    if (!loop) return;
    // The remainder keeps the sign of the frame: with n = 100, frame -130 gives -30 and then 70.
    frame %= n;
    if (frame < 0) frame += n;
  }
  samples[size_t(frame) * size_t(channels) + size_t(channel)] += value;
}

void Sound_Buffer::Mix_In(double startSeconds, const std::vector<float>& sound, float gain, float pan) {
  if (channels == 1) {
    Mix_In_Channel(startSeconds, 0, sound, gain);
    return;
  }
  // Maps pan to 0..pi/2, where the squares of cosine and sine sum to 1. At the centre both are
  // 0.7071, and the root of 2 brings each side back to `gain`.
  const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.785398163f;
  Mix_In_Channel(startSeconds, 0, sound, gain * std::cos(angle) * 1.41421356f);
  Mix_In_Channel(startSeconds, 1, sound, gain * std::sin(angle) * 1.41421356f);
}

void Sound_Buffer::Mix_In_Channel(double startSeconds, int channel, const std::vector<float>& sound, float gain) {
  const long long n = (long long)frames;
  long long at = Frame_At(startSeconds);
  size_t from = 0;
  if (loop) {
    at %= n;
    if (at < 0) at += n;
  } else if (at < 0) {
    from = size_t(-at);
    at = 0;
  }
  // In runs up to the end of the buffer; a loop carries on from its start.
  while (from < sound.size()) {
    // In a loop of 100 frames, 50 samples from frame 80 go as a run of 20, then one of 30 from
    // frame 0.
    const size_t run = std::min(sound.size() - from, size_t(n - at));
    float* out = samples.data() + size_t(at) * size_t(channels) + size_t(channel);
    for (size_t i = 0; i < run; ++i) out[i * size_t(channels)] += sound[from + i] * gain;
    from += run;
    if (!loop) break;
    at = 0;
  }
}

float Sound_Buffer::Peak() const {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

void Sound_Buffer::Scale(float factor) {
  for (float& s : samples) s *= factor;
}

void Sound_Buffer::Normalize(float peak) {
  const float now = Peak();
  if (now > 1e-9f) Scale(peak / now);
}

void Sound_Buffer::Fade_In(float seconds) {
  const size_t n = std::min(frames, size_t(seconds * float(rate)));
  for (size_t f = 0; f < n; ++f)
    for (int c = 0; c < channels; ++c) At(f, c) *= float(f) / float(n);
}

void Sound_Buffer::Fade_Out(float seconds) {
  const size_t n = std::min(frames, size_t(seconds * float(rate)));
  // Counts back from the last frame, which gets 0: with n = 4 the final four frames are scaled by
  // 0.75, 0.5, 0.25 and 0.
  for (size_t i = 0; i < n; ++i)
    for (int c = 0; c < channels; ++c) At(frames - 1 - i, c) *= float(i) / float(n);
}

Audio_Clip_Ref Sound_Buffer::To_Clip(std::string name) const {
  std::vector<int16_t> pcm(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    const float s = std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f;
    // The cast truncates, so half a step away from zero rounds to nearest: -2.6 becomes -3.1, then
    // -3.
    pcm[i] = int16_t(s < 0 ? s - 0.5f : s + 0.5f);
  }
  return Audio_Clip::From_Int16(std::move(name), rate, channels, std::move(pcm));
}

}  // namespace sortie::content::synth
