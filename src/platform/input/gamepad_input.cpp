/*
 * Holds one gamepad state that the backend fills through Set_State and the input step reads.
 * Beside the latest sample it gathers what happened across several samples, until Begin_Samples
 * starts a new round.
 */
#include "platform/input/gamepad_input.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sortie {
namespace {
struct Gamepad_State {
  bool connected = false;
  std::array<float, size_t(Gamepad_Axis::Count)> axes{};
  std::array<bool, size_t(Gamepad_Button::Count)> buttons{};
  // Since the last input step.
  std::array<float, size_t(Gamepad_Axis::Count)> peaks{};
  std::array<bool, size_t(Gamepad_Button::Count)> wentDown{};
  bool sampled = false;
};
Gamepad_State& S() {
  static Gamepad_State state;
  return state;
}
}  // namespace

void Gamepad_Input::Set_State(std::span<const float> axes, std::span<const uint8_t> buttons) {
  Gamepad_State& s = S();
  // The old state is copied because the arrays are cleared next, and both the peaks and the button
  // edges compare against it.
  const Gamepad_State before = s;
  s.connected = true;
  s.axes.fill(0.0f);
  s.buttons.fill(false);
  for (size_t i = 0; i < s.axes.size() && i < axes.size(); ++i)
    s.axes[i] = std::isnan(axes[i]) ? 0.0f : std::clamp(axes[i], -1.0f, 1.0f);
  for (size_t i = 0; i < s.buttons.size() && i < buttons.size(); ++i) s.buttons[i] = buttons[i] != 0;
  // The first sample of a round replaces the old peak and later ones can only raise it: 0.9
  // followed by -1 leaves 0.9.
  for (size_t i = 0; i < s.axes.size(); ++i)
    s.peaks[i] = before.sampled ? std::max(before.peaks[i], s.axes[i]) : s.axes[i];
  for (size_t i = 0; i < s.buttons.size(); ++i)
    s.wentDown[i] = before.wentDown[i] || (s.buttons[i] && !before.buttons[i]);
  s.sampled = true;
}

bool Gamepad_Input::Went_Down(Gamepad_Button button) {
  return button < Gamepad_Button::Count && S().wentDown[size_t(button)];
}

float Gamepad_Input::Axis_Peak(Gamepad_Axis axis) {
  if (axis >= Gamepad_Axis::Count) return 0.0f;
  const Gamepad_State& s = S();
  return s.sampled ? s.peaks[size_t(axis)] : s.axes[size_t(axis)];
}

// Call it after the round's readers, since it clears the presses they look for. A button still
// held does not count as going down again.
void Gamepad_Input::Begin_Samples() {
  Gamepad_State& s = S();
  s.wentDown.fill(false);
  s.peaks = s.axes;
  s.sampled = false;
}

// Also drops gathered presses and peaks, so a button held as the pad goes away reads as released.
void Gamepad_Input::Disconnect() { S() = Gamepad_State{}; }
bool Gamepad_Input::Is_Connected() { return S().connected; }

float Gamepad_Input::Axis(Gamepad_Axis axis) {
  return axis < Gamepad_Axis::Count ? S().axes[size_t(axis)] : 0.0f;
}

bool Gamepad_Input::Button(Gamepad_Button button) {
  return button < Gamepad_Button::Count && S().buttons[size_t(button)];
}

void Gamepad_Input::Reset() { S() = Gamepad_State{}; }

}  // namespace sortie
