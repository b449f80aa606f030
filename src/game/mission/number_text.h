#pragma once
// Numbers as every screen of the game shows them: fixed point, rounded half
// away from zero. The result, the HUD and the scoreboard all go through here
// so the same number never reads two ways.
#include <string>

namespace sortie {

// `value` with `decimals` digits after the point (0..6). The number is
// rounded as the decimal it stands for: a value that is exactly a float
// (most of the game's figures are) stands for the shortest decimal that
// reads back as that float, so 12.45f shows as "12.5" although the float
// lies a little below 12.45. Whole numbers show every digit, however large.
std::string Fixed_Text(double value, int decimals);

}  // namespace sortie
