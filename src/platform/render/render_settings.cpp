/*
 * Holds the render scale in one state that is created, and hooked to engine resets, on first
 * access.
 */
#include "platform/render/render_settings.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/engine.h"

namespace sortie {
namespace {

struct Render_Settings_State {
  float renderScale = 1.0f;
};

// An engine reset (a new test) puts the settings back to their defaults.
struct Reset_On_Engine_Reset final : Frame_Service {
  void Reset() override { Render_Settings::Reset(); }
};

Render_Settings_State& S() {
  static Render_Settings_State state;
  static Reset_On_Engine_Reset resetter;
  // A static initialiser runs once, so the service is added a single time.
  static const bool registered = (Engine::Add_Service(resetter), true);
  (void)registered;
  return state;
}

}  // namespace

float Render_Settings::Render_Scale() { return S().renderScale; }

void Render_Settings::Set_Render_Scale(float scale) {
  // Clamping would let NaN through, so non-finite input becomes 1; 0.1 becomes 0.25.
  S().renderScale = std::isfinite(scale) ? std::clamp(scale, 0.25f, 1.0f) : 1.0f;
}

void Render_Settings::Reset() { S() = Render_Settings_State{}; }

}  // namespace sortie
