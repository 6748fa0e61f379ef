/*
 * Brings an engine's mono 16-bit image to the run's rate with libsoxr in a single call. It returns
 * a span over either the untouched input or the caller's vector. ImageSampleRate and WaveDataEnd
 * bound what is read, and CanonicalWaveHeader and WriteLe32 rebuild the copy's header in the
 * output file's layout.
 */
#include "ImageAtRate.h"

#include <soxr.h>

#include <bit>
#include <cstring>

#include "WaveFormat.h"

namespace audio {

std::span<std::uint8_t> ImageAtRate(std::uint8_t* wave, std::size_t size, std::int32_t rate,
                                    std::vector<std::uint8_t>& converted) {
  const std::int32_t imageRate = ImageSampleRate(wave, size);
  if (imageRate == rate || size < kWaveHeaderBytes) return {wave, size};
  // The samples are handed to soxr as int16 straight from the byte buffer, which only matches the
  // file's little-endian order on a little-endian host.
  static_assert(std::endian::native == std::endian::little, "samples are read in place as little-endian");
  const std::size_t samples = (WaveDataEnd(wave, size) - kWaveHeaderBytes) / 2;
  // The 16 spare samples leave room for rounding; for example, 8000 samples taken from 8000 to
  // 16000 Hz reserve 16016 samples.
  const std::size_t capacity =
      static_cast<std::size_t>(static_cast<double>(samples) * rate / imageRate) + 16;
  converted.assign(kWaveHeaderBytes + capacity * 2, 0);
  std::size_t produced = 0;
  const soxr_io_spec_t io = soxr_io_spec(SOXR_INT16_I, SOXR_INT16_I);
  const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
  const soxr_error_t error =
      soxr_oneshot(imageRate, rate, 1, wave + kWaveHeaderBytes, samples, nullptr,
                   converted.data() + kWaveHeaderBytes, capacity, &produced, &io, &quality, nullptr);
  // On failure the vector is emptied and an empty span returned, so the caller can tell this apart
  // from a real image.
  if (error != nullptr) {
    converted.clear();
    return {};
  }
  converted.resize(kWaveHeaderBytes + produced * 2);
  const auto header = CanonicalWaveHeader(rate);
  std::memcpy(converted.data(), header.data(), header.size());
  // The RIFF size counts everything after its own eight bytes.
  WriteLe32(converted.data() + kRiffSizeOffset, static_cast<std::uint32_t>(converted.size() - 8));
  WriteLe32(converted.data() + kDataSizeOffset, static_cast<std::uint32_t>(produced * 2));
  return converted;
}

}  // namespace audio
