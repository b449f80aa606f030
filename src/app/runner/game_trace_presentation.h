#pragma once
// The trace fields of what a player sees and hears around the game: the
// fade over the picture and the sound the mixer lets through.
#include <nlohmann/json.hpp>

namespace sortie::runner {

// "fade": the fader's alpha, 0 clear to 1 covered; null without a fader.
nlohmann::ordered_json Fade_Field();
// "audio": the listener volume (0..1), the mixer's "BGM" and "SE" levels in
// decibels, and the music heard loudest with its volume (null without a
// sound manager).
nlohmann::ordered_json Audio_Fields();

}  // namespace sortie::runner
