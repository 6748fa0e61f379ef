// What the bytes of an input file are read as: UTF-8 or Shift-JIS.
#pragma once

#include <cstddef>
#include <cstdint>

#include "../Platform.h"

namespace platform::posix {

// Text positions are signed 32-bit indices, so no text may be longer than
// this; a bigger file is treated like one whose buffer cannot be had.
constexpr std::uint64_t kMaxInputBytes = INT32_MAX - 1;

// A buffer for the text of a file, freed with std::free.
char* AllocateText(std::size_t bytes);

// Makes the content of an input file, read whole, the program's CP932 text.
// A file that is valid UTF-8 from its start to its first NUL, with or
// without a byte-order mark, is UTF-8 and is converted; so is one that is
// UTF-8 but for a few stray bytes (common::IsMostlyUtf8), each stray byte
// becoming 〓. Any other file is Shift-JIS and stays byte for byte, less a
// byte-order mark at its start.
// Without a buffer for the converted text the status becomes NoMemory.
void DecodeInputText(InputFile& input);

}  // namespace platform::posix
