#pragma once
// Plays clips on its object. Sounds run on real time: pausing the game (time
// scale 0) does not stop or slow them, so menus and fades keep their sounds;
// a component that wants its sound to stand still with the game pauses,
// stops or disables its source itself.
//
// Play starts `clip` from the beginning, replacing what Play started before;
// Play_One_Shot adds a clip that plays once beside everything else (a gun
// fires a salvo before the last one has died away). One-shots follow the
// source's volume, pitch and group while they play, and Stop ends them too.
// Disabling the source (or its object) stops it; enabling it again plays
// `clip` anew when `playOnAwake` is set. A source that is disabled, inactive
// or being destroyed plays nothing when asked.
//
// What is heard: volume (0..1) x one-shot scale x the gain of `outputGroup`
// and the groups above it x the listener volume, at `pitch` (0.05..4; a
// clip at pitch 2 lasts half as long). With a spatial blend above 0 the sound
// is also placed around the active listener and fades with distance:
// full volume within `minDistance`, minDistance / distance beyond it, no
// quieter than at `maxDistance`.
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/object/component.h"

namespace sortie {

class Audio_Source : public Behaviour {
 public:
  static constexpr float kMin_Pitch = 0.05f;
  static constexpr float kMax_Pitch = 4.0f;

  Audio_Clip_Ref clip;
  Audio_Mixer_Group_Ref outputGroup;  // none: straight to the listener
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool playOnAwake = true;  // play `clip` when the source wakes or is enabled again
  float spatialBlend = 0;   // 0: heard alike everywhere, 1: placed at the object
  float minDistance = 1;
  float maxDistance = 500;

  Audio_Source() = default;
  // A copy (Clone) takes the settings; it plays nothing until told to.
  Audio_Source(const Audio_Source& other);
  ~Audio_Source() override;

  void Play();
  void Play_One_Shot(const Audio_Clip_Ref& oneShot, float volumeScale = 1);
  void Stop();
  // Holds every voice of the source where it is, until Unpause or Play.
  void Pause();
  void Unpause();

  // True while anything started on this source sounds: the clip of Play
  // until its end (forever when looping) and every one-shot until its end.
  // False while paused.
  bool Is_Playing() const { return !paused && Has_Voices(); }
  bool Is_Paused() const { return paused && Has_Voices(); }
  // Seconds into the clip Play started (clip time), 0 when it is not playing.
  double Playback_Time() const;
  int One_Shots_Playing() const { return int(oneShots.size()); }

 protected:
  void On_Enable() override;
  void On_Disable() override { Stop(); }

 private:
  friend class Audio_System;
  struct Voice {
    Voice_Id id = 0;  // 0 until the backend starts it at the end of the frame
    Audio_Clip_Ref clip;
    float volumeScale = 1;
    bool waitForStart = false;  // play-on-awake: after Start, so authored pitch and volume apply
    Voice_Mix sent;
  };

  bool Has_Voices() const { return hasMain || !oneShots.empty(); }
  void Begin_Main(bool waitForStart);
  void Sound();
  // Called by the audio system once a frame; false once nothing plays.
  bool Mix_Frame(Audio_Backend& backend);
  bool Sync(Voice& voice, bool isLooping, Audio_Backend& backend);
  Voice_Mix Mix_For(const Voice& voice, bool isLooping) const;
  void Forget_Voices();

  Voice mainVoice;
  bool hasMain = false;
  std::vector<Voice> oneShots;
  bool paused = false;
  bool registered = false;
};

}  // namespace sortie
