#pragma once
// Numbers as the HUD shows them: fixed point, rounded half away from zero.
#include <string>

namespace sortie {

// `value` with `decimals` digits after the point (0..6). A float that lies
// within its own precision of a half rounds away from zero, so 12.45f shows
// as "12.5" although the nearest float is a little below 12.45.
std::string Fixed_Text(double value, int decimals);

}  // namespace sortie
