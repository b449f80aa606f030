/*
 * Collects a piece as a list of timed events and renders it to 16-bit stereo in small steps. A
 * composer function fills an Arrangement, and Piece_Maker then walks through its stages: events
 * are mixed onto three buses, the echo bus is run and added to the room bus, the reverb is run,
 * and everything is summed into the dry bus, shaped and levelled. The stages must run in this
 * order, as each one uses the finished buffer of the one before and frees what is no longer
 * needed. Make_Music_Clip wraps such a maker in a deferred clip.
 */
#include "content/music/arrangement.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <tuple>

#include "content/music/score.h"
#include "content/sounds/synth/filters.h"
#include "content/sounds/synth/oscillators.h"
#include "content/sounds/synth/sound_buffer.h"

namespace sortie::content::music {
using namespace synth;

Arrangement::Arrangement(float tempo, int barCount, int perBar) : bpm(tempo), bars(barCount), beatsPerBar(perBar) {}

// The part is copied and its gain already multiplied by the velocity, so callers may pass
// temporaries.
void Arrangement::Note(const Part& part, double beat, double beats, int midi, float velocity) {
  events.push_back({part, beat, beats, midi, part.gain * velocity, 0, false});
}

void Arrangement::Line(const Part& part, double beat, std::string_view line, float velocity) {
  for (const Note_Event& e : Parse_Line(line)) Note(part, beat + e.beat, e.beats, e.midi, velocity);
}

void Arrangement::Chords(const Part& part, double beat, std::string_view symbols, double beatsEach, int centre,
                         double heldBeats) {
  // Time moves on for "-" as well, which makes it a rest of beatsEach beats.
  double at = beat;
  for (std::string_view symbol : Split(symbols)) {
    if (symbol != "-")
      for (int midi : Chord_Notes(symbol, centre)) Note(part, at, heldBeats > 0 ? heldBeats : beatsEach, midi);
    at += beatsEach;
  }
}

// The id is the index into `sounds`. Nothing is rendered here; Mix_Event calls `make` at the first
// hit.
Arrangement::Sound_Id Arrangement::Sound(std::function<Mono()> make) {
  sounds.push_back(std::move(make));
  return sounds.size() - 1;
}

void Arrangement::Hit(Sound_Id sound, Bus bus, double beat, float gain, float pan) {
  // The voice is only a filler: Mix_Event handles hits before it looks at the voice.
  events.push_back({Part{Voice::Bell, bus, gain, pan}, beat, 0, 0, gain, sound, true});
}

void Arrangement::Pattern(Sound_Id sound, Bus bus, std::string_view pattern, int firstBar, int lastBar, float gain,
                          float pan) {
  // Sixteenths in a bar. A longer pattern folds back into the same bar, and a shorter one is not
  // repeated within it. Step 6 of bar 2 lands on beat 2 * 4 + 1.5 = 9.5.
  const int steps = beatsPerBar * 4;
  for (int bar = firstBar; bar <= lastBar; ++bar)
    for (const music::Hit& h : Parse_Pattern(pattern))
      Hit(sound, bus, bar * beatsPerBar + (h.step % steps) * 0.25, gain * h.velocity, pan);
}

// Makes a piece in stages, each of which can stop and go on where it left off.
class Piece_Maker final : public Audio_Clip_Maker {
 public:
  Piece_Maker(float bpm, int bars, Mix_Settings settings, std::function<void(Arrangement&)> composer)
      : piece(bpm, bars), mix(settings), compose(std::move(composer)) {}

  bool Make_Some(double seconds) override {
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    // The clock is read only between steps, so a call can overrun its time by one step.
    while (Clock::now() < until)
      if (Step()) return true;
    return false;
  }

  // Moves the samples out, so they can be taken once, after Make_Some has returned true.
  std::vector<int16_t> Take_Samples() override { return std::move(pcm); }

 private:
  static constexpr size_t kSlice = 16384;  // frames an effect works through per step

  enum class Stage { Compose, Notes, Echo, Send, Room, Sum, Shape, Level, Done };

  // One small piece of work; true once all is done.
  bool Step() {
    switch (stage) {
      case Stage::Compose: {
        // The big buffers are allocated here and not in the constructor, so a clip that is never
        // made doesn't pay for them.
        const double length = piece.Length_Seconds();
        dry.emplace(Arrangement::kRate, 2, length, true);
        room.emplace(Arrangement::kRate, 2, length, true);
        echo.emplace(Arrangement::kRate, 2, length, true);
        compose(piece);
        // Has to follow compose, which decides how many sounds there are.
        made.resize(piece.sounds.size());
        stage = Stage::Notes;
        return false;
      }
      case Stage::Notes:
        if (next < piece.events.size()) {
          Mix_Event(piece.events[next++]);
          return false;
        }
        // All events are mixed by now, so the rendered notes and drums can be freed.
        rendered.clear();
        made.clear();
        echoer.emplace(*echo, float(piece.Seconds(mix.echoBeats)), mix.echoFeedback, 0.6f);
        stage = Stage::Echo;
        return false;
      case Stage::Echo:
        if (echoer->Run(kSlice)) {
          echoer.reset();
          // `next` still holds the event count from the Notes stage; Over_Frames needs it to start
          // at 0.
          next = 0;
          stage = Stage::Send;
        }
        return false;
      case Stage::Send:
        // Counts frames, handling both channels at each index. The echo is added before the reverb
        // is created, so that it passes through the room as well.
        return Over_Frames(
            room->Samples().size() / 2,
            [&](size_t f) {
              room->Samples()[f * 2] += echo->Samples()[f * 2];
              room->Samples()[f * 2 + 1] += echo->Samples()[f * 2 + 1];
            },
            [&] {
              echo.reset();
              reverb.emplace(*room, mix.room);
              stage = Stage::Room;
            });
      case Stage::Room:
        if (reverb->Run(kSlice)) {
          reverb.reset();
          stage = Stage::Sum;
        }
        return false;
      case Stage::Sum:
        // From here on the count is in single samples, so a slice covers half as many frames as in
        // Send.
        return Over_Frames(
            dry->Samples().size(),
            [&](size_t i) {
              dry->Samples()[i] += room->Samples()[i];
              peak = std::max(peak, std::fabs(dry->Samples()[i]));
            },
            [&] {
              room.reset();
              stage = Stage::Shape;
            });
      case Stage::Shape: {
        // Level it a touch hot, then round off the few peaks the drums leave standing.
        const float gain = peak > 1e-9f ? 1.1f / peak : 1.0f;
        // The gain is worked out anew at each step but stays the same, as `peak` no longer
        // changes. A peak of 2.0 gives 0.55, which puts the loudest sample at 1.1 before clipping;
        // silence avoids the division.
        return Over_Frames(
            dry->Samples().size(),
            [&](size_t i) {
              float& s = dry->Samples()[i];
              s = Soft_Clip(s * gain);
              shapedPeak = std::max(shapedPeak, std::fabs(s));
            },
            [&] {
              pcm.resize(dry->Samples().size());
              stage = Stage::Level;
            });
      }
      case Stage::Level: {
        // The loudest sample ends at 0.89 * 32767, about 29163, and silence stays 0.
        const float gain = shapedPeak > 1e-9f ? 0.89f * 32767.0f / shapedPeak : 0.0f;
        return Over_Frames(
            dry->Samples().size(),
            [&](size_t i) {
              const float s = dry->Samples()[i] * gain;
              // The cast cuts toward zero, so half is added away from zero first: -2.7 becomes
              // -3.2 and then -3.
              pcm[i] = int16_t(s < 0 ? s - 0.5f : s + 0.5f);
            },
            [&] {
              dry.reset();
              stage = Stage::Done;
            });
      }
      case Stage::Done:
        return true;
    }
    return true;
  }

  // Runs `each` over the next slice of 0..count; `done` once all are through.
  template <class Each, class Done>
  bool Over_Frames(size_t count, Each each, Done done) {
    const size_t end = std::min(count, next + kSlice);
    for (; next < end; ++next) each(next);
    // The cursor is cleared before `done` switches the stage, ready for the next one. The result
    // is false even then, so that Step is called again for the new stage; a count of 0 goes
    // straight to `done`.
    if (next >= count) {
      next = 0;
      done();
    }
    return false;
  }

  Sound_Buffer& Bus_Buffer(Bus bus) { return bus == Bus::Room ? *room : bus == Bus::Echo ? *echo : *dry; }

  void Mix_Event(const Arrangement::Event& e) {
    Sound_Buffer& bus = Bus_Buffer(e.part.bus);
    const double at = piece.Seconds(e.beat);
    if (e.isHit) {
      // Each sound is made at its first hit and kept for the later ones; a null pointer means not
      // made yet.
      if (!made[e.sound]) made[e.sound] = std::make_unique<Mono>(piece.sounds[e.sound]());
      bus.Mix_In(at, *made[e.sound], e.gain, e.part.pan);
      return;
    }
    const double held = piece.Seconds(e.beats);
    if (e.part.voice == Voice::Pad) {
      // Two voices with their own detuning, one on each side.
      const float left = std::min(1.0f, 1.0f - e.part.pan), right = std::min(1.0f, 1.0f + e.part.pan);
      bus.Mix_In_Channel(at, 0, Rendered(e.part, e.midi, held, 101), e.gain * left);
      bus.Mix_In_Channel(at, 1, Rendered(e.part, e.midi, held, 202), e.gain * right);
      return;
    }
    bus.Mix_In(at, Rendered(e.part, e.midi, held, uint32_t(e.midi)), e.gain, e.part.pan);
  }

  const Mono& Rendered(const Part& part, int midi, double seconds, uint32_t seed) {
    // Gain and pan are left out of the key because they are applied in mixing. Lengths are rounded
    // to milliseconds: 0.35 beats at 144 a minute is 0.1458 s and is filed under 146.
    const auto key = std::tuple{int(part.voice), midi, int(std::lround(seconds * 1000.0)),
                                int(std::lround(part.brightness * 100.0f)), seed};
    auto found = rendered.find(key);
    if (found != rendered.end()) return found->second;
    const int rate = Arrangement::kRate;
    const float hz = Note_Hz(float(midi));
    const float held = float(seconds);
    Mono note;
    switch (part.voice) {
      case Voice::Pad:
        note = Pad(rate, hz, held, part.brightness, seed);
        break;
      case Voice::Brass:
        note = Brass(rate, hz, held, part.brightness);
        break;
      case Voice::Bass:
        note = Bass(rate, hz, held, part.brightness);
        break;
      case Voice::Lead:
        note = Lead(rate, hz, held);
        break;
      case Voice::Electric_Piano:
        note = Electric_Piano(rate, hz, held);
        break;
      case Voice::Pluck:
        // Plucks get more time than they are held: 0.3 s held asks for 0.96 s.
        note = Pluck(rate, hz, 0.6f + 1.2f * held, part.brightness, seed);
        break;
      case Voice::Bell:
        note = Bell(rate, hz, 0.4f + held * 0.5f, 3.5f, 1.4f);
        break;
    }
    // Map entries don't move when others are added, so the returned reference holds until
    // `rendered` is cleared.
    return rendered.emplace(key, std::move(note)).first->second;
  }

  Arrangement piece;
  Mix_Settings mix;
  std::function<void(Arrangement&)> compose;
  Stage stage = Stage::Compose;
  // Index of the next event in Notes, then of the next frame or sample in Over_Frames.
  size_t next = 0;
  // Optional, so that each can be created late and freed as soon as its stage is over.
  std::optional<Sound_Buffer> dry, room, echo;
  std::optional<Ping_Pong_Echo> echoer;
  std::optional<Room_Reverb> reverb;
  std::map<std::tuple<int, int, int, int, uint32_t>, Mono> rendered;
  std::vector<std::unique_ptr<Mono>> made;
  float peak = 0, shapedPeak = 0;
  std::vector<int16_t> pcm;
};

Audio_Clip_Ref Make_Music_Clip(std::string name, float bpm, int bars, const Mix_Settings& mix,
                               std::function<void(Arrangement&)> compose) {
  // Leaves beatsPerBar at its default, as Piece_Maker does, so both get the same length: 12 bars
  // at 120 are 24 s, or 1,058,400 frames.
  const Arrangement timing(bpm, bars);
  // The same rounding the buffers use, so the announced length is the made one.
  const size_t frames = std::max<size_t>(1, size_t(std::llround(timing.Length_Seconds() * Arrangement::kRate)));
  return Audio_Clip::Deferred(std::move(name), Arrangement::kRate, 2, frames,
                              std::make_unique<Piece_Maker>(bpm, bars, mix, std::move(compose)));
}

}  // namespace sortie::content::music
