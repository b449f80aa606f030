/*
 * Turns the window's key events into queued game input, with `held` remembering which keys were
 * last queued as down. On_Key looks up the code, filters out repeats and browser shortcuts and
 * queues only changes; Release_Keys empties the same table. The callback's return value decides
 * whether the browser's own action is suppressed.
 */
#include "platform/backend/web/web_keys.h"

#include <emscripten/html5.h>

#include <array>
#include <utility>

namespace sortie::web {
namespace {

constexpr std::array<std::pair<std::string_view, Key>, 33> kCodes{{
    {"Escape", Key::Escape},         {"Space", Key::Space},           {"Enter", Key::Enter},
    {"NumpadEnter", Key::Enter},     {"Tab", Key::Tab},               {"Backspace", Key::Backspace},
    {"ArrowLeft", Key::Left},        {"ArrowRight", Key::Right},      {"ArrowUp", Key::Up},
    {"ArrowDown", Key::Down},        {"KeyA", Key::A},                {"KeyD", Key::D},
    {"KeyS", Key::S},                {"KeyW", Key::W},                {"KeyJ", Key::J},
    {"KeyK", Key::K},                {"KeyL", Key::L},                {"KeyI", Key::I},
    {"KeyZ", Key::Z},                {"KeyX", Key::X},                {"KeyC", Key::C},
    {"KeyV", Key::V},                {"KeyF", Key::F},                {"KeyB", Key::B},
    {"KeyQ", Key::Q},                {"KeyE", Key::E},                {"ShiftLeft", Key::Left_Shift},
    {"ShiftRight", Key::Right_Shift}, {"ControlLeft", Key::Left_Control}, {"ControlRight", Key::Right_Control},
    {"F1", Key::F1},                 {"F11", Key::F11},               {"F12", Key::F12},
}};

std::array<bool, size_t(Key::Count)> held{};

bool Is_Browser_Key(Key key) { return key == Key::F1 || key == Key::F11 || key == Key::F12 || key == Key::Tab; }

EM_BOOL On_Key(int type, const EmscriptenKeyboardEvent* e, void*) {
  const std::optional<Key> key = Key_From_Code(e->code);
  if (!key) return EM_FALSE;
  const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
  // Auto-repeat is not queued, yet it is still kept from the page, or a held arrow would go on
  // scrolling it.
  if (down && e->repeat) return !Is_Browser_Key(*key);
  // A shortcut with Ctrl, Alt or Meta is the browser's (Ctrl+R, Alt+Left);
  // its keyup still comes so nothing stays held.
  const bool shortcut = e->ctrlKey || e->altKey || e->metaKey;
  // Pressing Ctrl sets ctrlKey on its own event, so both Ctrl keys are exempt; otherwise their
  // presses would never register.
  if (down && shortcut && *key != Key::Left_Control && *key != Key::Right_Control) return EM_FALSE;
  // The keyup of a shortcut left to the browser finds the key not held and queues nothing.
  if (held[size_t(*key)] != down) {
    held[size_t(*key)] = down;
    Input::Queue_Key(*key, down);
  }
  return !Is_Browser_Key(*key);
}

}  // namespace

std::optional<Key> Key_From_Code(std::string_view code) {
  for (const auto& [name, key] : kCodes)
    if (name == code) return key;
  return std::nullopt;
}

void Listen_For_Keys() {
  // EM_TRUE asks for the capture phase, so the window hears a key before the elements inside the
  // page do.
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, On_Key);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, On_Key);
}

void Release_Keys() {
  for (size_t i = 0; i < held.size(); ++i) {
    if (!held[i]) continue;
    // Cleared as well, so a late keyup does not queue a second release.
    held[i] = false;
    Input::Queue_Key(Key(i), false);
  }
}

}  // namespace sortie::web
