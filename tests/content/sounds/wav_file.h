#pragma once
// Writes a clip as a 16-bit WAV file, so a person can listen to what the
// synthesis made (the sound tests do it when SORTIE_AUDIO_DUMP names a folder).
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/audio/audio_clip.h"

namespace sortie::test {

inline bool Write_Wav_File(const Audio_Clip& clip, const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const uint32_t channels = uint32_t(clip.Channels());
  const uint32_t rate = uint32_t(clip.Sample_Rate());
  const uint32_t dataBytes = uint32_t(clip.Frames() * channels * 2);
  auto u32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, file); };
  auto u16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, file); };
  std::fwrite("RIFF", 1, 4, file);
  u32(36 + dataBytes);
  std::fwrite("WAVEfmt ", 1, 8, file);
  u32(16);
  u16(1);
  u16(uint16_t(channels));
  u32(rate);
  u32(rate * channels * 2);
  u16(uint16_t(channels * 2));
  u16(16);
  std::fwrite("data", 1, 4, file);
  u32(dataBytes);
  for (size_t f = 0; f < clip.Frames(); ++f)
    for (uint32_t c = 0; c < channels; ++c) {
      const float s = clip.Sample(f, int(c));
      const float clamped = s > 1.0f ? 1.0f : (s < -1.0f ? -1.0f : s);
      u16(uint16_t(int16_t(clamped * 32767.0f)));
    }
  return std::fclose(file) == 0;
}

}  // namespace sortie::test
