// The run's sample rate: pause lengths, the headers the program accepts and
// makes, and images brought from the engine's rate to the run's.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "audio/ImageAtRate.h"
#include "audio/WaveFormat.h"

namespace {

// Silence is 2 bytes per sample, and the sample count ms × rate / 1000 is floored, so 1 ms at
// 22050 Hz is 22 samples, or 44 bytes. At 8000 Hz the 32-bit wrap is expected: 268435456 × 16 is
// 2^32, which wraps to 0, and 134217729 × 16 wraps negative, which also gives 0. At 48000 Hz the
// largest int32 yields its full 64-bit count.
TEST(SampleRate, PausesAreTheRatesBytesAMillisecond) {
  const struct {
    std::int32_t milliseconds;
    std::int32_t rate;
    std::uint64_t bytes;
  } rows[] = {
      {100, 8000, 1600},       {1, 8000, 16},           {0, 8000, 0},
      {-5, 8000, 0},           {268435456, 8000, 0},    // 32-bit overflow to 0, as ever
      {134217729, 8000, 0},    // overflows to a negative count
      {100, 16000, 3200},      {100, 22050, 4410},      {1, 22050, 44},   // 22.05 samples, floor
      {100, 24000, 4800},      {100, 44100, 8820},      {100, 48000, 9600},
      {-1, 48000, 0},          {2147483647, 48000, 2147483647ull * 48000 / 1000 * 2},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(audio::SilenceBytes(row.milliseconds, row.rate), row.bytes)
        << row.milliseconds << " ms at " << row.rate;
  }
}

// Each output rate must give a header whose rate and byte rate (rate × 2 for mono 16-bit) read
// back and are recognised.
TEST(SampleRate, CanonicalHeadersAtEveryOutputRate) {
  for (std::int32_t rate : audio::kOutputRates) {
    const auto header = audio::CanonicalWaveHeader(rate);
    EXPECT_EQ(audio::ReadLe32(header.data() + 24), static_cast<std::uint32_t>(rate));
    EXPECT_EQ(audio::ReadLe32(header.data() + 28), static_cast<std::uint32_t>(rate) * 2);
    EXPECT_EQ(audio::CanonicalWaveRate(header.data()), rate);
  }
  // Three changes must each make the header unrecognised: a rate the program does not write, a
  // byte rate that disagrees with the rate, and a channel count of 2.
  auto header = audio::CanonicalWaveHeader(48000);
  audio::WriteLe32(header.data() + 24, 12345);  // a rate the program does not write
  audio::WriteLe32(header.data() + 28, 12345 * 2);
  EXPECT_EQ(audio::CanonicalWaveRate(header.data()), std::nullopt);
  header = audio::CanonicalWaveHeader(48000);
  audio::WriteLe32(header.data() + 28, 8000 * 2);  // a byte rate that does not match
  EXPECT_EQ(audio::CanonicalWaveRate(header.data()), std::nullopt);
  header = audio::CanonicalWaveHeader(16000);
  header[22] = 2;  // stereo
  EXPECT_EQ(audio::CanonicalWaveRate(header.data()), std::nullopt);
}

// Builds an image with a canonical header, a RIFF size of the total minus 8 and a data size of 2
// bytes per sample; the samples are copied in host byte order.
std::vector<std::uint8_t> Image(std::int32_t rate, const std::vector<std::int16_t>& samples) {
  std::vector<std::uint8_t> image(audio::kWaveHeaderBytes + samples.size() * 2);
  const auto header = audio::CanonicalWaveHeader(rate);
  std::memcpy(image.data(), header.data(), header.size());
  audio::WriteLe32(image.data() + 4, static_cast<std::uint32_t>(image.size() - 8));
  audio::WriteLe32(image.data() + 40, static_cast<std::uint32_t>(samples.size() * 2));
  std::memcpy(image.data() + 44, samples.data(), samples.size() * 2);
  return image;
}

TEST(SampleRate, AnImageAtTheRunsRateIsTheEnginesOwn) {
  std::vector<std::uint8_t> image = Image(48000, std::vector<std::int16_t>(480, 1000));
  std::vector<std::uint8_t> converted;
  // At the run's own rate the returned span points into the input image and the conversion buffer
  // is not touched.
  const std::span<std::uint8_t> atRate = audio::ImageAtRate(image.data(), image.size(), 48000, converted);
  EXPECT_EQ(atRate.data(), image.data());
  EXPECT_EQ(atRate.size(), image.size());
  EXPECT_TRUE(converted.empty());
}

TEST(SampleRate, AnImageAtAnotherRateIsResampledWithItsHeader) {
  // 100 ms of a 440 Hz tone at 8000 Hz, as a drop-in engine answers.
  std::vector<std::int16_t> tone(800);
  for (std::size_t i = 0; i < tone.size(); ++i) {
    tone[i] = static_cast<std::int16_t>(8000 * std::sin(2 * 3.14159265358979 * 440 * static_cast<double>(i) / 8000));
  }
  std::vector<std::uint8_t> image = Image(8000, tone);
  for (std::int32_t rate : {16000, 22050, 44100, 48000}) {
    std::vector<std::uint8_t> converted;
    const std::span<std::uint8_t> atRate = audio::ImageAtRate(image.data(), image.size(), rate, converted);
    ASSERT_GE(atRate.size(), audio::kWaveHeaderBytes) << rate;
    EXPECT_EQ(audio::CanonicalWaveRate(atRate.data()), rate);
    const std::size_t samples = (atRate.size() - audio::kWaveHeaderBytes) / 2;
    // The sample count must be within 2 of 800 × rate / 8000, so 2205 at 22050 Hz.
    EXPECT_NEAR(static_cast<double>(samples), 800.0 * rate / 8000, 2.0) << rate;
    EXPECT_EQ(audio::ReadLe32(atRate.data() + 40), samples * 2);
    EXPECT_EQ(audio::ReadLe32(atRate.data() + 4), atRate.size() - 8);
    // The tone keeps its level in the middle, away from the filter's edges.
    double energy = 0;
    // The middle half of the samples is summed to keep clear of the filter's edges; samples / 2 is
    // the size of that window.
    for (std::size_t i = samples / 4; i < samples * 3 / 4; ++i) {
      std::int16_t sample;
      std::memcpy(&sample, atRate.data() + 44 + 2 * i, 2);
      energy += static_cast<double>(sample) * sample;
    }
    const double rms = std::sqrt(energy / static_cast<double>(samples / 2));
    // A sine of amplitude 8000 has an RMS of 8000 / √2, about 5657, and 200 is the tolerance
    // allowed.
    EXPECT_NEAR(rms, 8000 / std::sqrt(2.0), 200) << rate;
  }
}

TEST(SampleRate, AnImageWithoutARateInItsHeaderIsTakenAsTheProgramsFormat) {
  std::vector<std::uint8_t> image = Image(16000, std::vector<std::int16_t>(160, 1000));
  EXPECT_EQ(audio::ImageSampleRate(image.data(), image.size()), 16000);
  // A format tag other than PCM, or fewer bytes than a header, makes the image count as 8000 Hz.
  image[20] = 3;  // not PCM
  EXPECT_EQ(audio::ImageSampleRate(image.data(), image.size()), 8000);
  EXPECT_EQ(audio::ImageSampleRate(image.data(), 20), 8000);
}

}  // namespace
