#include "AppendToFile.h"

#include "AudioMessages.h"
#include "WaveFormat.h"

namespace audio {
namespace {

// The size fields of a stream, which cannot be patched: the largest value,
// which readers take as "to the end of the stream".
constexpr std::uint32_t kStreamedSize = 0xFFFFFFFF;

}  // namespace

void AppendBytes(OutputFile& file, const void* bytes, std::size_t count) {
  const std::size_t written = platform::WriteBytes(file.handle, bytes, count);
  file.streamedBytes += written;
  if (written != count) platform::WriteConsoleLine(kWaveWriteFailed);
}

void AppendHeaderIfEmpty(OutputFile& file) {
  if (OutputSize(file) != 0) return;
  auto header = CanonicalWaveHeader(file.sampleRate);
  WriteLe32(header.data() + kRiffSizeOffset, kWaveHeaderBytes - 8);
  if (file.streamed) {
    WriteLe32(header.data() + kRiffSizeOffset, kStreamedSize);
    WriteLe32(header.data() + kDataSizeOffset, kStreamedSize);
  }
  AppendBytes(file, header.data(), header.size());
  file.headerFromFirstImage = true;
}

bool FitsInFile(std::uint64_t fileSize, std::uint64_t count) {
  if (fileSize <= kMaxWaveFileBytes && count <= kMaxWaveFileBytes - fileSize) return true;
  platform::WriteConsoleLine(kWaveWriteFailed);
  return false;
}

}  // namespace audio
