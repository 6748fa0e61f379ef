// Whether an HTS voice folder's pitch falls where the notation puts the
// nucleus: renders phrases through the built engine library and judges the
// pitch track of each image, mora by mora. The morae are timed with the
// voice file's own state durations (the engine keeps them at speed 100 and
// cuts its opening silence to 5 frames), and pitched with the tests' tracker
// (every 10 ms of the 8 kHz image). bench/accent_falls.sh runs it over every
// HTS voice and says the rule it judges by.
//
//   accent_falls ENGINE VOICEFILE HIGHEST_HZ < phrases
//
// Phrases in UTF-8, one accent phrase a line; "#" starts a comment line. One
// line per phrase on the standard output: ok or MISS, the phrase, the pitch of
// each mora in half-tones above 100 Hz ("-" where it has no voiced frames),
// and why it missed. Last line: the counts. With ACCENT_FALLS_TRACE set, each
// phrase also shows the morae's spans, and every 10 ms the voice's own pitch
// (before the engine shapes it) and the tracked one.
#include <HTS_engine.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "EngineLibrary.h"
#include "FullContextLabels.h"
#include "KanaReader.h"
#include "TestSupport.h"

namespace {

constexpr std::size_t kLeadingSilenceFrames = 5;  // as the engine cuts it
constexpr double kTrackHopMs = 10.0;
constexpr double kTrackWindowMs = 30.0;
constexpr std::size_t kFewestVoicedFrames = 2;

// The rule (bench/accent_falls.sh says it in words).
constexpr double kLeastFall = 1.0;        // half-tones, nucleus to the next voiced mora
constexpr double kMostDropBefore = 0.5;  // half-tones, between morae up to the nucleus
constexpr double kMostDropFlat = 1.0;    // half-tones, anywhere in a flat phrase

struct Span {
  double fromMs = 0.0;
  double toMs = 0.0;
};

// The mora position within its accent phrase ("A:a1+a2+a3": a2), or 0 on a
// silence.
int MoraPosition(const std::string& label) {
  const std::size_t fields = label.find("/A:");
  if (fields == std::string::npos) return 0;
  const std::size_t plus = label.find('+', fields);
  if (plus == std::string::npos || label.compare(plus + 1, 2, "xx") == 0) return 0;
  return std::atoi(label.c_str() + plus + 1);
}

// The voice's own pitch (half-tones, 0 where unvoiced) every frame of the
// image, before the engine shapes it.
struct Timing {
  std::vector<Span> morae;
  std::vector<double> modelPitch;
  double frameMs = 5.0;
};

double HalfTones(double hertz);

// The time span of every mora of a one-phrase utterance in the engine's image.
Timing TimingOf(HTS_Engine& engine, const engine::FullContextLabels& labels) {
  std::vector<char*> lines;
  for (const std::string& line : labels.lines) lines.push_back(const_cast<char*>(line.c_str()));
  Timing timing;
  if (!HTS_Engine_generate_state_sequence_from_strings(&engine, lines.data(), lines.size())) return timing;
  timing.frameMs = 1000.0 * static_cast<double>(HTS_Engine_get_fperiod(&engine)) /
                   static_cast<double>(HTS_Engine_get_sampling_frequency(&engine));
  const std::size_t states = HTS_Engine_get_nstate(&engine);
  // The opening silence, cut as the engine cuts it.
  HTS_SStreamSet& sss = engine.sss;
  for (std::size_t state = 0; state < states; ++state) {
    sss.total_frame -= sss.duration[state];
    sss.duration[state] = state + 1 == states ? kLeadingSilenceFrames : 0;
  }
  sss.total_frame += kLeadingSilenceFrames;
  double at = static_cast<double>(kLeadingSilenceFrames) * timing.frameMs;
  int position = 0;
  for (std::size_t label = 1; label + 1 < labels.lines.size(); ++label) {
    std::size_t frames = 0;
    for (std::size_t state = label * states; state < (label + 1) * states; ++state) {
      frames += HTS_Engine_get_state_duration(&engine, state);
    }
    const int labelPosition = MoraPosition(labels.lines[label]);
    if (labelPosition != 0 && labelPosition != position) timing.morae.push_back({at, at});
    position = labelPosition;
    at += static_cast<double>(frames) * timing.frameMs;
    if (labelPosition != 0) timing.morae.back().toMs = at;
  }
  if (HTS_Engine_generate_parameter_sequence(&engine)) {
    const HTS_PStream& logF0 = engine.pss.pstream[1];
    std::size_t voiced = 0;
    for (std::size_t frame = 0; frame < engine.pss.total_frame; ++frame) {
      const bool isVoiced = logF0.msd_flag == nullptr || logF0.msd_flag[frame];
      timing.modelPitch.push_back(isVoiced && voiced < logF0.length ? HalfTones(std::exp(logF0.par[voiced][0])) : 0.0);
      if (isVoiced) ++voiced;
    }
  }
  HTS_Engine_refresh(&engine);
  return timing;
}

// A tracked frame an octave off the voice's own pitch at its time is the
// tracker's mistake (half or twice the period), not the voice's: the engine
// moves the pitch by some half-tones at most. The voice's own pitch is
// taken as the folder moves it (m1, m2): by the median difference.
constexpr double kOctaveMistake = 9.0;

void CorrectOctaves(std::vector<double>& track, const Timing& timing) {
  std::vector<std::optional<double>> offs(track.size());
  std::vector<double> voicedOffs;
  for (std::size_t frame = 0; frame < track.size(); ++frame) {
    if (track[frame] <= 0) continue;
    const double centre = static_cast<double>(frame) * kTrackHopMs + kTrackWindowMs / 2;
    const std::size_t modelFrame = static_cast<std::size_t>(centre / timing.frameMs);
    if (modelFrame >= timing.modelPitch.size() || timing.modelPitch[modelFrame] == 0.0) continue;
    offs[frame] = HalfTones(track[frame]) - timing.modelPitch[modelFrame];
    voicedOffs.push_back(*offs[frame]);
  }
  if (voicedOffs.empty()) return;
  std::nth_element(voicedOffs.begin(), voicedOffs.begin() + voicedOffs.size() / 2, voicedOffs.end());
  const double shift = voicedOffs[voicedOffs.size() / 2];
  for (std::size_t frame = 0; frame < track.size(); ++frame) {
    if (!offs[frame]) continue;
    if (*offs[frame] - shift > kOctaveMistake) track[frame] /= 2;
    if (*offs[frame] - shift < -kOctaveMistake) track[frame] *= 2;
  }
}

double HalfTones(double hertz) { return 12.0 * std::log2(hertz / 100.0); }

// The tracker finds whole-sample periods, which at 8 kHz are 0.7 half-tone
// apart around 300 Hz: each voiced frame's period is refined between
// samples, at the top of a parabola through the autocorrelation of the
// whole-sample period and its two neighbours.
constexpr int kRate = 8000;
constexpr std::size_t kHop = 80;
constexpr std::size_t kWindow = 240;

double Correlation(const std::vector<std::int16_t>& samples, std::size_t start, int lag) {
  double product = 0, energyA = 0, energyB = 0;
  for (std::size_t i = start; i < start + kWindow; ++i) {
    const double a = samples[i], b = i + lag < samples.size() ? samples[i + lag] : 0.0;
    product += a * b;
    energyA += a * a;
    energyB += b * b;
  }
  return product / std::sqrt(energyA * energyB + 1.0);
}

std::vector<double> RefinedTrack(const std::vector<std::int16_t>& samples, double highest) {
  std::vector<double> track = enginetest::PitchTrack(samples, highest);
  std::vector<std::int16_t> padded = samples;
  padded.resize(samples.size() + kWindow + kRate / 50, 0);
  for (std::size_t frame = 0; frame < track.size(); ++frame) {
    if (track[frame] <= 0) continue;
    const int lag = static_cast<int>(std::lround(kRate / track[frame]));
    const std::size_t start = frame * kHop;
    const double before = Correlation(padded, start, lag - 1), at = Correlation(padded, start, lag),
                 after = Correlation(padded, start, lag + 1);
    const double curve = before - 2 * at + after;
    const double shift = curve < 0 ? std::clamp(0.5 * (before - after) / curve, -0.5, 0.5) : 0.0;
    track[frame] = kRate / (lag + shift);
  }
  return track;
}

// The pitch of each mora: the median of the track's frames centred in the
// later half of its span, where its vowel is (the first half carries the
// consonant and the glide from the mora before); of the whole span where the
// later half has too few voiced frames.
std::optional<double> MedianOf(std::vector<double> voiced) {
  if (voiced.size() < kFewestVoicedFrames) return std::nullopt;
  std::nth_element(voiced.begin(), voiced.begin() + voiced.size() / 2, voiced.end());
  return HalfTones(voiced[voiced.size() / 2]);
}

std::vector<double> VoicedBetween(const std::vector<double>& track, double fromMs, double toMs) {
  std::vector<double> voiced;
  for (std::size_t frame = 0; frame < track.size(); ++frame) {
    const double centre = static_cast<double>(frame) * kTrackHopMs + kTrackWindowMs / 2;
    if (centre >= fromMs && centre < toMs && track[frame] > 0) voiced.push_back(track[frame]);
  }
  return voiced;
}

std::vector<std::optional<double>> MoraPitches(const std::vector<double>& track, const std::vector<Span>& spans) {
  std::vector<std::optional<double>> pitches;
  for (const Span& span : spans) {
    std::optional<double> pitch = MedianOf(VoicedBetween(track, (span.fromMs + span.toMs) / 2, span.toMs));
    if (!pitch) pitch = MedianOf(VoicedBetween(track, span.fromMs, span.toMs));
    pitches.push_back(pitch);
  }
  return pitches;
}

struct Verdict {
  bool ok = false;
  std::string why;
};

std::string Fixed(double value) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

// `nucleus`: the nucleus mora's index, or none for a flat phrase.
Verdict Judge(const std::vector<std::optional<double>>& pitches, std::optional<std::size_t> nucleus) {
  std::vector<std::size_t> voiced;
  for (std::size_t mora = 0; mora < pitches.size(); ++mora) {
    if (pitches[mora]) voiced.push_back(mora);
  }
  double largestDrop = -100.0;
  std::size_t largestAt = 0;
  for (std::size_t i = 0; i + 1 < voiced.size(); ++i) {
    const double drop = *pitches[voiced[i]] - *pitches[voiced[i + 1]];
    if (drop > largestDrop) largestDrop = drop, largestAt = voiced[i];
  }
  if (!nucleus) {
    if (largestDrop >= kMostDropFlat) return {false, "flat phrase drops " + Fixed(largestDrop) + " after mora " +
                                                         std::to_string(largestAt + 1)};
    return {true, ""};
  }
  // The nucleus mora, or the last voiced one before it; the next voiced one.
  std::optional<std::size_t> high, low;
  for (std::size_t mora : voiced) {
    if (mora <= *nucleus) high = mora;
    if (mora > *nucleus && !low) low = mora;
  }
  if (!high || !low) return {false, "no voiced mora on one side of the nucleus"};
  const double fall = *pitches[*high] - *pitches[*low];
  if (fall < kLeastFall) return {false, "falls " + Fixed(fall) + " after the nucleus"};
  if (largestDrop > fall) {
    return {false, "drops more (" + Fixed(largestDrop) + ") after mora " + std::to_string(largestAt + 1)};
  }
  for (std::size_t i = 0; i + 1 < voiced.size() && voiced[i + 1] <= *high; ++i) {
    const double drop = *pitches[voiced[i]] - *pitches[voiced[i + 1]];
    if (drop > kMostDropBefore) {
      return {false, "drops " + Fixed(drop) + " before the nucleus, after mora " + std::to_string(voiced[i] + 1)};
    }
  }
  return {true, ""};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: accent_falls ENGINE VOICEFILE HIGHEST_HZ < phrases\n";
    return 2;
  }
  const enginetest::EngineLibrary library(argv[1]);
  HTS_Engine voice;
  HTS_Engine_initialize(&voice);
  char* voiceFile = argv[2];
  if (!HTS_Engine_load(&voice, &voiceFile, 1)) {
    std::cerr << "accent_falls: cannot load " << argv[2] << "\n";
    return 2;
  }
  const double highest = std::atof(argv[3]);

  int accented = 0, accentedOk = 0, flat = 0, flatOk = 0;
  std::string line;
  while (std::getline(std::cin, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::string text = testsupport::Cp932(line);
    const engine::KanaReading reading = engine::ReadKana(text.c_str());
    const engine::FullContextLabels labels = engine::MakeFullContextLabels(reading.morae);
    const Timing timing = TimingOf(voice, labels);
    const std::vector<Span>& spans = timing.morae;
    std::optional<std::size_t> nucleus;
    for (std::size_t mora = 0; mora < reading.morae.size(); ++mora) {
      if (reading.morae[mora].accentNucleus) {
        nucleus = mora;
        break;
      }
    }
    if (reading.code != 0 || spans.size() != reading.morae.size()) {
      std::cout << "SKIP " << line << ": " << spans.size() << " timed morae of " << reading.morae.size() << "\n";
      continue;
    }
    const enginetest::Synthesis synthesis = library.Synthesize(text.c_str());
    std::vector<double> track = RefinedTrack(enginetest::Samples(synthesis), highest);
    CorrectOctaves(track, timing);
    const std::vector<std::optional<double>> pitches = MoraPitches(track, spans);
    const Verdict verdict = Judge(pitches, nucleus);
    if (std::getenv("ACCENT_FALLS_TRACE") != nullptr) {
      std::cout << "morae (ms):";
      for (const Span& span : spans) std::cout << " [" << span.fromMs << "," << span.toMs << ")";
      std::cout << "\nms: voice's own pitch / tracked pitch\n";
      for (std::size_t f = 0; f < track.size(); ++f) {
        const std::size_t model = static_cast<std::size_t>((f * kTrackHopMs + kTrackWindowMs / 2) / timing.frameMs);
        std::cout << f * 10 + 15 << ": "
                  << (model < timing.modelPitch.size() && timing.modelPitch[model] != 0 ? Fixed(timing.modelPitch[model]) : "-")
                  << " / " << (track[f] > 0 ? Fixed(HalfTones(track[f])) : "-") << "\n";
      }
    }
    (nucleus ? accented : flat) += 1;
    if (verdict.ok) (nucleus ? accentedOk : flatOk) += 1;
    std::cout << (verdict.ok ? "ok   " : "MISS ") << line << "\t";
    for (const std::optional<double>& pitch : pitches) std::cout << " " << (pitch ? Fixed(*pitch) : "-");
    if (!verdict.ok) std::cout << "\t" << verdict.why;
    std::cout << "\n";
  }
  std::cout << "accented " << accentedOk << "/" << accented << " flat " << flatOk << "/" << flat << "\n";
  HTS_Engine_clear(&voice);
  return 0;
}
