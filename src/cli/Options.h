// The command-line option scan.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "render/RenderSettings.h"

namespace cli {

// The long options that answer a question instead of speaking.
enum class InfoRequest {
  None,
  Help,     // --help: the usage and the additions to it, exit 0
  Version,  // --version
  Voices,   // --voices: the voice folders beside the program
};

struct CommandLine {
  bool usageRequested = false;               // -? or -h: show the usage and stop
  InfoRequest infoRequest = InfoRequest::None;  // stops the scan as -h does
  std::optional<std::string> inputArgument;  // the last plain argument
  std::string outputPath;                    // from -f:name
  // Which arguments those two came from, so that the files are opened by
  // the bytes the user gave.
  std::size_t inputIndex = 0;
  std::optional<std::size_t> outputPathIndex;
  std::int32_t sampleRate = 8000;            // from -r:HZ
  std::optional<std::string> badSampleRate;  // a -r argument that names no rate the program writes
};

// The input argument that stands for standard input.
inline constexpr const char* kStandardInputArgument = "-";

// True when the argument is an option rather than the input ("-" is the input).
bool IsOption(const std::string& argument);

// Scans the arguments (without the program's name) left to right, setting the
// options into `settings`.
CommandLine ScanOptions(const std::vector<std::string>& arguments, render::RenderSettings& settings);

}  // namespace cli
