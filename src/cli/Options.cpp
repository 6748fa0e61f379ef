#include "Options.h"

#include <string_view>

#include "audio/WaveFormat.h"
#include "platform/Platform.h"

namespace cli {
namespace {

// The value after "-x:", when there is at least one byte of it.
std::optional<std::string_view> ColonValue(std::string_view argument) {
  if (argument.size() > 3 && argument[2] == ':') return argument.substr(3);
  return std::nullopt;
}

void ApplyMessageOption(std::string_view argument, render::RenderSettings& settings) {
  std::int32_t level = 3;  // "-m" alone, or "-m:" with nothing after it
  if (auto value = ColonValue(argument)) level = render::ReadDecimal(*value);
  if (render::ApplyMessageLevel(level, settings)) settings.MessageLevelLocked = true;
}

// "-r:HZ": one of the rates the program writes, in plain decimal digits.
void ApplySampleRateOption(std::string_view argument, CommandLine& commandLine) {
  const std::optional<std::string_view> value = ColonValue(argument);
  std::int64_t rate = 0;
  bool digits = value.has_value() && value->size() <= 6;
  if (digits) {
    for (char c : *value) {
      digits = digits && c >= '0' && c <= '9';
      rate = rate * 10 + (c - '0');
    }
  }
  if (digits && audio::IsOutputRate(rate)) {
    commandLine.sampleRate = static_cast<std::int32_t>(rate);
  } else {
    commandLine.badSampleRate = std::string(argument);
  }
}

std::optional<InfoRequest> LongOption(std::string_view argument) {
  if (argument == "--help") return InfoRequest::Help;
  if (argument == "--version") return InfoRequest::Version;
  if (argument == "--voices") return InfoRequest::Voices;
  return std::nullopt;
}

}  // namespace

bool IsOption(const std::string& argument) {
  if (argument.empty() || argument == kStandardInputArgument) return false;
  if (argument[0] == '-') return true;
  if (argument[0] != '/') return false;
  // Where "/" starts every absolute path, "/x" and "/x:value" are options
  // and any longer argument is a path.
  if (platform::kPathSeparator == '/') return argument.size() <= 2 || argument[2] == ':';
  return true;
}

CommandLine ScanOptions(const std::vector<std::string>& arguments, render::RenderSettings& settings) {
  CommandLine commandLine;
  for (std::size_t index = 0; index < arguments.size(); ++index) {
    const std::string& argument = arguments[index];
    if (!IsOption(argument)) {
      commandLine.inputArgument = argument;
      commandLine.inputIndex = index;
      continue;
    }
    if (argument == "--safe") {
      settings.SafeMode = true;
      continue;
    }
    // Any other "--word" stays an unknown option, ignored like "-z".
    if (auto request = LongOption(argument)) {
      commandLine.infoRequest = *request;
      return commandLine;
    }
    const char letter = argument.size() > 1 ? argument[1] : '\0';
    switch (letter) {
      case '?':
      case 'h':
        commandLine.usageRequested = true;
        return commandLine;
      case 'a':
        settings.AppendOutput = true;
        [[fallthrough]];
      case 'o':
        settings.FileOutput = true;
        break;
      case 'f':
        settings.FileOutput = true;
        if (auto value = ColonValue(argument)) {
          commandLine.outputPath = *value;
          commandLine.outputPathIndex = index;
        }
        break;
      case 's':
        if (auto value = ColonValue(argument)) {
          settings.BaseSpeed = render::ClampSetting(render::ReadDecimal(*value), render::kSpeedRange);
        }
        break;
      case 'v':
        if (auto value = ColonValue(argument)) {
          settings.BaseVolume = render::ClampSetting(render::ReadDecimal(*value), render::kVolumeRange);
        }
        break;
      case 'm':
        ApplyMessageOption(argument, settings);
        break;
      case 'r':
        ApplySampleRateOption(argument, commandLine);
        break;
      default:
        break;  // unknown options are ignored without a message
    }
  }
  return commandLine;
}

}  // namespace cli
