#include "platform/input/gamepad_input.h"

#include <algorithm>
#include <array>

namespace sortie {
namespace {
struct Gamepad_State {
  bool connected = false;
  std::array<float, size_t(Gamepad_Axis::Count)> axes{};
  std::array<bool, size_t(Gamepad_Button::Count)> buttons{};
};
Gamepad_State& S() {
  static Gamepad_State state;
  return state;
}
}  // namespace

void Gamepad_Input::Set_State(std::span<const float> axes, std::span<const uint8_t> buttons) {
  Gamepad_State& s = S();
  s = Gamepad_State{};
  s.connected = true;
  for (size_t i = 0; i < s.axes.size() && i < axes.size(); ++i)
    s.axes[i] = std::clamp(axes[i], -1.0f, 1.0f);
  for (size_t i = 0; i < s.buttons.size() && i < buttons.size(); ++i) s.buttons[i] = buttons[i] != 0;
}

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
