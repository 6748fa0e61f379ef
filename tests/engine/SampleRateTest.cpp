// The bundled engine's own export, through which yomiage asks for wideband
// images (-r): the images say their rate, last as long, and carry sound above
// the 4 kHz that 8000 Hz can hold.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cmath>
#include <numbers>

#include "EngineLibrary.h"

namespace enginetest {
namespace {

using SetSampleRate = int (*)(int);

// The share of the energy above 4 kHz, from a plain DFT of 20 ms frames.
double ShareAbove4kHz(const std::vector<std::int16_t>& samples, int rate) {
  const std::size_t frame = static_cast<std::size_t>(rate) / 50;
  double above = 0, total = 0;
  for (std::size_t start = 0; start + frame <= samples.size(); start += frame * 4) {
    for (std::size_t bin = 1; bin < frame / 2; ++bin) {
      double re = 0, im = 0;
      for (std::size_t i = 0; i < frame; ++i) {
        const double angle = 2 * std::numbers::pi * static_cast<double>(bin * i) / static_cast<double>(frame);
        re += samples[start + i] * std::cos(angle);
        im -= samples[start + i] * std::sin(angle);
      }
      const double power = re * re + im * im;
      total += power;
      if (static_cast<double>(bin) * rate / static_cast<double>(frame) > 4000) above += power;
    }
  }
  return total > 0 ? above / total : 0;
}

class EngineSampleRate : public testing::TestWithParam<const char*> {};

INSTANTIATE_TEST_SUITE_P(Voices, EngineSampleRate, testing::Values("default", "f1", "espeak"));

TEST_P(EngineSampleRate, ImagesComeAtTheRateAskedFor) {
  const EngineLibrary engine(BundledEngine(GetParam()));
  const auto setSampleRate = reinterpret_cast<SetSampleRate>(dlsym(engine.handle, "YomiageEngine_SetSampleRate"));
  ASSERT_NE(setSampleRate, nullptr);
  const char* text = "すずしい/かぜ'が/ふく。";
  const Synthesis narrow = engine.Synthesize(text);
  ASSERT_TRUE(narrow.hasImage);
  const double seconds = Seconds(narrow);

  for (const int rate : {16000, 22050, 48000}) {
    SCOPED_TRACE(rate);
    ASSERT_EQ(setSampleRate(rate), rate);
    const Synthesis wide = engine.Synthesize(text);
    ASSERT_TRUE(wide.hasImage);
    EXPECT_EQ(LittleEndian(wide.image, 24, 4), static_cast<std::uint32_t>(rate));
    EXPECT_EQ(LittleEndian(wide.image, 28, 4), static_cast<std::uint32_t>(rate) * 2);
    const std::vector<std::int16_t> samples = Samples(wide);
    EXPECT_NEAR(static_cast<double>(samples.size()) / rate, seconds, 0.02 * seconds);
    EXPECT_GT(ShareAbove4kHz(samples, rate), 1e-3);
  }
  // A rate it does not give is refused and changes nothing; 8000 is the
  // images of every other caller.
  EXPECT_EQ(setSampleRate(12345), 0);
  EXPECT_EQ(LittleEndian(engine.Synthesize(text).image, 24, 4), 48000u);
  EXPECT_EQ(setSampleRate(8000), 8000);
  const Synthesis again = engine.Synthesize(text);
  EXPECT_EQ(LittleEndian(again.image, 24, 4), 8000u);
  EXPECT_EQ(again.image.size(), narrow.image.size());
}

}  // namespace
}  // namespace enginetest
