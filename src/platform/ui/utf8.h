#pragma once
// UTF-8 to code points. Text comes from data files and translations, so a
// broken sequence becomes U+FFFD and decoding never reads past the end.
#include <string>
#include <string_view>

namespace sortie {

inline constexpr char32_t kReplacement_Character = 0xFFFD;

std::u32string Decode_Utf8(std::string_view text);
std::string Encode_Utf8(std::u32string_view text);

}  // namespace sortie
