// A voice's low-pass filter, given as taps at its own rate, for a vocoder
// that runs at a lower one.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// Taps each side of the centre that LowPassAtRate gives: the voice's filter
// lasts some 15 samples each side at 48 kHz, 5 at 16 kHz, but its
// band-limited tails reach further; with fewer, the taper moves the response
// by a few hundredths.
constexpr std::size_t kLowPassHalfWidth = 24;

// The filter with the same response as `taps` (odd in number, centred on
// the middle one, at `fromRate`) from 0 Hz to half of `toRate`, which must
// not exceed `fromRate`: 2 x kLowPassHalfWidth + 1 taps centred on the
// middle one. Each is the original taps' band-limited impulses sampled at
// the lower rate, tapered at the ends.
std::vector<double> LowPassAtRate(const double* taps, std::size_t count, double fromRate, double toRate);

}  // namespace engine
