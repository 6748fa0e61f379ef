// The WAV output file of a run: which file it is, opening and closing it.
#pragma once

#include <cstdint>
#include <string>

#include "WaveFormat.h"
#include "platform/Platform.h"

namespace audio {

struct OutputFile {
  platform::OutputFileHandle handle;
  // The file begins with the canonical header this run wrote into it while
  // it was empty, so that it is a valid WAV file from its first moment; the
  // first image's header takes its place, and that image is written whole.
  bool headerFromFirstImage = false;
  // Standard output that is a pipe or a terminal: nothing written can be
  // changed, so the header carries the largest sizes from the start, as
  // streaming WAV writers do, and the bytes written are counted here.
  bool streamed = false;
  std::uint64_t streamedBytes = 0;
  // The rate of the samples in the file: the run's, or when appending to a
  // WAV file, that file's.
  std::int32_t sampleRate = kProgramSampleRate;
};

// The output path that stands for standard output.
inline constexpr const char* kStandardOutputPath = "-";

// The bytes in the file so far.
std::uint64_t OutputSize(const OutputFile& file);

// The name made from the input argument: cut before its last "." (folder
// names included), then ".wav" appended.
std::string DerivedOutputPath(const std::string& inputArgument);

// Opens the file named by outputPath ("-" is standard output), or, when that is empty or cannot be
// opened, the derived name, which then replaces outputPath. Appending keeps
// the file and moves to its end; otherwise the file is emptied. A file that
// is empty then gets a canonical header at once. A file that
// is the input itself, or a non-empty file to append to that is not a WAV
// file of the 44-byte layout and of mono 16-bit PCM at one of the output
// rates, counts as one that cannot be opened, and is left as it was. The
// file's samples are at `sampleRate`, or at the rate of the file appended
// to. When
// neither name opens, prints the line that names the derived path and
// returns false: the run ends there. The paths are the bytes files are
// opened by; `inputShown`, when given, is the input's CP932 text, from
// which the printed name is made.
bool OpenOutputFile(std::string& outputPath, const std::string& inputArgument, bool appendOutput,
                    OutputFile& file, const std::string& inputShown = {},
                    std::int32_t sampleRate = kProgramSampleRate);

void CloseOutputFile(OutputFile& file);

}  // namespace audio
