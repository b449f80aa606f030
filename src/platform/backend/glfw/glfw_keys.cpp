/*
 * Turns GLFW key codes into the game's keys and picks out the presses that switch fullscreen;
 * neither function keeps state, and the window's key callback asks about fullscreen first, so an
 * Alt+Enter press never becomes a game key.
 */
#include "platform/backend/glfw/glfw_keys.h"

#include <GLFW/glfw3.h>

namespace sortie::glfw {

std::optional<Key> Key_From_Glfw(int k) {
  switch (k) {
    case GLFW_KEY_ESCAPE: return Key::Escape;
    case GLFW_KEY_SPACE: return Key::Space;
    case GLFW_KEY_ENTER: return Key::Enter;
    // Both Enter keys share one Key, so letting go of one queues a release even while the other is
    // held.
    case GLFW_KEY_KP_ENTER: return Key::Enter;
    case GLFW_KEY_TAB: return Key::Tab;
    case GLFW_KEY_BACKSPACE: return Key::Backspace;
    case GLFW_KEY_LEFT: return Key::Left;
    case GLFW_KEY_RIGHT: return Key::Right;
    case GLFW_KEY_UP: return Key::Up;
    case GLFW_KEY_DOWN: return Key::Down;
    // GLFW letter codes name places on a US keyboard, not printed letters: GLFW_KEY_W is the key
    // marked Z on a French one.
    case GLFW_KEY_A: return Key::A;
    case GLFW_KEY_D: return Key::D;
    case GLFW_KEY_S: return Key::S;
    case GLFW_KEY_W: return Key::W;
    case GLFW_KEY_J: return Key::J;
    case GLFW_KEY_K: return Key::K;
    case GLFW_KEY_L: return Key::L;
    case GLFW_KEY_I: return Key::I;
    case GLFW_KEY_Z: return Key::Z;
    case GLFW_KEY_X: return Key::X;
    case GLFW_KEY_C: return Key::C;
    case GLFW_KEY_V: return Key::V;
    case GLFW_KEY_F: return Key::F;
    case GLFW_KEY_B: return Key::B;
    case GLFW_KEY_Q: return Key::Q;
    case GLFW_KEY_E: return Key::E;
    case GLFW_KEY_LEFT_SHIFT: return Key::Left_Shift;
    case GLFW_KEY_RIGHT_SHIFT: return Key::Right_Shift;
    case GLFW_KEY_LEFT_CONTROL: return Key::Left_Control;
    case GLFW_KEY_RIGHT_CONTROL: return Key::Right_Control;
    case GLFW_KEY_F1: return Key::F1;
    case GLFW_KEY_F11: return Key::F11;
    case GLFW_KEY_F12: return Key::F12;
    default: return std::nullopt;
  }
}

bool Toggles_Fullscreen(int key, int action, int mods) {
  if (action != GLFW_PRESS) return false;
  if (key == GLFW_KEY_F11) return true;
  // The modifiers are a bit set, so Alt is tested by its bit: Alt+Shift+Enter counts too.
  return (key == GLFW_KEY_ENTER || key == GLFW_KEY_KP_ENTER) && (mods & GLFW_MOD_ALT) != 0;
}

}  // namespace sortie::glfw
