#include "SpeakWithHts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "CepstrumWarp.h"
#include "EngineCodes.h"
#include "FullContextLabels.h"
#include "LowPassAtRate.h"
#include "OutputRate.h"
#include "ShapePitch.h"
#include "Speed.h"
#include "Vocoder.h"

namespace engine {
namespace {

// The voice opens and closes an utterance with silences of some tenths of a
// second. An image starts after a short silence and ends with the speech, so
// they are cut to this many frames (of 5 ms at the normal speed).
constexpr std::size_t kLeadingSilenceFrames = 5;
constexpr std::size_t kTrailingSilenceFrames = 2;

// How much longer a question's last vowel lasts, in per cent.
constexpr std::size_t kQuestionEndStretch = 160;

constexpr std::size_t kSpectrumStream = 0;
constexpr std::size_t kLogF0Stream = 1;
constexpr std::size_t kLowPassStream = 2;

// The vocoder's cost grows with the samples it makes, and all but the band
// up to 4 kHz of a 48 kHz render is thrown away by the resampling. So the
// engine vocodes with a vocoder of its own at 16 kHz: each frame's spectrum
// brought to the 0-8 kHz band, and pulses placed between samples where the
// pitch puts them (on the nearest whole sample they would shake every
// period). Not at 8 kHz itself, though that is twice as fast again: the
// filter's phase follows the band it describes, and with 0-4 kHz alone the
// low band swells and fades a little earlier than in the voice's own render,
// enough to change how the ends of weak voiced stretches (a fading question,
// a vowel before a whispered one) measure. With 0-8 kHz they measure as the
// 48 kHz render's do.
constexpr std::size_t kVocoderRate = 16000;
// The usual approximation of the mel scale at 16 kHz. Any constant describes
// the same envelope (CepstrumWarp); this one spends the coefficients as the
// ear does.
constexpr double kVocoderAllPass = 0.42;

// Set to anything but an empty text, this variable makes the engine vocode
// with libhtsengine at the voice's own rate instead, for comparing both ways
// in tests and benchmarks.
constexpr const char* kVoiceRateVariable = "YOMIAGE_HTS_VOICE_RATE";

bool VoiceRateWanted() {
  const char* variable = std::getenv(kVoiceRateVariable);
  return variable != nullptr && *variable != '\0';
}

// Set to a whole number from 1 to kMostNoiseVariants, this variable gives
// the voices other noise, for measuring what a render with the same spectra
// and independent noise would score: the engine's vocoder draws from
// generators started by that number, and libhtsengine, whose noise starts
// alike on every render, draws that many frames later (its opening silence
// lengthened by them and cut off again). Anything else leaves the noise as
// it always is.
constexpr const char* kNoiseVariantVariable = "YOMIAGE_HTS_NOISE_SEED";
constexpr unsigned long kMostNoiseVariants = 1000;

// Read once: every phrase of a run draws the same kind of noise.
std::size_t NoiseVariant() {
  static const std::size_t variant = [] {
    const char* variable = std::getenv(kNoiseVariantVariable);
    if (variable == nullptr || *variable < '0' || *variable > '9') return std::size_t{0};
    char* end = nullptr;
    const unsigned long value = std::strtoul(variable, &end, 10);
    return *end == '\0' && value <= kMostNoiseVariants ? static_cast<std::size_t>(value) : std::size_t{0};
  }();
  return variant;
}

// The map from the voice's spectra, read with the voice folder's all-pass
// constant, to the vocoder's rate; made once for a copy of the library,
// whose folder never changes.
const CepstrumWarp& VocoderWarp(HtsVoice& voice, double allPass, std::size_t order) {
  if (voice.vocoderWarp.size != order + 1 || voice.vocoderWarpAllPass != allPass) {
    voice.vocoderWarp = MakeCepstrumWarp(order, {allPass, static_cast<double>(voice.sampleRate)},
                                         {kVocoderAllPass, static_cast<double>(kVocoderRate)});
    voice.vocoderWarpAllPass = allPass;
  }
  return voice.vocoderWarp;
}

// A voice's third stream, where it has one, is a low-pass filter for the
// pulses of its voiced frames (some 31 taps at 48 kHz): above where it cuts
// off, at some 5 kHz, the voice is noise, as breath is. Brought to the
// vocoder's rate it makes the same mix there; without it the band up to
// 8 kHz would be harmonics to the top, a buzz.
void LowPassesForVocoder(const HTS_PStreamSet& parameters, double voiceRate, VocoderFrames& frames) {
  if (parameters.nstream <= kLowPassStream) return;
  const HTS_PStream& lowPass = parameters.pstream[kLowPassStream];
  const std::size_t count = frames.periods.size();
  if (lowPass.length != count || lowPass.vector_length % 2 == 0) return;
  frames.lowPassSize = 2 * kLowPassHalfWidth + 1;
  frames.lowPasses.resize(count * frames.lowPassSize);
  for (std::size_t frame = 0; frame < count; ++frame) {
    double* taps = &frames.lowPasses[frame * frames.lowPassSize];
    // The filter seldom changes from one frame to the next.
    if (frame > 0 && std::equal(lowPass.par[frame], lowPass.par[frame] + lowPass.vector_length,
                                lowPass.par[frame - 1])) {
      std::copy(taps - frames.lowPassSize, taps, taps);
      continue;
    }
    const std::vector<double> atRate =
        LowPassAtRate(lowPass.par[frame], lowPass.vector_length, voiceRate, static_cast<double>(kVocoderRate));
    std::copy(atRate.begin(), atRate.end(), taps);
  }
}

// The generated parameters as the engine's vocoder takes them: every frame's
// mel-cepstrum brought to its rate's band, its pitch period at that rate,
// and its low-pass filter for the pulses where the voice has one.
VocoderFrames FramesForVocoder(const HTS_PStreamSet& parameters, const CepstrumWarp& warp, double voiceRate,
                               double samplesPerFrame) {
  const HTS_PStream& spectra = parameters.pstream[kSpectrumStream];
  const HTS_PStream& logF0 = parameters.pstream[kLogF0Stream];
  VocoderFrames frames;
  frames.size = spectra.vector_length;
  frames.samplesPerFrame = samplesPerFrame;
  frames.allPass = kVocoderAllPass;
  frames.melCepstra.resize(spectra.length * frames.size);
  frames.periods.assign(spectra.length, 0.0);
  std::vector<double> scratch;
  for (std::size_t frame = 0; frame < spectra.length; ++frame) {
    double* cepstrum = &frames.melCepstra[frame * frames.size];
    std::copy(spectra.par[frame], spectra.par[frame] + frames.size, cepstrum);
    WarpCepstrum(warp, cepstrum, scratch);
  }
  // Only voiced frames carry a log F0, one after another.
  std::size_t voiced = 0;
  for (std::size_t frame = 0; frame < spectra.length && voiced < logF0.length; ++frame) {
    if (logF0.msd_flag != nullptr && !logF0.msd_flag[frame]) continue;
    frames.periods[frame] = static_cast<double>(kVocoderRate) / std::exp(logF0.par[voiced++][0]);
  }
  LowPassesForVocoder(parameters, voiceRate, frames);
  return frames;
}

// Gives the silence of one label `frames` frames in all, in its last state.
void SetSilenceLength(HTS_SStreamSet& states, std::size_t label, std::size_t frames) {
  const std::size_t first = label * states.nstate;
  for (std::size_t state = first; state < first + states.nstate; ++state) {
    states.total_frame -= states.duration[state];
    states.duration[state] = 0;
  }
  states.duration[first + states.nstate - 1] = frames;
  states.total_frame += frames;
}

// The frames between the opening and the closing silence.
std::size_t InnerFrames(const HTS_SStreamSet& states) {
  std::size_t frames = 0;
  for (std::size_t state = states.nstate; state + states.nstate < states.total_state; ++state) {
    frames += states.duration[state];
  }
  return frames;
}

void CopySpeech(const std::vector<double>& samples, std::vector<float>& speech) {
  speech.assign(samples.begin(), samples.end());
}

// A question's last vowel is drawn out, so that its rise is heard.
void LengthenQuestionEnds(HTS_SStreamSet& states, const std::vector<LabelSpan>& questionEnds) {
  for (const LabelSpan& span : questionEnds) {
    const std::size_t vowel = span.first + span.count - 1;
    for (std::size_t state = vowel * states.nstate; state < (vowel + 1) * states.nstate; ++state) {
      const std::size_t longer = states.duration[state] * kQuestionEndStretch / 100;
      states.total_frame += longer - states.duration[state];
      states.duration[state] = longer;
    }
  }
}

bool GenerateStates(HTS_Engine* engine, const FullContextLabels& labels, int speed) {
  std::vector<char*> lines;
  lines.reserve(labels.lines.size());
  // libhtsengine takes the lines as char** and only reads them.
  for (const std::string& line : labels.lines) lines.push_back(const_cast<char*>(line.c_str()));
  HTS_Engine_set_speed(engine, static_cast<double>(speed) / kNormalSpeed);
  if (!HTS_Engine_generate_state_sequence_from_strings(engine, lines.data(), lines.size())) return false;
  LengthenQuestionEnds(engine->sss, labels.questionEnds);
  return true;
}

// The all-pass constant the voice's spectra are read with: the folder's, or
// the voice file's own.
double AllPass(const HtsVoice& voice, const HtsSettings& settings) {
  return settings.allPass > 0.0 ? settings.allPass : voice.allPass;
}

// libhtsengine's vocoder at the voice's own rate, low-pass stream and all:
// six times the work, kept to compare with.
// `leadInFrames` frames of the opening silence are left out of `speech`.
bool VocodeAtVoiceRate(HtsVoice& voice, const HtsSettings& settings, double samplesPerFrame,
                       std::size_t leadInFrames, std::vector<float>& speech) {
  HTS_Engine* engine = &voice.engine;
  const std::size_t framePeriod = std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(samplesPerFrame)));
  HTS_Engine_set_fperiod(engine, framePeriod);
  HTS_Engine_set_sampling_frequency(engine, voice.sampleRate);
  HTS_Engine_set_alpha(engine, AllPass(voice, settings));
  if (!HTS_Engine_generate_sample_sequence(engine)) return false;
  const std::size_t all = HTS_Engine_get_nsamples(engine);
  const std::size_t leadIn = std::min(all, leadInFrames * framePeriod);
  std::vector<double> samples(all - leadIn);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = HTS_Engine_get_generated_speech(engine, leadIn + i);
  CopySpeech(samples, speech);
  return true;
}

// The engine's own vocoder (above).
bool VocodeOwn(HtsVoice& voice, const HtsSettings& settings, double samplesPerFrame,
               std::vector<float>& speech) {
  const HTS_PStreamSet& parameters = voice.engine.pss;
  const std::size_t order = parameters.pstream[kSpectrumStream].vector_length - 1;
  const CepstrumWarp& warp = VocoderWarp(voice, AllPass(voice, settings), order);
  VocoderFrames frames = FramesForVocoder(parameters, warp, static_cast<double>(voice.sampleRate), samplesPerFrame);
  frames.noiseVariant = NoiseVariant();
  CopySpeech(Vocode(frames), speech);
  return true;
}

// The voice's speed factor lengthens or shortens each state by how much its
// length may vary, so pauses and long vowels change most, as in a speaker's
// own change of pace. A voice without a global-variance model (the female
// voice's styles) cannot take that: its parameters are smoothed flat over
// shortened states (at speed 300 the happy and angry styles came out some
// 8 dB quieter, at 50 some 4 dB louder), so its states keep their length at
// the normal speed and the frame period alone sets the pace. The outer silences vary most of all, and they are cut
// afterwards; so the length of what is left is brought to exactly 100/speed
// of its length at the normal speed through the frame period (a fractional
// number of samples for the engine's vocoder; whole ones at the voice's
// rate, where they are three times finer).
int Synthesize(HtsVoice& voice, const FullContextLabels& labels, int speed, const HtsSettings& settings,
               SpeechBuffers& buffers) {
  HTS_Engine* engine = &voice.engine;
  constexpr std::size_t kOuterFrames = kLeadingSilenceFrames + kTrailingSilenceFrames;
  const int statesSpeed = voice.keepsItsVariance ? speed : kNormalSpeed;
  std::size_t normalFrames = 0;
  if (statesSpeed != kNormalSpeed) {
    if (!GenerateStates(engine, labels, kNormalSpeed)) return kOtherError;
    normalFrames = InnerFrames(engine->sss) + kOuterFrames;
    HTS_Engine_refresh(engine);
  }
  if (!GenerateStates(engine, labels, statesSpeed)) return kOtherError;
  SetSilenceLength(engine->sss, 0, kLeadingSilenceFrames);
  SetSilenceLength(engine->sss, labels.lines.size() - 1, kTrailingSilenceFrames);

  // Above what the engine's own vocoder draws, libhtsengine renders at the
  // voice's rate.
  const bool atVoiceRate = VoiceRateWanted() || OutputSampleRate() > static_cast<int>(kVocoderRate);
  const std::size_t rate = atVoiceRate ? voice.sampleRate : kVocoderRate;
  double samplesPerFrame = static_cast<double>(voice.framePeriod * rate) / static_cast<double>(voice.sampleRate);
  if (speed != kNormalSpeed) {
    if (statesSpeed == kNormalSpeed) normalFrames = engine->sss.total_frame;
    samplesPerFrame *= static_cast<double>(normalFrames * kNormalSpeed) /
                       static_cast<double>(engine->sss.total_frame * static_cast<std::size_t>(speed));
  }

  // Other noise from libhtsengine: a longer opening silence, after the
  // frame period is set, so that the rest lasts as long as without it.
  const std::size_t leadInFrames = atVoiceRate ? NoiseVariant() : 0;
  if (leadInFrames > 0) SetSilenceLength(engine->sss, 0, kLeadingSilenceFrames + leadInFrames);

  SetVoicing(engine->sss, labels);
  if (!HTS_Engine_generate_parameter_sequence(engine)) return kOtherError;
  ShapeAccents(engine, labels);
  RaiseQuestionEnds(engine, labels);
  const bool vocoded = atVoiceRate ? VocodeAtVoiceRate(voice, settings, samplesPerFrame, leadInFrames, buffers.speech)
                                   : VocodeOwn(voice, settings, samplesPerFrame, buffers.speech);
  if (!vocoded) return kOtherError;
  buffers.speechRate = static_cast<int>(rate);
  return 0;
}

}  // namespace

int SpeakWithHts(const std::vector<Mora>& morae, int speed, HtsVoice& voice, SpeechBuffers& buffers) {
  const FullContextLabels labels = MakeFullContextLabels(morae);
  if (labels.lines.empty()) return kNothingToSpeak;

  HTS_Engine* engine = &voice.engine;
  HTS_Engine_add_half_tone(engine, voice.speaker.halfTones);
  const int code = Synthesize(voice, labels, speed, voice.speaker, buffers);
  HTS_Engine_refresh(engine);
  return code;
}

}  // namespace engine
