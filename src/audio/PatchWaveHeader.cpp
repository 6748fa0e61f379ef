#include "PatchWaveHeader.h"

#include "AppendToFile.h"
#include "SizeFields.h"
#include "WaveFormat.h"
#include "WriteSilence.h"

namespace audio {

void PatchWaveHeader(OutputFile& file) {
  if (platform::FileSize(file.handle) == 0) {
    const auto header = CanonicalWaveHeader(file.sampleRate);
    AppendBytes(file, header.data(), header.size());
    WriteHeldSilence(file);
  }
  platform::FlushFile(file.handle);
  UpdateSizeFields(file);
}

}  // namespace audio
