/*
 * Keeps one volume and one list of enabled listeners for the whole program; enabling appends,
 * disabling or destruction removes, so when the newest goes, the one enabled before it hears
 * again.
 */
#include "platform/audio/audio_listener.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/log/log.h"

namespace sortie {
namespace {
struct Listener_State {
  float volume = 1;
  std::vector<Audio_Listener*> enabled;  // the last one hears
};
Listener_State& S() {
  static Listener_State state;
  return state;
}
}  // namespace

Audio_Listener::~Audio_Listener() { std::erase(S().enabled, this); }

void Audio_Listener::Set_Volume(float volume) {
  // std::clamp would let a NaN through, since every comparison with it is false.
  if (std::isnan(volume)) {
    Log::Error("The listener volume was set to a value that is not a number.");
    return;
  }
  Audio_System::Get();  // its scene loads and engine resets put the volume back
  S().volume = std::clamp(volume, 0.0f, 1.0f);
}

float Audio_Listener::Volume() { return S().volume; }

Audio_Listener* Audio_Listener::Active() { return S().enabled.empty() ? nullptr : S().enabled.back(); }

void Audio_Listener::Reset() { S() = Listener_State{}; }

void Audio_Listener::On_Enable() {
  // Erasing first keeps a listener from being listed twice: with A, B listed, enabling A gives B,
  // A.
  std::erase(S().enabled, this);
  S().enabled.push_back(this);
}

void Audio_Listener::On_Disable() { std::erase(S().enabled, this); }

}  // namespace sortie
