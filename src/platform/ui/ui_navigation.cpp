#include "platform/ui/ui_navigation.h"

#include <array>
#include <limits>
#include <vector>

#include "platform/input/gamepad_input.h"
#include "platform/input/input.h"
#include "platform/object/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/on_screen_joystick.h"
#include "platform/ui/ui_frame.h"

namespace sortie {
namespace {

struct Shown_Button {
  Button* button;
  Vec2 centre;  // screen pixels
};

struct State {
  Ref<Button> focused;
  std::array<bool, size_t(Gamepad_Button::Count)> padHeld{};
};
State& Current() {
  static State state;
  return state;
}

// Went down this frame: pad buttons have no events of their own.
bool Pad_Down(Gamepad_Button b) {
  bool& held = Current().padHeld[size_t(b)];
  const bool now = Gamepad_Input::Button(b);
  const bool down = now && !held;
  // Stored whatever the result, so that a held button reports once and its release arms it again.
  held = now;
  return down;
}

struct Shown {
  std::vector<Shown_Button> buttons;
  bool stick = false;
};

// Buttons whose graphic is drawn this frame, in draw order, once each.
Shown Read_Shown() {
  Shown out;
  for (const Laid_Out_Canvas& canvas : Lay_Out_Interface(Scene_Manager::Active(), Interface_Use::Input)) {
    for (const Drawn_Graphic& drawn : canvas.graphics) {
      Game_Object& object = drawn.graphic->gameObject();
      if (object.Get_Component<On_Screen_Joystick>()) out.stick = true;
      Button* button = object.Get_Component<Button>();
      if (!button || !button->Is_Interactable()) continue;
      bool seen = false;
      for (const Shown_Button& s : out.buttons) seen = seen || s.button == button;
      if (!seen) out.buttons.push_back({button, drawn.placement.toScreen.Apply(drawn.placement.box.Center())});
    }
  }
  return out;
}

const Shown_Button* Find(const Shown& shown, const Button* button) {
  for (const Shown_Button& s : shown.buttons)
    if (s.button == button) return &s;
  return nullptr;
}

// The top-left one: where a reader starts.
const Shown_Button* First(const Shown& shown) {
  // Centres within a pixel in height count as one row: at y 500 and 500.5 the smaller x wins.
  const Shown_Button* best = nullptr;
  for (const Shown_Button& s : shown.buttons)
    if (!best || s.centre.y > best->centre.y + 1 || (s.centre.y > best->centre.y - 1 && s.centre.x < best->centre.x))
      best = &s;
  return best;
}

// The nearest button ahead, sideways distance counting double, so the
// focus keeps to a row or column when there is one.
const Shown_Button* Next(const Shown& shown, const Shown_Button& from, Vec2 direction) {
  const Shown_Button* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (const Shown_Button& s : shown.buttons) {
    const Vec2 d = s.centre - from.centre;
    const float ahead = glm::dot(d, direction);
    if (s.button == from.button || ahead <= 1) continue;
    // The cross product is the sideways distance. Going right, a button at offset (100, 0) scores
    // 100 and one at (60, 30) scores 60 + 2 * 30 = 120, so the farther one in the row wins.
    const float score = ahead + 2 * glm::abs(d.x * direction.y - d.y * direction.x);
    if (score < bestScore) {
      bestScore = score;
      best = &s;
    }
  }
  return best;
}

// The last drawn of the shown buttons with that mark: the one on top.
Button* Topmost(const Shown& shown, bool Button::*mark) {
  for (auto s = shown.buttons.rbegin(); s != shown.buttons.rend(); ++s)
    if (s->button->*mark) return s->button;
  return nullptr;
}

void Focus(Button* button) {
  // Fetched before the state changes; both refreshes come after it, so a button that asks
  // Focused() then gets the new answer.
  Button* old = Current().focused.Get();
  Current().focused = button ? Ref<Button>(*button) : Ref<Button>();
  if (old) old->Refresh_Focus();
  if (button) button->Refresh_Focus();
}

}  // namespace

Button* UI_Navigation::Focused() {
  Button* b = Current().focused.Get();
  return b && b->Is_Interactable() ? b : nullptr;
}

void UI_Navigation::Set_Focus(Button* button) { Focus(button); }

void UI_Navigation::Reset() { Current() = State{}; }

void UI_Navigation::Apply_Frame() {
  using B = Gamepad_Button;
  Vec2 direction(0);
  if (Input::Get_Key_Down(Key::Left) || Pad_Down(B::Dpad_Left)) direction = Vec2(-1, 0);
  if (Input::Get_Key_Down(Key::Right) || Pad_Down(B::Dpad_Right)) direction = Vec2(1, 0);
  if (Input::Get_Key_Down(Key::Up) || Pad_Down(B::Dpad_Up)) direction = Vec2(0, 1);
  if (Input::Get_Key_Down(Key::Down) || Pad_Down(B::Dpad_Down)) direction = Vec2(0, -1);
  const bool press = Input::Get_Key_Down(Key::Enter) || Pad_Down(B::A);
  const bool back = Input::Get_Key_Down(Key::Escape);
  // B is a flying control too (zoom): it only ever closes a window.
  const bool cancel = back || Pad_Down(B::B);
  if (direction == Vec2(0) && !press && !cancel) return;

  const Shown shown = Read_Shown();
  if (shown.stick && !cancel) return;  // the arrows and A fly the aircraft
  const Shown_Button* focused = Find(shown, Current().focused.Get());
  if (cancel) {
    if (Button* close = Topmost(shown, &Button::isCancel)) {
      close->Click();
    } else if (Button* open = back ? Topmost(shown, &Button::opensOnBack) : nullptr) {
      open->Click();
    }
    return;
  }
  if (!focused) {
    // Show the focus first; a blind press could start anything.
    const Shown_Button* first = First(shown);
    Focus(first ? first->button : nullptr);
    return;
  }
  if (direction != Vec2(0)) {
    if (const Shown_Button* next = Next(shown, *focused, direction)) Focus(next->button);
    return;
  }
  focused->button->Click();
}

}  // namespace sortie
