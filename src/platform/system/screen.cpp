/*
 * Holds one program-wide screen size that Set_Size replaces and Reset returns to its defaults.
 */
#include "platform/system/screen.h"

#include <algorithm>

namespace sortie {
namespace {
struct Screen_State {
  int width = 1280;
  int height = 720;
  float dpiScale = 1.0f;
};
Screen_State& S() {
  static Screen_State state;
  return state;
}
}  // namespace

int Screen::Width() { return S().width; }
int Screen::Height() { return S().height; }
float Screen::Dpi_Scale() { return S().dpiScale; }
void Screen::Set_Size(int width, int height, float dpiScale) {
  // At least one pixel each way: a 0 x 0 window counts as 1 x 1, so dividing by the size is
  // defined.
  S().width = std::max(1, width);
  S().height = std::max(1, height);
  S().dpiScale = dpiScale > 0 ? dpiScale : 1.0f;
}
void Screen::Reset() { S() = Screen_State{}; }

}  // namespace sortie
