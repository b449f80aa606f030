#pragma once
// Keys as the game sees them. Backends and the headless runner queue events;
// the frame loop makes them visible for one frame (Get_Key_Down/Up).
#include <cstdint>

namespace sortie {

enum class Key : uint8_t {
  Escape, Space, Enter, Tab, Backspace,
  Left, Right, Up, Down,
  A, D, S, W, J, K, L, I, Z, X, C, V, F, B, Q, E,
  Left_Shift, Right_Shift, Left_Control, Right_Control,
  F1, F11, F12,
  Count
};

class Input {
 public:
  static bool Get_Key(Key key);       // held
  static bool Get_Key_Down(Key key);  // went down this frame
  static bool Get_Key_Up(Key key);    // came up this frame

  // From backends and scripts; takes effect in the next frame's input step.
  static void Queue_Key(Key key, bool down);
  // Frame loop: moves queued events into this frame's state.
  static void Begin_Frame();
  static void Reset();
};

}  // namespace sortie
