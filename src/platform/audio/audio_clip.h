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

// Makes the samples of a deferred clip, a slice at a time, so long music can
// be made between frames instead of all at once.
class Audio_Clip_Maker {
 public:
  virtual ~Audio_Clip_Maker() = default;
  // Works for about `seconds`; true once the samples are made.
  virtual bool Make_Some(double seconds) = 0;
  // The samples, interleaved, 16-bit; asked for once, after Make_Some said true.
  virtual std::vector<int16_t> Take_Samples() = 0;
};

class Audio_Clip {
 public:
  // Samples are interleaved (left, right, left, ... for stereo). Float samples
  // are meant to lie in -1..1. A clip that cannot be played (no samples, a
  // channel count other than 1 or 2, a sample rate outside 1000..192000, a
  // sample count that is not a whole number of frames) logs one error line
  // naming the clip and gives nullptr.
  static Audio_Clip_Ref From_Float(std::string name, int sampleRate, int channels, std::vector<float> samples);
  static Audio_Clip_Ref From_Int16(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);
  // A 16-bit clip of a known length whose samples are made when first read
  // (or ahead of that, see Prepare_Some). Length and playing state need no
  // samples, so a run without a sound device never makes them.
  static Audio_Clip_Ref Deferred(std::string name, int sampleRate, int channels, size_t frames,
                                 std::unique_ptr<Audio_Clip_Maker> maker);

  const std::string& Name() const { return name; }
  int Sample_Rate() const { return sampleRate; }
  int Channels() const { return channels; }
  Sample_Format Format() const { return format; }
  size_t Frames() const { return frames; }
  // Seconds at pitch 1.
  double Length() const { return double(frames) / sampleRate; }

  // Only the span of the clip's own format holds samples; the other is empty.
  // Reading a deferred clip's samples makes them first.
  std::span<const float> Float_Samples() const {
    Prepare();
    return floatSamples;
  }
  std::span<const int16_t> Int16_Samples() const {
    Prepare();
    return int16Samples;
  }
  // One sample as a float in -1..1, whatever the format.
  float Sample(size_t frame, int channel) const;

  // Unique for the run, never reused, and growing with each clip made:
  // backends key their buffers on it.
  uint64_t Id() const { return id; }
  // The id of the newest clip (0 before the first).
  static uint64_t Last_Id();

  bool Is_Ready() const { return !maker; }
  // Makes a deferred clip's samples now (nothing for a ready clip).
  void Prepare() const;
  // Works on them for about `seconds`; true once ready.
  bool Prepare_Some(double seconds) const;
  // Deferred clips that are not made yet and that something still holds,
  // oldest first: what a sound device may make between frames.
  static std::vector<Audio_Clip_Ref> Unprepared();

 private:
  Audio_Clip() = default;
  static bool Valid(const std::string& name, int sampleRate, int channels, size_t samples);

  std::string name;
  int sampleRate = 0;
  int channels = 0;
  size_t frames = 0;
  Sample_Format format = Sample_Format::Float32;
  void Finish() const;

  mutable std::vector<float> floatSamples;
  mutable std::vector<int16_t> int16Samples;
  mutable std::unique_ptr<Audio_Clip_Maker> maker;
  uint64_t id = 0;
};

}  // namespace sortie
