/*
 * Makes audio clips either from samples already in memory or from a maker that produces them
 * later. Every factory validates the format before building, and a refused clip comes back null. A
 * deferred clip announces its length at once and is listed weakly until prepared; preparing runs
 * the maker to its end, takes its samples and drops it. A held maker therefore means the samples
 * are still to come, and reading a sample forces that work first.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>

#include "platform/log/log.h"

namespace sortie {
namespace {
// Starts at 0 and is raised before use, so the first clip gets 1 and ids rise in order of
// creation. Refused clips use none up.
uint64_t& Clip_Id_Counter() {
  static uint64_t last = 0;
  return last;
}
uint64_t Next_Clip_Id() { return ++Clip_Id_Counter(); }
// Weak entries, so being listed here does not keep a clip alive.
std::vector<std::weak_ptr<const Audio_Clip>>& Deferred_Clips() {
  static std::vector<std::weak_ptr<const Audio_Clip>> clips;
  return clips;
}
}  // namespace

bool Audio_Clip::Valid(const std::string& name, int sampleRate, int channels, size_t samples) {
  const std::string who = "Audio clip '" + name + "'";
  if (channels != 1 && channels != 2) {
    Log::Error(who + " has " + std::to_string(channels) + " channels; set 1 (mono) or 2 (stereo).");
    return false;
  }
  if (sampleRate < 1000 || sampleRate > 192000) {
    Log::Error(who + " has a sample rate of " + std::to_string(sampleRate) + " Hz; set 1000 to 192000.");
    return false;
  }
  // Needs the channel check above, since zero channels would divide by zero. Five samples in
  // stereo leave a remainder of 1 and are refused.
  if (samples == 0 || samples % size_t(channels) != 0) {
    Log::Error(who + " has " + std::to_string(samples) + " samples, not a whole number of frames.");
    return false;
  }
  return true;
}

Audio_Clip_Ref Audio_Clip::From_Float(std::string name, int sampleRate, int channels, std::vector<float> samples) {
  if (!Valid(name, sampleRate, channels, samples.size())) return nullptr;
  std::shared_ptr<Audio_Clip> clip(new Audio_Clip());
  clip->name = std::move(name);
  clip->sampleRate = sampleRate;
  clip->channels = channels;
  clip->frames = samples.size() / size_t(channels);
  clip->format = Sample_Format::Float32;
  clip->floatSamples = std::move(samples);
  clip->id = Next_Clip_Id();
  return clip;
}

Audio_Clip_Ref Audio_Clip::From_Int16(std::string name, int sampleRate, int channels, std::vector<int16_t> samples) {
  if (!Valid(name, sampleRate, channels, samples.size())) return nullptr;
  std::shared_ptr<Audio_Clip> clip(new Audio_Clip());
  clip->name = std::move(name);
  clip->sampleRate = sampleRate;
  clip->channels = channels;
  clip->frames = samples.size() / size_t(channels);
  clip->format = Sample_Format::Int16;
  clip->int16Samples = std::move(samples);
  clip->id = Next_Clip_Id();
  return clip;
}

Audio_Clip_Ref Audio_Clip::Deferred(std::string name, int sampleRate, int channels, size_t frames,
                                    std::unique_ptr<Audio_Clip_Maker> maker) {
  if (!maker) {
    Log::Error("Audio clip '" + name + "' has nothing to make its samples.");
    return nullptr;
  }
  // Zero frames come out as zero samples and are refused like an empty clip.
  if (!Valid(name, sampleRate, channels, frames * size_t(std::max(channels, 1)))) return nullptr;
  std::shared_ptr<Audio_Clip> clip(new Audio_Clip());
  clip->name = std::move(name);
  clip->sampleRate = sampleRate;
  clip->channels = channels;
  clip->frames = frames;
  clip->format = Sample_Format::Int16;
  clip->maker = std::move(maker);
  clip->id = Next_Clip_Id();
  Deferred_Clips().push_back(clip);
  return clip;
}

void Audio_Clip::Prepare() const {
  if (!maker) return;
  // Holds the caller until the maker reports it is done, however many rounds that takes.
  while (!maker->Make_Some(1.0)) {
  }
  Finish();
}

// True means the samples are ready; after false, call again to carry on.
bool Audio_Clip::Prepare_Some(double seconds) const {
  if (!maker) return true;
  if (!maker->Make_Some(seconds)) return false;
  Finish();
  return true;
}

void Audio_Clip::Finish() const {
  int16Samples = maker->Take_Samples();
  // Dropping the maker marks the clip as prepared, so the samples must be taken first.
  maker.reset();
  const size_t wanted = frames * size_t(channels);
  if (int16Samples.size() != wanted) {
    // The engine has timed this clip by its announced length: keep to it.
    Log::Error("Audio clip '" + name + "' was made with " + std::to_string(int16Samples.size()) + " samples, not " +
               std::to_string(wanted) + ".");
    // A short result is filled with silence and a long one is cut: 100 stereo frames want 200
    // samples, so 190 gain ten zeros.
    int16Samples.resize(wanted, 0);
  }
}

uint64_t Audio_Clip::Last_Id() { return Clip_Id_Counter(); }

std::vector<Audio_Clip_Ref> Audio_Clip::Unprepared() {
  auto& clips = Deferred_Clips();
  // Dead and finished clips leave the list here. The references returned are strong, so the rest
  // stay alive while the caller holds them.
  std::erase_if(clips, [](const std::weak_ptr<const Audio_Clip>& w) {
    auto clip = w.lock();
    return !clip || clip->Is_Ready();
  });
  std::vector<Audio_Clip_Ref> out;
  for (auto& w : clips) out.push_back(w.lock());
  return out;
}

float Audio_Clip::Sample(size_t frame, int channel) const {
  Prepare();
  // Samples are interleaved: frame 3, channel 1 of a stereo clip is index 7. The caller keeps both
  // arguments in range.
  const size_t i = frame * size_t(channels) + size_t(channel);
  if (format == Sample_Format::Float32) return floatSamples[i];
  // Maps -32768 to exactly -1 and 32767 to just under 1.
  return float(int16Samples[i]) / 32768.0f;
}

}  // namespace sortie
