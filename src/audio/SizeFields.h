// The two size fields of the output file's header.
#pragma once

#include "OutputFile.h"

namespace audio {

// Sets the RIFF size (offset 4) to the file size - 8 and the data size
// (offset 40) to the file size - 44: two small writes, no flush. A file
// shorter than a header, or longer than 32-bit fields can describe, is left
// alone. The results of the writes are not looked at.
void UpdateSizeFields(const OutputFile& file);

}  // namespace audio
