#include "SpeakKana.h"

#include "EngineCodes.h"
#include "KanaReader.h"
#include "OutputRate.h"
#include "Resample.h"
#include "Speed.h"
#include "SpeechLevel.h"
#include "WaveImage.h"

#if YOMIAGE_ENGINE_HTS
#include "SpeakWithHts.h"
#endif
#if YOMIAGE_ENGINE_ESPEAK
#include "SpeakWithEspeak.h"
#endif

namespace engine {
namespace {

// The speech of the backend that speaks for the folder's voice, and the gain
// that brings that voice to the loudness all voices share.
struct BackendSpeech {
  int code;
  double gainDecibels;
};

BackendSpeech SpeakWithBackend(const std::vector<Mora>& morae, int speed, const VoiceProfile& voice,
                               SpeechBuffers& buffers) {
#if YOMIAGE_ENGINE_HTS
  // A build without espeak-ng has only the HTS voices, for every folder.
  const HtsVoiceOfCopy hts = LoadedHtsVoice(voice.htsSettings, voice.hts || !YOMIAGE_ENGINE_ESPEAK);
  // A voice file that cannot be spoken with is the voice the user chose:
  // no other voice stands in for it.
  if (hts.state == HtsVoiceState::kUnreadable) return {kOtherError, 0.0};
  if (hts.state == HtsVoiceState::kLoaded) {
    return {SpeakWithHts(morae, speed, *hts.voice, buffers), hts.voice->speaker.gainDecibels};
  }
#endif
#if YOMIAGE_ENGINE_ESPEAK
  return {SpeakWithEspeak(morae, speed, voice.espeak, buffers), voice.espeak.gainDecibels};
#else
  return {kOtherError, 0.0};
#endif
}

}  // namespace

int SpeakKana(const char* text, int speed, const VoiceProfile& voice, SpeechBuffers& buffers) {
  const KanaReading reading = ReadKana(text);
  if (reading.code != 0) return reading.code;
  const BackendSpeech spoken = SpeakWithBackend(reading.morae, ClampSpeed(speed), voice, buffers);
  if (spoken.code != 0) return spoken.code;
  // The offset goes before resampling, whose filter would spread its step at
  // the start of the speech; the peaks are held at the images' own rate,
  // which the resampling's filter no longer changes.
  SetSpeechLevel(buffers.speech, buffers.speechRate, spoken.gainDecibels);
  if (!Resample(buffers.speech, buffers.speechRate, OutputSampleRate(), buffers.resampled)) return kOtherError;
  LimitPeaks(buffers.resampled, OutputSampleRate(), buffers.wave);
  return buffers.wave.empty() ? kNothingToSpeak : 0;
}

}  // namespace engine
