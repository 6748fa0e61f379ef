#include "Driver.h"

#include <optional>

#include "DriverMessages.h"
#include "InputText.h"
#include "Options.h"
#include "Usage.h"
#include "audio/OutputFile.h"
#include "audio/PatchWaveHeader.h"
#include "audio/SilenceBlock.h"
#include "platform/Platform.h"
#include "render/EngineBinding.h"
#include "render/Interpreter.h"
#include "render/RenderSettings.h"
#include "script/ParseScript.h"

namespace cli {
namespace {

// Reads the input and parses it. When the run has to end there, prints why
// and gives nothing.
std::optional<script::StatementList> LoadStatements(const std::string& inputArgument,
                                                   const std::string& inputPath) {
  script::StatementList statements;
  {
    InputText input = LoadInput(inputArgument, inputPath);
    if (input.status == InputStatus::NoMemory) {
      platform::WriteConsoleLine(kNoInputBuffer);
      return std::nullopt;
    }
    if (input.status == InputStatus::ReadShort) {
      platform::WriteConsoleLine(std::string(kReadFailedOpen) + inputArgument + kReadFailedClose);
      return std::nullopt;
    }
    statements = script::ParseScript(input.text);
  }  // the input buffer goes as soon as the statements are built
  if (statements.Empty()) {
    platform::WriteConsoleLine(kNothingToRead);
    return std::nullopt;
  }
  return statements;
}

}  // namespace

int RunProgram(const std::vector<platform::ProgramArgument>& arguments) {
  if (arguments.empty()) {
    ShowUsage();
    return 1;
  }
  constexpr char sep = platform::kPathSeparator;
  render::VoicePaths voicePaths;
  voicePaths.exeDirectory = platform::ExecutableDirectory();
  voicePaths.defaultEnginePath =
      voicePaths.exeDirectory + "dll" + sep + "default" + sep + render::kEngineFileName;
  const audio::SilenceBlock silence;  // zero bytes for every pause

  render::RenderSettings settings;
  std::vector<std::string> argumentTexts;
  for (const platform::ProgramArgument& argument : arguments) argumentTexts.push_back(argument.text);
  CommandLine commandLine = ScanOptions(argumentTexts, settings);
  if (commandLine.usageRequested) {
    ShowUsage();
    return 1;
  }
  switch (commandLine.infoRequest) {
    case InfoRequest::Help:
      ShowHelp();
      return 0;
    case InfoRequest::Version:
      ShowVersion();
      return 0;
    case InfoRequest::Voices:
      ShowVoices(voicePaths.exeDirectory);
      return 0;
    case InfoRequest::None:
      break;
  }
  // The WAV file on standard output leaves no room there for messages.
  if (settings.FileOutput && commandLine.outputPath == audio::kStandardOutputPath) {
    platform::MoveConsoleToStandardError();
  }
  if (commandLine.badSampleRate) {
    platform::WriteConsoleLine(kBadSampleRateOpen + *commandLine.badSampleRate + kBadSampleRateClose);
    return 1;
  }
  if (!commandLine.inputArgument) {
    platform::WriteConsoleLine(kNothingToRead);
    return 1;
  }
  const std::string& inputArgument = *commandLine.inputArgument;
  if (IsWaveFileName(inputArgument)) {
    platform::WriteConsoleLine(kWaveInputRefused);
    return 1;
  }

  // Files are opened by the bytes the user gave; the CP932 text is what is
  // parsed, printed and spoken.
  const std::string& inputPath = arguments[commandLine.inputIndex].path;
  const std::optional<script::StatementList> statements = LoadStatements(inputArgument, inputPath);
  if (!statements) return 1;

  audio::OutputFile outputFile;
  std::string outputPath;
  if (commandLine.outputPathIndex) outputPath = arguments[*commandLine.outputPathIndex].path.substr(3);
  if (settings.FileOutput &&
      !audio::OpenOutputFile(outputPath, inputPath, settings.AppendOutput, outputFile, inputArgument,
                             commandLine.sampleRate)) {
    return 1;
  }
  // A file appended to keeps its own rate, whatever -r asks.
  const std::int32_t sampleRate = settings.FileOutput ? outputFile.sampleRate : commandLine.sampleRate;
  // From here on nothing ends the run early: a missing engine only means
  // the phrases pass in silence.
  render::EngineBinding binding;
  if (sampleRate != audio::kProgramSampleRate) binding.requestedSampleRate = sampleRate;
  render::LoadDefaultEngine(binding, voicePaths.defaultEnginePath);
  render::PlaybackReport playback;
  const render::SoundOutput output{settings.FileOutput ? &outputFile : nullptr, &silence, &playback, sampleRate};
  render::RunStatements(*statements, settings, binding, voicePaths, output);
  render::ReleaseEngine(binding);
  if (settings.FileOutput) {
    audio::PatchWaveHeader(outputFile);
    audio::CloseOutputFile(outputFile);
  }
  // A run that could not be heard failed, though it went to its end.
  return playback.failed ? 1 : 0;
}

}  // namespace cli
