#pragma once
// A 1024-bit filter of addresses: asking about one never added is nearly
// always a single bit test, and an added one is never missed (a "may hold"
// needs a real look-up behind it). Hot loops use it in front of a set.
#include <array>
#include <cstdint>

namespace sortie {

class Address_Filter {
 public:
  void Add(const void* p) { bits[Bit(p) / 64] |= uint64_t(1) << (Bit(p) % 64); }
  bool May_Hold(const void* p) const { return (bits[Bit(p) / 64] >> (Bit(p) % 64)) & 1; }
  void Clear() { bits = {}; }

 private:
  static unsigned Bit(const void* p) {
    return unsigned((uint64_t(reinterpret_cast<uintptr_t>(p)) * 0x9E3779B97F4A7C15ull) >> 54);
  }
  std::array<uint64_t, 16> bits{};
};

}  // namespace sortie
