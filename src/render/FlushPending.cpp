#include <algorithm>
#include <span>
#include <vector>

#include "ConverterHint.h"
#include "EngineErrorText.h"
#include "Interpreter.h"
#include "InterpreterMessages.h"
#include "Recovery.h"
#include "audio/ImageAtRate.h"
#include "audio/PlayWave.h"
#include "audio/ScaleVolume.h"
#include "audio/WriteWave.h"
#include "platform/Platform.h"

namespace render {
namespace {

// What a phrase kind does when its statement arrives.
struct KindRule {
  bool flushes;
  std::string_view terminator;  // put in front of the next text spoken
  std::uint32_t basePause;  // milliseconds at speed 100, 0 for none
};

KindRule RuleFor(char kind) {
  switch (kind) {
    case script::kFlushMarker: return {true, "", 0};
    case script::kKindComma: return {true, ",", 90};
    case script::kKindTouten: return {true, "、", 200};
    case script::kKindKuten: return {true, "。", 400};
    case script::kKindQuestion: return {true, "？", 0};
    default: return {false, "", 0};
  }
}

std::int32_t PhraseSpeed(const RenderSettings& settings) {
  return std::clamp(settings.BaseSpeed * settings.RelativeSpeed / 100, kSpeedRange.min,
                    kSpeedRange.max);
}

std::int32_t PhraseVolume(const RenderSettings& settings) {
  return std::clamp(settings.BaseVolume * settings.RelativeVolume / 100, kVolumeRange.min,
                    kVolumeRange.max);
}

// The engine's code for symbols it does not know: what ordinary writing
// (kanji, Latin letters, digits) gets.
constexpr std::int32_t kUnknownSymbolCode = 105;

// Speaks pendingText image by image until it is all spoken or the engine
// fails; on failure pendingText holds the error's text (empty for a code
// without one) and the engine's code is returned, else 0.
std::int32_t SpeakPending(std::string& pendingText, std::int32_t speed, std::int32_t volume,
                  const EngineBinding& binding, const SoundOutput& output) {
  while (!pendingText.empty()) {
    std::int32_t codeSlot = 0;
    std::uint8_t* wave = SynthesizeWithRecovery(binding.synthe, &codeSlot, pendingText, speed);
    if (wave == nullptr) {
      pendingText = EngineErrorText(codeSlot);
      return codeSlot;
    }
    // A negative size from an engine outside its contract is read as empty.
    const std::size_t size = codeSlot > 0 ? static_cast<std::size_t>(codeSlot) : 0;
    if (volume != 100) audio::ScaleVolume(wave, size, volume);
    std::vector<std::uint8_t> converted;
    const std::span<std::uint8_t> image =
        output.sampleRate == audio::kProgramSampleRate ? std::span<std::uint8_t>(wave, size)
                                                       : audio::ImageAtRate(wave, size, output.sampleRate, converted);
    if (output.file != nullptr) {
      audio::WriteWave(*output.file, image.data(), image.size());
    } else {
      const platform::PlaybackOutcome played = audio::PlayWave(image.data(), image.size());
      if (!played.played && output.playback != nullptr && !output.playback->failed) {
        output.playback->failed = true;
        platform::WriteErrorLine(std::string(kPlaybackFailedOpen) + played.reason + kPlaybackFailedClose);
      }
    }
    ReleaseWave(binding, wave);
  }
  return 0;
}

}  // namespace

void FlushPending(std::string_view statement, PendingSpeech& pending, const RenderSettings& settings,
                  const EngineBinding& binding, const SoundOutput& output) {
  pending.PendingText.append(statement.substr(1));
  const KindRule rule = RuleFor(statement[0]);
  if (!rule.flushes || pending.PendingText.empty()) return;

  if (settings.ShowControl) {
    platform::WriteConsoleLine(std::string(kPhoneticTextLabel) + pending.PendingText);
  }
  // The terminator of the previous flush goes in front of this text, so the
  // engine hears the sentence boundary.
  const bool ordinaryWriting = !pending.ConverterHintShown && HoldsOrdinaryWriting(pending.PendingText);
  pending.PendingText.insert(0, pending.PendingTerminator);
  pending.PendingTerminator = rule.terminator;

  const std::int32_t code =
      SpeakPending(pending.PendingText, PhraseSpeed(settings), PhraseVolume(settings), binding, output);
  if (!pending.PendingText.empty()) {
    platform::WriteConsoleLine(std::string(kEngineErrorLabel) + pending.PendingText);
    pending.PendingText.clear();
    if (code == kUnknownSymbolCode && ordinaryWriting) {
      platform::WriteConsoleLine(kConverterHint);
      pending.ConverterHintShown = true;
    }
    return;  // no pause after an error the user is told about
  }
  if (rule.basePause > 0) InsertPause(ScalePause(rule.basePause, settings), output);
}

}  // namespace render
