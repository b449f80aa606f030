/*
 * Adds a room or a ping-pong echo to a sound buffer in place, in slices. Run first computes the
 * whole wet signal into a side buffer, with `step` marking progress, and only then mixes it in,
 * tracked by `mixed`. That order matters because the wet pass reads the same buffer the mix
 * overwrites. The buffer is held by reference, so it must outlive the effect and stay unaltered by
 * others until Run returns true.
 */
#include "content/sounds/synth/reverb.h"

#include <algorithm>

namespace sortie::content::synth {
namespace {
// Tunings in samples at 44.1 kHz (the classic room's); the right side is a little longer.
constexpr int kComb_Lengths[] = {1116, 1188, 1277, 1356, 1422, 1491};
constexpr int kAll_Pass_Lengths[] = {556, 441, 341};
constexpr int kStereo_Spread = 23;
}  // namespace

// Feedback spans 0.7 to 0.98, below 1 so the combs die away. slowFrames rounds up: 5 frames need 3
// slow ones.
Room_Reverb::Room_Reverb(Sound_Buffer& b, const Reverb_Settings& s)
    : buffer(b),
      settings(s),
      feedback(0.7f + 0.28f * std::clamp(s.roomSize, 0.0f, 1.0f)),
      damp(std::clamp(s.damping, 0.0f, 1.0f) * 0.4f),
      slowFrames((b.Frames() + 1) / 2) {
  // The lines run at half the buffer's rate: at 44100 Hz the scale is 0.5 and 1116 becomes 558.
  const float scale = float(b.Rate()) / 2.0f / 44100.0f;
  for (int side = 0; side < 2; ++side) {
    for (int len : kComb_Lengths)
      combs[side].push_back({std::vector<float>(std::max<size_t>(1, size_t((len + side * kStereo_Spread) * scale)))});
    for (int len : kAll_Pass_Lengths)
      passes[side].push_back({std::vector<float>(std::max<size_t>(1, size_t((len + side * kStereo_Spread) * scale)))});
  }
  slow.assign(slowFrames * 2, 0.0f);
  // Counted in slow frames, so 2 * Rate covers up to four seconds of the loop's end.
  prime = b.Is_Loop() ? std::min(slowFrames, size_t(2 * b.Rate())) : 0;
}

float Room_Reverb::Input(size_t j) const {
  float in = 0;
  const size_t end = std::min(buffer.Frames(), 2 * j + 2);
  for (size_t f = 2 * j; f < end; ++f)
    for (int c = 0; c < buffer.Channels(); ++c) in += buffer.At(f, c);
  // An odd last frame is still divided by two, as if silence followed it.
  return in * (0.045f * 0.5f / float(buffer.Channels()));  // the classic room's input gain times its wet scale
}

float Room_Reverb::Side(int side, float in) {
  float acc = 0;
  for (Comb& c : combs[side]) {
    const float out = c.line[c.at];
    c.store = out * (1.0f - damp) + c.store * damp;
    c.line[c.at] = in + c.store * feedback;
    if (++c.at == c.line.size()) c.at = 0;
    acc += out;
  }
  // Each all-pass reads its old sample before overwriting it, then feeds the next, smearing the
  // combs' echoes.
  for (All_Pass& a : passes[side]) {
    const float held = a.line[a.at];
    a.line[a.at] = acc + held * 0.5f;
    if (++a.at == a.line.size()) a.at = 0;
    acc = held - acc;
  }
  return acc;
}

bool Room_Reverb::Run(size_t frames) {
  // First the room is run (priming included), then its output mixed in.
  size_t budget = frames / 2 + 1;
  // The budget's + 1 lets this stage advance even for tiny slices, but mixing needs `frames` of at
  // least 1 to progress. With prime 3 and slowFrames 10, j runs 7, 8, 9 and then 0 to 9, so the
  // priming output is overwritten.
  while (step < prime + slowFrames && budget > 0) {
    const size_t j = step < prime ? slowFrames - prime + step : step - prime;
    const float in = Input(j);
    slow[j * 2] = Side(0, in);
    slow[j * 2 + 1] = Side(1, in);
    ++step;
    --budget;
  }
  if (step < prime + slowFrames) return false;
  const size_t total = buffer.Frames();
  const size_t end = std::min(total, mixed + frames);
  for (; mixed < end; ++mixed) {
    const size_t f = mixed, j = f / 2;
    // Odd frames lie halfway between two slow ones. At the end a loop blends into its start, while
    // a one-shot holds its last value.
    const size_t next = j + 1 < slowFrames ? j + 1 : (buffer.Is_Loop() ? 0 : j);
    const float t = (f % 2) ? 0.5f : 0.0f;
    const float l = slow[j * 2] + (slow[next * 2] - slow[j * 2]) * t;
    const float r = slow[j * 2 + 1] + (slow[next * 2 + 1] - slow[j * 2 + 1]) * t;
    if (buffer.Channels() == 2) {
      buffer.At(f, 0) = buffer.At(f, 0) * settings.dry + l * settings.wet;
      buffer.At(f, 1) = buffer.At(f, 1) * settings.dry + r * settings.wet;
    } else {
      buffer.At(f, 0) = buffer.At(f, 0) * settings.dry + (l + r) * 0.5f * settings.wet;
    }
  }
  if (mixed < total) return false;
  slow = {};
  return true;
}

Ping_Pong_Echo::Ping_Pong_Echo(Sound_Buffer& b, float delaySeconds, float fb, float w)
    : buffer(b), feedback(fb), wet(w), delay(std::max<size_t>(1, size_t(delaySeconds * float(b.Rate())))) {
  left.assign(delay, 0.0f);
  right.assign(delay, 0.0f);
  out.assign(b.Frames() * 2, 0.0f);
  // Ten delays of priming let the repeats build up before the loop's first frame.
  prime = b.Is_Loop() ? std::min(b.Frames(), delay * 10) : 0;
}

bool Ping_Pong_Echo::Run(size_t frames) {
  const size_t total = buffer.Frames();
  const int channels = buffer.Channels();
  size_t budget = frames;
  while (step < prime + total && budget > 0) {
    const size_t f = step < prime ? total - prime + step : step - prime;
    float in = 0;
    for (int c = 0; c < channels; ++c) in += buffer.At(f, c);
    in /= float(channels);
    const float l = left[at], r = right[at];
    // What comes out on the left goes back in on the right.
    left[at] = in + r * feedback;
    // Input enters only the left line. With feedback 0.5, an impulse of 1 sounds left at 1 after
    // one delay, right at 0.5 after two and left at 0.25 after three.
    right[at] = l * feedback;
    out[f * 2] = l;
    out[f * 2 + 1] = r;
    if (++at == delay) at = 0;
    ++step;
    --budget;
  }
  if (step < prime + total) return false;
  const size_t end = std::min(total, mixed + frames);
  for (; mixed < end; ++mixed) {
    if (channels == 2) {
      buffer.At(mixed, 0) += out[mixed * 2] * wet;
      buffer.At(mixed, 1) += out[mixed * 2 + 1] * wet;
    } else {
      buffer.At(mixed, 0) += (out[mixed * 2] + out[mixed * 2 + 1]) * 0.5f * wet;
    }
  }
  if (mixed < total) return false;
  out = {};
  return true;
}

void Add_Reverb(Sound_Buffer& buffer, const Reverb_Settings& settings) {
  Room_Reverb room(buffer, settings);
  while (!room.Run(size_t(1) << 20)) {
  }
}

// The buffer keeps its length, so echoes past the end of a one-shot are dropped.
void Add_Echo(Sound_Buffer& buffer, float delaySeconds, float feedback, float wet) {
  Ping_Pong_Echo echo(buffer, delaySeconds, feedback, wet);
  while (!echo.Run(size_t(1) << 20)) {
  }
}

}  // namespace sortie::content::synth
