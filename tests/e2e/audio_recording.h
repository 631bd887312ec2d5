// What SDL's disk audio driver wrote (stereo, 16-bit, 48000 Hz), read back
// for the tones in it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "e2e_support.h"

namespace e2e {

constexpr int kRate = 48000;

// Stereo 16-bit samples as the disk driver wrote them.
struct Recording {
  std::vector<int16_t> samples;  // interleaved left, right
  double seconds_per_frame = 1.0 / kRate;

  size_t frames() const { return samples.size() / 2; }

  // Amplitude of one frequency over [from, to) seconds on one side (0 left, 1 right),
  // as the peak level of a sine of that frequency (a full-scale sine is 1).
  double tone(double hz, double from, double to, int side) const {
    const size_t a = static_cast<size_t>(std::max(0.0, from / seconds_per_frame));
    const size_t b = std::min(frames(), static_cast<size_t>(to / seconds_per_frame));
    if (b <= a) return 0.0;
    double re = 0.0, im = 0.0;
    for (size_t i = a; i < b; ++i) {
      const double phase = 2.0 * M_PI * hz * static_cast<double>(i) / kRate;
      const double v = samples[i * 2 + static_cast<size_t>(side)] / 32768.0;
      re += v * std::cos(phase);
      im += v * std::sin(phase);
    }
    return 2.0 * std::sqrt(re * re + im * im) / static_cast<double>(b - a);
  }
  double loudness(double from, double to) const {
    const size_t a = static_cast<size_t>(std::max(0.0, from / seconds_per_frame));
    const size_t b = std::min(frames(), static_cast<size_t>(to / seconds_per_frame));
    double sum = 0.0;
    for (size_t i = a * 2; i < b * 2; ++i) sum += std::abs(samples[i]) / 32768.0;
    return b > a ? sum / static_cast<double>((b - a) * 2) : 0.0;
  }
  // Fraction of 40 ms windows in [from, to) where the tone stands out.
  double presence(double hz, double from, double to, double level) const {
    int windows = 0, present = 0;
    for (double t = from; t + 0.04 <= to; t += 0.04, ++windows) {
      if (tone(hz, t, t + 0.04, 0) > level) ++present;
    }
    return windows > 0 ? static_cast<double>(present) / windows : 0.0;
  }
};

inline Recording read_recording(const std::string& path, double elapsed_seconds) {
  Recording r;
  const std::string bytes = e2e::read_text(path);
  r.samples.resize(bytes.size() / 2);
  std::memcpy(r.samples.data(), bytes.data(), r.samples.size() * 2);
  // The driver's pace is close to real time, not exact: spread the file over
  // the time the test ran.
  if (r.frames() > 0) r.seconds_per_frame = elapsed_seconds / static_cast<double>(r.frames());
  return r;
}

}  // namespace e2e
