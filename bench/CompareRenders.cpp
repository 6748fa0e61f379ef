// Compares renders of the same texts made two ways, mono 16-bit WAV files as
// the bundled engine makes them, both at one rate: the difference of their
// lengths in frames of 5 ms, and over the frames both call voiced, the pitch
// difference in half-tones and the log-spectral distance from 0 Hz to 95% of
// half the rate (0-3.8 kHz at 8000 Hz, 0-7.6 kHz at 16000 Hz) in decibels.
//
//   compare_renders A1.wav B1.wav [A2.wav B2.wav ...]
//
// Prints one line for each pair and one for all of them:
//   frames_a frames_b voiced_frames median_f0_difference mean_distance
//   mean_distance_over_500_Hz_bands
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

namespace {

// The analysis at the rate of the renders; at 8000 Hz, windows of 256
// samples every 40.
struct Analysis {
  int rate = 8000;
  std::size_t hop = 40;      // one vocoder frame: 5 ms
  std::size_t window = 256;  // 32 ms
  double topHertz = 3800.0;
  int shortestLag = 20;      // 400 Hz
  int longestLag = 133;      // 60 Hz
};

Analysis AnalysisAt(int rate) {
  Analysis at;
  at.rate = rate;
  at.hop = static_cast<std::size_t>(rate / 200);
  at.window = static_cast<std::size_t>(256 * rate / 8000);
  at.topHertz = 0.475 * rate;
  at.shortestLag = rate / 400;
  at.longestLag = rate / 60;
  return at;
}

Analysis analysis;  // set from the first render's header
constexpr double kVoicedCorrelation = 0.6;
constexpr double kQuiet = 0.02;  // of the loudest frame's RMS

struct Frame {
  double loudness = 0.0;
  double pitch = 0.0;  // hertz, 0 for unvoiced
  std::vector<double> spectrum;  // power per bin up to analysis.topHertz
};

// The samples of a canonical 44-byte-header WAV image.
bool ReadWave(const char* path, std::vector<double>& samples, int& rate) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file), {}};
  if (bytes.size() < 44 || std::memcmp(bytes.data(), "RIFF", 4) != 0) return false;
  rate = static_cast<int>(bytes[24] | (bytes[25] << 8) | (bytes[26] << 16) | (static_cast<unsigned>(bytes[27]) << 24));
  for (std::size_t at = 44; at + 1 < bytes.size(); at += 2) {
    samples.push_back(static_cast<std::int16_t>(bytes[at] | (bytes[at + 1] << 8)));
  }
  return true;
}

double Pitch(const std::vector<double>& window) {
  std::vector<double> correlation(analysis.longestLag + 2, 0.0);
  for (int lag = analysis.shortestLag - 1; lag <= analysis.longestLag + 1; ++lag) {
    double product = 0.0, energyA = 0.0, energyB = 0.0;
    for (std::size_t i = 0; i + lag < window.size(); ++i) {
      product += window[i] * window[i + lag];
      energyA += window[i] * window[i];
      energyB += window[i + lag] * window[i + lag];
    }
    correlation[lag] = product / std::sqrt(energyA * energyB + 1e-9);
  }
  const auto best = std::max_element(correlation.begin() + analysis.shortestLag, correlation.begin() + analysis.longestLag + 1);
  if (*best < kVoicedCorrelation) return 0.0;
  // The shortest lag close to the best (its multiples correlate as well),
  // moved to its local peak and interpolated between its neighbours.
  int lag = analysis.shortestLag;
  while (correlation[lag] < 0.9 * *best) ++lag;
  while (lag < analysis.longestLag && correlation[lag + 1] > correlation[lag]) ++lag;
  double exact = lag;
  const double left = correlation[lag - 1], middle = correlation[lag], right = correlation[lag + 1];
  const double bend = left - 2 * middle + right;
  if (bend < 0) exact += std::clamp(0.5 * (left - right) / bend, -0.5, 0.5);
  return analysis.rate / exact;
}

// The Hann window and the transform's factors, e^(-2 pi i k / window) for
// every k, made once for the analysis's window: a sine and a cosine for
// every product of a bin and a sample made the comparison slow.
struct Transform {
  std::vector<double> hann;
  std::vector<std::complex<double>> factors;
};

const Transform& TransformFor(std::size_t window) {
  static Transform transform;
  if (transform.hann.size() != window) {
    transform.hann.resize(window);
    transform.factors.resize(window);
    for (std::size_t i = 0; i < window; ++i) {
      transform.hann[i] = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / window);
      transform.factors[i] = std::polar(1.0, -2 * std::numbers::pi * i / window);
    }
  }
  return transform;
}

std::vector<double> PowerSpectrum(const std::vector<double>& window) {
  const std::size_t bins = static_cast<std::size_t>(analysis.topHertz * analysis.window / analysis.rate);
  const Transform& transform = TransformFor(window.size());
  std::vector<double> shaped(window.size());
  for (std::size_t i = 0; i < window.size(); ++i) shaped[i] = transform.hann[i] * window[i];
  std::vector<double> power(bins + 1);
  for (std::size_t bin = 0; bin <= bins; ++bin) {
    std::complex<double> sum = 0.0;
    // k = bin * i modulo the window; bin is below the window's length.
    for (std::size_t i = 0, k = 0; i < window.size(); ++i) {
      sum += shaped[i] * transform.factors[k];
      k += bin;
      if (k >= window.size()) k -= window.size();
    }
    power[bin] = std::norm(sum) + 1e-3;
  }
  return power;
}

std::vector<Frame> Analyse(const std::vector<double>& samples) {
  std::vector<Frame> frames;
  for (std::size_t start = 0; start + analysis.window <= samples.size(); start += analysis.hop) {
    const std::vector<double> window(samples.begin() + start, samples.begin() + start + analysis.window);
    Frame frame;
    for (double sample : window) frame.loudness += sample * sample;
    frame.loudness = std::sqrt(frame.loudness / analysis.window);
    frame.pitch = Pitch(window);
    frame.spectrum = PowerSpectrum(window);
    frames.push_back(std::move(frame));
  }
  const double loudest = std::max_element(frames.begin(), frames.end(), [](const Frame& a, const Frame& b) {
                           return a.loudness < b.loudness;
                         })->loudness;
  for (Frame& frame : frames) {
    if (frame.loudness < loudest * kQuiet) frame.pitch = 0.0;
  }
  return frames;
}

struct Comparison {
  std::vector<double> pitchDifferences;  // half-tones
  std::vector<double> distances;         // decibels
  std::vector<double> bandDistances;     // decibels, over bands of 500 Hz
};

void Compare(const std::vector<Frame>& framesA, const std::vector<Frame>& framesB, Comparison& comparison) {
  for (std::size_t at = 0; at < std::min(framesA.size(), framesB.size()); ++at) {
    const Frame& x = framesA[at];
    const Frame& y = framesB[at];
    if (x.pitch == 0.0 || y.pitch == 0.0) continue;
    comparison.pitchDifferences.push_back(std::abs(12.0 * std::log2(x.pitch / y.pitch)));
    double squares = 0.0;
    for (std::size_t bin = 0; bin < x.spectrum.size(); ++bin) {
      const double decibels = 10.0 * std::log10(x.spectrum[bin] / y.spectrum[bin]);
      squares += decibels * decibels;
    }
    comparison.distances.push_back(std::sqrt(squares / static_cast<double>(x.spectrum.size())));
    // The same over the power of whole bands: a noise's periodogram scatters
    // by some 5.6 dB from bin to bin, two draws of it by 8 dB, which the
    // bands average away.
    const std::size_t bandBins = static_cast<std::size_t>(500.0 * static_cast<double>(analysis.window) / analysis.rate);
    double bandSquares = 0.0;
    std::size_t bands = 0;
    for (std::size_t first = 0; first + bandBins <= x.spectrum.size(); first += bandBins, ++bands) {
      double powerX = 0.0, powerY = 0.0;
      for (std::size_t bin = first; bin < first + bandBins; ++bin) {
        powerX += x.spectrum[bin];
        powerY += y.spectrum[bin];
      }
      const double decibels = 10.0 * std::log10(powerX / powerY);
      bandSquares += decibels * decibels;
    }
    comparison.bandDistances.push_back(std::sqrt(bandSquares / static_cast<double>(bands)));
  }
}

void Report(const char* name, double framesA, double framesB, Comparison comparison) {
  std::vector<double>& pitch = comparison.pitchDifferences;
  double median = 0.0, mean = 0.0, bandMean = 0.0;
  if (!pitch.empty()) {
    std::nth_element(pitch.begin(), pitch.begin() + pitch.size() / 2, pitch.end());
    median = pitch[pitch.size() / 2];
    for (double distance : comparison.distances) mean += distance;
    mean /= static_cast<double>(comparison.distances.size());
    for (double distance : comparison.bandDistances) bandMean += distance;
    bandMean /= static_cast<double>(comparison.bandDistances.size());
  }
  std::printf("%s %.2f %.2f %zu %.3f %.3f %.3f\n", name, framesA, framesB, pitch.size(), median, mean, bandMean);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc % 2 == 0) {
    std::fprintf(stderr, "usage: compare_renders A1.wav B1.wav [A2.wav B2.wav ...]\n");
    return 2;
  }
  Comparison all;
  double allA = 0.0, allB = 0.0;
  for (int pair = 1; pair + 1 < argc; pair += 2) {
    std::vector<double> a, b;
    int rateA = 0, rateB = 0;
    if (!ReadWave(argv[pair], a, rateA) || !ReadWave(argv[pair + 1], b, rateB) || rateA != rateB || rateA < 8000) {
      std::fprintf(stderr, "not two renders at one rate: %s and %s\n", argv[pair], argv[pair + 1]);
      return 1;
    }
    if (pair == 1) analysis = AnalysisAt(rateA);
    if (rateA != analysis.rate || a.size() < analysis.window || b.size() < analysis.window) {
      std::fprintf(stderr, "not a render long enough at the first pair's rate: %s or %s\n", argv[pair], argv[pair + 1]);
      return 1;
    }
    Comparison one;
    Compare(Analyse(a), Analyse(b), one);
    const double framesA = static_cast<double>(a.size()) / analysis.hop, framesB = static_cast<double>(b.size()) / analysis.hop;
    Report(argv[pair], framesA, framesB, one);
    all.pitchDifferences.insert(all.pitchDifferences.end(), one.pitchDifferences.begin(), one.pitchDifferences.end());
    all.distances.insert(all.distances.end(), one.distances.begin(), one.distances.end());
    all.bandDistances.insert(all.bandDistances.end(), one.bandDistances.begin(), one.bandDistances.end());
    allA += framesA;
    allB += framesB;
  }
  Report("all", allA, allB, all);
  return 0;
}
