/*
 * Keeps one process-wide render scale plus an optional forced one that hides it. Setters limit
 * their value before storing it, so readers need no check. The state is created on first use,
 * which also registers for engine resets.
 */
#include "platform/render/render_settings.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/scene/engine.h"

namespace sortie {
namespace {

struct Render_Settings_State {
  float renderScale = 1.0f;
  std::optional<float> forcedScale;
};

// Non-finite input becomes 1, since NaN would pass through clamp unchanged; 0.1 becomes 0.25.
float Drawable_Scale(float scale) { return std::isfinite(scale) ? std::clamp(scale, 0.25f, 1.0f) : 1.0f; }

// An engine reset (a new test) puts the settings back to their defaults.
struct Reset_On_Engine_Reset final : Frame_Service {
  void Reset() override { Render_Settings::Reset(); }
};

Render_Settings_State& S() {
  static Render_Settings_State state;
  static Reset_On_Engine_Reset resetter;
  static const bool registered = (Engine::Add_Service(resetter), true);
  (void)registered;
  return state;
}

}  // namespace

float Render_Settings::Render_Scale() { return S().forcedScale.value_or(S().renderScale); }

// Stored even while a scale is forced, so it takes effect upon release.
void Render_Settings::Set_Render_Scale(float scale) { S().renderScale = Drawable_Scale(scale); }

void Render_Settings::Force_Render_Scale(float scale) { S().forcedScale = Drawable_Scale(scale); }

void Render_Settings::Release_Forced_Render_Scale() { S().forcedScale.reset(); }

bool Render_Settings::Render_Scale_Is_Forced() { return S().forcedScale.has_value(); }

// Drops the forced scale too.
void Render_Settings::Reset() { S() = Render_Settings_State{}; }

}  // namespace sortie
