// Every bundled voice at one level: the same sentences spoken by each voice
// folder at volume 100 are about equally loud, never clip, keep their peaks
// at or below -1 dBFS, on the loudest phrases too, and carry no offset.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "EngineLibrary.h"

namespace enginetest {
namespace {

// The example story's sentences, its loudest line among them, and phrases of
// every kind.
constexpr const char* kScript[] = {
    "むか'しむかし、あ'るところに、おじいさんと/おばあさんが/すんでいま'した。",
    "おじいさんわ/や'まえ/しばかりに、おばあさんわ/か'わえ/せんた_くに/いきま'した。",
    "どんぶらこ、どんぶらこ。",
    "おお'きな/も'もが/ながれて/きま'した。",
    "まあ、なんて/おお'きな/も'もでしょう？",
    "おばあさんわ/も'もを/ひろいあげて、いええ/もちかえりま'した。",
    "きょうわ/とても/い'い/て'んきですね。",
    "ほんとうに/そうで_すか？",
};

constexpr const char* kVoices[] = {
    "default", "m1", "m2", "f1", "f2", "f1-happy", "f1-angry", "f1-sad",
    "espeak", "espeak-f1", "espeak-f2", "espeak-m1", "espeak-m2",
};

// The loudness every voice is brought to, as the RMS of its speech.
constexpr double kTargetDecibels = -23.0;
constexpr double kLevelTolerance = 1.5;
constexpr double kHighestPeakDecibels = -1.0;

double Decibels(double amplitude) { return 20.0 * std::log10(amplitude / 32768.0); }

TEST(EngineLevel, EveryVoiceSpeaksAtOneLevelWithoutClippingOrOffset) {
  for (const char* voice : kVoices) {
    const EngineLibrary engine(BundledEngine(voice));
    std::vector<std::int16_t> speech;
    for (const char* sentence : kScript) {
      const Synthesis synthesis = engine.Synthesize(sentence);
      ASSERT_TRUE(synthesis.hasImage) << voice << ": " << sentence;
      const std::vector<std::int16_t> samples = Samples(synthesis);
      int highest = 0;
      for (std::int16_t sample : samples) highest = std::max(highest, std::abs(static_cast<int>(sample)));
      EXPECT_LE(Decibels(highest), kHighestPeakDecibels) << voice << ": " << sentence;
      speech.insert(speech.end(), samples.begin(), samples.end());
    }
    double sum = 0.0;
    for (std::int16_t sample : speech) sum += sample;
    const double offset = sum / static_cast<double>(speech.size()) / 32768.0;
    EXPECT_LT(std::abs(offset), 0.001) << voice;
    const double level = Decibels(SpeechLevel(speech));
    EXPECT_NEAR(level, kTargetDecibels, kLevelTolerance) << voice;
  }
}

TEST(EngineLevel, EverySpeedKeepsTheCeiling) {
  // Speed crowds loud syllables together, or draws them out.
  for (const char* voice : {"default", "f2", "f1-angry", "espeak-m2"}) {
    const EngineLibrary engine(BundledEngine(voice));
    for (int speed : {50, 300}) {
      for (const char* sentence : kScript) {
        const std::vector<std::int16_t> samples = Samples(engine.Synthesize(sentence, speed));
        ASSERT_FALSE(samples.empty()) << voice << " at " << speed << ": " << sentence;
        int highest = 0;
        for (std::int16_t sample : samples) highest = std::max(highest, std::abs(static_cast<int>(sample)));
        EXPECT_LE(Decibels(highest), kHighestPeakDecibels) << voice << " at " << speed << ": " << sentence;
      }
    }
  }
}

TEST(EngineLevel, EverySpeedKeepsTheLevel) {
  // The same sentences at the slowest and the fastest speed are as loud as
  // at the normal one: no voice is smoothed flat when its states shorten.
  const auto levelAt = [](const EngineLibrary& engine, int speed) {
    std::vector<std::int16_t> speech;
    for (const char* sentence : kScript) {
      const std::vector<std::int16_t> samples = Samples(engine.Synthesize(sentence, speed));
      speech.insert(speech.end(), samples.begin(), samples.end());
    }
    return Decibels(SpeechLevel(speech));
  };
  for (const char* voice : {"default", "f1", "f2", "f1-angry", "f1-sad", "espeak"}) {
    const EngineLibrary engine(BundledEngine(voice));
    const double normal = levelAt(engine, 100);
    for (int speed : {50, 300}) {
      EXPECT_NEAR(levelAt(engine, speed), normal, kLevelTolerance) << voice << " at " << speed;
    }
  }
}

}  // namespace
}  // namespace enginetest
