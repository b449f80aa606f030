#pragma once
// Helpers for loops that must repeat without a seam.
#include <cmath>
#include <vector>

namespace sortie::content::synth {

// The nearest frequency that fits a whole number of cycles into the loop.
inline double Whole_Cycles_Hz(double approxHz, double loopSeconds) {
  return std::max(1.0, std::round(approxHz * loopSeconds)) / loopSeconds;
}

// Runs `process` (one sample in, one out, with its own state) twice round
// a loop of `input` and keeps the second pass: a filter's state at the start
// is then what the end of the loop left in it.
template <class Process>
std::vector<float> Process_Periodic(const std::vector<float>& input, Process process) {
  std::vector<float> out(input.size());
  for (float x : input) process(x);
  for (size_t i = 0; i < input.size(); ++i) out[i] = process(input[i]);
  return out;
}

// One period of a waveform read at any phase 0..1, with linear interpolation.
class Wave_Table {
 public:
  explicit Wave_Table(std::vector<float> onePeriod) : table(std::move(onePeriod)) { table.push_back(table.front()); }
  float At(double phase) const {
    const double p = (phase - std::floor(phase)) * double(table.size() - 1);
    const size_t i = size_t(p);
    const float frac = float(p - double(i));
    return table[i] + (table[i + 1] - table[i]) * frac;
  }

 private:
  std::vector<float> table;
};

}  // namespace sortie::content::synth
