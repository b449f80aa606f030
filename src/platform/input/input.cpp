/*
 * Turns queued key events into key state that stays fixed between calls of Begin_Frame. Queue_Key
 * only appends; Begin_Frame replays the queue in order against the held flags and keeps the edges
 * it finds.
 */
#include "platform/input/input.h"

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

namespace sortie {
namespace {
constexpr size_t kKeys = static_cast<size_t>(Key::Count);
struct Input_State {
  std::array<bool, kKeys> held{}, down{}, up{};
  std::vector<std::pair<Key, bool>> queued;
};
Input_State& S() {
  static Input_State state;
  return state;
}
size_t I(Key k) { return static_cast<size_t>(k); }
}  // namespace

bool Input::Get_Key(Key key) { return key < Key::Count && S().held[I(key)]; }
bool Input::Get_Key_Down(Key key) { return key < Key::Count && S().down[I(key)]; }
bool Input::Get_Key_Up(Key key) { return key < Key::Count && S().up[I(key)]; }

void Input::Queue_Key(Key key, bool down) {
  if (key < Key::Count) S().queued.emplace_back(key, down);
}

void Input::Begin_Frame() {
  Input_State& s = S();
  s.down.fill(false);
  s.up.fill(false);
  for (auto [key, isDown] : s.queued) {
    const size_t k = I(key);
    // Only a change of held makes an edge, so repeated downs count once. A press and release in
    // one batch set both down and up.
    if (isDown && !s.held[k]) s.down[k] = true;
    if (!isDown && s.held[k]) s.up[k] = true;
    s.held[k] = isDown;
  }
  s.queued.clear();
}

void Input::Reset() { S() = Input_State{}; }

}  // namespace sortie
