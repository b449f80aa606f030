/*
 * Converts between UTF-8 bytes and code points, putting kReplacement_Character where the input is
 * not valid. The decoder reads the length from the lead byte, gathers continuation bytes and then
 * checks the result; the encoder picks one to four bytes by the size of the code point.
 */
#include "platform/ui/utf8.h"

namespace sortie {

std::u32string Decode_Utf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    const unsigned char lead = s[i];
    int length = 0;
    // The smallest value that needs this length; C0 80 decodes to 0, below 0x80, and is refused as
    // overlong.
    char32_t cp = 0, minimum = 0;
    if (lead < 0x80) {
      out.push_back(lead);
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, cp = lead & 0x07, minimum = 0x10000;
    } else {
      out.push_back(kReplacement_Character);
      ++i;
      continue;
    }
    // E2 82 AC starts with cp 2, then becomes 0x82, then 0x20AC.
    int taken = 1;
    while (taken < length && i + taken < n && (s[i + taken] & 0xC0) == 0x80) {
      cp = (cp << 6) | (s[i + taken] & 0x3F);
      ++taken;
    }
    // Truncated, overlong, surrogate or out-of-range sequences are one
    // replacement character each; decoding goes on after the bytes taken.
    if (taken < length || cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
      out.push_back(kReplacement_Character);
    else
      out.push_back(cp);
    // At least the lead byte is taken, so the loop always advances. E2 82 41 gives one
    // replacement, then 'A'.
    i += taken;
  }
  return out;
}

std::string Encode_Utf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t cp : text) {
    // Replaced before the length is chosen, so a surrogate comes out as the three bytes of U+FFFD.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement_Character;
    if (cp < 0x80) {
      out.push_back(char(cp));
    } else if (cp < 0x800) {
      out.push_back(char(0xC0 | (cp >> 6)));
      out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(char(0xE0 | (cp >> 12)));
      out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(char(0xF0 | (cp >> 18)));
      out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(char(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

}  // namespace sortie
