#include "SpeakWithEspeak.h"

#include <string>
#include <utility>

#include "EngineCodes.h"
#include "PhraseEnd.h"
#include "Speech.h"
#include "SpeechText.h"
#include "Tempo.h"

namespace engine {
namespace {

// Within this share of the wanted length, espeak-ng's own rate is left alone.
constexpr std::size_t kLengthTolerance = 50;  // 1/50: 2 %

}  // namespace

int SpeakWithEspeak(const std::vector<Mora>& morae, int speed, const EspeakSettings& voice,
                    SpeechBuffers& buffers) {
  const std::string speechText = SpeechText(morae, voice.pitch);

  std::vector<std::int16_t>& speech = buffers.espeak;
  speech.clear();
  if (!SpeakText(speechText, voice, WordsPerMinute(speed), speech)) return kOtherError;
  if (speech.empty()) return kNothingToSpeak;

  if (speed != kNormalSpeed) {
    // espeak-ng's rate gets close to the speed; the length at the normal
    // speed tells how far off it is, and time-scaling covers the rest.
    buffers.normal.clear();
    if (!SpeakText(speechText, voice, WordsPerMinute(kNormalSpeed), buffers.normal)) {
      return kOtherError;
    }
    const std::size_t wanted = buffers.normal.size() * kNormalSpeed / static_cast<std::size_t>(speed);
    const std::size_t difference =
        speech.size() > wanted ? speech.size() - wanted : wanted - speech.size();
    if (difference > wanted / kLengthTolerance) {
      speech = ScaleDuration(std::move(speech), SpeechSampleRate(), wanted);
    }
  }
  LetTheEndDecay(speech, SpeechSampleRate());
  buffers.speech.assign(speech.begin(), speech.end());
  buffers.speechRate = SpeechSampleRate();
  return 0;
}

}  // namespace engine
