#include "Excitation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine {
namespace {

// A pulse drawn between samples is the band-limited pulse sampled there: a
// windowed sinc. Its band is flat to about 0.91 of half the rate and gone at
// half the rate, so that nothing folds back, as a resampler leaves a render
// made at a higher rate; the Kaiser window keeps what lies beyond some 80 dB
// down.
constexpr double kCutoff = 0.957;        // of half the rate: the middle of the edge
constexpr int kHalfWidth = 64;           // samples on each side of the pulse
constexpr double kWindowShape = 8.0;     // the Kaiser window's beta
constexpr int kSteps = 64;               // table entries per sample

// The modified Bessel function of the first kind, order 0, by its series.
double BesselI0(double x) {
  double sum = 1.0, term = 1.0;
  for (int k = 1; k < 40; ++k) {
    term *= (x / (2.0 * k)) * (x / (2.0 * k));
    sum += term;
    if (term < sum * 1e-17) break;
  }
  return sum;
}

// The pulse at offsets -kHalfWidth .. kHalfWidth samples, kSteps entries per
// sample, read between entries linearly.
struct PulseShape {
  std::vector<double> table;

  PulseShape() : table(2 * kHalfWidth * kSteps + 2, 0.0) {
    const double windowScale = 1.0 / BesselI0(kWindowShape);
    for (std::size_t entry = 0; entry + 1 < table.size(); ++entry) {
      const double offset = static_cast<double>(entry) / kSteps - kHalfWidth;
      const double x = std::numbers::pi * kCutoff * offset;
      const double sinc = offset == 0.0 ? 1.0 : std::sin(x) / x;
      const double edge = offset / kHalfWidth;
      const double window = BesselI0(kWindowShape * std::sqrt(std::max(0.0, 1.0 - edge * edge))) * windowScale;
      table[entry] = kCutoff * sinc * window;
    }
  }

  // `offset` within (-kHalfWidth, kHalfWidth).
  double At(double offset) const {
    const double position = (offset + kHalfWidth) * kSteps;
    const auto entry = static_cast<std::size_t>(position);
    const double between = position - static_cast<double>(entry);
    return table[entry] + between * (table[entry + 1] - table[entry]);
  }
};

const PulseShape& Pulse() {
  static const PulseShape shape;
  return shape;
}

void AddPulse(std::vector<double>& excitation, double instant, double amplitude) {
  const PulseShape& pulse = Pulse();
  const double first = std::max(0.0, std::floor(instant) - (kHalfWidth - 1));
  const double last = std::min(static_cast<double>(excitation.size()) - 1.0, std::ceil(instant) + (kHalfWidth - 1));
  for (double at = first; at <= last; at += 1.0) {
    excitation[static_cast<std::size_t>(at)] += amplitude * pulse.At(at - instant);
  }
}

// Noise of zero mean and unit variance: twelve uniform numbers summed, from
// a xorshift generator. Integer arithmetic and exact sums, so that every
// platform draws the same numbers; the fixed seed gives every render the
// same noise.
struct Noise {
  std::uint64_t state;

  double Uniform() {
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    const std::uint64_t bits = (state * 0x2545F4914F6CDD1DULL) >> 40;  // 24 bits
    return static_cast<double>(bits) / static_cast<double>(1U << 24);
  }

  double Next() {
    double sum = -6.0;
    for (int k = 0; k < 12; ++k) sum += Uniform();
    return sum;
  }
};

// The noise of unvoiced frames draws from its own generator, so that a
// voice without low-pass filters draws the noise it always did.
constexpr std::uint64_t kUnvoicedSeed = 0x9E3779B97F4A7C15ULL;
constexpr std::uint64_t kVoicedSeed = 0xD1B54A32D192ED03ULL;

// The generator's state for `seed` drawn `variant` away: the seed itself
// for variant 0, and for any other a state unrelated to it (the variant
// spread over all 64 bits by SplitMix64's finaliser). Never 0, where
// xorshift would stay.
std::uint64_t SeedFor(std::uint64_t seed, std::uint64_t variant) {
  if (variant == 0) return seed;
  std::uint64_t mixed = variant;
  mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9ULL;
  mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EBULL;
  mixed ^= mixed >> 31;
  const std::uint64_t state = seed ^ mixed;
  return state != 0 ? state : seed;
}

// The pulses (in `pulses`) and the noise of voiced samples (in `noise`)
// mixed into `excitation`: at every sample of a voiced frame the noise plus
// the frame's low-pass filter applied to pulses less noise; elsewhere the
// pulses' tails as they are.
void MixVoiced(const std::vector<double>& pulses, const std::vector<double>& noise, const std::vector<double>& periods,
               const std::vector<std::size_t>& frameStarts, const std::vector<double>& lowPasses,
               std::size_t lowPassSize, std::vector<double>& excitation) {
  const std::size_t half = lowPassSize / 2;
  const std::size_t size = excitation.size();
  for (std::size_t frame = 0; frame < periods.size(); ++frame) {
    const double* taps = &lowPasses[frame * lowPassSize];
    for (std::size_t at = frameStarts[frame]; at < frameStarts[frame + 1]; ++at) {
      if (periods[frame] <= 0.0) {
        excitation[at] += pulses[at];
        continue;
      }
      double sum = noise[at];
      // Tap k shapes the sample k - half after `at`'s input, so output `at`
      // takes input at + half - k.
      const std::size_t first = at + half >= size ? at + half - (size - 1) : 0;
      const std::size_t last = std::min(lowPassSize - 1, at + half);
      for (std::size_t k = first; k <= last; ++k) {
        const std::size_t from = at + half - k;
        sum += taps[k] * (pulses[from] - noise[from]);
      }
      excitation[at] += sum;
    }
  }
}

}  // namespace

std::vector<double> MakeExcitation(const std::vector<double>& periods, const std::vector<std::size_t>& frameStarts,
                                   const std::vector<double>& lowPasses, std::size_t lowPassSize,
                                   std::uint64_t noiseVariant) {
  std::vector<double> excitation(frameStarts.back(), 0.0);
  const bool mixed = lowPassSize > 0 && lowPasses.size() >= periods.size() * lowPassSize;
  // Mixed, the pulses and the voiced noise are drawn apart first.
  std::vector<double> pulses, voicedNoise;
  if (mixed) {
    pulses.assign(excitation.size(), 0.0);
    voicedNoise.assign(excitation.size(), 0.0);
  }
  std::vector<double>& pulseTrain = mixed ? pulses : excitation;
  Noise noise{SeedFor(kUnvoicedSeed, noiseVariant)};
  Noise mixNoise{SeedFor(kVoicedSeed, noiseVariant)};
  double lastPulse = 0.0;  // the instant of the last pulse, in samples
  double lastLate = 0.0;   // at the previous sample: its time since the last pulse less the period
  bool voiced = false;
  for (std::size_t frame = 0; frame < periods.size(); ++frame) {
    const std::size_t start = frameStarts[frame];
    const std::size_t end = frameStarts[frame + 1];
    const double period = periods[frame];
    const double from = frame > 0 && periods[frame - 1] > 0.0 ? periods[frame - 1] : period;
    for (std::size_t at = start; at < end; ++at) {
      if (period <= 0.0) {
        excitation[at] += noise.Next();
        voiced = false;
        continue;
      }
      if (mixed) voicedNoise[at] = mixNoise.Next();
      const double now = from + (period - from) * static_cast<double>(at - start) / static_cast<double>(end - start);
      const double instant = static_cast<double>(at);
      if (!voiced) {
        // The first pulse of a voiced stretch falls on its first sample.
        AddPulse(pulseTrain, instant, std::sqrt(now));
        lastPulse = instant;
        lastLate = -now;
        voiced = true;
        continue;
      }
      // A period ends when the time since the last pulse reaches the period
      // the pitch has then; between the samples, where the difference of the
      // two crosses zero.
      const double late = instant - lastPulse - now;
      if (late >= 0.0) {
        lastPulse = instant - late / (late - lastLate);
        AddPulse(pulseTrain, lastPulse, std::sqrt(now));
        lastLate = instant - lastPulse - now;
      } else {
        lastLate = late;
      }
    }
  }
  if (mixed) MixVoiced(pulses, voicedNoise, periods, frameStarts, lowPasses, lowPassSize, excitation);
  return excitation;
}

}  // namespace engine
