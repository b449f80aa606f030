#pragma once
// Reads the 16-bit PCM wave files OpenAL's wave writer makes, and measures
// how loud a stretch of them is.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace sortie::test {

struct Wave {
  int channels = 0;
  int sampleRate = 0;
  std::vector<int16_t> samples;  // interleaved
  std::string error;             // why it could not be read; empty when it was

  double Seconds() const {
    return channels && sampleRate ? double(samples.size()) / (double(channels) * sampleRate) : 0.0;
  }
  // Root mean square of every channel's samples from `from` to `to`
  // seconds, in 0..1 of full scale.
  double Rms(double from, double to) const {
    if (!channels || !sampleRate) return 0;
    const auto at = [&](double t) { return size_t(std::clamp(t, 0.0, Seconds()) * sampleRate) * size_t(channels); };
    const size_t begin = at(from), end = at(to);
    if (end <= begin) return 0;
    double sum = 0;
    for (size_t i = begin; i < end; ++i) sum += double(samples[i]) * samples[i];
    return std::sqrt(sum / double(end - begin)) / 32768.0;
  }
  // The same of the change from one sample of a channel to its next: high
  // sounds (the crack of a gun) score far above low ones (an engine's hum).
  double Rms_Of_Change(double from, double to) const {
    if (!channels || !sampleRate) return 0;
    const size_t step = size_t(channels);
    const auto at = [&](double t) { return size_t(std::clamp(t, 0.0, Seconds()) * sampleRate) * step; };
    const size_t begin = at(from) + step, end = at(to);
    if (end <= begin) return 0;
    double sum = 0;
    for (size_t i = begin; i < end; ++i) {
      const double change = double(samples[i]) - samples[i - step];
      sum += change * change;
    }
    return std::sqrt(sum / double(end - begin)) / 32768.0;
  }
};

inline uint32_t Read_U32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
inline uint16_t Read_U16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

inline Wave Read_Wave(const std::string& file) {
  Wave wave;
  std::ifstream in(file, std::ios::binary);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    wave.error = "'" + file + "' is not a wave file (" + std::to_string(bytes.size()) + " bytes)";
    return wave;
  }
  size_t at = 12;
  int bits = 0;
  while (at + 8 <= bytes.size()) {
    const unsigned char* chunk = bytes.data() + at;
    const size_t size = Read_U32(chunk + 4);
    const size_t body = at + 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0 && body + 16 <= bytes.size()) {
      wave.channels = Read_U16(bytes.data() + body + 2);
      wave.sampleRate = int(Read_U32(bytes.data() + body + 4));
      bits = Read_U16(bytes.data() + body + 14);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // A writer that was not closed leaves the size at 0: the samples run to the end.
      const size_t end = size == 0 || body + size > bytes.size() ? bytes.size() : body + size;
      for (size_t i = body; i + 1 < end; i += 2) wave.samples.push_back(int16_t(Read_U16(bytes.data() + i)));
      break;
    }
    at = body + size + (size & 1);
  }
  if (bits != 16 || wave.channels < 1 || wave.sampleRate < 1000)
    wave.error = "'" + file + "' is not 16-bit PCM (" + std::to_string(bits) + " bits, " +
                 std::to_string(wave.channels) + " channels, " + std::to_string(wave.sampleRate) + " Hz)";
  return wave;
}

}  // namespace sortie::test
