#include "EngineLibrary.h"

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "TestSupport.h"

namespace enginetest {

std::filesystem::path BundledEngine(const std::string& voice) {
  return testsupport::BuildDirectory() / "dll" / voice / "AquesTalk.dll";
}

EngineLibrary::EngineLibrary(const std::filesystem::path& file) {
  handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) throw std::runtime_error(std::string("dlopen: ") + dlerror());
  synthe = reinterpret_cast<decltype(synthe)>(dlsym(handle, "AquesTalk_Synthe"));
  freeWave = reinterpret_cast<decltype(freeWave)>(dlsym(handle, "AquesTalk_FreeWave"));
  if (synthe == nullptr || freeWave == nullptr) {
    dlclose(handle);
    throw std::runtime_error("an entry point is missing");
  }
}

EngineLibrary::~EngineLibrary() { dlclose(handle); }

Synthesis EngineLibrary::Synthesize(const char* text, int speed) const {
  Synthesis synthesis;
  unsigned char* image = synthe(text, speed, &synthesis.codeSlot);
  if (image != nullptr) {
    synthesis.hasImage = true;
    if (synthesis.codeSlot > 0) synthesis.image.assign(image, image + synthesis.codeSlot);
    freeWave(image);
  }
  return synthesis;
}

std::uint32_t LittleEndian(const std::vector<std::uint8_t>& bytes, std::size_t offset, int width) {
  std::uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i) value = (value << 8) | bytes.at(offset + i);
  return value;
}

std::vector<std::int16_t> Samples(const Synthesis& synthesis) {
  std::vector<std::int16_t> samples;
  for (std::size_t at = 44; at + 1 < synthesis.image.size(); at += 2) {
    samples.push_back(static_cast<std::int16_t>(LittleEndian(synthesis.image, at, 2)));
  }
  return samples;
}

double Seconds(const Synthesis& synthesis) {
  return synthesis.image.size() < 44 ? 0.0 : (synthesis.image.size() - 44) / 16000.0;
}

double Loudness(const std::vector<std::int16_t>& samples) {
  if (samples.empty()) return 0.0;
  double energy = 0.0;
  for (std::int16_t sample : samples) energy += static_cast<double>(sample) * sample;
  return std::sqrt(energy / samples.size());
}

double SpeechLevel(const std::vector<std::int16_t>& samples) {
  constexpr std::size_t kBlock = 3200, kStep = 800;  // 400 ms, 100 ms
  std::vector<double> powers;
  for (std::size_t start = 0; start + kBlock <= samples.size(); start += kStep) {
    double energy = 0.0;
    for (std::size_t i = start; i < start + kBlock; ++i) energy += static_cast<double>(samples[i]) * samples[i];
    powers.push_back(energy / kBlock);
  }
  const double silence = 32768.0 * 32768.0 * 1e-7;  // -70 dBFS
  std::erase_if(powers, [silence](double power) { return power <= silence; });
  if (powers.empty()) return 0.0;
  double mean = 0.0;
  for (double power : powers) mean += power;
  const double relativeGate = mean / powers.size() / 10.0;
  std::erase_if(powers, [relativeGate](double power) { return power <= relativeGate; });
  mean = 0.0;
  for (double power : powers) mean += power;
  return std::sqrt(mean / powers.size());
}

namespace {

// The normalised autocorrelation of the `window` samples from `start` with
// the same stretch `lag` samples later, for every lag from `shortest` to
// `longest` (entries below `shortest` stay 0).
std::vector<double> Correlations(const std::vector<std::int16_t>& samples, std::size_t start,
                                 std::size_t window, int shortest, int longest) {
  std::vector<double> correlation(longest + 1, 0.0);
  for (int lag = shortest; lag <= longest; ++lag) {
    double product = 0, energyA = 0, energyB = 0;
    for (std::size_t i = start; i < start + window; ++i) {
      const double a = samples[i], b = samples[i + lag];
      product += a * b;
      energyA += a * a;
      energyB += b * b;
    }
    correlation[lag] = product / std::sqrt(energyA * energyB + 1.0);
  }
  return correlation;
}

// The period in samples: the shortest lag that comes close to the best one
// (its multiples correlate as well), moved up to its local peak; 0 when even
// the best lag correlates below `threshold`.
int PeriodOf(const std::vector<double>& correlation, int shortest, int longest, double threshold) {
  const double best = *std::max_element(correlation.begin() + shortest, correlation.end());
  if (best < threshold) return 0;
  int period = shortest;
  while (correlation[period] < 0.9 * best) ++period;
  while (period < longest && correlation[period + 1] > correlation[period]) ++period;
  return period;
}

}  // namespace

double MedianPitch(const std::vector<std::int16_t>& samples) {
  constexpr int kRate = 8000;
  constexpr std::size_t kFrame = 320;  // 40 ms
  constexpr int kShortestLag = kRate / 500;  // up to a high female voice
  constexpr int kLongestLag = kRate / 60;
  std::vector<double> pitches;
  for (std::size_t start = 0; start + kFrame + kLongestLag < samples.size(); start += kFrame / 2) {
    if (Loudness(std::vector<std::int16_t>(samples.begin() + start, samples.begin() + start + kFrame)) < 300) {
      continue;
    }
    const std::vector<double> correlation = Correlations(samples, start, kFrame, kShortestLag, kLongestLag);
    const int period = PeriodOf(correlation, kShortestLag, kLongestLag, 0.6);
    if (period == 0) continue;
    // Interpolate between the peak's neighbours.
    double exact = period;
    if (period > kShortestLag && period < kLongestLag) {
      const double left = correlation[period - 1], middle = correlation[period], right = correlation[period + 1];
      const double bend = left - 2 * middle + right;
      if (bend < 0) exact += 0.5 * (left - right) / bend;
    }
    pitches.push_back(kRate / exact);
  }
  if (pitches.empty()) return 0.0;
  std::nth_element(pitches.begin(), pitches.begin() + pitches.size() / 2, pitches.end());
  return pitches[pitches.size() / 2];
}

namespace {

// The pitch track follows a voice and its questions from 60 Hz up to the
// highest pitch it is asked for.
constexpr int kRate = 8000;
constexpr std::size_t kHop = 80;      // 10 ms
constexpr std::size_t kWindow = 240;  // 30 ms
constexpr int kLongestLag = kRate / 60;
constexpr double kQuiet = 0.05;  // of the loudest window
constexpr double kFarFromMedian = 8.0;  // half-tones

// The samples with room behind the last window for the longest lag.
std::vector<std::int16_t> Padded(const std::vector<std::int16_t>& samples) {
  std::vector<std::int16_t> padded = samples;
  padded.resize(samples.size() + kWindow + kLongestLag, 0);
  return padded;
}

// The loudness of every window that starts within the samples.
std::vector<double> Loudnesses(const std::vector<std::int16_t>& padded) {
  std::vector<double> loudness;
  for (std::size_t start = 0; start + kWindow + kLongestLag < padded.size(); start += kHop) {
    loudness.push_back(Loudness({padded.begin() + start, padded.begin() + start + kWindow}));
  }
  return loudness;
}

// The pitch of one window, or 0 when nothing repeats or the period lies at
// the edge of the range (hiss, not a voice).
double WindowPitch(const std::vector<std::int16_t>& padded, std::size_t start, double highestHertz) {
  const int shortestLag = static_cast<int>(kRate / highestHertz);
  const int period = PeriodOf(Correlations(padded, start, kWindow, shortestLag, kLongestLag), shortestLag,
                              kLongestLag, 0.5);
  if (period <= shortestLag + 1) return 0.0;
  return static_cast<double>(kRate) / period;
}

double HalfTones(double hertz) { return 12.0 * std::log2(hertz / 100.0); }

// A stretch with fewer voiced frames than this counts as unvoiced: a frame or
// two of hiss can look periodic.
constexpr std::size_t kFewestVoiced = 3;
constexpr std::size_t kLastFrames = 3;

double MedianHalfTones(std::vector<double> pitches) {
  std::erase(pitches, 0.0);
  if (pitches.size() < kFewestVoiced) return kNoPitch;
  std::nth_element(pitches.begin(), pitches.begin() + pitches.size() / 2, pitches.end());
  return HalfTones(pitches[pitches.size() / 2]);
}

std::vector<double> TrackOfPadded(const std::vector<std::int16_t>& padded, const std::vector<double>& loudness,
                                  double highestHertz) {
  const double loudest = loudness.empty() ? 0.0 : *std::max_element(loudness.begin(), loudness.end());
  std::vector<double> track;
  for (std::size_t frame = 0; frame < loudness.size(); ++frame) {
    // Quiet stretches (closures, pauses) count as unvoiced.
    track.push_back(loudness[frame] < loudest * kQuiet ? 0.0 : WindowPitch(padded, frame * kHop, highestHertz));
  }
  // No voice leaps an octave in 10 ms: such a leap is half the period taken
  // for the period (a strong second harmonic, as a high voice has under a
  // low first formant), or twice it.
  for (std::size_t frame = 1; frame < track.size(); ++frame) {
    if (track[frame] == 0.0 || track[frame - 1] == 0.0) continue;
    const double leap = HalfTones(track[frame]) - HalfTones(track[frame - 1]);
    if (std::abs(std::abs(leap) - 12.0) < 2.5) track[frame] *= leap > 0 ? 0.5 : 2.0;
  }
  // A frame far from the voice's own median is a burst or hiss taken for
  // a period, or a multiple of the period.
  std::vector<double> voiced;
  std::copy_if(track.begin(), track.end(), std::back_inserter(voiced), [](double p) { return p > 0; });
  if (voiced.empty()) return track;
  std::nth_element(voiced.begin(), voiced.begin() + voiced.size() / 2, voiced.end());
  const double median = voiced[voiced.size() / 2];
  for (double& pitch : track) {
    if (pitch > 0 && std::abs(HalfTones(pitch) - HalfTones(median)) > kFarFromMedian) pitch = 0.0;
  }
  return track;
}

}  // namespace

std::vector<double> PitchTrack(const std::vector<std::int16_t>& samples, double highestHertz) {
  const std::vector<std::int16_t> padded = Padded(samples);
  return TrackOfPadded(padded, Loudnesses(padded), highestHertz);
}

PitchEnds PitchEndsOf(const std::vector<std::int16_t>& samples, double highestHertz) {
  const std::vector<std::int16_t> padded = Padded(samples);
  const std::vector<double> loudness = Loudnesses(padded);
  // The word's sound: from its first to its last frame that is not quiet,
  // voiced or not.
  const double loudest = loudness.empty() ? 0.0 : *std::max_element(loudness.begin(), loudness.end());
  const auto isLoud = [loudest](double frame) { return frame >= loudest * kQuiet; };
  const auto first = std::find_if(loudness.begin(), loudness.end(), isLoud);
  PitchEnds ends;
  if (first == loudness.end()) return ends;
  const auto last = std::find_if(loudness.rbegin(), loudness.rend(), isLoud).base();
  const std::size_t from = first - loudness.begin(), to = last - loudness.begin();

  const std::vector<double> track = TrackOfPadded(padded, loudness, highestHertz);
  std::vector<double> voiced;
  std::copy_if(track.begin(), track.end(), std::back_inserter(voiced), [](double p) { return p > 0; });
  ends.voicedFrames = static_cast<int>(voiced.size());
  if (voiced.empty()) return ends;
  std::sort(voiced.begin(), voiced.end());
  ends.peak = HalfTones(voiced[voiced.size() * 9 / 10]);
  const std::size_t third = std::max<std::size_t>((to - from) / 3, 1);
  ends.start = MedianHalfTones({track.begin() + from, track.begin() + from + third});
  ends.end = MedianHalfTones({track.begin() + to - third, track.begin() + to});
  if (ends.end != kNoPitch) {
    std::vector<double> lastVoiced;
    for (auto frame = track.rbegin(); frame != track.rend() && lastVoiced.size() < kLastFrames; ++frame) {
      if (*frame > 0) lastVoiced.push_back(*frame);
    }
    ends.last = MedianHalfTones(lastVoiced);
  }
  return ends;
}

}  // namespace enginetest
