// Whether an HTS voice folder's pitch falls where the notation puts the
// nucleus: renders phrases through the built engine library and judges the
// pitch track of each image, mora by mora. The morae are timed with the
// voice file's own state durations (the engine keeps them at speed 100 and
// cuts its opening silence to 5 frames), and pitched from the image at
// 16 kHz (the rate the engine vocodes at; its 8 kHz images are these,
// resampled) every 10 ms. bench/accent_falls.sh runs it over every HTS
// voice and says the rule it judges by.
//
//   accent_falls ENGINE VOICEFILE HIGHEST_HZ < phrases
//
// Phrases in UTF-8, one accent phrase a line; "#" starts a comment line. One
// line per phrase on the standard output: ok or MISS, the phrase, the pitch of
// each mora in half-tones above 100 Hz ("-" where it has no voiced frames),
// and why it missed. Last lines: the tracked frames whose sound has no period
// near the pitch the engine gave them, and the counts. With
// ACCENT_FALLS_TRACE set, each phrase also shows the morae's spans, and every
// 10 ms the voice's own pitch, the pitch the engine gives it and the tracked
// one. With ACCENT_FALLS_RENDERED set, the morae are pitched from the pitch
// the engine gave the frames instead of from the image: whether a miss is in
// that pitch or in how the image is tracked.
#include <HTS_engine.h>
#include <dlfcn.h>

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
#include "ShapePitch.h"
#include "TestSupport.h"

namespace {

constexpr std::size_t kLeadingSilenceFrames = 5;  // as the engine cuts it
constexpr double kTrackHopMs = 10.0;
// A window holds some periods of the voice: 30 ms for the male voices; 20 ms
// for the female ones, whose short quiet morae after loud ones (ん after a
// nucleus) a longer window reads with the loud vowel's pitch.
constexpr double kMaleWindowMs = 30.0;
constexpr double kFemaleWindowMs = 20.0;
constexpr double kFemaleFrom = 400.0;  // Hz, the highest pitch asked for

double WindowMs(double highest) { return highest >= kFemaleFrom ? kFemaleWindowMs : kMaleWindowMs; }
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

double HalfTones(double hertz) { return 12.0 * std::log2(hertz / 100.0); }

// The voice's own pitch (half-tones, 0 where unvoiced) every frame of the
// image, before the engine shapes it, and the pitch the engine vocodes:
// shaped by the engine's own code, as it shapes it (the folder's shift of
// the pitch, m1's and m2's, left out).
struct Timing {
  std::vector<Span> morae;
  std::vector<double> modelPitch;
  std::vector<double> renderedPitch;
  double frameMs = 5.0;
  double windowMs = kMaleWindowMs;  // the tracker's window (WindowMs)
};

std::vector<double> PitchOfFrames(const HTS_Engine& engine) {
  const HTS_PStream& logF0 = engine.pss.pstream[1];
  std::vector<double> pitch;
  std::size_t voiced = 0;
  for (std::size_t frame = 0; frame < engine.pss.total_frame; ++frame) {
    const bool isVoiced = logF0.msd_flag == nullptr || logF0.msd_flag[frame];
    pitch.push_back(isVoiced && voiced < logF0.length ? HalfTones(std::exp(logF0.par[voiced][0])) : 0.0);
    if (isVoiced) ++voiced;
  }
  return pitch;
}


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
  engine::SetVoicing(sss, labels);
  if (HTS_Engine_generate_parameter_sequence(&engine)) {
    timing.modelPitch = PitchOfFrames(engine);
    engine::ShapeAccents(&engine, labels);
    timing.renderedPitch = PitchOfFrames(engine);
  }
  HTS_Engine_refresh(&engine);
  return timing;
}


// The pitch every 10 ms of the 16 kHz image, from windows of WindowMs. Which
// period a window has is not always plain from its sound: the tests' tracker,
// which takes the shortest lag that correlates nearly as well as the best
// one, misreads the female voices. A vowel whose third harmonic dominates
// (the angry style's o) correlates nearly as well at two thirds of its
// period as at the period, and reads 7 half-tones high; a strong second
// harmonic reads an octave high; at 8 kHz a period of 15.4 samples (the
// angry style's 520 Hz) correlates badly at 15 and 16 and reads as three
// periods; and its mending of octave leaps from a misread first frame, and
// its dropping of frames far from the phrase's median (a fall of 9
// half-tones, as the neutral style's そ'ら), make things worse. So here every
// lag at a peak of the correlation, and nearly as good as the best, is a
// candidate period of the window, and the one nearest the pitch the engine
// vocoded there is taken: the image's period where the sound has that
// period, wherever else its harmonics make other lags correlate as well. A
// window whose candidates are all more than kAstray from that pitch is a
// frame where the sound does not follow the pitch it was given; such frames
// are counted, and take their best-correlated candidate. A frame is voiced
// where it is not quiet and some lag correlates at least kLeastCorrelation;
// its period is refined between samples at the top of a parabola through it
// and its two neighbours.
constexpr int kRate = 16000;
constexpr std::size_t kHop = kRate / 100;
constexpr int kLongestLag = kRate / 60;
constexpr std::size_t kLongestWindow = static_cast<std::size_t>(kMaleWindowMs * kRate / 1000);
// Of the loudest window: the angry style's ん is some 28 dB below its loud
// syllables, and still voiced.
constexpr double kQuiet = 0.02;
constexpr double kLeastCorrelation = 0.5;
constexpr double kCandidate = 0.8;  // of the best correlation
constexpr double kAstray = 1.0;     // half-tones

double Correlation(const std::vector<std::int16_t>& padded, std::size_t start, std::size_t window, int lag) {
  double product = 0, energyA = 0, energyB = 0;
  for (std::size_t i = start; i < start + window; ++i) {
    const double a = padded[i], b = padded[i + lag];
    product += a * b;
    energyA += a * a;
    energyB += b * b;
  }
  return product / std::sqrt(energyA * energyB + 1.0);
}

double Loudness(const std::vector<std::int16_t>& padded, std::size_t start, std::size_t window) {
  double energy = 0;
  for (std::size_t i = start; i < start + window; ++i) energy += static_cast<double>(padded[i]) * padded[i];
  return std::sqrt(energy / static_cast<double>(window));
}

// The candidate pitches (Hz) of one window, best-correlated first; none
// where nothing repeats, or where the best lag lies at the edge of the range
// (hiss, not a voice).
std::vector<double> WindowCandidates(const std::vector<std::int16_t>& padded, std::size_t start, std::size_t window,
                                     int shortest) {
  std::vector<double> correlation(kLongestLag + 2, 0.0);
  for (int lag = shortest - 1; lag <= kLongestLag + 1; ++lag) correlation[lag] = Correlation(padded, start, window, lag);
  int best = shortest;
  for (int lag = shortest; lag <= kLongestLag; ++lag) {
    if (correlation[lag] > correlation[best]) best = lag;
  }
  if (correlation[best] < kLeastCorrelation || best <= shortest + 1) return {};
  std::vector<std::pair<double, double>> peaks;  // correlation, Hz
  for (int lag = shortest + 2; lag <= kLongestLag; ++lag) {
    const double before = correlation[lag - 1], at = correlation[lag], after = correlation[lag + 1];
    if (at < before || at < after || at < kCandidate * correlation[best]) continue;
    const double curve = before - 2 * at + after;
    const double shift = curve < 0 ? std::clamp(0.5 * (before - after) / curve, -0.5, 0.5) : 0.0;
    peaks.push_back({at, kRate / (lag + shift)});
  }
  std::sort(peaks.begin(), peaks.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<double> candidates;
  for (const auto& peak : peaks) candidates.push_back(peak.second);
  return candidates;
}

std::vector<std::vector<double>> Candidates(const std::vector<std::int16_t>& samples, double highest) {
  std::vector<std::int16_t> padded = samples;
  padded.resize(samples.size() + kLongestWindow + kLongestLag + 2, 0);
  const std::size_t window = static_cast<std::size_t>(WindowMs(highest) * kRate / 1000);
  std::vector<double> loudness;
  for (std::size_t start = 0; start + kLongestWindow + kLongestLag + 2 < padded.size(); start += kHop) {
    loudness.push_back(Loudness(padded, start, window));
  }
  const double loudest = loudness.empty() ? 0.0 : *std::max_element(loudness.begin(), loudness.end());
  const int shortest = std::max(2, static_cast<int>(kRate / highest));
  std::vector<std::vector<double>> candidates(loudness.size());
  for (std::size_t frame = 0; frame < loudness.size(); ++frame) {
    if (loudness[frame] >= loudest * kQuiet) candidates[frame] = WindowCandidates(padded, frame * kHop, window, shortest);
  }
  return candidates;
}

// The pitch the engine gave the frames under one window (half-tones): the
// median of its voiced frames; none where it has none.
std::optional<double> RenderedUnder(const Timing& timing, std::size_t frame) {
  std::vector<double> voiced;
  const double from = static_cast<double>(frame) * kTrackHopMs;
  for (std::size_t at = static_cast<std::size_t>(from / timing.frameMs);
       at < timing.renderedPitch.size() && static_cast<double>(at) * timing.frameMs < from + timing.windowMs; ++at) {
    if (timing.renderedPitch[at] != 0.0) voiced.push_back(timing.renderedPitch[at]);
  }
  if (voiced.empty()) return std::nullopt;
  std::nth_element(voiced.begin(), voiced.begin() + voiced.size() / 2, voiced.end());
  return voiced[voiced.size() / 2];
}

struct Tracked {
  std::vector<double> pitch;  // Hz, 0 where unvoiced
  int frames = 0;             // voiced frames with a rendered pitch under them
  int astray = 0;             // of those, the ones with no candidate near it
};

Tracked Track(const std::vector<std::vector<double>>& candidates, const Timing& timing) {
  std::vector<std::optional<double>> rendered(candidates.size());
  // The folder's shift (m1, m2): the median distance of the best candidates
  // from the rendered pitch, which most of them are near.
  std::vector<double> offs;
  for (std::size_t frame = 0; frame < candidates.size(); ++frame) {
    if (candidates[frame].empty()) continue;
    rendered[frame] = RenderedUnder(timing, frame);
    if (rendered[frame]) offs.push_back(HalfTones(candidates[frame].front()) - *rendered[frame]);
  }
  double shift = 0.0;
  if (!offs.empty()) {
    std::nth_element(offs.begin(), offs.begin() + offs.size() / 2, offs.end());
    shift = offs[offs.size() / 2];
  }
  Tracked tracked;
  tracked.pitch.assign(candidates.size(), 0.0);
  for (std::size_t frame = 0; frame < candidates.size(); ++frame) {
    if (candidates[frame].empty()) continue;
    tracked.pitch[frame] = candidates[frame].front();
    if (!rendered[frame]) continue;
    const double wanted = *rendered[frame] + shift;
    const auto distance = [&](double hertz) { return std::abs(HalfTones(hertz) - wanted); };
    const double nearest = *std::min_element(candidates[frame].begin(), candidates[frame].end(),
                                             [&](double a, double b) { return distance(a) < distance(b); });
    ++tracked.frames;
    if (distance(nearest) > kAstray) {
      ++tracked.astray;
    } else {
      tracked.pitch[frame] = nearest;
    }
  }
  return tracked;
}

// The pitch the engine gave each 10 ms (at the frame under each window's
// centre), in place of the image's: what the falls would be with a perfect
// tracker.
std::vector<double> RenderedTrack(const Timing& timing, std::size_t frames) {
  std::vector<double> track(frames, 0.0);
  for (std::size_t frame = 0; frame < frames; ++frame) {
    const std::size_t at =
        static_cast<std::size_t>((static_cast<double>(frame) * kTrackHopMs + timing.windowMs / 2) / timing.frameMs);
    if (at < timing.renderedPitch.size() && timing.renderedPitch[at] != 0.0) {
      track[frame] = 100.0 * std::exp2(timing.renderedPitch[at] / 12.0);
    }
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

std::vector<double> VoicedBetween(const std::vector<double>& track, double windowMs, double fromMs, double toMs) {
  std::vector<double> voiced;
  for (std::size_t frame = 0; frame < track.size(); ++frame) {
    const double centre = static_cast<double>(frame) * kTrackHopMs + windowMs / 2;
    if (centre >= fromMs && centre < toMs && track[frame] > 0) voiced.push_back(track[frame]);
  }
  return voiced;
}

std::vector<std::optional<double>> MoraPitches(const std::vector<double>& track, const Timing& timing) {
  std::vector<std::optional<double>> pitches;
  for (const Span& span : timing.morae) {
    std::optional<double> pitch =
        MedianOf(VoicedBetween(track, timing.windowMs, (span.fromMs + span.toMs) / 2, span.toMs));
    if (!pitch) pitch = MedianOf(VoicedBetween(track, timing.windowMs, span.fromMs, span.toMs));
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
  using SetRate = int (*)(int);
  const auto setRate = reinterpret_cast<SetRate>(dlsym(library.handle, "YomiageEngine_SetSampleRate"));
  if (setRate == nullptr || setRate(kRate) != kRate) {
    std::cerr << "accent_falls: the engine cannot render at " << kRate << " Hz\n";
    return 2;
  }
  HTS_Engine voice;
  HTS_Engine_initialize(&voice);
  char* voiceFile = argv[2];
  if (!HTS_Engine_load(&voice, &voiceFile, 1)) {
    std::cerr << "accent_falls: cannot load " << argv[2] << "\n";
    return 2;
  }
  const double highest = std::atof(argv[3]);

  int accented = 0, accentedOk = 0, flat = 0, flatOk = 0, trackedFrames = 0, astrayFrames = 0;
  std::string line;
  while (std::getline(std::cin, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::string text = testsupport::Cp932(line);
    const engine::KanaReading reading = engine::ReadKana(text.c_str());
    const engine::FullContextLabels labels = engine::MakeFullContextLabels(reading.morae);
    Timing timing = TimingOf(voice, labels);
    timing.windowMs = WindowMs(highest);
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
    const Tracked tracked = Track(Candidates(enginetest::Samples(synthesis), highest), timing);
    const std::vector<double> track = std::getenv("ACCENT_FALLS_RENDERED") != nullptr
                                          ? RenderedTrack(timing, tracked.pitch.size())
                                          : tracked.pitch;
    trackedFrames += tracked.frames;
    astrayFrames += tracked.astray;
    const std::vector<std::optional<double>> pitches = MoraPitches(track, timing);
    const Verdict verdict = Judge(pitches, nucleus);
    if (std::getenv("ACCENT_FALLS_TRACE") != nullptr) {
      std::cout << "morae (ms):";
      for (const Span& span : spans) std::cout << " [" << span.fromMs << "," << span.toMs << ")";
      std::cout << "\nms: voice's own pitch / the engine's / tracked\n";
      const auto at = [&](const std::vector<double>& pitch, std::size_t frame) {
        const std::size_t model = static_cast<std::size_t>((frame * kTrackHopMs + timing.windowMs / 2) / timing.frameMs);
        return model < pitch.size() && pitch[model] != 0 ? Fixed(pitch[model]) : "-";
      };
      for (std::size_t f = 0; f < track.size(); ++f) {
        std::cout << static_cast<double>(f) * kTrackHopMs + timing.windowMs / 2 << ": " << at(timing.modelPitch, f) << " / " << at(timing.renderedPitch, f) << " / "
                  << (track[f] > 0 ? Fixed(HalfTones(track[f])) : "-") << "\n";
      }
    }
    (nucleus ? accented : flat) += 1;
    if (verdict.ok) (nucleus ? accentedOk : flatOk) += 1;
    std::cout << (verdict.ok ? "ok   " : "MISS ") << line << "\t";
    for (const std::optional<double>& pitch : pitches) std::cout << " " << (pitch ? Fixed(*pitch) : "-");
    if (!verdict.ok) std::cout << "\t" << verdict.why;
    std::cout << "\n";
  }
  std::cout << "frames whose sound has no period near the pitch the engine gave them: " << astrayFrames << " of "
            << trackedFrames << "\n";
  std::cout << "accented " << accentedOk << "/" << accented << " flat " << flatOk << "/" << flat << "\n";
  HTS_Engine_clear(&voice);
  return 0;
}
