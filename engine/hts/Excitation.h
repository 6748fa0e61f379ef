// The source the vocoder's filter shapes: for voiced frames a train of
// pulses at the voice's pitch, mixed with noise above where the voice's
// low-pass filter cuts them off, for unvoiced frames white noise.
#pragma once

#include <cstddef>
#include <cstdint>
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
//
// A voiced frame with a low-pass filter (`lowPassSize` taps, odd in number
// and centred on the sample they make, one set per frame in `lowPasses`)
// is the pulses through that filter plus noise through what it leaves
// (the identity less the filter): pulses in the low band, noise above, unit
// power across. Without filters, voiced frames are pulses alone.
//
// `noiseVariant` 0 draws the engine's usual noise; any other value draws
// other noise of the same kind, the same for the same value: renders that
// differ in their noise alone, for measuring.
std::vector<double> MakeExcitation(const std::vector<double>& periods, const std::vector<std::size_t>& frameStarts,
                                   const std::vector<double>& lowPasses = {}, std::size_t lowPassSize = 0,
                                   std::uint64_t noiseVariant = 0);

}  // namespace engine
