#pragma once
// Keys and gamepad buttons work the on-screen controls the way a finger
// would, so the game only ever sees its on-screen controls: a binding
// presses every control of its name (Pointer_Trigger::controlName) while
// any of its keys or buttons is held, and the stick keys and the left stick
// move the on-screen stick.
//
//   control  keyboard            gamepad
//   fire     Space, J            A, right bumper, right trigger
//   boost    Shift, K            X, left bumper, left trigger
//   zoom     Z, L                B
//   view     V, C                Y
//   stick    arrow keys, WASD    left stick, D-pad
//   back     Escape              Back (the window on top closes; with none
//                                open, the options open: UI_Navigation)
#include <string>
#include <utility>
#include <vector>

#include "platform/input/gamepad_input.h"
#include "platform/input/input.h"
#include "platform/math/types.h"

namespace sortie {

struct Control_Binding {
  std::string control;  // the controlName it presses
  std::vector<Key> keys;
  std::vector<Gamepad_Button> buttons;
  // A trigger that presses once pulled past the threshold (-1 released .. 1).
  Gamepad_Axis axis = Gamepad_Axis::Count;
  float axisThreshold = 0.5f;
};

struct Stick_Binding {
  std::vector<Key> left, right, up, down;
  std::vector<Gamepad_Button> padLeft, padRight, padUp, padDown;
  Gamepad_Axis axisX = Gamepad_Axis::Left_X;
  Gamepad_Axis axisY = Gamepad_Axis::Left_Y;  // pushed up reads negative
  float deadZone = 0.2f;                      // of the pad's stick, rescaled beyond it
};

// A gamepad button that stands for a key (Back is the back key).
struct Gamepad_Key_Binding {
  Gamepad_Button button;
  Key key;
};

class Control_Bindings {
 public:
  // The tables, editable (the defaults are in the comment above).
  static std::vector<Control_Binding>& Controls();
  static Stick_Binding& Stick();
  static std::vector<Gamepad_Key_Binding>& Gamepad_Keys();
  static void Restore_Defaults();

  // The input step: presses and releases controls of the active scene as
  // bindings change state, and moves its sticks while stick input is held.
  static void Apply_Frame();
  // The stick value the keys and the gamepad ask for this frame.
  static Vec2 Stick_Input();
  // Forgets what was held (engine reset); the tables stay.
  static void Reset_State();
};

}  // namespace sortie
