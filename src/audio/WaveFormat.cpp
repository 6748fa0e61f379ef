/*
 * Builds, checks and reads the 44-byte mono 16-bit headers shared by engine images and the output
 * file, and sizes pauses at a given rate. The header writers and CanonicalWaveRate both rest on
 * CanonicalWaveHeader, so a file this program wrote is always recognised again.
 */
#include "WaveFormat.h"

#include <cstring>

namespace audio {

std::size_t WaveDataEnd(const std::uint8_t* wave, std::size_t size) {
  if (size < kWaveHeaderBytes) return 0;
  const std::size_t dataBytes = ReadLe32(wave + kDataSizeOffset);
  const std::size_t available = size - kWaveHeaderBytes;
  // The data size field is clamped to what the buffer holds; for example, size 100 with a field of
  // 1000 gives 44 + 56 = 100.
  return kWaveHeaderBytes + (dataBytes < available ? dataBytes : available);
}

std::array<std::uint8_t, kWaveHeaderBytes> CanonicalWaveHeader(std::int32_t sampleRate) {
  const auto kSampleRate = static_cast<std::uint32_t>(sampleRate);
  constexpr std::uint32_t kChannels = 1;
  constexpr std::uint32_t kBitsPerSample = 16;
  constexpr std::uint32_t kBlockAlign = kChannels * kBitsPerSample / 8;
  std::array<std::uint8_t, kWaveHeaderBytes> header{};
  std::memcpy(header.data(), "RIFF", 4);
  std::memcpy(header.data() + 8, "WAVEfmt ", 8);
  WriteLe32(header.data() + 16, 16);                   // fmt chunk size
  // The low 16 bits hold format tag 1 (PCM) and the high 16 bits hold the channel count, giving
  // 0x00010001 for mono.
  WriteLe32(header.data() + 20, 1 | kChannels << 16);  // PCM, channels
  WriteLe32(header.data() + 24, kSampleRate);
  // For example, 8000 Hz times a block align of 2 gives 16000 bytes a second.
  WriteLe32(header.data() + 28, kSampleRate * kBlockAlign);  // bytes per second
  // The low half holds block align 2 and the high half holds 16 bits per sample.
  WriteLe32(header.data() + 32, kBlockAlign | kBitsPerSample << 16);
  std::memcpy(header.data() + 36, "data", 4);
  return header;
}

std::optional<std::int32_t> CanonicalWaveRate(const std::uint8_t* header) {
  const std::uint32_t rate = ReadLe32(header + kSampleRateOffset);
  if (!IsOutputRate(rate)) return std::nullopt;
  // Everything but the two size fields is what the program's own header at
  // that rate holds: "RIFF" before the first, all from "WAVE" to "data"
  // between them.
  constexpr std::size_t kFormType = kRiffSizeOffset + 4;
  const auto canonical = CanonicalWaveHeader(static_cast<std::int32_t>(rate));
  // Bytes 0–3 ("RIFF") and 8–39 (from "WAVE" through the "data" ID) are compared, while the size
  // fields at 4 and 40 are skipped.
  if (std::memcmp(header, canonical.data(), kRiffSizeOffset) != 0 ||
      std::memcmp(header + kFormType, canonical.data() + kFormType, kDataSizeOffset - kFormType) != 0) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(rate);
}

std::int32_t ImageSampleRate(const std::uint8_t* wave, std::size_t size) {
  if (size < kWaveHeaderBytes) return kProgramSampleRate;
  constexpr std::uint32_t kMonoPcm = 1 | 1 << 16;
  constexpr std::uint32_t kSixteenBits = 2 | 16 << 16;
  const std::uint32_t rate = ReadLe32(wave + kSampleRateOffset);
  const bool monoSixteenBitPcm = std::memcmp(wave + 12, "fmt ", 4) == 0 && ReadLe32(wave + 20) == kMonoPcm &&
                                 ReadLe32(wave + 32) == kSixteenBits;
  // Any other format, a rate of 0, or one above a million falls back to 8000 Hz.
  if (!monoSixteenBitPcm || rate == 0 || rate > 1'000'000) return kProgramSampleRate;
  return static_cast<std::int32_t>(rate);
}

std::uint64_t SilenceBytes(std::int32_t milliseconds, std::int32_t sampleRate) {
  if (sampleRate == kProgramSampleRate) {
    // The product wraps in 32 bits before the signed cast; for example, -5 ms gives -80, and both
    // that and any wrap past 2^31 write nothing.
    const auto count = static_cast<std::int32_t>(static_cast<std::uint32_t>(milliseconds) *
                                                 static_cast<std::uint32_t>(kBytesPerMillisecond));
    return count > 0 ? static_cast<std::uint64_t>(count) : 0;
  }
  if (milliseconds <= 0) return 0;
  // Dividing before doubling keeps whole samples; for example, 250 ms at 22050 Hz gives 5512
  // samples, which is 11024 bytes.
  return static_cast<std::uint64_t>(milliseconds) * static_cast<std::uint64_t>(sampleRate) / 1000 * 2;
}

}  // namespace audio
