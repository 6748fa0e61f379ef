// Writing one phrase's image into the output file.
#pragma once

#include <cstddef>
#include <cstdint>

#include "OutputFile.h"

namespace audio {

// The first image of a file that this run gave its header goes in whole:
// its header replaces that one (where it differs), and its data, leading
// silence included, follows whatever pauses came before it. Into a file
// that already held sound, only the sound data from the first non-zero
// sample on. A short write prints the write-failure line.
// Afterwards the header's two size fields describe the file as it stands.
void WriteWave(OutputFile& file, const std::uint8_t* wave, std::size_t size);

}  // namespace audio
