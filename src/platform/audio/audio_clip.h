#pragma once
// A sound: PCM samples, mono or stereo, at one sample rate. Clips are shared,
// read-only assets: sources and the backend hold them by Audio_Clip_Ref, so a
// clip lives while anything still plays it.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace sortie {

class Audio_Clip;
using Audio_Clip_Ref = std::shared_ptr<const Audio_Clip>;

enum class Sample_Format { Float32, Int16 };

class Audio_Clip {
 public:
  // Samples are interleaved (left, right, left, ... for stereo). Float samples
  // are meant to lie in -1..1. A clip that cannot be played (no samples, a
  // channel count other than 1 or 2, a sample rate outside 1000..192000, a
  // sample count that is not a whole number of frames) logs one error line
  // naming the clip and gives nullptr.
  static Audio_Clip_Ref From_Float(std::string name, int sampleRate, int channels, std::vector<float> samples);
  static Audio_Clip_Ref From_Int16(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);

  const std::string& Name() const { return name; }
  int Sample_Rate() const { return sampleRate; }
  int Channels() const { return channels; }
  Sample_Format Format() const { return format; }
  size_t Frames() const { return frames; }
  // Seconds at pitch 1.
  double Length() const { return double(frames) / sampleRate; }

  // Only the span of the clip's own format holds samples; the other is empty.
  std::span<const float> Float_Samples() const { return floatSamples; }
  std::span<const int16_t> Int16_Samples() const { return int16Samples; }
  // One sample as a float in -1..1, whatever the format.
  float Sample(size_t frame, int channel) const;

  // Unique for the run, never reused: backends key their buffers on it.
  uint64_t Id() const { return id; }

 private:
  Audio_Clip() = default;
  static bool Valid(const std::string& name, int sampleRate, int channels, size_t samples);

  std::string name;
  int sampleRate = 0;
  int channels = 0;
  size_t frames = 0;
  Sample_Format format = Sample_Format::Float32;
  std::vector<float> floatSamples;
  std::vector<int16_t> int16Samples;
  uint64_t id = 0;
};

}  // namespace sortie
