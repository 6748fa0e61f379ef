// The source the vocoder's filter shapes: for voiced frames a train of
// pulses at the voice's pitch, for unvoiced frames white noise.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// One pitch period per frame, in samples (fractional); 0 for an unvoiced
// frame. `frameStarts` as FrameStarts gives them (one more entry than
// periods). Within a frame the period moves linearly from the previous
// frame's to its own, when both are voiced.
//
// Each pulse falls at the instant its period ends, between samples as often
// as not, and is drawn there band-limited, so that a period lasts what the
// pitch says and not the nearest whole number of samples. A pulse carries
// the square root of its period, so that voiced and unvoiced excitation both
// have unit power per sample. The noise is the same on every run and every
// platform.
std::vector<double> MakeExcitation(const std::vector<double>& periods, const std::vector<std::size_t>& frameStarts);

}  // namespace engine
