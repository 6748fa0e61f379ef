// The layout of the engine's WAV images and of the output file, and the
// little-endian fields the program reads and rewrites in them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace audio {

inline constexpr std::size_t kWaveHeaderBytes = 44;
inline constexpr std::size_t kRiffSizeOffset = 4;
inline constexpr std::size_t kDataSizeOffset = 40;
inline constexpr std::size_t kSampleRateOffset = 24;
// 8000 samples a second, 16 bits each, one channel: the program's own format.
inline constexpr std::int32_t kProgramSampleRate = 8000;
inline constexpr std::int32_t kBytesPerMillisecond = 16;
// The rates a run may write (-r): the program's own and the wideband ones.
inline constexpr std::int32_t kOutputRates[] = {8000, 16000, 22050, 24000, 44100, 48000};
constexpr bool IsOutputRate(std::int64_t rate) {
  for (std::int32_t accepted : kOutputRates) {
    if (rate == accepted) return true;
  }
  return false;
}
// The size fields are 32 bits wide: a file may not grow past what they hold.
inline constexpr std::uint64_t kMaxWaveFileBytes = std::uint64_t{1} << 32;

inline std::uint32_t ReadLe32(const std::uint8_t* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

inline void WriteLe32(std::uint8_t* bytes, std::uint32_t value) {
  bytes[0] = static_cast<std::uint8_t>(value);
  bytes[1] = static_cast<std::uint8_t>(value >> 8);
  bytes[2] = static_cast<std::uint8_t>(value >> 16);
  bytes[3] = static_cast<std::uint8_t>(value >> 24);
}

// The end of an image's sound data as its data size field gives it, but
// never past the image itself; 0 for an image too short to hold a header.
std::size_t WaveDataEnd(const std::uint8_t* wave, std::size_t size);

// A 44-byte header for mono 16-bit PCM at `sampleRate` with both size
// fields 0, for a file that must hold a header although the engine never
// delivered one.
std::array<std::uint8_t, kWaveHeaderBytes> CanonicalWaveHeader(std::int32_t sampleRate = kProgramSampleRate);

// The rate of a header that samples of the program's layout may follow: the
// 44-byte RIFF/WAVE layout (RIFF, WAVE, a 16-byte fmt chunk and the data
// chunk right after it) of mono 16-bit PCM at one of the output rates. The
// size fields may hold anything. Nothing for any other header.
std::optional<std::int32_t> CanonicalWaveRate(const std::uint8_t* header);

// The rate an engine's image says it holds, where its header is one of
// mono 16-bit PCM at a rate above 0; the program's own rate otherwise, as
// an engine that knows nothing of rates means it.
std::int32_t ImageSampleRate(const std::uint8_t* wave, std::size_t size);

// The bytes of a pause of `milliseconds` at `sampleRate`; 0 for none. At the
// program's own rate, 16 a millisecond counted in 32 bits, so that a length
// that overflows to 0 or below writes nothing.
std::uint64_t SilenceBytes(std::int32_t milliseconds, std::int32_t sampleRate);

}  // namespace audio
