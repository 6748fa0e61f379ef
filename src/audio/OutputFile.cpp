#include "OutputFile.h"

#include <optional>

#include "AppendToFile.h"
#include "AudioMessages.h"
#include "WaveFormat.h"

namespace audio {
namespace {

// True when the bytes at `offset` begin a RIFF chunk (an ID of four
// printable characters and a length that fits in the file), such as the
// LIST chunk of a tagging program.
bool ChunkStartsAt(platform::OutputFileHandle handle, std::uint64_t offset, std::uint64_t fileSize) {
  std::uint8_t chunk[8];
  if (offset > fileSize || fileSize - offset < sizeof chunk) return false;
  if (platform::ReadBytesAt(handle, offset, chunk, sizeof chunk) != sizeof chunk) return false;
  for (int index = 0; index < 4; ++index) {
    if (chunk[index] < 0x20 || chunk[index] > 0x7E) return false;
  }
  return ReadLe32(chunk + 4) <= fileSize - offset - sizeof chunk;
}

// Appending rewrites bytes 4 and 40 at the end of the run and adds mono
// 16-bit samples behind the last byte, so the file must hold a header of the
// program's own layout and format, at one of the rates it writes, whole
// samples, and nothing after them; any other file would be damaged (a sample cut in half turns all the
// new sound into noise, a chunk after the data into clicks). Bytes past the
// header's data size that are no chunk are samples of a run that was
// stopped before it could count them. An empty file takes a header of its
// own, at the run's rate. Gives the rate the samples go on at, or nothing
// for a file that cannot take them.
std::optional<std::int32_t> AppendRate(platform::OutputFileHandle handle, std::int32_t runRate) {
  const std::uint64_t size = platform::FileSize(handle);
  if (size == 0) return runRate;
  if (size < kWaveHeaderBytes || size > kMaxWaveFileBytes) return std::nullopt;
  if ((size - kWaveHeaderBytes) % 2 != 0) return std::nullopt;
  std::uint8_t header[kWaveHeaderBytes];
  if (platform::ReadBytesAt(handle, 0, header, sizeof header) != sizeof header) return std::nullopt;
  const std::optional<std::int32_t> rate = CanonicalWaveRate(header);
  if (!rate) return std::nullopt;
  const std::uint64_t dataBytes = ReadLe32(header + kDataSizeOffset);
  if (dataBytes >= size - kWaveHeaderBytes) return rate;
  // A chunk begins on an even offset: an odd data length has a pad byte.
  if (ChunkStartsAt(handle, kWaveHeaderBytes + dataBytes + dataBytes % 2, size)) return std::nullopt;
  return rate;
}

// Where the name in a path the user gave begins: after its last separator
// (on Windows either one; the path is UTF-8 there, where no byte of a
// character looks like one).
std::size_t NameStart(const std::string& path) {
#ifdef _WIN32
  const std::size_t separator = path.find_last_of("\\/");
#else
  const std::size_t separator = path.rfind('/');
#endif
  return separator == std::string::npos ? 0 : separator + 1;
}

// The derived name is cut at the last "." of the whole input argument, so it
// may lie outside the script's folder (v1.2/a gives v1.wav) or be hidden
// (./story gives .wav): a user looking beside the script would not find it.
bool DerivedNameIsUnexpected(const std::string& inputArgument, const std::string& derived) {
  const std::size_t dot = inputArgument.rfind('.');
  if (dot != std::string::npos && dot < NameStart(inputArgument)) return true;
  return derived[NameStart(derived)] == '.';
}

enum class OpenOutcome { Opened, CannotOpen, OtherFormat };

OpenOutcome TryOpen(const std::string& path, const std::string& inputArgument, bool appendOutput,
                    OutputFile& file, std::int32_t sampleRate) {
  const auto disposition = appendOutput ? platform::OutputDisposition::OpenAlways
                                        : platform::OutputDisposition::CreateAlways;
  platform::OutputFileHandle handle = platform::OpenOutputFile(path, disposition, inputArgument);
  if (!handle.IsOpen()) return OpenOutcome::CannotOpen;
  const std::optional<std::int32_t> rate = appendOutput ? AppendRate(handle, sampleRate) : sampleRate;
  if (!rate) {
    platform::CloseFile(handle);
    return OpenOutcome::OtherFormat;
  }
  if (appendOutput && !platform::MoveToEnd(handle)) {
    platform::CloseFile(handle);
    return OpenOutcome::CannotOpen;
  }
  file = OutputFile{};
  file.handle = handle;
  file.sampleRate = *rate;
  AppendHeaderIfEmpty(file);
  return OpenOutcome::Opened;
}

// Standard output is written as it is: never emptied, never appended to.
bool TryOpenStandardOutput(OutputFile& file, std::int32_t sampleRate) {
  const platform::StandardOutputFile output = platform::OpenStandardOutputFile();
  if (!output.handle.IsOpen()) return false;
  file = OutputFile{};
  file.handle = output.handle;
  file.streamed = !output.seekable;
  file.sampleRate = sampleRate;
  AppendHeaderIfEmpty(file);
  return true;
}

}  // namespace

std::uint64_t OutputSize(const OutputFile& file) {
  return file.streamed ? file.streamedBytes : platform::FileSize(file.handle);
}

std::string DerivedOutputPath(const std::string& inputArgument) {
  std::string path = inputArgument;
  const std::size_t dot = path.rfind('.');
  if (dot != std::string::npos) path.erase(dot);
  return path + ".wav";
}

bool OpenOutputFile(std::string& outputPath, const std::string& inputArgument, bool appendOutput,
                    OutputFile& file, const std::string& inputShown, std::int32_t sampleRate) {
  // A name given by the user that cannot be used falls back to the derived
  // name, and the user is told where the sound went: the console keeps the
  // program's own lines, so the note goes to the error stream.
  if (outputPath == kStandardOutputPath && TryOpenStandardOutput(file, sampleRate)) return true;
  OpenOutcome named = OpenOutcome::Opened;
  const std::string namedPath = outputPath;
  if (!namedPath.empty()) {
    named = namedPath == kStandardOutputPath ? OpenOutcome::CannotOpen  // closed at start
                                             : TryOpen(namedPath, inputArgument, appendOutput, file, sampleRate);
    if (named == OpenOutcome::Opened) return true;
  }
  outputPath = DerivedOutputPath(inputArgument);
  if (TryOpen(outputPath, inputArgument, appendOutput, file, sampleRate) == OpenOutcome::Opened) {
    if (!namedPath.empty()) {
      const char* why = named == OpenOutcome::OtherFormat ? kNamedFileOtherFormat : kNamedFileUnusable;
      platform::WriteErrorLine(std::string(kErrorLinePrefix) + platform::PathAsUtf8(namedPath) + why +
                               platform::PathAsUtf8(outputPath));
    } else if (DerivedNameIsUnexpected(inputArgument, outputPath)) {
      platform::WriteErrorLine(std::string(kErrorLinePrefix) + kDerivedNameNote +
                               platform::PathAsUtf8(outputPath) + kDerivedNameWhy);
    }
    return true;
  }
  const std::string shownPath = inputShown.empty() ? outputPath : DerivedOutputPath(inputShown);
  platform::WriteConsoleLine(std::string(kOutputFileFailedOpen) + shownPath + kOutputFileFailedClose);
  return false;
}

void CloseOutputFile(OutputFile& file) { platform::CloseFile(file.handle); }

}  // namespace audio
