#pragma once
// The gamepad as the game's input step sees it: the window backend copies the
// first connected pad's state in once a frame (standard layout: sticks'
// y negative when pushed up, triggers -1 released to 1 fully pressed).
#include <cstdint>
#include <span>

namespace sortie {

enum class Gamepad_Button : uint8_t {
  A, B, X, Y, Left_Bumper, Right_Bumper, Back, Start, Guide, Left_Thumb, Right_Thumb,
  Dpad_Up, Dpad_Right, Dpad_Down, Dpad_Left,
  Count
};

enum class Gamepad_Axis : uint8_t { Left_X, Left_Y, Right_X, Right_Y, Left_Trigger, Right_Trigger, Count };

class Gamepad_Input {
 public:
  // Axes and buttons in the order of the enums above; missing entries read
  // as released, extra ones are ignored.
  static void Set_State(std::span<const float> axes, std::span<const uint8_t> buttons);
  static void Disconnect();
  static bool Is_Connected();

  static float Axis(Gamepad_Axis axis);    // 0 while no pad is connected
  static bool Button(Gamepad_Button button);
  // A backend may sample the pad more than once a frame: a button seen down
  // in any sample since the last input step went down, and an axis keeps
  // its highest value, so a tap between two frames is not lost.
  static bool Went_Down(Gamepad_Button button);
  static float Axis_Peak(Gamepad_Axis axis);
  // The input step has read the samples; the next ones start afresh.
  static void Begin_Samples();
  static void Reset();
};

}  // namespace sortie
