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
  // A build without espeak-ng has only the HTS voice, for every folder.
  if ((voice.hts || !YOMIAGE_ENGINE_ESPEAK) && LoadedHtsVoice(voice.htsSettings) != nullptr) {
    return SpeakWithHts(morae, speed, voice.htsSettings, buffers);
  }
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
