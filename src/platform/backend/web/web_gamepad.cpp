#include "platform/backend/web/web_gamepad.h"

#include <emscripten/html5.h>

#include <array>
#include <string_view>

#include "platform/input/gamepad_input.h"

namespace sortie::web {
namespace {

// The browser's standard layout: button numbers for the game's buttons, in
// the order of Gamepad_Button (and the default map of a pad without it).
constexpr std::array<int, size_t(Gamepad_Button::Count)> kStandard_Buttons{
    0,   // A
    1,   // B
    2,   // X
    3,   // Y
    4,   // left bumper
    5,   // right bumper
    8,   // back (select)
    9,   // start
    16,  // guide
    10,  // left thumb
    11,  // right thumb
    12,  // d-pad up
    15,  // d-pad right
    13,  // d-pad down
    14,  // d-pad left
};
constexpr int kLeft_Trigger_Button = 6, kRight_Trigger_Button = 7;

// The first pad with the standard layout, else the first connected one.
// A pad the browser does not know (mapping "") is read by the standard
// numbers too: most pads list their sticks as axes 0 to 3 and their face
// buttons and shoulders first, so the game still flies on one.
bool First_Pad(EmscriptenGamepadEvent& pad) {
  if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return false;
  const int count = emscripten_get_num_gamepads();
  int fallback = -1;
  for (int i = 0; i < count; ++i) {
    if (emscripten_get_gamepad_status(i, &pad) != EMSCRIPTEN_RESULT_SUCCESS || !pad.connected) continue;
    if (std::string_view(pad.mapping) == "standard") return true;
    if (fallback < 0) fallback = i;
  }
  return fallback >= 0 && emscripten_get_gamepad_status(fallback, &pad) == EMSCRIPTEN_RESULT_SUCCESS;
}

}  // namespace

void Poll_Gamepad() {
  EmscriptenGamepadEvent pad;
  if (!First_Pad(pad)) {
    if (Gamepad_Input::Is_Connected()) Gamepad_Input::Disconnect();
    return;
  }
  auto axis = [&](int i) { return i < pad.numAxes ? float(pad.axis[i]) : 0.0f; };
  auto analog = [&](int i) { return i < pad.numButtons ? float(pad.analogButton[i]) : 0.0f; };
  // The page gives triggers as buttons pressed 0..1; the game reads them as
  // axes from -1 (released) to 1.
  const std::array<float, size_t(Gamepad_Axis::Count)> axes{
      axis(0), axis(1), axis(2), axis(3), analog(kLeft_Trigger_Button) * 2 - 1, analog(kRight_Trigger_Button) * 2 - 1};
  std::array<uint8_t, size_t(Gamepad_Button::Count)> buttons{};
  for (size_t b = 0; b < buttons.size(); ++b) {
    const int i = kStandard_Buttons[b];
    buttons[b] = i < pad.numButtons && pad.digitalButton[i] ? 1 : 0;
  }
  Gamepad_Input::Set_State(axes, buttons);
}

}  // namespace sortie::web
