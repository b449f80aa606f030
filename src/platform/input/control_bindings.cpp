#include "platform/input/control_bindings.h"

#include <algorithm>

#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/control_presser.h"
#include "platform/ui/on_screen_joystick.h"

namespace sortie {
namespace {

// Sources that hold controls, apart from pointer ids (which the backends
// keep at 0 and above).
constexpr int kStick_Source = -999;
int Source_Of(size_t binding) { return -1000 - int(binding); }

struct Bindings {
  std::vector<Control_Binding> controls;
  Stick_Binding stick;
  std::vector<Gamepad_Key_Binding> gamepadKeys;
};

Bindings Defaults() {
  using B = Gamepad_Button;
  Bindings b;
  b.controls = {
      {"fire", {Key::Space, Key::J}, {B::A, B::Right_Bumper}, Gamepad_Axis::Right_Trigger, 0.5f},
      {"boost", {Key::Left_Shift, Key::Right_Shift, Key::K}, {B::X, B::Left_Bumper}, Gamepad_Axis::Left_Trigger, 0.5f},
      {"zoom", {Key::Z, Key::L}, {B::B}, Gamepad_Axis::Count, 0.5f},
      {"view", {Key::V, Key::C}, {B::Y}, Gamepad_Axis::Count, 0.5f},
  };
  b.stick.left = {Key::Left, Key::A};
  b.stick.right = {Key::Right, Key::D};
  b.stick.up = {Key::Up, Key::W};
  b.stick.down = {Key::Down, Key::S};
  b.stick.padLeft = {B::Dpad_Left};
  b.stick.padRight = {B::Dpad_Right};
  b.stick.padUp = {B::Dpad_Up};
  b.stick.padDown = {B::Dpad_Down};
  b.gamepadKeys = {{B::Back, Key::Escape}};
  return b;
}

Bindings& Table() {
  static Bindings table = Defaults();
  return table;
}

struct Held_State {
  std::vector<bool> controls;
  std::vector<bool> gamepadKeys;
  bool stick = false;
};
Held_State& Held() {
  static Held_State state;
  return state;
}

// A key or button that went down and up again between two frames (a quick
// tap on a slow frame) counts as held for this one frame, so the tap still
// reaches the game.
bool Key_Held(Key k) { return Input::Get_Key(k) || Input::Get_Key_Down(k); }
bool Button_Held(Gamepad_Button b) { return Gamepad_Input::Button(b) || Gamepad_Input::Went_Down(b); }

bool Any_Key(const std::vector<Key>& keys) { return std::any_of(keys.begin(), keys.end(), Key_Held); }
bool Any_Button(const std::vector<Gamepad_Button>& buttons) {
  return std::any_of(buttons.begin(), buttons.end(), Button_Held);
}

bool Is_Held(const Control_Binding& b) {
  if (Any_Key(b.keys) || Any_Button(b.buttons)) return true;
  return b.axis < Gamepad_Axis::Count && Gamepad_Input::Axis_Peak(b.axis) > b.axisThreshold;
}

float Axis_Of(const std::vector<Key>& minus, const std::vector<Key>& plus) {
  return (Any_Key(plus) ? 1.0f : 0.0f) - (Any_Key(minus) ? 1.0f : 0.0f);
}
float Pad_Axis_Of(const std::vector<Gamepad_Button>& minus, const std::vector<Gamepad_Button>& plus) {
  return (Any_Button(plus) ? 1.0f : 0.0f) - (Any_Button(minus) ? 1.0f : 0.0f);
}

}  // namespace

std::vector<Control_Binding>& Control_Bindings::Controls() { return Table().controls; }
Stick_Binding& Control_Bindings::Stick() { return Table().stick; }
std::vector<Gamepad_Key_Binding>& Control_Bindings::Gamepad_Keys() { return Table().gamepadKeys; }
void Control_Bindings::Restore_Defaults() { Table() = Defaults(); }
void Control_Bindings::Reset_State() { Held() = Held_State{}; }

Vec2 Control_Bindings::Stick_Input() {
  const Stick_Binding& s = Stick();
  const Vec2 keys(Axis_Of(s.left, s.right), Axis_Of(s.down, s.up));
  if (keys != Vec2(0)) return keys;
  const Vec2 dpad(Pad_Axis_Of(s.padLeft, s.padRight), Pad_Axis_Of(s.padDown, s.padUp));
  if (dpad != Vec2(0)) return dpad;
  Vec2 pad(Gamepad_Input::Axis(s.axisX), -Gamepad_Input::Axis(s.axisY));
  const float length = glm::length(pad);
  if (length <= s.deadZone || s.deadZone >= 1.0f) return Vec2(0);
  // Rescaled so the value starts at 0 at the dead zone's edge, not with a jump.
  return pad / length * std::min(1.0f, (length - s.deadZone) / (1.0f - s.deadZone));
}

void Control_Bindings::Apply_Frame() {
  Bindings& table = Table();
  Held_State& held = Held();
  held.controls.resize(table.controls.size(), false);
  held.gamepadKeys.resize(table.gamepadKeys.size(), false);
  Scene& scene = Scene_Manager::Active();

  for (size_t i = 0; i < table.controls.size(); ++i) {
    const bool now = Is_Held(table.controls[i]);
    if (now == held.controls[i]) continue;
    held.controls[i] = now;
    // A key press looks like a finger on the control, pressed look and all.
    if (now) {
      Control_Presser::Press(table.controls[i].control, Source_Of(i));
    } else {
      Control_Presser::Release(table.controls[i].control, Source_Of(i));
    }
  }

  const Vec2 stick = Stick_Input();
  const bool stickNow = stick != Vec2(0);
  // Only while stick input is held, or as it ends: a stick a script or a
  // finger moves is left alone otherwise.
  if (stickNow || held.stick)
    for (On_Screen_Joystick* joystick : scene.Find_Objects_Of_Type<On_Screen_Joystick>()) {
      if (joystick->Is_Held_By_Pointer()) continue;  // a finger on the stick has the last word
      if (stickNow) {
        Control_Presser::Hold_Stick(*joystick, stick, kStick_Source);
      } else {
        Control_Presser::Let_Go_Stick(*joystick, kStick_Source);
      }
    }
  held.stick = stickNow;

  for (size_t i = 0; i < table.gamepadKeys.size(); ++i) {
    const bool now = Button_Held(table.gamepadKeys[i].button);
    if (now != held.gamepadKeys[i]) Input::Queue_Key(table.gamepadKeys[i].key, now);
    held.gamepadKeys[i] = now;
  }
  Gamepad_Input::Begin_Samples();
}

}  // namespace sortie
