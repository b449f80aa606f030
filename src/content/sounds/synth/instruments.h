#pragma once
// Tuned instruments for music, chimes and stingers. Each returns one note as
// a mono sound: from its onset until its tail has died away, peaking near 1.
// `held` is how long the key is down, in seconds.
#include <cstdint>
#include <vector>

namespace sortie::content::synth {

using Mono = std::vector<float>;

// Fades the last quarter of a decaying sound to nothing, so a note cut to
// length dies away instead of stopping.
Mono Faded_Tail(Mono sound);

// A struck bell (FM): `ratio` 3.5 rings glassy, 1.4 like a church bell.
Mono Bell(int rate, float hz, float decay, float ratio = 3.5f, float index = 2.0f);
// A soft electric piano: warm body with a short metallic tine at the onset.
Mono Electric_Piano(int rate, float hz, float held);
// A plucked string (Karplus-Strong). `brightness` 0..1.
Mono Pluck(int rate, float hz, float decay, float brightness, uint32_t seed);
// A wide synth pad of detuned saws through a gentle low-pass; one side of a
// stereo pad (render it twice with two seeds for width).
Mono Pad(int rate, float hz, float held, float brightness, uint32_t seed);
// Brass: saws whose filter opens with the attack, vibrato once it sustains.
Mono Brass(int rate, float hz, float held, float brightness);
// A plucky synth bass with a sub sine underneath.
Mono Bass(int rate, float hz, float held, float brightness);
// A singing square-and-saw lead with delayed vibrato.
Mono Lead(int rate, float hz, float held);

}  // namespace sortie::content::synth
