/*
 * Ends a file run: a header if none was written, a flush, then the sizes.
 */
#include "PatchWaveHeader.h"

#include "AppendToFile.h"
#include "SizeFields.h"

namespace audio {

void PatchWaveHeader(OutputFile& file) {
  AppendHeaderIfEmpty(file);
  platform::FlushFile(file.handle);
  UpdateSizeFields(file);
}

}  // namespace audio
