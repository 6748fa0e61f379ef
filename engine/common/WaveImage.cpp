/*
 * Builds a WAV file image in one malloc'd block: a 44-byte header for mono 16-bit PCM, then the
 * samples in little-endian order. The header is laid out by chaining PutBytes for the tags and
 * PutLittleEndian for numbers, each returning the position after what it wrote.
 */
#include "WaveImage.h"

#include <bit>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

// Copies exactly four bytes, so every tag must have four characters, as "fmt " with its space.
unsigned char* PutBytes(unsigned char* at, const char* bytes) {
  std::memcpy(at, bytes, 4);
  return at + 4;
}

unsigned char* PutLittleEndian(unsigned char* at, std::uint32_t value, int bytes) {
  // Lowest byte first: 8000 in four bytes gives 40 1F 00 00.
  for (int i = 0; i < bytes; ++i) *at++ = static_cast<unsigned char>(value >> (8 * i));
  return at;
}

}  // namespace

unsigned char* MakeWaveImage(const std::vector<std::int16_t>& samples, int sampleRate, int* size) {
  constexpr std::uint32_t kChannels = 1;
  constexpr std::uint32_t kBitsPerSample = 16;
  constexpr std::uint32_t kBlockAlign = kChannels * kBitsPerSample / 8;
  const std::size_t dataBytes = samples.size() * kBlockAlign;
  const std::size_t imageBytes = kWaveHeaderBytes + dataBytes;
  auto* image = static_cast<unsigned char*>(std::malloc(imageBytes));
  if (image == nullptr) return nullptr;

  unsigned char* at = image;
  at = PutBytes(at, "RIFF");
  // Counts everything after these first eight bytes: 1000 samples give 44 + 2000 - 8 = 2036.
  at = PutLittleEndian(at, static_cast<std::uint32_t>(imageBytes - 8), 4);
  at = PutBytes(at, "WAVE");
  at = PutBytes(at, "fmt ");
  at = PutLittleEndian(at, 16, 4);  // format chunk size
  at = PutLittleEndian(at, 1, 2);   // PCM
  at = PutLittleEndian(at, kChannels, 2);
  at = PutLittleEndian(at, static_cast<std::uint32_t>(sampleRate), 4);
  at = PutLittleEndian(at, static_cast<std::uint32_t>(sampleRate) * kBlockAlign, 4);  // bytes per second
  at = PutLittleEndian(at, kBlockAlign, 2);
  at = PutLittleEndian(at, kBitsPerSample, 2);
  at = PutBytes(at, "data");
  at = PutLittleEndian(at, static_cast<std::uint32_t>(dataBytes), 4);
  // Little-endian hosts already hold the file's byte order and copy the samples whole.
  if constexpr (std::endian::native == std::endian::little) {
    if (dataBytes != 0) std::memcpy(at, samples.data(), dataBytes);
  } else {
    for (std::int16_t sample : samples) {
      at = PutLittleEndian(at, static_cast<std::uint16_t>(sample), 2);
    }
  }
  *size = static_cast<int>(imageBytes);
  return image;
}

}  // namespace engine
