/*
 * Plays each voice either on an OpenAL source or, while it can't have one, on a silent clock that
 * keeps its place. Start tries for a source at once; Advance, meant to be called regularly,
 * retries the clocked voices, ends the finished ones and completes fade-ins. Sources return to a
 * free list for reuse, and buffers are cached by clip id until their clip is gone. A live voice
 * has either its source or its clockVoice set, and the other methods branch on which.
 */
#include "platform/backend/openal/audio_backend_openal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/log/log.h"

namespace sortie {
namespace {
std::vector<int16_t> To_Int16(const Audio_Clip& clip) {
  std::vector<int16_t> out;
  out.reserve(clip.Float_Samples().size());
  for (float s : clip.Float_Samples()) {
    // Infinities and NaN become silence, because rounding them to an integer has no defined
    // result. For the rest, 2.0 is clamped to 1.0 and gives 32767, 0.5 gives 16384 and -1.0 gives
    // -32767.
    const float clamped = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    out.push_back(int16_t(std::lround(clamped * 32767.0f)));
  }
  return out;
}
}  // namespace

std::unique_ptr<Audio_Backend_OpenAL> Audio_Backend_OpenAL::Create() {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    Log::Warning("No sound device could be opened: the game runs without sound.");
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    Log::Warning("The sound device would not start: the game runs without sound.");
    return nullptr;
  }
  const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
  Log::Info(std::string("Sound plays on '") + (name ? name : "the default device") + "'.");
  return std::unique_ptr<Audio_Backend_OpenAL>(new Audio_Backend_OpenAL(device, context));
}

Audio_Backend_OpenAL::Audio_Backend_OpenAL(ALCdevice* d, ALCcontext* c) : device(d), context(c) {
  // The engine works out distance fades itself; AL only places the sound.
  alDistanceModel(AL_NONE);
  alListenerf(AL_GAIN, 1.0f);
  Check("setting up the listener");
}

Audio_Backend_OpenAL::~Audio_Backend_OpenAL() {
  // The order matters: stopping the voices puts their sources on the free list, so the next loop
  // reaches them all. Sources go before buffers because OpenAL won't delete a buffer still
  // attached to one, and the context goes last because both need it.
  Stop_All();
  for (ALuint s : freeSources) alDeleteSources(1, &s);
  for (auto& [id, buffer] : buffers) alDeleteBuffers(1, &buffer.name);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context);
  alcCloseDevice(device);
}

void Audio_Backend_OpenAL::Check(const char* what) {
  const ALenum error = alGetError();
  // Reading the error also clears it, so an error past the limit is dropped here and not blamed on
  // a later call.
  if (error == AL_NO_ERROR || errorsLogged >= 8) return;  // a broken device must not flood the log
  ++errorsLogged;
  char code[16];
  std::snprintf(code, sizeof code, "0x%04X", unsigned(error));
  Log::Error(std::string("OpenAL: ") + what + " failed (" + code + ").");
}

ALuint Audio_Backend_OpenAL::Take_Source() {
  if (!freeSources.empty()) {
    const ALuint s = freeSources.back();
    freeSources.pop_back();
    return s;
  }
  if (sourcesMade >= kMax_Sources) return 0;
  ALuint s = 0;
  // Clears any older error, so that the test below judges only the new source.
  alGetError();
  alGenSources(1, &s);
  if (alGetError() != AL_NO_ERROR || s == 0) {
    // Raising the count to the limit stops further attempts to make sources; those given back are
    // still reused.
    sourcesMade = kMax_Sources;  // the device has no more to give
    return 0;
  }
  ++sourcesMade;
  // Positions are measured from the listener, so a mix's direction can be used as it is.
  alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
  return s;
}

void Audio_Backend_OpenAL::Give_Back(ALuint source) {
  // The source must be stopped first, as OpenAL refuses to change the buffer of one that is
  // playing. Detaching the buffer then lets it be deleted while the source waits for reuse.
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, 0);
  freeSources.push_back(source);
}

ALuint Audio_Backend_OpenAL::Buffer_For(const Audio_Clip_Ref& clip) {
  auto found = buffers.find(clip->Id());
  if (found != buffers.end()) return found->second.name;
  // Old buffers are cleared out only when a new one is about to be made.
  Drop_Unused_Buffers();

  ALuint name = 0;
  alGenBuffers(1, &name);
  // OpenAL places only mono sounds in space; a stereo clip plays without regard to direction.
  const ALenum format = clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  if (clip->Format() == Sample_Format::Int16) {
    const auto pcm = clip->Int16_Samples();
    alBufferData(name, format, pcm.data(), ALsizei(pcm.size_bytes()), clip->Sample_Rate());
  } else {
    const std::vector<int16_t> pcm = To_Int16(*clip);
    alBufferData(name, format, pcm.data(), ALsizei(pcm.size() * sizeof(int16_t)), clip->Sample_Rate());
  }
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &name);
    if (errorsLogged++ < 8) Log::Error("OpenAL: the clip '" + clip->Name() + "' could not be loaded.");
    return 0;
  }
  // The cache holds the clip weakly, so it doesn't keep the samples alive. A playing voice holds
  // its own reference, which keeps its buffer from being dropped.
  buffers[clip->Id()] = Buffer{clip, name};
  return name;
}

void Audio_Backend_OpenAL::Drop_Unused_Buffers() {
  // A clip nobody holds any more plays on no voice, so its buffer is free.
  for (auto it = buffers.begin(); it != buffers.end();) {
    if (it->second.clip.expired()) {
      alDeleteBuffers(1, &it->second.name);
      it = buffers.erase(it);
    } else {
      ++it;
    }
  }
}

// Writes the whole mix except its paused flag, which the callers handle, so nothing set for a
// reused source's last voice remains. A direction of (0, 0, 1) becomes (0, 0, -1), straight ahead
// for the listener.
void Audio_Backend_OpenAL::Apply(ALuint source, const Voice_Mix& mix) {
  alSourcef(source, AL_GAIN, mix.gain);
  alSourcef(source, AL_PITCH, mix.pitch);
  alSourcei(source, AL_LOOPING, mix.loop ? AL_TRUE : AL_FALSE);
  // OpenAL looks down -z; the game looks down +z.
  alSource3f(source, AL_POSITION, mix.direction.x, mix.direction.y, -mix.direction.z);
}

// Moves a voice onto a source, starting offsetSeconds into its clip. On failure the voice is left
// unchanged, so the caller can keep it on the clock.
bool Audio_Backend_OpenAL::Attach(Voice& voice, double offsetSeconds) {
  const ALuint source = Take_Source();
  if (!source) return false;
  const ALuint buffer = Buffer_For(voice.clip);
  if (!buffer) {
    // Nothing was attached or played yet, so the source can go straight back to the list.
    freeSources.push_back(source);
    return false;
  }
  alSourcei(source, AL_BUFFER, ALint(buffer));
  Apply(source, voice.mix);
  if (offsetSeconds > 0) {
    // The offset needs the buffer already attached. The gain is silenced after Apply, which has
    // just set the real one.
    alSourcef(source, AL_SEC_OFFSET, float(offsetSeconds));
    alSourcef(source, AL_GAIN, 0.0f);
    voice.fadingIn = true;
  }
  if (!voice.mix.paused && !suspended) alSourcePlay(source);
  voice.source = source;
  Check("starting a sound");
  return true;
}

void Audio_Backend_OpenAL::Release(Voice& voice) {
  if (voice.source) Give_Back(voice.source);
  if (voice.clockVoice) clock.Stop(voice.clockVoice);
  voice.source = 0;
  voice.clockVoice = 0;
}

Voice_Id Audio_Backend_OpenAL::Start(const Audio_Clip_Ref& clip, const Voice_Mix& mix) {
  if (!clip) return 0;
  // Zero means no voice, so the counter skips it when it wraps.
  if (++lastId == 0) ++lastId;
  Voice voice{clip, mix};
  // A clip still being made starts on the clock and is heard from where it
  // has got to once it is ready (music made between frames).
  if (!clip->Is_Ready() || !Attach(voice, 0)) voice.clockVoice = clock.Start(clip, mix);
  voices[lastId] = std::move(voice);
  return lastId;
}

void Audio_Backend_OpenAL::Set_Mix(Voice_Id id, const Voice_Mix& mix) {
  auto it = voices.find(id);
  if (it == voices.end()) return;
  Voice& voice = it->second;
  voice.mix = mix;
  if (!voice.source) {
    clock.Set_Mix(voice.clockVoice, mix);
    return;
  }
  Apply(voice.source, mix);
  // Apply has just set the full gain, which would end the silent start early; voice.mix keeps the
  // value for Advance to raise.
  if (voice.fadingIn) alSourcef(voice.source, AL_GAIN, 0.0f);
  ALint state = AL_STOPPED;
  alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
  if (mix.paused && state == AL_PLAYING) alSourcePause(voice.source);
  if (!mix.paused && !suspended && (state == AL_PAUSED || state == AL_INITIAL)) alSourcePlay(voice.source);
}

void Audio_Backend_OpenAL::Stop(Voice_Id id) {
  auto it = voices.find(id);
  if (it == voices.end()) return;
  Release(it->second);
  voices.erase(it);
}

void Audio_Backend_OpenAL::Stop_All() {
  for (auto& [id, voice] : voices) Release(voice);
  voices.clear();
}

void Audio_Backend_OpenAL::Advance(double seconds) {
  // The clock moves first, so a voice that takes a source below joins at its up-to-date place.
  clock.Advance(seconds);
  for (auto it = voices.begin(); it != voices.end();) {
    Voice& voice = it->second;
    bool ended = false;
    // This comes before the attaching below, so a voice attached in this pass stays silent until
    // the next one.
    if (voice.source && voice.fadingIn) {
      // OpenAL eases a gain change over its next mix, which is the swell we want.
      alSourcef(voice.source, AL_GAIN, voice.mix.gain);
      voice.fadingIn = false;
    }
    if (voice.source) {
      ALint state = AL_STOPPED;
      alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
      ended = state == AL_STOPPED;
    } else if (!clock.Is_Alive(voice.clockVoice)) {
      ended = true;
    } else if (!suspended && voice.clip->Is_Ready()) {
      // A source may have come free, or the clip been made: go on from where the sound has got to.
      const double at = clock.Position(voice.clockVoice);
      // The clock voice is stopped only once Attach succeeds; until then it goes on timing the
      // sound for another try.
      const Voice_Id timed = voice.clockVoice;
      if (Attach(voice, at)) {
        clock.Stop(timed);
        voice.clockVoice = 0;
      }
    }
    if (ended) {
      Release(voice);
      it = voices.erase(it);
    } else {
      ++it;
    }
  }
  Check("updating sounds");
}

double Audio_Backend_OpenAL::Position(Voice_Id id) const {
  auto it = voices.find(id);
  if (it == voices.end()) return 0.0;
  if (!it->second.source) return clock.Position(it->second.clockVoice);
  ALfloat seconds = 0;
  alGetSourcef(it->second.source, AL_SEC_OFFSET, &seconds);
  return seconds;
}

// Pauses or resumes everything at once, the clock included, so that clocked voices don't run ahead
// of the audible ones. Voices paused by their own mix stay paused on resuming.
void Audio_Backend_OpenAL::Set_Suspended(bool value) {
  if (suspended == value) return;
  suspended = value;
  clock.Set_Suspended(value);
  for (auto& [id, voice] : voices) {
    if (!voice.source) continue;
    ALint state = AL_STOPPED;
    alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
    if (value && state == AL_PLAYING) alSourcePause(voice.source);
    if (!value && !voice.mix.paused && (state == AL_PAUSED || state == AL_INITIAL)) alSourcePlay(voice.source);
  }
}

}  // namespace sortie
