/*
 * Runs a parsed statement list in order against one RenderSettings that every statement may
 * change, so a setting applies to all statements after it. The first byte of each statement
 * chooses the action and the rest is its payload. Speed and volume letters store a clamped
 * decimal. Pause letters pass a length to InsertPause, scaled for 'b' and capped under safe mode.
 * Message-level letters, comments and voice switches act on settings, console and binding, and
 * every other kind goes to FlushPending with one PendingSpeech kept for the whole run.
 */
#include <string>

#include "Interpreter.h"
#include "InterpreterMessages.h"
#include "SafeMode.h"
#include "platform/Platform.h"

namespace render {
namespace {

// The four numeric settings, each with its range and the label it is shown with.
struct NumericSetting {
  // Pointer to the RenderSettings member to write, so one SetNumeric body serves all four letters.
  std::int32_t RenderSettings::*field;
  SettingRange range;
  const char* label;
};

// 'v' reaches the default case, so any kind other than 'S', 's' or 'V' maps to RelativeVolume.
NumericSetting NumericSettingFor(char kind) {
  switch (kind) {
    case 'S': return {&RenderSettings::BaseSpeed, kSpeedRange, kBaseSpeedLabel};
    case 's': return {&RenderSettings::RelativeSpeed, kSpeedRange, kRelativeSpeedLabel};
    case 'V': return {&RenderSettings::BaseVolume, kVolumeRange, kBaseVolumeLabel};
    default: return {&RenderSettings::RelativeVolume, kVolumeRange, kRelativeVolumeLabel};
  }
}

void SetNumeric(char kind, std::string_view payload, RenderSettings& settings) {
  const NumericSetting setting = NumericSettingFor(kind);
  std::int32_t& value = settings.*setting.field;
  // The decimal read is clamped to the setting's range before it is stored, so out-of-range input
  // never reaches the settings.
  value = ClampSetting(ReadDecimal(payload), setting.range);
  // The value shown is the one stored, after clamping.
  if (settings.ShowControl) platform::WriteConsoleLine(setting.label + std::to_string(value));
}

void SetMessageLevel(std::string_view payload, RenderSettings& settings) {
  const std::int32_t level = ReadDecimal(payload);
  // When ApplyMessageLevel refuses the level nothing is printed; otherwise only levels 2 and 3
  // print a line.
  if (!ApplyMessageLevel(level, settings)) return;
  // Levels that show control messages announce themselves.
  if (level == 2) platform::WriteConsoleLine(std::string(kMessageLevelLabel) + kControlMessagesOn);
  if (level == 3) platform::WriteConsoleLine(std::string(kMessageLevelLabel) + kAllMessagesOn);
}

}  // namespace

void RunStatements(const script::StatementList& statements, RenderSettings& settings,
                   EngineBinding& binding, const VoicePaths& voicePaths, const SoundOutput& output) {
  // One PendingSpeech spans the whole loop, so every FlushPending call sees what earlier calls
  // left in it.
  PendingSpeech pending;
  for (const std::string_view statement : statements) {
    // Every statement has at least its kind byte, so statement[0] and substr(1) are in range; a
    // one-byte statement gives an empty payload.
    const std::string_view payload = statement.substr(1);
    switch (statement[0]) {
      case 'S':
      case 's':
      case 'V':
      case 'v':
        SetNumeric(statement[0], payload, settings);
        break;
      case 'B':
      case 'b': {
        const std::int32_t milliseconds = ReadDecimal(payload);
        // Zero and negative lengths are skipped before the cast, so a negative count cannot wrap
        // into a huge unsigned pause.
        if (milliseconds <= 0) break;
        const auto pause = static_cast<std::uint32_t>(milliseconds);
        std::uint32_t length = statement[0] == 'b' ? ScalePause(pause, settings) : pause;
        // The cap applies after scaling: under safe mode a pause of 90000 ms is reported and cut
        // to 60000 ms.
        if (settings.SafeMode && length > kSafePauseLimitMilliseconds) {
          platform::WriteErrorLine(kSafePauseCutOpen + std::to_string(length) + kSafePauseCutClose);
          length = kSafePauseLimitMilliseconds;
        }
        InsertPause(length, output);
        break;
      }
      case 'm':
        // A locked message level ignores 'm' only; 'M' still applies.
        if (settings.MessageLevelLocked) break;
        [[fallthrough]];
      case 'M':
        SetMessageLevel(payload, settings);
        break;
      case 'c':
        if (settings.ShowComments) platform::WriteConsoleLine(payload);
        break;
      case 'D':
      case 'd':
        // A refused switch prints its kind and name converted from CP932 to UTF-8 and leaves the
        // voice unchanged.
        if (settings.SafeMode && !SwitchAllowedWhenSafe(statement[0], payload)) {
          platform::WriteErrorLine(kSafeSwitchRefusedOpen + platform::Utf8FromCp932(statement.substr(0, 1)) +
                                   ":" + platform::Utf8FromCp932(payload) + kSafeSwitchRefusedClose);
          break;
        }
        SwitchVoice(binding, voicePaths.exeDirectory, voicePaths.defaultEnginePath, statement[0],
                    payload, settings.ShowControl);
        break;
      default:
        // Phrase kinds and the flush marker land here, passed whole with their kind byte.
        FlushPending(statement, pending, settings, binding, output);
        break;
    }
  }
}

}  // namespace render
