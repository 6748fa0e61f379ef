#include "OutputFile.h"

#include <optional>

#include "AppendToFile.h"
#include "AudioMessages.h"
#include "WaveFormat.h"

namespace audio {
namespace {

// Appending rewrites bytes 4 and 40 at the end of the run and adds mono
// 16-bit samples, so the file must hold a header of the program's own layout
// and format, at one of the rates it writes; any other file would be
// damaged. Gives the rate the samples go on at: the file's, or for an empty
// file, which takes the first image's header, the run's.
std::optional<std::int32_t> AppendRate(platform::OutputFileHandle handle, std::int32_t runRate) {
  const std::uint64_t size = platform::FileSize(handle);
  if (size == 0) return runRate;
  if (size < kWaveHeaderBytes || size > kMaxWaveFileBytes) return std::nullopt;
  std::uint8_t header[kWaveHeaderBytes];
  if (platform::ReadBytesAt(handle, 0, header, sizeof header) != sizeof header) return std::nullopt;
  return CanonicalWaveRate(header);
}

bool TryOpen(const std::string& path, const std::string& inputArgument, bool appendOutput,
             OutputFile& file, std::int32_t sampleRate) {
  const auto disposition = appendOutput ? platform::OutputDisposition::OpenAlways
                                        : platform::OutputDisposition::CreateAlways;
  platform::OutputFileHandle handle = platform::OpenOutputFile(path, disposition, inputArgument);
  if (!handle.IsOpen()) return false;
  const std::optional<std::int32_t> rate = appendOutput ? AppendRate(handle, sampleRate) : sampleRate;
  if (!rate || (appendOutput && !platform::MoveToEnd(handle))) {
    platform::CloseFile(handle);
    return false;
  }
  file = OutputFile{};
  file.handle = handle;
  file.sampleRate = *rate;
  AppendHeaderIfEmpty(file);
  return true;
}

}  // namespace

std::string DerivedOutputPath(const std::string& inputArgument) {
  std::string path = inputArgument;
  const std::size_t dot = path.rfind('.');
  if (dot != std::string::npos) path.erase(dot);
  return path + ".wav";
}

bool OpenOutputFile(std::string& outputPath, const std::string& inputArgument, bool appendOutput,
                    OutputFile& file, const std::string& inputShown, std::int32_t sampleRate) {
  // A name given by the user that cannot be opened falls back to the
  // derived name without a word.
  if (!outputPath.empty() && TryOpen(outputPath, inputArgument, appendOutput, file, sampleRate)) return true;
  outputPath = DerivedOutputPath(inputArgument);
  if (TryOpen(outputPath, inputArgument, appendOutput, file, sampleRate)) return true;
  const std::string shownPath = inputShown.empty() ? outputPath : DerivedOutputPath(inputShown);
  platform::WriteConsoleLine(std::string(kOutputFileFailedOpen) + shownPath + kOutputFileFailedClose);
  return false;
}

void CloseOutputFile(OutputFile& file) { platform::CloseFile(file.handle); }

}  // namespace audio
