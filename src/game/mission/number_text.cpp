/*
 * Turns a number into fixed-point text by rounding it to a whole count of its last digit and then
 * splitting that integer around the point.
 */
#include "game/mission/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace sortie {

std::string Fixed_Text(double value, int decimals) {
  decimals = std::clamp(decimals, 0, 6);
  if (!std::isfinite(value)) value = 0;
  double scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  const double scaled = std::fabs(value) * scale;
  if (scaled >= 9e15) {  // beyond whole-number precision: nothing to round
    char wide[512];
    std::snprintf(wide, sizeof wide, "%.*f", decimals, value);
    return wide;
  }
  // A float carries about 24 bits: treat anything that close to a half as one.
  const double slack = scaled * 0x1p-23;
  // 12.45f with one decimal scales to just under 124.5; the slack lifts it past the half, so the
  // floor gives 125.
  const auto units = int64_t(std::floor(scaled + 0.5 + slack));
  int64_t whole = units, fraction = 0;
  int64_t divisor = 1;
  for (int i = 0; i < decimals; ++i) divisor *= 10;
  whole = units / divisor;
  fraction = units % divisor;
  char text[64];
  // A value that rounds to zero drops its sign: -0.04 with one decimal reads "0.0".
  const char* sign = (value < 0 && units != 0) ? "-" : "";
  if (decimals == 0) {
    std::snprintf(text, sizeof text, "%s%lld", sign, static_cast<long long>(whole));
  } else {
    std::snprintf(text, sizeof text, "%s%lld.%0*lld", sign, static_cast<long long>(whole), decimals,
                  static_cast<long long>(fraction));
  }
  return text;
}

}  // namespace sortie
