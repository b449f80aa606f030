#pragma once
// A piece written down: a loop of so many bars at a tempo, its parts noted as
// events on three stereo buses (dry, through the room, through the echo into
// the room). Make_Music_Clip turns a piece into a deferred clip whose samples
// are made a slice at a time: ahead of time between frames when a sound
// device plays, never at all when none does.
//
// Every note and drum hit is mixed in with wrap-around and the effects run
// round the loop, so the piece repeats without a seam. Instruments are pure
// functions of their notes, so a note that recurs is rendered once.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "content/sounds/synth/instruments.h"
#include "content/sounds/synth/reverb.h"
#include "platform/audio/audio_clip.h"

namespace sortie::content::music {

enum class Bus { Dry, Room, Echo };
enum class Voice { Pad, Brass, Bass, Lead, Electric_Piano, Pluck, Bell };

struct Part {
  Voice voice;
  Bus bus = Bus::Room;
  float gain = 0.5f;
  float pan = 0;
  float brightness = 0.5f;  // what each voice makes of it: filter opening, pluck tone
};

class Arrangement {
 public:
  static constexpr int kRate = 44100;

  Arrangement(float bpm, int bars, int beatsPerBar = 4);

  double Seconds(double beat) const { return beat * 60.0 / bpm; }
  double Length_Seconds() const { return Seconds(double(bars * beatsPerBar)); }

  // One note of a part, `beat` from the start of the loop (past the end, it
  // wraps round). A pad is rendered twice, one voice per side, for width.
  void Note(const Part& part, double beat, double beats, int midi, float velocity = 1.0f);
  // A melody line (see Parse_Line) from `beat` on.
  void Line(const Part& part, double beat, std::string_view line, float velocity = 1.0f);
  // Chords, one symbol per `beatsEach` beats from `beat` on, voiced around
  // `centre`, each held `heldBeats` (all of its time when not given).
  void Chords(const Part& part, double beat, std::string_view symbols, double beatsEach, int centre,
              double heldBeats = -1);

  // A drum or any other ready-made sound, made when first needed.
  using Sound_Id = size_t;
  Sound_Id Sound(std::function<synth::Mono()> make);
  void Hit(Sound_Id sound, Bus bus, double beat, float gain, float pan = 0);
  // A pattern of sixteenths (see Parse_Pattern) over bars first..last (from 0).
  void Pattern(Sound_Id sound, Bus bus, std::string_view pattern, int firstBar, int lastBar, float gain, float pan = 0);

 private:
  friend class Piece_Maker;
  struct Event {
    Part part;
    double beat, beats;
    int midi;
    float gain;
    Sound_Id sound;  // for hits; notes use `part` and `midi`
    bool isHit;
  };

  float bpm;
  int bars;
  int beatsPerBar;
  std::vector<Event> events;
  std::vector<std::function<synth::Mono()>> sounds;
};

struct Mix_Settings {
  synth::Reverb_Settings room;
  float echoBeats = 0.75f;
  float echoFeedback = 0.3f;
};

// The piece as a seamless stereo clip at 44.1 kHz, made when first needed.
Audio_Clip_Ref Make_Music_Clip(std::string name, float bpm, int bars, const Mix_Settings& mix,
                               std::function<void(Arrangement&)> compose);

}  // namespace sortie::content::music
