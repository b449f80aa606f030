#include "game/mission/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace sortie {
namespace {

// The decimal with the fewest significant digits that reads back as the
// same float (or double), in "%e" form.
std::string Shortest_Scientific(double value, bool asFloat) {
  char text[48] = "0e+00";
  const int most = asFloat ? 9 : 17;  // always enough to read back exactly
  for (int digits = 1; digits <= most; ++digits) {
    std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
    const bool same = asFloat ? std::strtof(text, nullptr) == float(value) : std::strtod(text, nullptr) == value;
    if (same) break;
  }
  return text;
}

bool Is_A_Float_Fraction(double value) {
  // Whole numbers are taken as they are: a float's shortest decimal of a
  // large whole number (1073741824 reads back from "1.0737418e+09") is not
  // the number a count or a balance means.
  return value != std::floor(value) && std::fabs(value) < 1e38 && double(float(value)) == value;
}

}  // namespace

std::string Fixed_Text(double value, int decimals) {
  decimals = std::clamp(decimals, 0, 6);
  if (!std::isfinite(value)) value = 0;
  const std::string text = Shortest_Scientific(std::fabs(value), Is_A_Float_Fraction(value));

  // "d.ddde+XX": the significant digits and the place of the first one.
  std::string significant;
  size_t i = 0;
  for (; i < text.size() && text[i] != 'e'; ++i)
    if (text[i] >= '0' && text[i] <= '9') significant += text[i];
  const int exponent = i < text.size() ? std::atoi(text.c_str() + i + 1) : 0;
  const auto digit_at = [&](int place) {  // the digit worth 10^place
    const int index = exponent - place;
    return index >= 0 && index < int(significant.size()) ? significant[size_t(index)] - '0' : 0;
  };

  // The digits kept, most significant first, from the units (or the first
  // digit) down to the last decimal; then half away from zero on the next.
  const int top = std::max(exponent, 0);
  std::vector<int> digits;
  for (int place = top; place >= -decimals; --place) digits.push_back(digit_at(place));
  if (digit_at(-decimals - 1) >= 5) {
    size_t k = digits.size();
    while (k > 0 && digits[k - 1] == 9) digits[--k] = 0;
    if (k == 0) digits.insert(digits.begin(), 1);
    else ++digits[k - 1];
  }

  const size_t wholeDigits = digits.size() - size_t(decimals);
  std::string out;
  for (size_t k = 0; k < digits.size(); ++k) {
    if (k == wholeDigits) out += '.';
    if (out.empty() && digits[k] == 0 && k + 1 < wholeDigits) continue;  // leading zeros
    out += char('0' + digits[k]);
  }
  const bool nonZero = std::any_of(digits.begin(), digits.end(), [](int d) { return d != 0; });
  return (value < 0 && nonZero ? "-" : "") + out;
}

}  // namespace sortie
