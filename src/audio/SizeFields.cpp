#include "SizeFields.h"

#include "WaveFormat.h"

namespace audio {

void UpdateSizeFields(const OutputFile& file) {
  if (file.streamed) return;  // the largest sizes stay
  const std::uint64_t fileSize = OutputSize(file);
  // A file whose header never got written whole has no field to set.
  if (fileSize < kWaveHeaderBytes || fileSize > kMaxWaveFileBytes) return;
  std::uint8_t field[4];
  WriteLe32(field, static_cast<std::uint32_t>(fileSize - 8));
  platform::WriteBytesAt(file.handle, kRiffSizeOffset, field, sizeof field);
  WriteLe32(field, static_cast<std::uint32_t>(fileSize - kWaveHeaderBytes));
  platform::WriteBytesAt(file.handle, kDataSizeOffset, field, sizeof field);
}

}  // namespace audio
