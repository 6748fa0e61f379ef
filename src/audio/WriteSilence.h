// Pauses written into the output file as zero samples.
#pragma once

#include <cstdint>

#include "OutputFile.h"
#include "SilenceBlock.h"

namespace audio {

// Appends the file's rate in zero bytes a millisecond (16 at the program's
// own 8000 Hz), in writes of at most one block; a length that is 0 or
// negative (once multiplied in 32 bits, at 8000 Hz) writes nothing.
// A pause
// that would carry the file past its size limit is refused as a whole; every
// short write prints the write-failure line. A pause written brings the
// header's two size fields up to date.
void WriteSilence(OutputFile& file, const SilenceBlock& silence, std::int32_t milliseconds);

}  // namespace audio
