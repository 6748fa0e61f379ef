// An engine's image brought to the run's sample rate, so that one file never
// mixes rates: a drop-in engine answers at 8000 Hz whatever the run asks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace audio {

// The image at `rate`: the engine's own buffer when its header says that
// rate already, otherwise a resampled copy in `converted` (a 44-byte header
// of the program's layout at `rate`). Empty when the copy cannot be made.
std::span<std::uint8_t> ImageAtRate(std::uint8_t* wave, std::size_t size, std::int32_t rate,
                                    std::vector<std::uint8_t>& converted);

}  // namespace audio
