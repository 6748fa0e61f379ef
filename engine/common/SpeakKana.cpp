#include "SpeakKana.h"

#include "EngineCodes.h"
#include "KanaReader.h"
#include "Resample.h"
#include "Speed.h"
#include "WaveImage.h"

#if YOMIAGE_ENGINE_HTS
#include "SpeakWithHts.h"
#endif
#if YOMIAGE_ENGINE_ESPEAK
#include "SpeakWithEspeak.h"
#endif

namespace engine {
namespace {

int SpeakWithBackend(const std::vector<Mora>& morae, int speed, const VoiceProfile& voice,
                     SpeechBuffers& buffers) {
#if YOMIAGE_ENGINE_HTS
  // A build without espeak-ng has only the HTS voices, for every folder.
  const HtsVoiceOfCopy hts = LoadedHtsVoice(voice.htsSettings, voice.hts || !YOMIAGE_ENGINE_ESPEAK);
  // A voice file that cannot be spoken with is the voice the user chose:
  // no other voice stands in for it.
  if (hts.state == HtsVoiceState::kUnreadable) return kOtherError;
  if (hts.state == HtsVoiceState::kLoaded) return SpeakWithHts(morae, speed, *hts.voice, buffers);
#endif
#if YOMIAGE_ENGINE_ESPEAK
  return SpeakWithEspeak(morae, speed, voice.espeak, buffers);
#else
  return kOtherError;
#endif
}

}  // namespace

int SpeakKana(const char* text, int speed, const VoiceProfile& voice, SpeechBuffers& buffers) {
  const KanaReading reading = ReadKana(text);
  if (reading.code != 0) return reading.code;
  const int code = SpeakWithBackend(reading.morae, ClampSpeed(speed), voice, buffers);
  if (code != 0) return code;
  if (!Resample(buffers.speech, buffers.speechRate, kWaveSampleRate, buffers.wave)) return kOtherError;
  return buffers.wave.empty() ? kNothingToSpeak : 0;
}

}  // namespace engine
