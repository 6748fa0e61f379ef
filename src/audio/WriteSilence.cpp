/*
 * Writes a pause as repeated copies of the shared zero block. It first makes sure the file has a
 * header and that the whole pause fits, then refreshes the size fields.
 */
#include "WriteSilence.h"

#include <algorithm>

#include "AppendToFile.h"
#include "SizeFields.h"
#include "WaveFormat.h"

namespace audio {
namespace {

void AppendSilence(OutputFile& file, const SilenceBlock& silence, std::uint64_t count) {
  while (count > 0) {
    const std::size_t blockBytes =
        static_cast<std::size_t>(std::min<std::uint64_t>(count, kSilenceBlockBytes));
    AppendBytes(file, silence.bytes.data(), blockBytes);
    count -= blockBytes;
  }
}

}  // namespace

void WriteSilence(OutputFile& file, const SilenceBlock& silence, std::int32_t milliseconds) {
  const std::uint64_t count = SilenceBytes(milliseconds, file.sampleRate);
  if (count == 0) return;
  // The header goes in first so the fit check below counts it.
  AppendHeaderIfEmpty(file);
  const std::uint64_t fileSize = OutputSize(file);
  if (!FitsInFile(fileSize, count)) return;
  AppendSilence(file, silence, count);
  UpdateSizeFields(file);  // a run stopped now keeps this pause
}

}  // namespace audio
