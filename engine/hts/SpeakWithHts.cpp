#include "SpeakWithHts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "CepstrumWarp.h"
#include "EngineCodes.h"
#include "FullContextLabels.h"
#include "ShapePitch.h"
#include "Speed.h"
#include "WaveImage.h"

namespace engine {
namespace {

// The voice opens and closes an utterance with silences of some tenths of a
// second. An image starts after a short silence and ends with the speech, so
// they are cut to this many frames (of 5 ms at the normal speed).
constexpr std::size_t kLeadingSilenceFrames = 5;
constexpr std::size_t kTrailingSilenceFrames = 2;

// The voice speaks some 6 dB below the espeak-ng voices, with higher peaks;
// raised by half of that, a script that changes voices keeps about one level
// without clipping.
constexpr double kVolumeDecibels = 3.0;

// How much longer a question's last vowel lasts, in per cent.
constexpr std::size_t kQuestionEndStretch = 160;

constexpr std::size_t kSpectrumStream = 0;
constexpr std::size_t kStreamsWithoutLowPass = 2;  // the spectrum and log F0

// The all-pass constant of the spectra at the output rate: the usual
// approximation of the mel scale at 8 kHz. Any constant describes the same
// envelope (CepstrumWarp); this one spends the coefficients as the ear does.
constexpr double kOutputAllPass = 0.31;
constexpr std::size_t kOutputRate = kWaveSampleRate;

// Set to anything but an empty text, this variable makes the engine vocode
// at the output rate (below), for comparing both ways in benchmarks.
constexpr const char* kOutputRateVariable = "YOMIAGE_HTS_OUTPUT_RATE";

// The rate the vocoder runs at, with its frame period in samples and its
// all-pass constant; at the output rate, the voice's spectra are brought to
// its band first.
struct Vocoding {
  std::size_t sampleRate = 0;
  std::size_t framePeriod = 0;
  double allPass = 0.0;
  bool atOutputRate = false;
  double voiceAllPass = 0.0;  // the voice folder's constant, which the voice's spectra are read with
};

// The vocoder's cost grows with the samples it makes, and all but the band
// up to 4 kHz of a 48 kHz render is thrown away by the resampling; vocoding
// at the output rate makes a long render 4.5 times faster. It is not the
// default: the vocoder places its pulses on whole samples, and at 8 kHz that
// shakes every period by up to 125 microseconds, which blurs the upper
// harmonics and the voicing of weak frames (at the ends of words, before a
// closure) enough to change how the accents measure. The voice's own rate
// keeps them.
Vocoding VocodingFor(const HtsVoice& voice, const HtsSettings& settings) {
  const Vocoding own{voice.sampleRate, voice.framePeriod, settings.allPass, false, settings.allPass};
  const char* variable = std::getenv(kOutputRateVariable);
  if (variable == nullptr || *variable == '\0') return own;
  const std::size_t periodSamples = voice.framePeriod * kOutputRate;
  if (voice.sampleRate <= kOutputRate || periodSamples % voice.sampleRate != 0) return own;
  return {kOutputRate, periodSamples / voice.sampleRate, kOutputAllPass, true, settings.allPass};
}

// The map from the voice's spectra, read with the voice folder's all-pass
// constant, to the output rate's; made once for a copy of the library, whose
// folder never changes.
const CepstrumWarp& OutputWarp(HtsVoice& voice, double allPass, std::size_t order) {
  if (voice.outputWarp.size != order + 1 || voice.outputWarpAllPass != allPass) {
    voice.outputWarp = MakeCepstrumWarp(order, {allPass, static_cast<double>(voice.sampleRate)},
                                        {kOutputAllPass, static_cast<double>(kOutputRate)});
    voice.outputWarpAllPass = allPass;
  }
  return voice.outputWarp;
}

// Brings every frame's mel-cepstrum to the output rate's band.
void WarpSpectra(HTS_PStreamSet& parameters, const CepstrumWarp& warp) {
  HTS_PStream& spectra = parameters.pstream[kSpectrumStream];
  std::vector<double> scratch;
  for (std::size_t frame = 0; frame < spectra.length; ++frame) WarpCepstrum(warp, spectra.par[frame], scratch);
}

// The voice's third stream is a low-pass filter of 31 taps for its 48 kHz
// pulses (the rest of the band gets noise): the same filter in every state,
// flat within 0.3 dB up to 4 kHz and down 6 dB only at 6 kHz. At the output
// rate it passes the whole band, so the vocoder is run without it: pulses
// alone for voiced frames, as the filter leaves them below 4 kHz.
bool GenerateSamplesWithoutLowPass(HTS_Engine* engine) {
  const std::size_t streams = engine->pss.nstream;
  engine->pss.nstream = std::min(streams, kStreamsWithoutLowPass);
  const bool generated = HTS_Engine_generate_sample_sequence(engine);
  engine->pss.nstream = streams;
  return generated;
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

void CopySpeech(HTS_Engine* engine, std::vector<std::int16_t>& speech) {
  const std::size_t count = HTS_Engine_get_nsamples(engine);
  speech.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    const double sample = std::clamp(HTS_Engine_get_generated_speech(engine, i), -32768.0, 32767.0);
    speech[i] = static_cast<std::int16_t>(std::lround(sample));
  }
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

// The voice's speed factor lengthens or shortens each state by how much its
// length may vary, so pauses and long vowels change most, as in a speaker's
// own change of pace. The outer silences vary most of all, and they are cut
// afterwards; so the length of what is left is brought to exactly 100/speed
// of its length at the normal speed through the frame period.
int Synthesize(HtsVoice& voice, const FullContextLabels& labels, int speed, const Vocoding& vocoding) {
  HTS_Engine* engine = &voice.engine;
  constexpr std::size_t kOuterFrames = kLeadingSilenceFrames + kTrailingSilenceFrames;
  std::size_t normalFrames = 0;
  if (speed != kNormalSpeed) {
    if (!GenerateStates(engine, labels, kNormalSpeed)) return kOtherError;
    normalFrames = InnerFrames(engine->sss) + kOuterFrames;
    HTS_Engine_refresh(engine);
  }
  if (!GenerateStates(engine, labels, speed)) return kOtherError;
  SetSilenceLength(engine->sss, 0, kLeadingSilenceFrames);
  SetSilenceLength(engine->sss, labels.lines.size() - 1, kTrailingSilenceFrames);

  std::size_t framePeriod = vocoding.framePeriod;
  if (speed != kNormalSpeed) {
    const double wantedSamples = static_cast<double>(normalFrames * vocoding.framePeriod) * kNormalSpeed / speed;
    framePeriod = std::max<std::size_t>(
        1, static_cast<std::size_t>(std::lround(wantedSamples / static_cast<double>(engine->sss.total_frame))));
  }
  HTS_Engine_set_fperiod(engine, framePeriod);

  SetVoicing(engine->sss, labels);
  if (!HTS_Engine_generate_parameter_sequence(engine)) return kOtherError;
  RaiseQuestionEnds(engine, labels);
  if (!vocoding.atOutputRate) return HTS_Engine_generate_sample_sequence(engine) ? 0 : kOtherError;
  const HTS_PStream& spectra = engine->pss.pstream[kSpectrumStream];
  WarpSpectra(engine->pss, OutputWarp(voice, vocoding.voiceAllPass, spectra.vector_length - 1));
  return GenerateSamplesWithoutLowPass(engine) ? 0 : kOtherError;
}

}  // namespace

int SpeakWithHts(const std::vector<Mora>& morae, int speed, const HtsSettings& voice,
                 SpeechBuffers& buffers) {
  const FullContextLabels labels = MakeFullContextLabels(morae);
  if (labels.lines.empty()) return kNothingToSpeak;
  HtsVoice* loaded = LoadedHtsVoice();
  if (loaded == nullptr) return kOtherError;

  HTS_Engine* engine = &loaded->engine;
  const Vocoding vocoding = VocodingFor(*loaded, voice);
  HTS_Engine_add_half_tone(engine, voice.halfTones);
  HTS_Engine_set_sampling_frequency(engine, vocoding.sampleRate);
  HTS_Engine_set_alpha(engine, vocoding.allPass);
  HTS_Engine_set_volume(engine, kVolumeDecibels);
  const int code = Synthesize(*loaded, labels, speed, vocoding);
  if (code == 0) {
    CopySpeech(engine, buffers.speech);
    buffers.speechRate = static_cast<int>(HTS_Engine_get_sampling_frequency(engine));
  }
  HTS_Engine_refresh(engine);
  return code;
}

}  // namespace engine
