#include "WriteWave.h"

#include "AppendToFile.h"
#include "SizeFields.h"
#include "SkipLeadingSilence.h"
#include "WaveFormat.h"

namespace audio {

void WriteWave(OutputFile& file, const std::uint8_t* wave, std::size_t size) {
  if (size < kWaveHeaderBytes) return;  // no header, no sound: nothing to take from it
  const std::uint64_t fileSize = OutputSize(file);
  if (fileSize == 0) {
    // The header written at opening did not reach the file: the image
    // brings it, in one write.
    if (!FitsInFile(0, size)) return;
    file.headerFromFirstImage = false;
    AppendBytes(file, wave, size);
  } else if (file.headerFromFirstImage && fileSize >= kWaveHeaderBytes) {
    // The first image keeps its leading silence, and its header is the
    // file's: the file ends as it would had the image written it first.
    if (!FitsInFile(fileSize, size - kWaveHeaderBytes)) return;
    file.headerFromFirstImage = false;
    if (CanonicalWaveRate(wave) != file.sampleRate) platform::WriteBytesAt(file.handle, 0, wave, kWaveHeaderBytes);
    AppendBytes(file, wave + kWaveHeaderBytes, size - kWaveHeaderBytes);
  } else {
    const std::size_t start = SkipLeadingSilence(wave, size);
    if (start == size || !FitsInFile(fileSize, size - start)) return;
    AppendBytes(file, wave + start, size - start);
  }
  // A run stopped at any moment leaves a WAV file of all it has written.
  UpdateSizeFields(file);
}

}  // namespace audio
