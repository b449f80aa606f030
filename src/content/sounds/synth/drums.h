#pragma once
// Drum hits as mono sounds peaking near 1. The same hit can be mixed in at
// every step of a pattern, so each kind is rendered once per piece.
#include <cstdint>

#include "content/sounds/synth/instruments.h"

namespace sortie::content::synth {

Mono Kick(int rate);
Mono Snare(int rate, uint32_t seed);
Mono Hat(int rate, bool open, uint32_t seed);
Mono Crash(int rate, uint32_t seed);
Mono Clap(int rate, uint32_t seed);
Mono Tom(int rate, float hz, uint32_t seed);
Mono Timpani(int rate, float hz, float decay, uint32_t seed);

}  // namespace sortie::content::synth
